// A message seam for tests: records every question and answers from a
// script, so no test ever waits on a modal window.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/MessageSeam.h"

class ScriptedMessages : public TMessageSeam {
public:
    struct Asked {
        std::string Kind;  // "message", "input", "open", "save", "dialog"
        TMsgType Type = TMsgType::Information;
        TMsgButtons Buttons = TMsgButtons::Ok;
        std::string Text;  // message text, input prompt, file filter or dialog name
    };

    ScriptedMessages() { SetMessages(this); }
    ~ScriptedMessages() override { SetMessages(nullptr); }
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    // Answers to the next questions, in order; when the script is empty a
    // message is answered with OK.
    std::deque<TMsgResult> Answers;
    // Values for the next input boxes (an empty script cancels).
    std::deque<std::string> Inputs;
    // Paths for the next file dialogs (an empty script cancels).
    std::deque<std::string> Files;
    // Runs a modal window in place of showing it; returns its modal result.
    // Without it a dialog is not shown and gives 0.
    std::function<int(TModalDialog&)> OnDialog;

    std::vector<Asked> Log;

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> t;
        for (const Asked& a : Log)
            if (a.Kind == "message") t.push_back(a.Text);
        return t;
    }

    TMsgResult Message(TMsgType type, const std::string& text, TMsgButtons buttons) override
    {
        Log.push_back({"message", type, buttons, text});
        if (Answers.empty()) return TMsgResult::Ok;
        TMsgResult r = Answers.front();
        Answers.pop_front();
        return r;
    }

    bool InputQuery(const std::string&, const std::string& prompt, std::string& value) override
    {
        Log.push_back({"input", TMsgType::Information, TMsgButtons::OkCancel, prompt});
        if (Inputs.empty()) return false;
        value = Inputs.front();
        Inputs.pop_front();
        return true;
    }

    bool OpenFileName(const TFileDialogSpec& spec, std::string& fileName) override
    {
        return NextFile("open", spec, fileName);
    }

    bool SaveFileName(const TFileDialogSpec& spec, std::string& fileName) override
    {
        return NextFile("save", spec, fileName);
    }

    int ExecDialog(TModalDialog& dialog) override
    {
        Log.push_back({"dialog", TMsgType::Information, TMsgButtons::Ok, dialog.Name()});
        return OnDialog ? OnDialog(dialog) : 0;
    }

private:
    bool NextFile(const char* kind, const TFileDialogSpec& spec, std::string& fileName)
    {
        Log.push_back({kind, TMsgType::Information, TMsgButtons::OkCancel, spec.Filter});
        if (Files.empty()) return false;
        fileName = Files.front();
        Files.pop_front();
        return true;
    }
};
