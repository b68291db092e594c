// The program's message seam: real Qt message boxes, input box and file
// dialogs; modal windows run through gui/ModalDialog.
#pragma once

#include <QString>
#include <string>

#include "common/MessageSeam.h"
#include "gui/ModalDialog.h"

class QDialog;
class QFileDialog;
class QWidget;

// "TNF File|*.tnf" (pairs of description and pattern separated by '|')
// in Qt's form: "TNF File (*.tnf)", several pairs joined by ";;".
QString QtFileFilter(const std::string& filter);

// The file name with ".ext" appended when its last path part has no
// extension (an empty ext leaves it alone).
std::string WithDefaultExtension(const std::string& fileName, const std::string& ext);

// Prepares a file dialog as the program's open and save dialogs are: our
// filter and default extension; the open dialog also takes a typed name of
// a file that does not exist; the save dialog never asks about an existing
// file itself (the caller does).
void SetUpFileDialog(QFileDialog& dialog, bool save, const TFileDialogSpec& spec);

// The text of a message box as shown: "\r" and "\r\n" become line breaks,
// and "(status N)" is held together by a non-breaking space.
QString MessageText(const std::string& text);

class TQtMessageSeam final : public TMessageSeam {
public:
    // Boxes and dialogs open over the modal window on top or the active
    // window; over parent when neither is there.
    void SetParentWidget(QWidget* parent) { parent_ = parent; }
    // The window a box or dialog opens over now.
    QWidget* OwnerWindow() const;

    TMsgResult Message(TMsgType type, const std::string& text, TMsgButtons buttons) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool OpenFileName(const TFileDialogSpec& spec, std::string& fileName) override;
    bool SaveFileName(const TFileDialogSpec& spec, std::string& fileName) override;
    int ExecDialog(TModalDialog& dialog) override;

private:
    bool RunFileDialog(bool save, const TFileDialogSpec& spec, std::string& fileName);
    QWidget* parent_ = nullptr;
};
