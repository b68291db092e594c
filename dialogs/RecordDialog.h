// What every record dialog shares: a fixed-size window with a close box
// only, on top of the program's other windows and centred on the screen;
// the dialog sees every key first (Esc ends it with Cancel from any
// control); the program's black-and-navy look; "OK" left of "CANCEL" at the
// bottom right; and one closing rule for OK, CANCEL, Esc and the close box:
// the close handler writes the controls into the dialog's exchange area on
// OK and on Cancel alike, and when a number field does not convert, the
// closing is abandoned with the message "'%s' is not a valid integer
// value." and the dialog stays open as the user left it.
#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QValidator>

#include <cstdint>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// Limits what can be typed or pasted into an edit to a number of
// characters (a paste is cut to what fits) without cutting a longer text
// that the program puts there: such a text may be shortened, and nothing
// can be added until it is within the limit.
class TTypingLimit : public QValidator {
public:
    TTypingLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit), allowed_(limit) {}
    State validate(QString& input, int& pos) const override;
    // Before the program sets a text of this length.
    void AllowText(int length) const { allowed_ = length > limit_ ? length : limit_; }

private:
    int limit_;
    mutable int allowed_;  // the length of the text now, when above the limit
};

class TRecordDialog : public QDialog {
    Q_OBJECT
public:
    // The rows of a form of labels beside their fields: each row's label
    // starts at the left margin, its field just right of it.
    struct TFormRows {
        int Step;        // from the top of one row to the top of the next
        int LabelWidth;
        int FieldWidth;
        static constexpr int Left = 2, Gap = 2, Top = 8, Height = 21;
        QRect LabelAt(int row) const { return QRect(Left, Top + row * Step, LabelWidth, Height); }
        QRect FieldAt(int row) const
        {
            return QRect(Left + LabelWidth + Gap, Top + row * Step, FieldWidth, Height);
        }
    };

    QPushButton* FlatButton2 = nullptr;  // "OK"
    QPushButton* FlatButton1 = nullptr;  // "CANCEL"

    // The key handler: Esc ends the dialog with Cancel. True when the key
    // was taken.
    bool FormKeyDown(int key);

    // Every way of closing ends here (the buttons, Esc, and the close box
    // through reject()).
    void done(int result) override;

protected:
    // name: the object name ("frmTSSetting"); client: the client area.
    TRecordDialog(QWidget* parent, const char* name, const QString& caption, QSize client);

    // The close query, run first: false keeps the dialog open. result is
    // QDialog::Accepted for OK, Rejected otherwise.
    virtual bool FormCloseQuery(int result);
    // The close handler: writes the controls into the exchange area. It
    // throws EConvertError for a number field that does not convert.
    virtual void FormClose() = 0;

    // Building the controls. A label is centred in its rectangle; a
    // drop-down list is pick-only; an edit may limit typing (0: no limit).
    QLabel* AddLabel(const QString& text, const QRect& r, bool heading = false);
    QComboBox* AddList(const char* name, const QStringList& items, const QRect& r);
    QLineEdit* AddEdit(const char* name, const QRect& r, int typingLimit = 0);
    QFrame* AddRule(const QRect& r);
    // "OK" and "CANCEL" side by side with their bottom right corner at
    // (right, bottom).
    void AddButtons(int right, int bottom);
    // Once every control exists: the look and the key preview.
    void FinishControls();

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// Shows a stored number in an edit, as an unsigned decimal number.
void ShowNumber(QLineEdit* edit, uint32_t value);

// The number in an edit by the program's integer rule; throws EConvertError
// with the edit's text. The text that ShowNumber put there, unchanged,
// gives back the stored number, also one above the signed 32-bit range
// that the rule reads (a stored 4294967295 is shown so and kept).
int32_t FieldNumber(const QLineEdit* edit);

// Selects item value of a list, or nothing when the list has no such item.
//
// The other way, every dialog stores a list left without a selection as the
// list's own index for that, -1, cut to the field's width (255 in a byte,
// 65535 in a 16-bit field, -1 + 1 = 0 for the cable constellation). That
// looks like a lost value but is meant: the records have no "not set" mark,
// and any real item would be a choice the user did not make. The stored
// value has no item, so the next fill shows the list empty again, as the
// user left it, and the user sees that it still needs a choice.
void ShowItem(QComboBox* list, int64_t value);
