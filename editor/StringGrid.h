// A string grid: a table of texts addressed in grid coordinates, where row 0
// is the one fixed header row and rows 1 .. RowCount-1 hold data, and column
// 0 may be a fixed column. Each column carries a caption, a width, colours
// and an optional in-place editor. When an in-place editor closes, its
// delegate writes the text through the model's setData, which stores it in
// the cell and then reports the edit through OnSetEditText, also when the
// text did not change; programmatic changes of a cell are never reported.
// A batch of changes reports the cells that changed; only a change of the
// row count resets the model, and never while an editor is being committed.
// The fixed column stays at the grid's left edge while the other columns
// scroll sideways under it.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

// The kinds of in-place editor a column can have.
enum class TCellEditorKind {
    None,      // the column cannot be edited
    Edit,      // a one-line edit
    MaskEdit,  // a masked edit (no mask set: any text)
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

// The cells of a rectangle, in grid coordinates, both ends included.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// A column's width is the header's section size alone (TStringGrid::ColWidth).
struct TGridColumn {
    QString Caption;  // mirrors cell (col, 0)
    QColor HeaderColor = QColor(Qt::lightGray);
    QColor HeaderTextColor = QColor(Qt::black);
    bool HeaderBold = false;
    QColor Color = QColor(Qt::white);
    QColor TextColor = QColor(Qt::black);
    TCellEditor* Editor = nullptr;  // not owned; nullptr: read-only
};

class TStringGrid;

// The table model behind the grid: model row r is grid row r + 1; grid row 0
// is the horizontal header.
class TStringGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TStringGridModel(TStringGrid& grid);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void CellChanged(int col, int row);
    // Reports the cells of grid rows top .. bottom, columns left .. right.
    void CellsChanged(int left, int top, int right, int bottom);

private:
    TStringGrid& grid_;
};

// The delegate that makes the columns' in-place editors and, when one
// closes, stores its text and reports the edit.
class TStringGridDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TStringGridDelegate(TStringGrid& grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // Draws a cell as a classic string grid does: its colours, and its text
    // centred with a margin of one pixel a side, never elided.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TStringGrid& grid_;
};

class TStringGrid : public QTableView {
    Q_OBJECT
public:
    explicit TStringGrid(int colCount, int rowCount, QWidget* parent = nullptr);
    ~TStringGrid() override;

    // Cells, in grid coordinates; reading outside the grid gives an empty text.
    QString Cell(int col, int row) const;
    QString Cells(int col, int row) const { return Cell(col, row); }
    void SetCell(int col, int row, const QString& text);

    int RowCount() const { return rowCount_; }
    int ColCount() const { return colCount_; }
    // Rows are added empty or cut off at the end; never fewer than 2.
    void SetRowCount(int rows);

    // A batch of changes: between BeginUpdate and EndUpdate nothing is
    // repainted or signalled. EndUpdate reports the cells that changed; when
    // the row count changed it resets the model instead and puts the current
    // cell, the selection and the scroll position back, kept inside the rows.
    // During a batch the current cell and the selection are the view's own.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return updating_ > 0; }

    TGridColumn& Column(int col) { return columns_[size_t(col)]; }
    const TGridColumn& Column(int col) const { return columns_[size_t(col)]; }
    // A column's width: the header's section, which the user may resize.
    int ColWidth(int col) const { return columnWidth(col); }
    void SetColumnWidth(int col, int width);
    int FixedCols() const { return fixedCols_; }
    // The style sheet of the column captions, for the fixed column's too.
    void SetHeaderStyleSheet(const QString& styleSheet);

    // In-place editors, owned by the grid.
    TCellEditor* AddEditor(TCellEditorKind kind, const QString& name);

    // The current cell (Col, Row) and the selected rectangle; the selection
    // always holds the current cell.
    int Col() const;
    int Row() const;
    void SetCurrentCell(int col, int row);
    TGridRect Selection() const;
    void SetSelection(const TGridRect& rect);
    int SelectionTop() const { return Selection().Top; }
    int SelectionBottom() const { return Selection().Bottom; }
    int SelectedRowCount() const { const TGridRect r = Selection(); return r.Bottom - r.Top + 1; }

    // Exchange primitives for a row sort: the texts of two rows, or of one
    // column of two rows.
    void SwapRows(int row1, int row2);
    void SwapCells(int col, int row1, int row2);

    // True for ascending order (the sort direction of the grid).
    bool SortType = true;

    // Starts the in-place editor of a cell, as a double click does.
    bool EditCell(int col, int row);
    // Ends an open in-place edit as Enter does: the text is stored and the
    // edit reported. False when no editor was open.
    bool CommitEdit();

    // Called with (col, row, text) after an in-place editor stored its text.
    std::function<void(int col, int row, const QString& value)> OnSetEditText;
    // Called on every mouse press in the grid, before the grid handles it
    // (position in viewport coordinates); a right press moves no selection.
    std::function<void(Qt::MouseButton button, QPoint pos)> OnMouseDown;
    // Called on every key press in the grid before the grid handles it;
    // returning true consumes the key.
    std::function<bool(QKeyEvent* event)> OnKeyDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Also brings a cell that the fixed column covers into view.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected slots:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class TStringGridModel;
    friend class TStringGridDelegate;

    void StoreEditedText(int col, int row, const QString& text);
    QModelIndex ModelIndex(int col, int row) const;
    // The model's rows follow the grid's rows: a reset that keeps the
    // cursor and the scroll position.
    void ResetModel();
    void ReportChangedCells();
    void SaveCursor();
    void RestoreCursor(bool scroll);
    // The fixed column's own view, laid over the grid's left edge: same
    // model, selection, delegate, widths and row heights.
    void CreateFixedView();
    void SyncFixedView();
    int FixedWidth() const;

    int colCount_;
    int rowCount_;
    // The grid rows that the model reports; differs from rowCount_ only
    // inside a batch, or until the editor being committed has closed.
    int modelRows_;
    std::vector<QString> before_;  // the cells when the outermost batch began
    bool committing_ = false;
    // A current cell or selection asked for during a batch, set at its end.
    bool cursorRequested_ = false;
    int fixedCols_ = 1;
    int updating_ = 0;
    std::vector<QString> cells_;  // row-major, rowCount_ * colCount_
    std::vector<TGridColumn> columns_;
    std::vector<std::unique_ptr<TCellEditor>> editors_;
    TStringGridModel* model_;
    TStringGridDelegate* delegate_;
    QTableView* fixedView_ = nullptr;
    QFont font_;
    QFont boldFont_;
    // The cursor and scroll position kept across a reset of the model.
    int savedCol_ = 1;
    int savedRow_ = 1;
    TGridRect savedSelection_;
    int savedScrollX_ = 0;
    int savedScrollY_ = 0;
};
