// A string grid: a table view of texts addressed in grid coordinates, where
// row 0 is the one fixed header row and rows 1 .. RowCount-1 hold data, and
// column 0 may be a fixed column. The texts and the columns' captions,
// colours and editors belong to the grid's model (TStringGridModel); the
// view owns the view state only: the current cell and the selection, the
// column widths, the in-place editors and the fixed column's view. Its cell
// and batch calls are the model's, so a caller needs the grid alone.
//
// When an in-place editor closes, its delegate writes the text through the
// model's setData, which stores it in the cell and then reports the edit
// through OnSetEditText, also when the text did not change; programmatic
// changes of a cell are never reported. Rows added or cut at the end keep
// the current cell, the selection and the scroll position where they are
// (kept inside the rows); a change of the row count made while an editor is
// being committed reaches the view when that editor has closed. The fixed
// column stays at the grid's left edge while the other columns scroll
// sideways under it.
#pragma once

#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

#include "editor/StringGridModel.h"

class TStringGridDelegate;

// The cells of a rectangle, in grid coordinates, both ends included.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

class TStringGrid : public QTableView {
    Q_OBJECT
public:
    explicit TStringGrid(int colCount, int rowCount, QWidget* parent = nullptr);
    ~TStringGrid() override;

    // Cells, in grid coordinates; reading outside the grid gives an empty text.
    QString Cell(int col, int row) const { return model_->Cell(col, row); }
    void SetCell(int col, int row, const QString& text) { model_->SetCell(col, row, text); }

    int RowCount() const { return model_->RowCount(); }
    int ColCount() const { return model_->ColCount(); }
    // Rows are added empty or cut off at the end; never fewer than 2.
    void SetRowCount(int rows);

    // A batch of changes: between BeginUpdate and EndUpdate nothing is
    // repainted or signalled. EndUpdate reports the rows added or cut at the
    // end and the cells that changed, then sets a current cell or selection
    // asked for during the batch. During a batch the current cell and the
    // selection are the view's own.
    void BeginUpdate() { model_->BeginUpdate(); }
    void EndUpdate();
    bool Updating() const { return model_->Updating(); }

    TGridColumn& Column(int col) { return model_->Column(col); }
    const TGridColumn& Column(int col) const { return model_->Column(col); }
    // A column's width: the header's section, which the user may resize.
    int ColWidth(int col) const { return columnWidth(col); }
    void SetColumnWidth(int col, int width);
    int FixedCols() const { return model_->FixedCols(); }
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

    // The exchange primitive of a row sort: the texts of one column of two rows.
    void SwapCells(int col, int row1, int row2) { model_->SwapCells(col, row1, row2); }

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
    QModelIndex ModelIndex(int col, int row) const;
    // A rectangle moved inside the cells that can be selected.
    TGridRect Inside(const TGridRect& rect) const;
    // The model's rows are the grid's again: the cell asked for while they
    // were not is set; after rows came or went, the selection left is the
    // one being made (the current cell when none is left).
    void ModelInStep();
    void SelectCursor(int col, int row, const TGridRect& selection);
    // The fixed column's own view, laid over the grid's left edge: same
    // model, selection, delegate, widths and row heights.
    void CreateFixedView();
    void SyncFixedView();
    int FixedWidth() const;

    TStringGridModel* model_;
    TStringGridDelegate* delegate_;
    std::vector<std::unique_ptr<TCellEditor>> editors_;
    QTableView* fixedView_ = nullptr;
    // An editor's text is being stored: a change of the row count waits
    // until that editor has closed.
    bool committing_ = false;
    // Rows were inserted or removed since the model was last in step.
    bool rowsChanged_ = false;
    // A current cell and selection asked for while the model's rows were
    // not the grid's, set when they are.
    struct TCursorRequest {
        bool Pending = false;
        int Col = 1;
        int Row = 1;
        TGridRect Selection;
    };
    TCursorRequest request_;
};
