// A scripted message seam whose messages take the keyboard away as a real
// message box does: each message shows a window of its own, makes it the
// active one and hides it again before the answer. No window is active
// afterwards; the test gives the activation back to its window (as the
// window manager does once the box has gone) and then sees where the focus
// lands in it.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include "support/ScriptedMessages.h"

class WindowedMessages : public ScriptedMessages {
public:
    TMsgResult Message(TMsgType type, const std::string& text, TMsgButtons buttons) override
    {
        QWidget box;
        box.setWindowTitle(QStringLiteral("Message"));
        auto* ok = new QPushButton(QStringLiteral("OK"), &box);
        box.show();
        box.activateWindow();
        if (QTest::qWaitForWindowActive(&box)) ++Activated;
        ok->setFocus();
        box.hide();
        return ScriptedMessages::Message(type, text, buttons);
    }

    // How many of the messages' windows became the active window.
    int Activated = 0;
};

// Gives the activation back to window w, as the window manager does after a
// message box closed; true when w is the active window again.
inline bool ReturnActivation(QWidget& w)
{
    QCoreApplication::processEvents();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}
