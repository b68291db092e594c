/*
 * Turns a column's TCellEditor into a widget, fills it from the cell and hands its text back
 * through the model's setData, which also reports the edit. The view calls createEditor,
 * setEditorData and setModelData in that order during an edit. Painting is done here in full,
 * without the style's item drawing, so colours, alignment and the focus mark are decided in paint.
 */
#include "editor/StringGridDelegate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

#include "editor/StringGridModel.h"

TStringGridDelegate::TStringGridDelegate(const TStringGridModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model)
{
}

QWidget* TStringGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const
{
    const TCellEditor* e = model_.Column(index.column()).Editor;
    // A column without an editor gives no widget, and the view then opens no edit.
    if (!e) return nullptr;
    QWidget* w = nullptr;
    switch (e->Kind) {
    case TCellEditorKind::None:
        return nullptr;
    case TCellEditorKind::Edit: {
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
        connect(combo, &QComboBox::activated, this, &TStringGridDelegate::CommitAndCloseEditor);
        w = combo;
        break;
    }
    }
    w->setObjectName(e->Name);
    // The cells' own font, so the text keeps its size when the editor opens over it.
    w->setFont(model_.Font());
    return w;
}

void TStringGridDelegate::CommitAndCloseEditor()
{
    auto* editor = qobject_cast<QWidget*>(sender());
    if (!editor) return;
    // Storing comes before closing: the view reads the text from the widget, and closing gives the
    // widget up.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TStringGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const TCellEditor* e = model_.Column(index.column()).Editor;
        // The match ignores case. A text that is not among the items gives -1 and leaves the list
        // without a choice.
        combo->setCurrentIndex(e ? e->IndexOf(text) : -1);
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(text);
        // With the whole text selected, the first key typed replaces it.
        edit->selectAll();
    }
}

// A list without a choice stores an empty text; a widget of another type stores nothing.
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
    // A selected cell takes the highlight colours in place of its column's, dimmed by the palette
    // when the window is inactive.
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
    // The copy is what is measured and drawn below; "AB", a line feed and "C" show as "AB C".
    QString shown = opt.text;
    if (std::any_of(opt.text.cbegin(), opt.text.cend(), breaksLine))
        for (QChar& ch : shown)
            if (breaksLine(ch)) ch = u' ';
    // Centred when the text fits; a longer text keeps its start in view and
    // is cut at the cell's right edge, never elided.
    const QRect room = opt.rect.adjusted(1, 0, -1, 0);
    // A cell 64 wide leaves room for 62: a text of 62 is centred, one of 63 starts at the left
    // margin.
    const bool fits = opt.fontMetrics.horizontalAdvance(shown) <= room.width();
    painter->drawText(room, (fits ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter)) | Qt::TextSingleLine,
                      shown);
    if (opt.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(ink, 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        // One pixel less on the right and below, because drawRect draws its far edges one pixel
        // outside the rectangle's size.
        painter->drawRect(opt.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}
