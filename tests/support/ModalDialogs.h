// Reaching the Qt dialog behind a modal window the message seam was asked
// to run.
#pragma once

#include <QDialog>

#include "gui/ModalDialog.h"

// The dialog of type T behind the modal window, or null when it is another.
template <class T>
T* DialogOf(TModalDialog& modal)
{
    auto* qt = dynamic_cast<TQtModalDialog*>(&modal);
    return qt ? qobject_cast<T*>(&qt->Dialog()) : nullptr;
}
