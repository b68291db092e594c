// The tree of views of a document window. A mouse press never changes the
// selection: it is reported through OnMouseDown, and the pop-up menu that
// follows belongs to the node that was selected before. A left click (press
// and release on the same node) selects that node, the keyboard moves the
// selection as usual, and a press on a node's branch mark opens or closes it.
// Until a node is chosen, none is selected. Closing a branch that holds the
// selected node, whichever way, selects the branch's node.
//
// All rows are one line high, and the tree's one column is as wide as the
// widest caption of all its nodes, open or closed, each at its depth. The
// tree keeps that width itself: it measures a node's caption when the node
// is added (with all the nodes under it) or its text changes, and forgets it
// when the node is removed, whichever QTreeWidget or QTreeWidgetItem call
// does it. So a whole build measures each caption once, one node added,
// deleted or renamed measures at most that one, and opening a branch
// measures nothing. Set the indentation before adding nodes.
#pragma once

#include <QTreeWidget>

#include <array>
#include <functional>
#include <map>
#include <unordered_map>

class TViewTree final : public QTreeWidget {
    Q_OBJECT
public:
    explicit TViewTree(QWidget* parent = nullptr);
    ~TViewTree() override;

    // Called on every mouse press, with the position in viewport coordinates.
    std::function<void(Qt::MouseButton button, QPoint pos)> OnMouseDown;

    // The width of the column: the widest node's caption with its indent
    // and the item's text margins; 0 for an empty tree.
    int CaptionWidth() const;
    // The width that node's caption needs at its depth.
    int NodeWidth(const QTreeWidgetItem* node) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Taking the focus selects no node (the item view would make the first
    // node current).
    void focusInEvent(QFocusEvent* event) override;
    // A new font or style measures every caption again.
    void changeEvent(QEvent* event) override;

private:
    // A node under the closed one loses the selection to it.
    void BranchClosed(const QModelIndex& index);
    bool OnBranchMark(QTreeWidgetItem* item, QPoint pos) const;

    // The caption widths of the node and every node under it, counted in
    // (sign +1) or out (sign -1).
    void CountSubtree(QTreeWidgetItem* node, int sign);
    void Count(const QTreeWidgetItem* node, int width);
    void Uncount(const QTreeWidgetItem* node);
    void RowsChanged(const QModelIndex& parent, int first, int last, int sign);
    void CaptionsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void MeasureAll();
    // The width of a caption in the tree's font. Latin texts are summed from
    // their letters' advances (kerning only tightens the shaped text, so the
    // sum is never narrower), anything else is shaped.
    int TextWidth(const QString& text) const;
    // Gives the column the widest caption's width.
    void ApplyWidth();

    QTreeWidgetItem* pressed_ = nullptr;
    // How many nodes need each width, and the width counted for each node.
    std::map<int, int> widthCounts_;
    std::unordered_map<const QTreeWidgetItem*, int> widthOf_;
    // The advances of the letters below U+0300 in the tree's font, -1 until
    // measured.
    mutable std::array<qreal, 0x300> advances_;
};
