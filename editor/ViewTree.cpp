/*
 * Keeps the single column of a tree exactly as wide as its widest caption and gives the mouse its
 * own rules for selecting and opening nodes. The model's signals for added, removed and changed
 * rows feed a tally of caption widths, and each handler ends by giving the column the tally's
 * maximum. A press only remembers the node under it; the release compares and selects, so the two
 * handlers share one pointer and have to be changed together. A new font or style empties the
 * cached letter widths and starts the tally afresh.
 */
#include "editor/ViewTree.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>

#include <cmath>

TViewTree::TViewTree(QWidget* parent) : QTreeWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHeaderHidden(true);
    setColumnCount(1);
    setExpandsOnDoubleClick(false);  // handled below, without touching the selection
    setUniformRowHeights(true);
    // Zero would pass for a measured advance, so the cache starts at -1, the mark TextWidth tests
    // for.
    advances_.fill(-1);
    // The header is hidden but still holds the column's width; with stretching off and the size
    // fixed, ApplyWidth alone decides it.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Fixed);

    connect(this, &QTreeView::collapsed, this, &TViewTree::BranchClosed);

    QAbstractItemModel* m = model();
    connect(m, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) { RowsChanged(parent, first, last, +1); });
    // Removal is heard before it happens, while the rows can still be turned into nodes and their
    // subtrees walked.
    connect(m, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) { RowsChanged(parent, first, last, -1); });
    connect(m, &QAbstractItemModel::dataChanged, this, &TViewTree::CaptionsChanged);
    // The tallies are keyed by node pointers, which a reset may leave dangling, so they are
    // dropped before it and rebuilt after it.
    connect(m, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        widthCounts_.clear();
        widthOf_.clear();
    });
    connect(m, &QAbstractItemModel::modelReset, this, [this] {
        MeasureAll();  // a reset may leave nodes behind
    });
}

TViewTree::~TViewTree()
{
    // The model goes with the tree's children, after this part of the tree.
    disconnect(model(), nullptr, this, nullptr);
}

int TViewTree::CaptionWidth() const
{
    // The map is ordered by width, so its last key is the maximum. This holds because Uncount
    // erases a width as soon as no node needs it.
    return widthCounts_.empty() ? 0 : widthCounts_.rbegin()->first;
}

int TViewTree::NodeWidth(const QTreeWidgetItem* node) const
{
    // One step for the branch mark of the roots, one more for each ancestor. With decorated roots
    // and an indentation of 19, a child of a root has depth 2 and its caption starts at 38.
    int depth = rootIsDecorated() ? 1 : 0;
    for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent()) ++depth;
    // The item's own text margins, as the item delegate adds them.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return depth * indentation() + TextWidth(node->text(0)) + 2 * margin;
}

int TViewTree::TextWidth(const QString& text) const
{
    qreal width = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // A single character at U+0300 or above drops the sum so far and has the whole text
        // shaped.
        if (u >= advances_.size()) return int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text))) + 1;
        qreal& a = advances_[u];
        if (a < 0) a = QFontMetricsF(font()).horizontalAdvance(c);
        width += a;
    }
    // Whole pixels, with one to spare for the rounding of the shaped text.
    return int(std::ceil(width)) + 1;
}

void TViewTree::Count(const QTreeWidgetItem* node, int width)
{
    // The node's former width is overwritten here without lowering its tally, so a caller runs
    // Uncount first.
    widthOf_[node] = width;
    ++widthCounts_[width];
}

void TViewTree::Uncount(const QTreeWidgetItem* node)
{
    const auto it = widthOf_.find(node);
    // A node that was not counted is passed over, so callers need not ask beforehand.
    if (it == widthOf_.end()) return;
    const auto c = widthCounts_.find(it->second);
    if (c != widthCounts_.end() && --c->second <= 0) widthCounts_.erase(c);
    widthOf_.erase(it);
}

void TViewTree::CountSubtree(QTreeWidgetItem* node, int sign)
{
    if (!node) return;
    if (sign > 0) {
        // Uncounting first keeps one entry per node, even if the node is reported as inserted
        // twice.
        Uncount(node);
        Count(node, NodeWidth(node));
    } else {
        Uncount(node);
    }
    for (int i = 0; i < node->childCount(); ++i) CountSubtree(node->child(i), sign);
}

void TViewTree::RowsChanged(const QModelIndex& parent, int first, int last, int sign)
{
    QTreeWidgetItem* p = parent.isValid() ? itemFromIndex(parent) : nullptr;
    for (int r = first; r <= last; ++r) CountSubtree(p ? p->child(r) : topLevelItem(r), sign);
    ApplyWidth();
}

void TViewTree::CaptionsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // A node's data word changes nothing that is seen.
    if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) && !roles.contains(Qt::FontRole)) return;
    // The caption is column 0; a range that begins further right does not include it.
    if (topLeft.column() > 0) return;
    const QModelIndex parent = topLeft.parent();
    QTreeWidgetItem* p = parent.isValid() ? itemFromIndex(parent) : nullptr;
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
        QTreeWidgetItem* node = p ? p->child(r) : topLevelItem(r);
        if (!node) continue;
        Uncount(node);
        Count(node, NodeWidth(node));
    }
    ApplyWidth();
}

void TViewTree::MeasureAll()
{
    widthCounts_.clear();
    widthOf_.clear();
    for (int i = 0; i < topLevelItemCount(); ++i) CountSubtree(topLevelItem(i), +1);
    ApplyWidth();
}

void TViewTree::ApplyWidth()
{
    const int width = CaptionWidth();
    if (header()->sectionSize(0) != width) header()->resizeSection(0, width);
}

void TViewTree::changeEvent(QEvent* event)
{
    QTreeWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        advances_.fill(-1);
        MeasureAll();
    }
}

void TViewTree::BranchClosed(const QModelIndex& index)
{
    const QModelIndex current = currentIndex();
    // The walk starts at the parent of the current node, so closing the selected branch itself
    // changes nothing.
    for (QModelIndex p = current.parent(); p.isValid(); p = p.parent())
        if (p == index) {
            setCurrentIndex(index);
            return;
        }
}

bool TViewTree::OnBranchMark(QTreeWidgetItem* item, QPoint pos) const
{
    if (!item || item->childCount() == 0) return false;
    const QRect r = visualItemRect(item);
    // The item's rectangle begins after its indent, so the mark lies in the one step left of it:
    // with a left edge of 38 and an indentation of 19, x from 19 to 37.
    return pos.x() < r.left() && pos.x() >= r.left() - indentation();
}

void TViewTree::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(pos);
    // The pointer is only compared on release and is not followed, so it need not outlive the
    // node.
    pressed_ = event->button() == Qt::LeftButton ? item : nullptr;
    if (OnMouseDown) OnMouseDown(event->button(), pos);
    if (event->button() == Qt::LeftButton && OnBranchMark(item, pos)) {
        item->setExpanded(!item->isExpanded());
        // Forgetting the node keeps the coming release from selecting it when only its mark was
        // clicked.
        pressed_ = nullptr;
    }
    event->accept();
}

void TViewTree::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(pos);
    if (event->button() == Qt::LeftButton && item && item == pressed_) {
        setCurrentItem(item);
        setFocus(Qt::MouseFocusReason);
    }
    pressed_ = nullptr;
    event->accept();
}

void TViewTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(pos);
    // On the mark itself the press handler below does the toggling; doing it here too would open
    // and close the branch at once.
    if (event->button() == Qt::LeftButton && item && item->childCount() > 0 && !OnBranchMark(item, pos))
        item->setExpanded(!item->isExpanded());
    // The press half of a double click counts as a press too.
    mousePressEvent(event);
}

void TViewTree::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging with a button held selects nothing.
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void TViewTree::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The item view's own handler is bypassed, so the repaint that shows the change of focus is
    // asked for here.
    viewport()->update();
}
