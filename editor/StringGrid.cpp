#include "editor/StringGrid.h"

#include <QApplication>

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QResizeEvent>

#include <algorithm>
#include <utility>

#include "gui/WindowStyle.h"

// ---------------------------------------------------------------- TCellEditor

int TCellEditor::IndexOf(const QString& text) const
{
    for (int i = 0; i < Items.size(); ++i)
        if (Items[i].compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString TCellEditor::ItemAt(int index) const
{
    if (index < 0 || index >= Items.size()) return {};
    return Items[index];
}

// ---------------------------------------------------------- TStringGridModel

TStringGridModel::TStringGridModel(TStringGrid& grid) : QAbstractTableModel(&grid), grid_(grid) {}

int TStringGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_.modelRows_ - 1;
}

int TStringGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_.colCount_;
}

QVariant TStringGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const int col = index.column();
    const int row = index.row() + 1;
    const TGridColumn& c = grid_.columns_[size_t(col)];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Rows that are going while an editor is being committed read empty.
        return grid_.Cell(col, row);
    case Qt::BackgroundRole:
        return c.Color;
    case Qt::ForegroundRole:
        return c.TextColor;
    case Qt::FontRole:
        return grid_.font_;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant TStringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= grid_.colCount_) return {};
    const TGridColumn& c = grid_.columns_[size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return grid_.cells_[size_t(section)];
    case Qt::BackgroundRole:
        return c.HeaderColor;
    case Qt::ForegroundRole:
        return c.HeaderTextColor;
    case Qt::FontRole:
        return c.HeaderBold ? grid_.boldFont_ : grid_.font_;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

Qt::ItemFlags TStringGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    // A fixed column can be neither selected nor edited.
    if (index.column() < grid_.fixedCols_) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const TCellEditor* e = grid_.columns_[size_t(index.column())].Editor;
    if (e && e->Kind != TCellEditorKind::None) f |= Qt::ItemIsEditable;
    return f;
}

bool TStringGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The in-place editors write here: the text is stored, then the edit reported.
    if (!index.isValid() || role != Qt::EditRole) return false;
    grid_.StoreEditedText(index.column(), index.row() + 1, value.toString());
    return true;
}

void TStringGridModel::CellChanged(int col, int row)
{
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    if (row >= grid_.modelRows_) return;
    const QModelIndex i = index(row - 1, col);
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

void TStringGridModel::CellsChanged(int left, int top, int right, int bottom)
{
    top = std::max(top, 1);
    bottom = std::min(bottom, grid_.modelRows_ - 1);
    if (top > bottom || left > right) return;
    emit dataChanged(index(top - 1, left), index(bottom - 1, right), {Qt::DisplayRole, Qt::EditRole});
}

// ------------------------------------------------------- TStringGridDelegate

TStringGridDelegate::TStringGridDelegate(TStringGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

QWidget* TStringGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const
{
    const TCellEditor* e = grid_.Column(index.column()).Editor;
    if (!e) return nullptr;
    QWidget* w = nullptr;
    switch (e->Kind) {
    case TCellEditorKind::None:
        return nullptr;
    case TCellEditorKind::Edit:
    case TCellEditorKind::MaskEdit: {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        edit->setAlignment(Qt::AlignCenter);
        w = edit;
        break;
    }
    case TCellEditorKind::PickList: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(false);
        combo->addItems(e->Items);
        // Choosing an item ends the edit.
        connect(combo, &QComboBox::activated, this, [this, combo](int) {
            auto* self = const_cast<TStringGridDelegate*>(this);
            emit self->commitData(combo);
            emit self->closeEditor(combo, QAbstractItemDelegate::NoHint);
        });
        w = combo;
        break;
    }
    }
    w->setObjectName(e->Name);
    w->setFont(grid_.font_);
    return w;
}

void TStringGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = grid_.Cell(index.column(), index.row() + 1);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const TCellEditor* e = grid_.Column(index.column()).Editor;
        combo->setCurrentIndex(e ? e->IndexOf(text) : -1);
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(text);
        edit->selectAll();
    }
}

void TStringGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        text = combo->currentIndex() >= 0 ? combo->currentText() : QString();
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        text = edit->text();
    else
        return;
    model->setData(index, text, Qt::EditRole);
}

void TStringGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QPalette::ColorGroup group = opt.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    const bool selected = opt.state & QStyle::State_Selected;
    const QVariant background = index.data(Qt::BackgroundRole);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    const QColor fill = selected ? opt.palette.color(group, QPalette::Highlight)
                                 : (background.isValid() ? background.value<QColor>() : opt.palette.color(QPalette::Base));
    const QColor ink = selected ? opt.palette.color(group, QPalette::HighlightedText)
                                : (foreground.isValid() ? foreground.value<QColor>() : opt.palette.color(QPalette::Text));
    painter->save();
    painter->fillRect(opt.rect, fill);
    painter->setFont(opt.font);
    painter->setPen(ink);
    // A name may hold control characters (line feeds among them): they are
    // drawn as spaces, so a cell always shows one line. The cell's text stays.
    // (Most cells hold none: the text is copied only for one that does.)
    auto breaksLine = [](QChar ch) {
        const QChar::Category c = ch.category();
        return c == QChar::Other_Control || c == QChar::Separator_Line || c == QChar::Separator_Paragraph;
    };
    QString shown = opt.text;
    if (std::any_of(opt.text.cbegin(), opt.text.cend(), breaksLine))
        for (QChar& ch : shown)
            if (breaksLine(ch)) ch = u' ';
    // Centred when the text fits; a longer text keeps its start in view and
    // is cut at the cell's right edge, never elided.
    const QRect room = opt.rect.adjusted(1, 0, -1, 0);
    const bool fits = opt.fontMetrics.horizontalAdvance(shown) <= room.width();
    painter->drawText(room, (fits ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter)) | Qt::TextSingleLine,
                      shown);
    if (opt.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(ink, 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(opt.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

// --------------------------------------------------------------- TStringGrid

TStringGrid::TStringGrid(int colCount, int rowCount, QWidget* parent)
    : QTableView(parent),
      colCount_(std::max(colCount, 1)),
      rowCount_(std::max(rowCount, 2)),
      modelRows_(rowCount_),
      cells_(size_t(rowCount_ * colCount_)),
      columns_(size_t(colCount_))
{
    font_ = ProgramFont(9);
    boldFont_ = ProgramFont(9, true);

    model_ = new TStringGridModel(*this);
    delegate_ = new TStringGridDelegate(*this);
    setModel(model_);
    setItemDelegate(delegate_);

    setFont(font_);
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
    horizontalHeader()->setFont(boldFont_);
    horizontalHeader()->setTextElideMode(Qt::ElideNone);
    horizontalHeader()->setDefaultSectionSize(64);
    CreateFixedView();
    RestoreCursor(false);
}

void TStringGrid::CreateFixedView()
{
    fixedView_ = new QTableView(this);
    fixedView_->setObjectName(QStringLiteral("FixedColumn"));
    fixedView_->setModel(model_);
    QItemSelectionModel* own = fixedView_->selectionModel();
    fixedView_->setSelectionModel(selectionModel());
    delete own;
    // Its own delegate, which only paints: the editors' signals of the grid's
    // delegate reach every view that uses it.
    fixedView_->setItemDelegate(new TStringGridDelegate(*this));
    fixedView_->setFocusPolicy(Qt::NoFocus);
    fixedView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fixedView_->setFrameShape(QFrame::NoFrame);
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
    header->setFont(boldFont_);
    header->setTextElideMode(Qt::ElideNone);
    for (int c = fixedCols_; c < colCount_; ++c) fixedView_->setColumnHidden(c, true);
    // Presses on the fixed column are presses on the grid.
    fixedView_->viewport()->installEventFilter(this);
    // The header row is the grid's fixed row: a press there is a press in the grid.
    horizontalHeader()->viewport()->installEventFilter(this);
    header->viewport()->installEventFilter(this);

    // Widths of the fixed columns either way (the user may resize them on
    // either header), rows scrolled together.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int width) {
        if (col >= fixedCols_) return;
        fixedView_->setColumnWidth(col, width);
        SyncFixedView();
    });
    connect(header, &QHeaderView::sectionResized, this, [this](int col, int, int width) {
        if (col < fixedCols_) setColumnWidth(col, width);
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, fixedView_->verticalScrollBar(), &QScrollBar::setValue);
    connect(fixedView_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    SyncFixedView();
}

int TStringGrid::FixedWidth() const
{
    int width = 0;
    for (int c = 0; c < fixedCols_; ++c) width += columnWidth(c);
    return width;
}

void TStringGrid::SyncFixedView()
{
    if (!fixedView_) return;
    if (fixedCols_ <= 0) {
        fixedView_->hide();
        return;
    }
    QHeaderView* rows = fixedView_->verticalHeader();
    if (rows->defaultSectionSize() != verticalHeader()->defaultSectionSize())
        rows->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    for (int c = 0; c < fixedCols_; ++c)
        if (fixedView_->columnWidth(c) != columnWidth(c)) fixedView_->setColumnWidth(c, columnWidth(c));
    QHeaderView* captions = fixedView_->horizontalHeader();
    if (captions->height() != horizontalHeader()->height()) captions->setFixedHeight(horizontalHeader()->height());
    const int left = frameWidth() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    const QRect area(left, frameWidth(), std::min(FixedWidth(), viewport()->width()),
                     viewport()->height() + horizontalHeader()->height());
    if (fixedView_->geometry() != area) fixedView_->setGeometry(area);
    if (fixedView_->verticalScrollBar()->value() != verticalScrollBar()->value())
        fixedView_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    fixedView_->show();
    fixedView_->raise();
}

void TStringGrid::SetHeaderStyleSheet(const QString& styleSheet)
{
    horizontalHeader()->setStyleSheet(styleSheet);
    fixedView_->horizontalHeader()->setStyleSheet(styleSheet);
    SyncFixedView();
}

void TStringGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    SyncFixedView();
}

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
        const QPoint pos = viewport()->mapFromGlobal(fixedView_->viewport()->mapToGlobal(mouse->position().toPoint()));
        if (OnMouseDown) OnMouseDown(mouse->button(), pos);
        // A fixed cell can be neither selected nor edited.
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == horizontalHeader()->viewport() ||
         (fixedView_ && watched == fixedView_->horizontalHeader()->viewport()))) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos =
            viewport()->mapFromGlobal(static_cast<QWidget*>(watched)->mapToGlobal(mouse->position().toPoint()));
        if (OnMouseDown) OnMouseDown(mouse->button(), pos);
        // The header goes on with its own handling (a column resize).
        return false;
    }
    return QTableView::eventFilter(watched, event);
}

void TStringGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (!index.isValid() || index.column() < fixedCols_ || !fixedView_ || !fixedView_->isVisible()) return;
    const int covered = FixedWidth() - visualRect(index).left();
    if (covered > 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - covered);
}

TStringGrid::~TStringGrid() = default;

QString TStringGrid::Cell(int col, int row) const
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) return {};
    return cells_[size_t(row * colCount_ + col)];
}

void TStringGrid::SetCell(int col, int row, const QString& text)
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) return;
    cells_[size_t(row * colCount_ + col)] = text;
    if (row == 0) columns_[size_t(col)].Caption = text;
    // Inside a batch EndUpdate reports what changed.
    if (!updating_) model_->CellChanged(col, row);
}

void TStringGrid::SetRowCount(int rows)
{
    rows = std::max(rows, 2);
    if (rows == rowCount_) return;
    const bool batch = updating_ > 0;
    if (!batch) BeginUpdate();
    cells_.resize(size_t(rows * colCount_));  // row-major: rows come and go at the end
    rowCount_ = rows;
    if (!batch) EndUpdate();
}

void TStringGrid::BeginUpdate()
{
    if (updating_++ == 0) before_ = cells_;
}

void TStringGrid::EndUpdate()
{
    if (updating_ <= 0) return;
    if (--updating_ > 0) return;
    if (modelRows_ != rowCount_) {
        // The editor being committed closes first (closeEditor resets then).
        if (!committing_) ResetModel();
    } else {
        ReportChangedCells();
        if (cursorRequested_) {
            cursorRequested_ = false;
            RestoreCursor(false);
        }
    }
    before_.clear();
}

void TStringGrid::ReportChangedCells()
{
    if (before_.size() != cells_.size()) {
        model_->CellsChanged(0, 1, colCount_ - 1, rowCount_ - 1);
        emit model_->headerDataChanged(Qt::Horizontal, 0, colCount_ - 1);
        return;
    }
    int left = colCount_, right = -1, top = rowCount_, bottom = -1;
    bool header = false;
    for (int r = 0; r < rowCount_; ++r)
        for (int c = 0; c < colCount_; ++c) {
            const size_t i = size_t(r * colCount_ + c);
            if (cells_[i] == before_[i]) continue;
            if (r == 0) {
                header = true;
                continue;
            }
            left = std::min(left, c);
            right = std::max(right, c);
            top = std::min(top, r);
            bottom = std::max(bottom, r);
        }
    if (header) emit model_->headerDataChanged(Qt::Horizontal, 0, colCount_ - 1);
    if (bottom >= 0) model_->CellsChanged(left, top, right, bottom);
}

void TStringGrid::ResetModel()
{
    SaveCursor();
    model_->BeginReset();
    modelRows_ = rowCount_;
    model_->EndReset();
    RestoreCursor(true);
}

void TStringGrid::SetColumnWidth(int col, int width)
{
    if (col < 0 || col >= colCount_) return;
    setColumnWidth(col, width);
}

TCellEditor* TStringGrid::AddEditor(TCellEditorKind kind, const QString& name)
{
    editors_.push_back(std::make_unique<TCellEditor>(kind, name));
    return editors_.back().get();
}

QModelIndex TStringGrid::ModelIndex(int col, int row) const
{
    return model_->index(row - 1, col);
}

int TStringGrid::Col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : savedCol_;
}

int TStringGrid::Row() const
{
    const QModelIndex i = currentIndex();
    return std::min(i.isValid() ? i.row() + 1 : savedRow_, rowCount_ - 1);
}

void TStringGrid::SetCurrentCell(int col, int row)
{
    col = std::clamp(col, fixedCols_, colCount_ - 1);
    row = std::clamp(row, 1, rowCount_ - 1);
    savedCol_ = col;
    savedRow_ = row;
    savedSelection_ = {col, row, col, row};
    if (updating_ || modelRows_ != rowCount_) {
        cursorRequested_ = true;
        return;
    }
    selectionModel()->setCurrentIndex(ModelIndex(col, row), QItemSelectionModel::ClearAndSelect);
}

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
    r.Bottom = std::min(r.Bottom, rowCount_ - 1);
    r.Top = std::min(r.Top, r.Bottom);
    return r;
}

void TStringGrid::SetSelection(const TGridRect& rect)
{
    TGridRect r = rect;
    r.Left = std::clamp(r.Left, fixedCols_, colCount_ - 1);
    r.Right = std::clamp(r.Right, r.Left, colCount_ - 1);
    r.Top = std::clamp(r.Top, 1, rowCount_ - 1);
    r.Bottom = std::clamp(r.Bottom, r.Top, rowCount_ - 1);
    savedSelection_ = r;
    savedCol_ = std::clamp(Col(), r.Left, r.Right);
    savedRow_ = std::clamp(Row(), r.Top, r.Bottom);
    if (updating_ || modelRows_ != rowCount_) {
        cursorRequested_ = true;
        return;
    }
    RestoreCursor(false);
}

void TStringGrid::SaveCursor()
{
    savedScrollX_ = horizontalScrollBar()->value();
    savedScrollY_ = verticalScrollBar()->value();
    if (cursorRequested_) return;  // the cell asked for during the batch wins
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    savedSelection_ = Selection();
    savedCol_ = Col();
    savedRow_ = Row();
}

void TStringGrid::RestoreCursor(bool scroll)
{
    cursorRequested_ = false;
    const int col = std::clamp(savedCol_, fixedCols_, colCount_ - 1);
    const int row = std::clamp(savedRow_, 1, rowCount_ - 1);
    TGridRect r = savedSelection_;
    r.Left = std::clamp(r.Left, fixedCols_, colCount_ - 1);
    r.Right = std::clamp(r.Right, r.Left, colCount_ - 1);
    r.Top = std::clamp(r.Top, 1, rowCount_ - 1);
    r.Bottom = std::clamp(r.Bottom, r.Top, rowCount_ - 1);
    savedCol_ = col;
    savedRow_ = row;
    savedSelection_ = r;
    selectionModel()->setCurrentIndex(ModelIndex(col, row), QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(ModelIndex(r.Left, r.Top), ModelIndex(r.Right, r.Bottom)),
                             QItemSelectionModel::ClearAndSelect);
    if (!scroll) return;
    // The scroll bars take the new row count first.
    executeDelayedItemsLayout();
    horizontalScrollBar()->setValue(savedScrollX_);
    verticalScrollBar()->setValue(savedScrollY_);
}

void TStringGrid::SwapRows(int row1, int row2)
{
    if (row1 < 0 || row1 >= rowCount_ || row2 < 0 || row2 >= rowCount_ || row1 == row2) return;
    for (int c = 0; c < colCount_; ++c) SwapCells(c, row1, row2);
}

void TStringGrid::SwapCells(int col, int row1, int row2)
{
    if (col < 0 || col >= colCount_ || row1 < 0 || row1 >= rowCount_ || row2 < 0 || row2 >= rowCount_) return;
    std::swap(cells_[size_t(row1 * colCount_ + col)], cells_[size_t(row2 * colCount_ + col)]);
    if (!updating_) {
        model_->CellChanged(col, row1);
        model_->CellChanged(col, row2);
    }
}

bool TStringGrid::CommitEdit()
{
    if (state() != QAbstractItemView::EditingState) return false;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return false;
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
    QTableView::commitData(editor);
    if (outer) committing_ = false;
}

void TStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (updating_ || committing_ || modelRows_ == rowCount_) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    // The rows changed while the editor was committed: close it, bring the
    // model in step, then move on as the hint says.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    ResetModel();
    if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem) return;
    const QModelIndex next = moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious,
                                        Qt::NoModifier);
    if (!next.isValid()) return;
    selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect);
    if (next.flags() & Qt::ItemIsEditable) edit(next);
}

bool TStringGrid::EditCell(int col, int row)
{
    if (col < 0 || col >= colCount_ || row < 1 || row >= rowCount_) return false;
    const QModelIndex i = ModelIndex(col, row);
    setCurrentIndex(i);
    return edit(i, QAbstractItemView::AllEditTriggers, nullptr);
}

void TStringGrid::StoreEditedText(int col, int row, const QString& text)
{
    SetCell(col, row, text);
    if (OnSetEditText) OnSetEditText(col, row, text);
}

void TStringGrid::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown) OnMouseDown(event->button(), event->position().toPoint());
    // Only the left button moves the current cell and the selection.
    if (event->button() != Qt::LeftButton) {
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
    const TCellEditor* editor = Col() >= 0 && Col() < colCount_ ? Column(Col()).Editor : nullptr;
    if (openList && state() != EditingState && editor && editor->Kind == TCellEditorKind::PickList) {
        if (EditCell(Col(), Row()))
            if (auto* combo = qobject_cast<QComboBox*>(indexWidget(currentIndex()) ? indexWidget(currentIndex())
                                                                                   : QApplication::focusWidget()))
                combo->showPopup();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
