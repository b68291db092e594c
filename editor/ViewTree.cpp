/*
 * Splits a click into press and release, so that a node is selected only when both fall on it. The
 * press is kept in pressed_, reported to the owner, and opens or closes the node when it hits a
 * branch mark; the release compares and clears it.
 */
#include "editor/ViewTree.h"

#include <QMouseEvent>

TViewTree::TViewTree(QWidget* parent) : QTreeWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHeaderHidden(true);
    setColumnCount(1);
    setExpandsOnDoubleClick(false);  // handled below, without touching the selection
}

bool TViewTree::OnBranchMark(QTreeWidgetItem* item, QPoint pos) const
{
    if (!item || item->childCount() == 0) return false;
    const QRect r = visualItemRect(item);
    // The mark fills the one indentation step left of the item: with indentation 19 and an item
    // starting at x 38, positions 19 to 37 count.
    return pos.x() < r.left() && pos.x() >= r.left() - indentation();
}

void TViewTree::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(pos);
    pressed_ = event->button() == Qt::LeftButton ? item : nullptr;
    if (OnMouseDown) OnMouseDown(event->button(), pos);
    if (event->button() == Qt::LeftButton && OnBranchMark(item, pos)) {
        item->setExpanded(!item->isExpanded());
        // A press on the mark is used up here, so its release selects nothing.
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
    // A double click on the mark is left to mousePressEvent below; handling it here too would
    // toggle the node twice.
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
    // This passes over the item view's own handler, so the repaint has to be asked for here.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}
