/*
 * Puts a table view over the model's texts and converts between grid rows, where the header is row
 * 0, and model rows, where 0 is the first data row. A second table view over the left edge shares
 * the model and the selection; signals and SyncFixedView keep its widths, heights and scroll
 * position equal to the grid's. A cell or selection asked for while the model's rows lag behind
 * the grid's is parked in request_ and applied by ModelInStep. An edit runs through commitData,
 * which holds row changes back, and then closeEditor, which lets them through.
 */
#include "editor/StringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <utility>

#include "editor/StringGridDelegate.h"

// model_ is declared before delegate_, so the model exists when the delegate takes its reference
// to it.
TStringGrid::TStringGrid(int colCount, int rowCount, QWidget* parent)
    : QTableView(parent),
      model_(new TStringGridModel(colCount, rowCount, 1, this)),
      delegate_(new TStringGridDelegate(*model_, this))
{
    setModel(model_);
    setItemDelegate(delegate_);
    // The callback is looked up at each report, so it may be assigned after construction or left
    // empty.
    connect(model_, &TStringGridModel::CellEdited, this, [this](int col, int row, const QString& text) {
        if (OnSetEditText) OnSetEditText(col, row, text);
    });
    // Only a note is taken here, because the signal arrives in the middle of the model's report;
    // ModelInStep consumes it afterwards.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { rowsChanged_ = true; });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { rowsChanged_ = true; });

    setFont(model_->Font());
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setShowGrid(true);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(10);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setFont(model_->BoldFont());
    horizontalHeader()->setTextElideMode(Qt::ElideNone);
    horizontalHeader()->setDefaultSectionSize(64);
    CreateFixedView();
    // Starts on the first data cell: with one fixed column that is grid cell (1, 1), which is row
    // 0 of the model.
    SelectCursor(FixedCols(), 1, {FixedCols(), 1, FixedCols(), 1});
}

TStringGrid::~TStringGrid() = default;

// Must run after setModel, because it borrows the selection model that setModel gives the grid.
void TStringGrid::CreateFixedView()
{
    fixedView_ = new QTableView(this);
    fixedView_->setObjectName(QStringLiteral("FixedColumn"));
    fixedView_->setModel(model_);
    // setModel gave the overlay a selection model of its own. setSelectionModel replaces it
    // without deleting it, so it is deleted here, once it is no longer in use.
    QItemSelectionModel* own = fixedView_->selectionModel();
    fixedView_->setSelectionModel(selectionModel());
    delete own;
    // Its own delegate, which only paints: the editors' signals of the grid's
    // delegate reach every view that uses it.
    fixedView_->setItemDelegate(new TStringGridDelegate(*model_, fixedView_));
    // The keyboard stays with the grid; the overlay must not take the focus when it is clicked.
    fixedView_->setFocusPolicy(Qt::NoFocus);
    fixedView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fixedView_->setFrameShape(QFrame::NoFrame);
    // The bars are hidden but go on working: their values are what couples the two views' rows
    // below.
    fixedView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedView_->setWordWrap(false);
    fixedView_->setShowGrid(true);
    fixedView_->setCornerButtonEnabled(false);
    fixedView_->verticalHeader()->hide();
    fixedView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fixedView_->verticalHeader()->setMinimumSectionSize(10);
    QHeaderView* header = fixedView_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setFont(model_->BoldFont());
    header->setTextElideMode(Qt::ElideNone);
    for (int c = FixedCols(); c < ColCount(); ++c) fixedView_->setColumnHidden(c, true);
    // Presses on the fixed column are presses on the grid.
    fixedView_->viewport()->installEventFilter(this);
    // The header row is the grid's fixed row: a press there is a press in the grid.
    horizontalHeader()->viewport()->installEventFilter(this);
    header->viewport()->installEventFilter(this);

    // Widths of the fixed columns either way (the user may resize them on
    // either header), rows scrolled together.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int width) {
        // A width set on the grid's own header is copied to the overlay, whose total width must
        // then follow. The copy makes the overlay's header signal back, and the exchange ends
        // there because an unchanged width is not signalled again.
        if (col >= FixedCols()) return;
        fixedView_->setColumnWidth(col, width);
        SyncFixedView();
    });
    connect(header, &QHeaderView::sectionResized, this, [this](int col, int, int width) {
        if (col < FixedCols()) setColumnWidth(col, width);
    });
    // Each bar drives the other. This does not loop, since a scroll bar signals only a value that
    // differs from its present one.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, fixedView_->verticalScrollBar(), &QScrollBar::setValue);
    connect(fixedView_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    SyncFixedView();
}

// The width the overlay needs to show its columns in full, and so the strip of the viewport that
// it covers; 0 without fixed columns.
int TStringGrid::FixedWidth() const
{
    int width = 0;
    for (int c = 0; c < FixedCols(); ++c) width += columnWidth(c);
    return width;
}

// Copies the grid's measures to the overlay. The sizes, the geometry and the scroll value are
// compared before they are set, because setting them can raise signals and layout passes that lead
// back here.
void TStringGrid::SyncFixedView()
{
    // The base class can lay itself out while the constructor is still running, before the overlay
    // exists.
    if (!fixedView_) return;
    if (FixedCols() <= 0) {
        fixedView_->hide();
        return;
    }
    QHeaderView* rows = fixedView_->verticalHeader();
    // Only the default row height is copied; a height given to a single row would not reach the
    // overlay.
    if (rows->defaultSectionSize() != verticalHeader()->defaultSectionSize())
        rows->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    for (int c = 0; c < FixedCols(); ++c)
        if (fixedView_->columnWidth(c) != columnWidth(c)) fixedView_->setColumnWidth(c, columnWidth(c));
    QHeaderView* captions = fixedView_->horizontalHeader();
    // With captions of different heights the first data rows of the two views would not line up.
    if (captions->height() != horizontalHeader()->height()) captions->setFixedHeight(horizontalHeader()->height());
    const int left = frameWidth() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    // With a frame of 1, a fixed column of 64, a viewport of 300 by 200 and a header 24 high, the
    // area is at (1, 1), 64 wide and 224 high. In a grid narrower than its fixed column the
    // overlay stops at the viewport's edge.
    const QRect area(left, frameWidth(), std::min(FixedWidth(), viewport()->width()),
                     viewport()->height() + horizontalHeader()->height());
    if (fixedView_->geometry() != area) fixedView_->setGeometry(area);
    if (fixedView_->verticalScrollBar()->value() != verticalScrollBar()->value())
        fixedView_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    // Shown again in case it was hidden for want of fixed columns, and raised so that the grid's
    // viewport and header stay beneath it.
    fixedView_->show();
    fixedView_->raise();
}

// Both headers take the sheet, and as it may change the caption height the overlay is aligned
// afterwards.
void TStringGrid::SetHeaderStyleSheet(const QString& styleSheet)
{
    horizontalHeader()->setStyleSheet(styleSheet);
    fixedView_->horizontalHeader()->setStyleSheet(styleSheet);
    SyncFixedView();
}

// The base class goes first: the overlay is measured from the viewport's new size.
void TStringGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    SyncFixedView();
}

// The base class settles the header height and the viewport margins here, so the overlay is
// aligned after it.
void TStringGrid::updateGeometries()
{
    QTableView::updateGeometries();
    SyncFixedView();
}

bool TStringGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (fixedView_ && watched == fixedView_->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The two viewports have different origins, so the point goes through global coordinates
        // to reach the grid's own.
        const QPoint pos = viewport()->mapFromGlobal(fixedView_->viewport()->mapToGlobal(mouse->position().toPoint()));
        if (OnMouseDown) OnMouseDown(mouse->button(), pos);
        // A fixed cell can be neither selected nor edited.
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == horizontalHeader()->viewport() ||
         (fixedView_ && watched == fixedView_->horizontalHeader()->viewport()))) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The header lies above the viewport, so y comes out negative: a press 5 pixels down a
        // header 24 high is reported at y = -19.
        const QPoint pos =
            viewport()->mapFromGlobal(static_cast<QWidget*>(watched)->mapToGlobal(mouse->position().toPoint()));
        if (OnMouseDown) OnMouseDown(mouse->button(), pos);
        // The header goes on with its own handling (a column resize).
        return false;
    }
    return QTableView::eventFilter(watched, event);
}

// The base class counts a cell under the overlay as visible, so the covered part is scrolled free
// afterwards.
void TStringGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (!index.isValid() || index.column() < FixedCols() || !fixedView_ || !fixedView_->isVisible()) return;
    // With a fixed width of 64 and a cell starting at x = 20, 44 pixels are covered; moving the
    // bar back by 44 puts the cell's left edge at 64. This holds because the bar counts pixels
    // (ScrollPerPixel).
    const int covered = FixedWidth() - visualRect(index).left();
    if (covered > 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - covered);
}

// The batch around the model's call makes the grid's EndUpdate the one that finishes it; otherwise
// the model would report the rows and ModelInStep would not run.
void TStringGrid::SetRowCount(int rows)
{
    BeginUpdate();
    model_->SetRowCount(rows);
    EndUpdate();
}

void TStringGrid::EndUpdate()
{
    model_->EndUpdate();
    // Nothing is applied inside an outer batch or while row changes are held back for an editor;
    // in the latter case closeEditor calls ModelInStep later.
    if (!Updating() && model_->RowsInStep()) ModelInStep();
}

void TStringGrid::ModelInStep()
{
    // Read and cleared before the early return below, so that an old note cannot act on a later
    // batch.
    const bool rowsChanged = std::exchange(rowsChanged_, false);
    if (request_.Pending) {
        // Cleared before the selection moves, because a handler of the selection signals may call
        // SetSelection, which reads request_.
        request_.Pending = false;
        // Rows may have been cut after the request was made: row 9 asked for, then the count set
        // to 5, lands on row 4, the last one.
        const TGridRect r = Inside(request_.Selection);
        SelectCursor(std::clamp(request_.Col, r.Left, r.Right), std::clamp(request_.Row, r.Top, r.Bottom), r);
        return;
    }
    if (!rowsChanged) return;
    // Rows cut at the end take their selected cells with them, and the
    // current cell moves up into the rows that stay. What is left is taken
    // up again as the selection being made, so that Shift with the arrow keys
    // goes on growing or shrinking it from where it began.
    const QItemSelection kept = selectionModel()->selection();
    if (!kept.isEmpty())
        selectionModel()->select(kept, QItemSelectionModel::ClearAndSelect);
    else if (currentIndex().isValid())
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
}

void TStringGrid::SetColumnWidth(int col, int width)
{
    // An index outside the columns is ignored. The width of a fixed column reaches the overlay
    // through sectionResized.
    if (col < 0 || col >= ColCount()) return;
    setColumnWidth(col, width);
}

// Each editor has its own allocation, so the returned pointer stays valid while the vector grows,
// until the grid is destroyed.
TCellEditor* TStringGrid::AddEditor(TCellEditorKind kind, const QString& name)
{
    editors_.push_back(std::make_unique<TCellEditor>(kind, name));
    return editors_.back().get();
}

// Grid row 3 is model row 2. The header row, and rows the model has not yet announced, give an
// invalid index.
QModelIndex TStringGrid::ModelIndex(int col, int row) const
{
    return model_->index(row - 1, col);
}

// Clamps the near edges first and the far edges against them, so a reversed rectangle shrinks to
// its Left or Top. With 5 columns, one of them fixed, and 10 rows, {0, 0, 7, 20} becomes {1, 1, 4,
// 9}. It relies on at least one column that is not fixed, as std::clamp needs ordered bounds.
TGridRect TStringGrid::Inside(const TGridRect& rect) const
{
    const int lastCol = ColCount() - 1;
    const int lastRow = RowCount() - 1;
    TGridRect r;
    r.Left = std::clamp(rect.Left, FixedCols(), lastCol);
    r.Right = std::clamp(rect.Right, r.Left, lastCol);
    r.Top = std::clamp(rect.Top, 1, lastRow);
    r.Bottom = std::clamp(rect.Bottom, r.Top, lastRow);
    return r;
}

int TStringGrid::Col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : FixedCols();
}

int TStringGrid::Row() const
{
    const QModelIndex i = currentIndex();
    // Before a cut is reported the view's current cell may lie in a row that is already gone:
    // current row 9 with the count down to 5 reads as 4.
    return std::min(i.isValid() ? i.row() + 1 : 1, RowCount() - 1);
}

void TStringGrid::SetCurrentCell(int col, int row)
{
    const TGridRect cell = Inside({col, row, col, row});
    // The cell may lie in a row that the view does not know yet, so it is parked; a later request
    // replaces an earlier one.
    if (Updating() || !model_->RowsInStep()) {
        request_ = {true, cell.Left, cell.Top, cell};
        return;
    }
    selectionModel()->setCurrentIndex(ModelIndex(cell.Left, cell.Top), QItemSelectionModel::ClearAndSelect);
}

// The smallest rectangle around the selected ranges, in grid rows (model row + 1), or the current
// cell when nothing is selected.
TGridRect TStringGrid::Selection() const
{
    const int col = Col();
    const int row = Row();
    TGridRect r{col, row, col, row};
    const QItemSelection sel = selectionModel()->selection();
    bool any = false;
    for (const QItemSelectionRange& range : sel) {
        if (!range.isValid()) continue;
        if (!any) {
            r = {range.left(), range.top() + 1, range.right(), range.bottom() + 1};
            any = true;
        } else {
            r.Left = std::min(r.Left, range.left());
            r.Top = std::min(r.Top, range.top() + 1);
            r.Right = std::max(r.Right, range.right());
            r.Bottom = std::max(r.Bottom, range.bottom() + 1);
        }
    }
    // Rows already cut but not yet reported are left out: with 6 rows left, a selection of 3 .. 8
    // reads as 3 .. 5, and one of 7 .. 8 as 5 .. 5.
    r.Bottom = std::min(r.Bottom, RowCount() - 1);
    r.Top = std::min(r.Top, r.Bottom);
    return r;
}

void TStringGrid::SetSelection(const TGridRect& rect)
{
    const TGridRect r = Inside(rect);
    // The current cell (or the one asked for in this batch) moves inside.
    const int col = std::clamp(request_.Pending ? request_.Col : Col(), r.Left, r.Right);
    // With row 7 current and rows 3 .. 5 to be selected, the current cell moves to row 5.
    const int row = std::clamp(request_.Pending ? request_.Row : Row(), r.Top, r.Bottom);
    if (Updating() || !model_->RowsInStep()) {
        request_ = {true, col, row, r};
        return;
    }
    SelectCursor(col, row, r);
}

// Takes cells already inside the grid. The current cell moves with NoUpdate, which leaves the
// selection alone; the second call then replaces the selection as a whole and does not move the
// current cell.
void TStringGrid::SelectCursor(int col, int row, const TGridRect& selection)
{
    selectionModel()->setCurrentIndex(ModelIndex(col, row), QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(ModelIndex(selection.Left, selection.Top),
                                            ModelIndex(selection.Right, selection.Bottom)),
                             QItemSelectionModel::ClearAndSelect);
}

bool TStringGrid::CommitEdit()
{
    if (state() != QAbstractItemView::EditingState) return false;
    // The editor is found through the current cell, which is the cell being edited.
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return false;
    // Stored before closing, as closeEditor brings in the row changes that the report may have
    // caused.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void TStringGrid::commitData(QWidget* editor)
{
    // The edit report may rebuild the grid; a change of the row count then
    // waits until the editor has closed, so the view keeps its editor.
    const bool outer = !committing_;
    committing_ = true;
    model_->HoldRows(true);
    QTableView::commitData(editor);
    if (!outer) return;
    committing_ = false;
    model_->HoldRows(false);
}

void TStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The usual case: no row change is waiting, or a batch or a commit is still running and the
    // rows cannot be brought in step yet.
    if (Updating() || committing_ || model_->RowsInStep()) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    // The rows changed while the editor was committed: close it, bring the
    // model in step, then move on as the hint says.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    // The order matters: the model announces the rows, ModelInStep settles the current cell, and
    // only then is the next cell worked out from it. With the hint passed to the base class, the
    // move would start from the old rows.
    model_->CatchUp();
    ModelInStep();
    if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem) return;
    const QModelIndex next = moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious,
                                        Qt::NoModifier);
    if (!next.isValid()) return;
    selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect);
    // The next cell's column may have no editor; it then just becomes current.
    if (next.flags() & Qt::ItemIsEditable) edit(next);
}

bool TStringGrid::EditCell(int col, int row)
{
    // Row 0 is the header and has no cell in the view. A fixed column passes this test, but its
    // flags make edit() return false.
    if (col < 0 || col >= ColCount() || row < 1 || row >= RowCount()) return false;
    const QModelIndex i = ModelIndex(col, row);
    setCurrentIndex(i);
    // AllEditTriggers opens the editor whatever triggers the view is set to.
    return edit(i, QAbstractItemView::AllEditTriggers, nullptr);
}

void TStringGrid::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown) OnMouseDown(event->button(), event->position().toPoint());
    // Only the left button moves the current cell and the selection.
    if (event->button() != Qt::LeftButton) {
        // Accepted, so that the press does not travel on to the parent widget.
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    if (OnKeyDown && OnKeyDown(event)) {
        event->accept();
        return;
    }
    // Alt+Down or F4 on a cell with a drop-down list opens the list, as on
    // any drop-down list.
    const bool openList = (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) ||
                          (event->key() == Qt::Key_F4 && !(event->modifiers() & Qt::ControlModifier));
    // Column() is asked only for a column that exists.
    const TCellEditor* editor = Col() >= 0 && Col() < ColCount() ? Column(Col()).Editor : nullptr;
    if (openList && state() != EditingState && editor && editor->Kind == TCellEditorKind::PickList) {
        // The list is the current cell's widget or, failing that, the widget that took the focus
        // when the edit began.
        if (EditCell(Col(), Row()))
            if (auto* combo = qobject_cast<QComboBox*>(indexWidget(currentIndex()) ? indexWidget(currentIndex())
                                                                                   : QApplication::focusWidget()))
                combo->showPopup();
        // Consumed even when no editor opened; otherwise Alt+Down would go on to the table's own
        // cursor keys.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
