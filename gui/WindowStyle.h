// The program's look: its typeface and the black-and-navy style of its own
// dialogs.
#pragma once

#include <QFont>
#include <QString>

class QWidget;

// Arial and MS Sans Serif are drawn with their metric twin Liberation Sans,
// so the windows' fixed widths fit their texts.
inline constexpr const char* ProgramTypeface = "Liberation Sans";

// The program's typeface at a size in points.
QFont ProgramFont(int pointSize, bool bold = false);
// The program's typeface at a size in pixels.
QFont ProgramPixelFont(int pixelSize, bool bold = false);

// The style sheet of the program's own dialogs: black client area, white
// bold labels, navy edits, lists and buttons with a yellow border that turn
// blue while focused. A list's selected item and the current item of an
// open drop-down list are black on yellow, so they stand out on the navy
// list and on the blue one that has the focus; a ticked box on a selected
// row is drawn black. Every rule names only widgets marked as the dialog's
// own (the dynamic property "qv3look"), so a message box, input box or file
// dialog opened over the dialog keeps the normal readable look.
QString DialogStyleSheet();

// Marks dialog and every widget it holds now as the dialog's own and sets the
// style sheet on it. Call it once the dialog's controls exist. A label given
// the property "heading" is drawn as a yellow heading, a frame given the
// property "rule" as a raised horizontal rule; a read-only edit looks locked.
void ApplyDialogLook(QWidget* dialog);
