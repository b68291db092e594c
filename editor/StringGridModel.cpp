/*
 * Keeps the texts in one row-major vector, header row first, and tells the views about changes.
 * Two row counts are kept: rowCount_ is the grid's, while modelRows_ is what the views were last
 * told, and they differ during a batch or while row changes are held. The outermost BeginUpdate
 * saves the texts in reported_; ReportChanges compares against them, signals the differences and
 * then announces the rows added or cut.
 */
#include "editor/StringGridModel.h"

#include <algorithm>
#include <utility>

#include "gui/WindowStyle.h"

// ---------------------------------------------------------------- TCellEditor

int TCellEditor::IndexOf(const QString& text) const
{
    // Of items that differ only in case, the first one wins.
    for (int i = 0; i < Items.size(); ++i)
        if (Items[i].compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString TCellEditor::ItemAt(int index) const
{
    // Takes the -1 of IndexOf as well and gives an empty text for it.
    if (index < 0 || index >= Items.size()) return {};
    return Items[index];
}

// ---------------------------------------------------------- TStringGridModel

TStringGridModel::TStringGridModel(int colCount, int rowCount, int fixedCols, QObject* parent)
    : QAbstractTableModel(parent),
      colCount_(std::max(colCount, 1)),
      rowCount_(std::max(rowCount, 2)),
      fixedCols_(std::clamp(fixedCols, 0, colCount_)),
      modelRows_(rowCount_),
      cells_(size_t(rowCount_) * size_t(colCount_)),
      columns_(size_t(colCount_)),
      font_(ProgramFont(9)),
      boldFont_(ProgramFont(9, true))
{
}

int TStringGridModel::rowCount(const QModelIndex& parent) const
{
    // The header row is not counted: 10 grid rows are 9 here. The count is modelRows_, since views
    // rely on it agreeing with the insert and remove signals they have received.
    return parent.isValid() ? 0 : modelRows_ - 1;
}

int TStringGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : colCount_;
}

QVariant TStringGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const int col = index.column();
    const int row = index.row() + 1;
    const TGridColumn& c = Column(col);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Rows that are going while their removal is held back read empty.
        return Cell(col, row);
    case Qt::BackgroundRole:
        return c.Color;
    case Qt::ForegroundRole:
        return c.TextColor;
    case Qt::FontRole:
        return font_;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant TStringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= colCount_) return {};
    const TGridColumn& c = Column(section);
    switch (role) {
    case Qt::DisplayRole:
        return Cell(section, 0);
    case Qt::BackgroundRole:
        return c.HeaderColor;
    case Qt::ForegroundRole:
        return c.HeaderTextColor;
    case Qt::FontRole:
        return c.HeaderBold ? boldFont_ : font_;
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
    if (index.column() < fixedCols_) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const TCellEditor* e = Column(index.column()).Editor;
    if (e && e->Kind != TCellEditorKind::None) f |= Qt::ItemIsEditable;
    return f;
}

bool TStringGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) return false;
    const int col = index.column();
    const int row = index.row() + 1;
    const QString text = value.toString();
    SetCell(col, row, text);
    // Sent after storing, so a handler reads the new text from the cell. Column, row and text are
    // local copies, so the report holds even if the handler rebuilds the grid.
    emit CellEdited(col, row, text);
    return true;
}

QString TStringGridModel::Cell(int col, int row) const
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) return {};
    return cells_[At(col, row)];
}

void TStringGridModel::SetCell(int col, int row, const QString& text)
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) return;
    cells_[At(col, row)] = text;
    // The column's caption follows its header cell.
    if (row == 0) columns_[size_t(col)].Caption = text;
    // Inside a batch EndUpdate reports what changed.
    if (!updating_) CellChanged(col, row);
}

void TStringGridModel::SwapCells(int col, int row1, int row2)
{
    if (col < 0 || col >= colCount_ || row1 < 0 || row1 >= rowCount_ || row2 < 0 || row2 >= rowCount_) return;
    std::swap(cells_[At(col, row1)], cells_[At(col, row2)]);
    if (!updating_) {
        CellChanged(col, row1);
        CellChanged(col, row2);
    }
}

void TStringGridModel::SetRowCount(int rows)
{
    // The header and at least one data row remain.
    rows = std::max(rows, 2);
    if (rows == rowCount_) return;
    BeginUpdate();
    // With 3 columns, going from 5 to 7 rows takes 15 texts to 21; the first 15 keep their places
    // and the new ones are empty.
    cells_.resize(size_t(rows) * size_t(colCount_));  // row-major: rows come and go at the end
    rowCount_ = rows;
    EndUpdate();
}

void TStringGridModel::CellChanged(int col, int row)
{
    // The views do not know this row yet; its text reaches them when the row is announced.
    if (row >= modelRows_) return;
    // Row changes may still be waiting outside a batch. Noting the text as told keeps
    // ReportChanges from signalling it again.
    if (unreported_) reported_[At(col, row)] = cells_[At(col, row)];
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    const QModelIndex i = index(row - 1, col);
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

void TStringGridModel::BeginUpdate()
{
    // Nested calls only count. When row changes are still waiting, the saved texts stay as they
    // are, for they are what the views were last told.
    if (updating_++ > 0 || unreported_) return;
    reported_ = cells_;
    unreported_ = true;
}

void TStringGridModel::EndUpdate()
{
    // A call without a matching BeginUpdate is ignored.
    if (updating_ <= 0) return;
    if (--updating_ > 0) return;
    ReportChanges();
}

// Reports the changes that a finished batch had to leave waiting; does nothing inside a batch or
// when none are waiting.
void TStringGridModel::CatchUp()
{
    if (!updating_ && unreported_) ReportChanges();
}

void TStringGridModel::ReportChanges()
{
    // The cells of the rows that the views know, compared with what they
    // were told: one rectangle around the cells that changed.
    const int common = std::min(modelRows_, rowCount_);
    // Starts as an empty rectangle that any changed cell widens. Changes in column 1, row 2 and
    // column 3, row 5 give columns 1 .. 3 and rows 2 .. 5, signalled as model rows 1 .. 4.
    int left = colCount_, right = -1, top = common, bottom = -1;
    bool header = false;
    for (int r = 0; r < common; ++r)
        for (int c = 0; c < colCount_; ++c) {
            const size_t i = At(c, r);
            if (cells_[i] == reported_[i]) continue;
            // Noted as told at once, so a second pass for rows that were held does not repeat it.
            reported_[i] = cells_[i];
            if (r == 0) {
                header = true;
                continue;
            }
            left = std::min(left, c);
            right = std::max(right, c);
            top = std::min(top, r);
            bottom = std::max(bottom, r);
        }
    if (header) emit headerDataChanged(Qt::Horizontal, 0, colCount_ - 1);
    // bottom is still -1 when no data cell changed, and then nothing is signalled.
    if (bottom >= 1)
        emit dataChanged(index(top - 1, left), index(bottom - 1, right), {Qt::DisplayRole, Qt::EditRole});

    // Rows added or cut at the end.
    if (!rowsHeld_ && modelRows_ < rowCount_) {
        // From 5 to 8 grid rows, model rows 4 .. 6 are inserted. The count changes between the
        // begin and end calls, as Qt's views require.
        beginInsertRows({}, modelRows_ - 1, rowCount_ - 2);
        modelRows_ = rowCount_;
        endInsertRows();
    } else if (!rowsHeld_ && modelRows_ > rowCount_) {
        // From 8 to 5 grid rows, model rows 4 .. 6 are removed.
        beginRemoveRows({}, rowCount_ - 1, modelRows_ - 2);
        modelRows_ = rowCount_;
        endRemoveRows();
    }
    // While row changes are held, the saved texts are kept for the next report.
    if (RowsInStep()) {
        reported_.clear();
        unreported_ = false;
    }
}
