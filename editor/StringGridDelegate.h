// How the string grid's cells look and are edited: the delegate draws each
// cell in its column's colours, and makes, fills and reads the column's
// in-place editor (a one-line edit or a drop-down list). It owns no data: the
// texts and the columns' editors come from the grid's model, and a closed
// editor's text goes back through the model's setData.
#pragma once

#include <QStyledItemDelegate>

class TStringGridModel;

class TStringGridDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    TStringGridDelegate(const TStringGridModel& model, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // Draws a cell as a classic string grid does: its colours, and its text
    // centred with a margin of one pixel a side, never elided.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private slots:
    // Ends the edit of the editor that sent the signal: its text is stored
    // and the editor closed (a drop-down list, once an item is chosen).
    void CommitAndCloseEditor();

private:
    const TStringGridModel& model_;
};
