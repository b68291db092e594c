// The tree of views of a document window. A mouse press never changes the
// selection: it is reported through OnMouseDown, and the pop-up menu that
// follows belongs to the node that was selected before. A left click (press
// and release on the same node) selects that node, the keyboard moves the
// selection as usual, and a press on a node's branch mark opens or closes it.
// Until a node is chosen, none is selected.
#pragma once

#include <QTreeWidget>

#include <functional>

class TViewTree final : public QTreeWidget {
    Q_OBJECT
public:
    explicit TViewTree(QWidget* parent = nullptr);

    // Called on every mouse press, with the position in viewport coordinates.
    std::function<void(Qt::MouseButton button, QPoint pos)> OnMouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Taking the focus selects no node (the item view would make the first
    // node current).
    void focusInEvent(QFocusEvent* event) override;

private:
    bool OnBranchMark(QTreeWidgetItem* item, QPoint pos) const;

    QTreeWidgetItem* pressed_ = nullptr;
};
