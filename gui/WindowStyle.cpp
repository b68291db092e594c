/*
 * Builds the program's fonts and gives a dialog its look. ApplyDialogLook puts a dynamic property
 * on the dialog and its child widgets, and the selectors of DialogStyleSheet match that property,
 * so a widget without the mark is left alone.
 */
#include "gui/WindowStyle.h"

#include <QWidget>

QFont ProgramFont(int pointSize, bool bold)
{
    QFont f(QString::fromLatin1(ProgramTypeface));
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

QFont ProgramPixelFont(int pixelSize, bool bold)
{
    QFont f(QString::fromLatin1(ProgramTypeface));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QString DialogStyleSheet()
{
    // An attribute selector compares the property as text, so a bool property set to true matches
    // "true". The read-only rule names the focused state too, which keeps a locked edit black
    // instead of blue. The drop-down list is reached through its marked combo box and needs no
    // mark itself.
    return QStringLiteral(R"(
QDialog[qv3look="true"], QWidget[qv3look="true"][client="true"] { background: black; }
QLabel[qv3look="true"] {
  color: white; background: transparent;
  font-family: "Liberation Sans"; font-weight: bold; font-size: 8pt; }
QLabel[qv3look="true"][heading="true"] { color: yellow; font-size: 9pt; }
QComboBox[qv3look="true"], QLineEdit[qv3look="true"], QListWidget[qv3look="true"] {
  background: navy; color: white;
  font-family: "Liberation Sans"; font-weight: bold; font-size: 8pt;
  border: 1px solid yellow; }
QComboBox[qv3look="true"] { selection-background-color: yellow; selection-color: black; }
QComboBox[qv3look="true"]:focus, QLineEdit[qv3look="true"]:focus,
QListWidget[qv3look="true"]:focus { background: blue; }
QLineEdit[qv3look="true"]:read-only, QLineEdit[qv3look="true"]:read-only:focus {
  background: black; color: silver; border-color: gray; }
QLineEdit[qv3look="true"]:disabled, QComboBox[qv3look="true"]:disabled { color: gray; border-color: gray; }
QComboBox[qv3look="true"] QAbstractItemView {
  background: navy; color: white; selection-background-color: yellow; selection-color: black; }
QListWidget[qv3look="true"]::item:selected { background: yellow; color: black; }
QListWidget[qv3look="true"]::indicator {
  width: 7px; height: 7px; padding: 2px; border: 1px solid white; background: navy; }
QListWidget[qv3look="true"]::indicator:checked { background: yellow; background-clip: content; }
QListWidget[qv3look="true"]::indicator:selected { border-color: black; background: yellow; }
QListWidget[qv3look="true"]::indicator:checked:selected { background: black; background-clip: content; }
QPushButton[qv3look="true"] {
  background: navy; color: white;
  font-family: "Liberation Sans"; font-weight: bold; font-size: 9pt;
  border: 1px solid yellow; }
QPushButton[qv3look="true"]:focus, QPushButton[qv3look="true"]:pressed { background: blue; }
QFrame[qv3look="true"][rule="true"] { border: none; border-top: 1px solid white; border-bottom: 1px solid gray; }
)");
}

void ApplyDialogLook(QWidget* dialog)
{
    dialog->setProperty("qv3look", true);
    // The search goes through all levels, so controls inside frames and group boxes are marked as
    // well.
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        // A window opened over the dialog is not the dialog's own.
        if (w->isWindow()) continue;
        w->setProperty("qv3look", true);
    }
    // A plain QWidget paints a style sheet's background only with this attribute.
    dialog->setAttribute(Qt::WA_StyledBackground, true);
    // Set after the marks because Qt does not evaluate property selectors again when a property
    // changes later. For the same reason "heading", "rule" and "client" belong on the widgets
    // before this call.
    dialog->setStyleSheet(DialogStyleSheet());
}
