// The string grid's data: the texts of every cell in grid coordinates (row 0
// is the header row of column captions, rows 1 .. RowCount-1 hold data), the
// columns' captions, colours and in-place editor kinds, and which columns are
// fixed. As a table model, model row r is grid row r + 1 and grid row 0 is the
// horizontal header. A cell changed outside a batch is reported at once; a
// batch (BeginUpdate .. EndUpdate) reports, when it ends, the rows added or
// cut at the end as inserted or removed rows and the cells that changed in
// the other rows as one rectangle. A change of the row count can be held
// back (while an in-place editor is being committed) until CatchUp.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

// The kinds of in-place editor a column can have.
enum class TCellEditorKind {
    None,      // the column cannot be edited
    Edit,      // a one-line edit
    PickList,  // a drop-down list that accepts only an item of its list
};

// One in-place editor; several columns may share one (and its list).
class TCellEditor {
public:
    TCellEditor(TCellEditorKind kind, QString name) : Kind(kind), Name(std::move(name)) {}

    const TCellEditorKind Kind;
    const QString Name;  // the object name of the editor widget it creates
    QStringList Items;   // the list of a drop-down editor

    // The position of the first item equal to text, letters compared
    // without regard to case; -1 when none is.
    int IndexOf(const QString& text) const;
    // The item at position index, or an empty text when the list has none there.
    QString ItemAt(int index) const;
};

// A column's look and editor. Its width is the view's (TStringGrid::ColWidth).
struct TGridColumn {
    QString Caption;  // mirrors cell (col, 0)
    QColor HeaderColor = QColor(Qt::lightGray);
    QColor HeaderTextColor = QColor(Qt::black);
    bool HeaderBold = false;
    QColor Color = QColor(Qt::white);
    QColor TextColor = QColor(Qt::black);
    TCellEditor* Editor = nullptr;  // not owned; nullptr: read-only
};

class TStringGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    TStringGridModel(int colCount, int rowCount, int fixedCols, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The in-place editors write here: the text is stored, then CellEdited
    // reports the edit, also when the text did not change.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Cells, in grid coordinates; reading outside the grid gives an empty
    // text, writing there does nothing.
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    // Exchanges the texts of one column of two rows.
    void SwapCells(int col, int row1, int row2);

    int RowCount() const { return rowCount_; }
    int ColCount() const { return colCount_; }
    // Rows are added empty or cut off at the end; never fewer than 2.
    void SetRowCount(int rows);
    // Columns 0 .. FixedCols-1 can be neither selected nor edited.
    int FixedCols() const { return fixedCols_; }

    TGridColumn& Column(int col) { return columns_[size_t(col)]; }
    const TGridColumn& Column(int col) const { return columns_[size_t(col)]; }

    // The fonts of the cells and of a bold caption.
    const QFont& Font() const { return font_; }
    const QFont& BoldFont() const { return boldFont_; }

    // A batch of changes, nested as deep as wanted: nothing is reported
    // until the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return updating_ > 0; }

    // While rows are held, a batch that ends reports the cells that changed
    // in the rows the model has, and leaves a change of the row count for
    // CatchUp (or the next batch that ends with rows not held).
    void HoldRows(bool hold) { rowsHeld_ = hold; }
    // True when the rows the model reports are the grid's rows.
    bool RowsInStep() const { return modelRows_ == rowCount_; }
    // Reports what is still unreported, unless a batch is open.
    void CatchUp();

signals:
    // An in-place editor stored text in a cell.
    void CellEdited(int col, int row, const QString& text);

private:
    size_t At(int col, int row) const { return size_t(row) * size_t(colCount_) + size_t(col); }
    void CellChanged(int col, int row);
    // Reports the cells that differ from reported_, and rows added or cut
    // at the end unless rows are held.
    void ReportChanges();

    const int colCount_;
    int rowCount_;
    const int fixedCols_;
    // The grid rows the model reports; differs from rowCount_ only inside a
    // batch, or while rows are held.
    int modelRows_;
    int updating_ = 0;
    bool rowsHeld_ = false;
    std::vector<QString> cells_;  // row-major, rowCount_ * colCount_
    // The cells of modelRows_ rows as the views last learnt them; kept only
    // from the first batch that opens until everything is reported.
    std::vector<QString> reported_;
    bool unreported_ = false;
    std::vector<TGridColumn> columns_;
    QFont font_;
    QFont boldFont_;
};
