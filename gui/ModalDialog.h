// The wrapper through which every modal window of the program (settings
// dialog, record dialogs, about box, printer set-up) is run: through the
// message seam, so tests fill and close the window from a script.
#pragma once

#include <string>

#include "common/MessageSeam.h"

class QDialog;

// A QDialog run as a modal window of the program. Name() tells the window
// apart (tests answer it by name); Exec() runs the dialog's own loop.
class TQtModalDialog : public TModalDialog {
public:
    TQtModalDialog(QDialog& dialog, std::string name) : dialog_(dialog), name_(std::move(name)) {}
    std::string Name() const override { return name_; }
    int Exec() override;
    QDialog& Dialog() const { return dialog_; }

private:
    QDialog& dialog_;
    std::string name_;
};

// Runs dialog modally through the installed seam and returns its result.
int ExecModal(QDialog& dialog, const std::string& name);
