/*
 * Wraps a QDialog for the message seam, which may call Exec back.
 */
#include "gui/ModalDialog.h"

#include <QDialog>

int TQtModalDialog::Exec()
{
    return dialog_.exec();
}

int ExecModal(QDialog& dialog, const std::string& name)
{
    TQtModalDialog modal(dialog, name);
    return Messages().ExecDialog(modal);
}
