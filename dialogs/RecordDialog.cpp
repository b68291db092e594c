/*
 * Builds the controls that record dialogs share, routes their keys and closing, and moves numbers
 * between edits and stored values. A dialog adds its controls first and calls FinishControls last,
 * because the event filter reaches only widgets that exist by then. The buttons and Esc arrive at
 * done through accept or reject; done asks FormCloseQuery, runs FormClose, and closes only if
 * neither stops it.
 */
#include "dialogs/RecordDialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <string>

#include "common/IntegerText.h"
#include "common/MessageSeam.h"
#include "gui/WindowStyle.h"

QValidator::State TTypingLimit::validate(QString& input, int& pos) const
{
    // What was just typed or pasted ends at the cursor: it keeps only as
    // many characters as still fit, so a key on a full field does nothing.
    const int excess = int(input.size()) - allowed_;
    if (excess > 0) {
        // Fewer characters stand before the cursor than would have to go, so the change cannot be
        // trimmed and is refused whole.
        if (pos < excess) return Invalid;
        // With allowed_ at 5, pasting 99 after the 12 of 12345 gives 1299345 with pos 4 and excess
        // 2; the two characters before the cursor go, leaving 12345 and pos 2.
        input.remove(pos - excess, excess);
        pos -= excess;
    }
    // Lets the allowance shrink with an overlong text: with a limit of 5, a text cut from 10 to 8
    // characters may not grow past 8 again.
    AllowText(int(input.size()));
    return Acceptable;
}

TRecordDialog::TRecordDialog(QWidget* parent, const char* name, const QString& caption, QSize client)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(client);
}

QLabel* TRecordDialog::AddLabel(const QString& text, const QRect& r, bool heading)
{
    auto* l = new QLabel(text, this);
    if (heading) l->setProperty("heading", true);
    l->setAlignment(heading ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    l->setGeometry(r);
    return l;
}

QComboBox* TRecordDialog::AddList(const char* name, const QStringList& items, const QRect& r)
{
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(false);
    c->addItems(items);
    // Adding items to an empty list selects the first one; this undoes it, so a list shows no
    // choice until one is made.
    c->setCurrentIndex(-1);
    c->setGeometry(r);
    return c;
}

QLineEdit* TRecordDialog::AddEdit(const char* name, const QRect& r, int typingLimit)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    if (typingLimit > 0) e->setValidator(new TTypingLimit(typingLimit, e));
    e->setGeometry(r);
    return e;
}

QFrame* TRecordDialog::AddRule(const QRect& r)
{
    auto* f = new QFrame(this);
    f->setProperty("rule", true);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Raised);
    // Raised: the look draws the highlight above the shadow.
    f->setGeometry(r);
    return f;
}

void TRecordDialog::AddButtons(int right, int bottom)
{
    const int w = 75, h = 25, gap = 4;
    auto button = [this](const char* name, const QString& text, const QRect& r) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default, so Enter in an edit would otherwise click
        // one and end the dialog.
        b->setAutoDefault(false);
        b->setGeometry(r);
        return b;
    };
    // With right at 300, OK starts at 146 and CANCEL at 225, which leaves the gap of 4 between
    // them.
    FlatButton2 = button("FlatButton2", QStringLiteral("OK"), QRect(right - 2 * w - gap, bottom - h, w, h));
    FlatButton1 = button("FlatButton1", QStringLiteral("CANCEL"), QRect(right - w, bottom - h, w, h));
    // The buttons carry the modal results; the closing itself is done().
    connect(FlatButton2, &QPushButton::clicked, this, &QDialog::accept);
    connect(FlatButton1, &QPushButton::clicked, this, &QDialog::reject);
}

void TRecordDialog::FinishControls()
{
    ApplyDialogLook(this);
    // Key preview: the dialog sees every key before the control with the
    // focus, the open list of a drop-down list included.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    for (QComboBox* c : findChildren<QComboBox*>()) c->view()->installEventFilter(this);
}

bool TRecordDialog::FormCloseQuery(int)
{
    return true;
}

void TRecordDialog::done(int result)
{
    if (!FormCloseQuery(result)) return;
    try {
        FormClose();
    } catch (const EConvertError& e) {
        // The closing is abandoned: no modal result, the dialog stays open
        // with the controls as the user left them.
        setResult(0);
        ShowMessageBox(TMsgType::Error, std::string(e.what()) + ".");
        return;
    }
    QDialog::done(result);
}

bool TRecordDialog::FormKeyDown(int key)
{
    if (key != Qt::Key_Escape) return false;
    // An open list is a popup window of its own, so it is closed before the dialog is.
    for (QComboBox* c : findChildren<QComboBox*>()) c->hidePopup();
    reject();
    // The key counts as taken even when done keeps the dialog open; otherwise QDialog's own Esc
    // handling would call reject a second time.
    return true;
}

void TRecordDialog::keyPressEvent(QKeyEvent* event)
{
    if (FormKeyDown(event->key())) return;
    QDialog::keyPressEvent(event);
}

bool TRecordDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the key from the control; a key that FormKeyDown does not take goes on
    // as usual.
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(event)->key())) return true;
    return QDialog::eventFilter(watched, event);
}

void TRecordDialog::showEvent(QShowEvent* event)
{
    // Centred on the screen.
    if (const QScreen* s = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

namespace {

// Dynamic properties on the edit itself, so the remembered number lives exactly as long as its
// field.
const char* const ShownText = "qv3shownText";
const char* const ShownValue = "qv3shownValue";

}  // namespace

void ShowNumber(QLineEdit* edit, uint32_t value)
{
    const QString text = QString::number(value);
    // Must come before setText, which runs the validator: with a limit of 4, the number 70000
    // would otherwise be cut to fit.
    if (auto* limit = dynamic_cast<const TTypingLimit*>(edit->validator())) limit->AllowText(int(text.size()));
    edit->setText(text);
    edit->setProperty(ShownText, text);
    edit->setProperty(ShownValue, value);
}

int32_t FieldNumber(const QLineEdit* edit)
{
    const QString text = edit->text();
    int32_t value = 0;
    if (TryStrToInt(text.toStdString(), value)) return value;
    const QVariant shown = edit->property(ShownText);
    // Reached only by text that the integer rule refuses. An untouched 4294967295 comes back as
    // -1, the same 32 bits, so storing it in an unsigned 32-bit field restores the number; once
    // edited, the text no longer matches and the error is thrown.
    if (shown.isValid() && shown.toString() == text) return int32_t(edit->property(ShownValue).toUInt());
    throw EConvertError(text.toStdString());
}

void ShowItem(QComboBox* list, int64_t value)
{
    // Compared in 64 bits before narrowing, so 4294967296 selects nothing instead of wrapping
    // round to item 0.
    list->setCurrentIndex(value >= 0 && value < list->count() ? int(value) : -1);
}
