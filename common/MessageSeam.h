// The one way the program talks to the user modally: message boxes,
// questions, the one-line input box, file dialogs and modal windows all go
// through the installed seam. The program installs one that shows real
// dialogs; tests install a scripted one that records what was asked and
// answers it, so no test ever waits on a window.
#pragma once

#include <string>

enum class TMsgType { Warning, Error, Information, Confirmation };
enum class TMsgButtons { Ok, OkCancel };
enum class TMsgResult { Ok, Cancel };

// What a file dialog asks for: a filter such as "TNF File|*.tnf" and the
// extension added to a name typed without one.
struct TFileDialogSpec {
    std::string Filter;
    std::string DefaultExt;
};

// A modal window that the seam runs (the program's dialogs wrap themselves
// in this); Exec shows it and returns its modal result.
class TModalDialog {
public:
    virtual ~TModalDialog() = default;
    virtual std::string Name() const = 0;
    virtual int Exec() = 0;
};

class TMessageSeam {
public:
    virtual ~TMessageSeam() = default;

    // A message box of the given type; "\r" in the text is a line break.
    virtual TMsgResult Message(TMsgType type, const std::string& text, TMsgButtons buttons) = 0;

    // The one-line input box: true and the new value on OK.
    virtual bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) = 0;

    // File dialogs: true and the chosen path, or false when cancelled.
    virtual bool OpenFileName(const TFileDialogSpec& spec, std::string& fileName) = 0;
    virtual bool SaveFileName(const TFileDialogSpec& spec, std::string& fileName) = 0;

    // Runs a modal window and returns its modal result.
    virtual int ExecDialog(TModalDialog& dialog) = 0;
};

// The installed seam. Until one is installed, a silent one answers OK to
// every message, cancels every dialog and leaves modal windows unshown.
TMessageSeam& Messages();

// Installs a seam (not owned); nullptr goes back to the silent one.
void SetMessages(TMessageSeam* seam);

// Shorthands for the common boxes.
inline TMsgResult ShowMessageBox(TMsgType type, const std::string& text,
                                 TMsgButtons buttons = TMsgButtons::Ok)
{
    return Messages().Message(type, text, buttons);
}
