/*
 * Runs message boxes, text queries and file dialogs as modal Qt dialogs and turns their outcome
 * into the plain results and byte strings that callers use. Texts are converted between the local
 * 8-bit encoding and QString on the way in and out. The owner window is chosen anew at each call,
 * since the window on top changes. A caller's string is written only after the user accepts, so
 * after a cancel it still holds its old value.
 */
#include "frame/QtMessageSeam.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

// Turns "Lists|*.a;*.b|All|*" into "Lists (*.a *.b);;All (*)".
QString QtFileFilter(const std::string& filter)
{
    const QStringList parts = QString::fromLocal8Bit(filter.c_str()).split(u'|');
    QStringList filters;
    // Descriptions and patterns alternate. The bound i + 1 drops a last description that has no
    // pattern and keeps parts[i + 1] in range.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ');
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return filters.join(QStringLiteral(";;"));
}

std::string WithDefaultExtension(const std::string& fileName, const std::string& ext)
{
    // Only the part after the last slash decides: with "dat", "/a.b/list" becomes "/a.b/list.dat",
    // while "list.txt" and a path ending in a slash stay as they are.
    if (ext.empty() || fileName.empty()) return fileName;
    const size_t slash = fileName.find_last_of('/');
    const std::string leaf = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    if (leaf.empty() || leaf.find('.') != std::string::npos) return fileName;
    return fileName + "." + ext;
}

QString MessageText(const std::string& text)
{
    QString t = QString::fromLocal8Bit(text.c_str());
    // The pair goes first; otherwise "\r\n" would end up as two line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    // "(status N)" is one item for the reader: a wrapped box keeps it on one line.
    static const QRegularExpression status(QStringLiteral("\\(status (-?\\d+)\\)"));
    t.replace(status, QStringLiteral("(status\u00A0\\1)"));
    return t;
}

void SetUpFileDialog(QFileDialog& dialog, bool save, const TFileDialogSpec& spec)
{
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile also accepts a name that does not exist, when opening too, so an accepted name is no
    // proof of a file.
    dialog.setFileMode(QFileDialog::AnyFile);
    // When saving, the dialog accepts the name of an existing file without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, save);
    dialog.setNameFilter(QtFileFilter(spec.Filter));
    dialog.setDefaultSuffix(QString::fromLocal8Bit(spec.DefaultExt.c_str()));
}

namespace {

// A box opens over the modal window on top, else over the active window,
// else over the given fallback (the frame), so it always has an owner and
// never opens unowned behind the program's windows.
QWidget* DialogParent(QWidget* fallback)
{
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    // Null while no window of the program is active, for instance when another application has the
    // focus; the fallback serves then.
    if (QWidget* active = QApplication::activeWindow()) return active;
    return fallback;
}

}  // namespace

QWidget* TQtMessageSeam::OwnerWindow() const
{
    return DialogParent(parent_);
}

TMsgResult TQtMessageSeam::Message(TMsgType type, const std::string& text, TMsgButtons buttons)
{
    // These values stand for a type that no case below handles.
    QMessageBox::Icon icon = QMessageBox::Information;
    QString title;
    switch (type) {
    case TMsgType::Warning: icon = QMessageBox::Warning; title = QStringLiteral("Warning"); break;
    case TMsgType::Error:
        // Error boxes carry the program's title (set at start-up).
        icon = QMessageBox::Critical;
        title = QCoreApplication::applicationName();
        if (title.isEmpty()) title = QStringLiteral("Error");
        break;
    case TMsgType::Information: icon = QMessageBox::Information; title = QStringLiteral("Information"); break;
    case TMsgType::Confirmation: icon = QMessageBox::Question; title = QStringLiteral("Confirm"); break;
    }
    const QMessageBox::StandardButtons shown =
        buttons == TMsgButtons::OkCancel ? (QMessageBox::Ok | QMessageBox::Cancel) : QMessageBox::Ok;
    QMessageBox box(icon, title, MessageText(text), shown, DialogParent(parent_));
    box.setDefaultButton(QMessageBox::Ok);
    // Escape and the close button then answer Cancel, while Enter answers Ok.
    if (buttons == TMsgButtons::OkCancel) box.setEscapeButton(QMessageBox::Cancel);
    // With Ok as the only button, Qt takes it for Escape as well, so closing such a box also gives
    // Ok.
    return box.exec() == QMessageBox::Ok ? TMsgResult::Ok : TMsgResult::Cancel;
}

bool TQtMessageSeam::InputQuery(const std::string& caption, const std::string& prompt, std::string& value)
{
    bool ok = false;
    const QString text = QInputDialog::getText(DialogParent(parent_), QString::fromLocal8Bit(caption.c_str()),
                                               QString::fromLocal8Bit(prompt.c_str()), QLineEdit::Normal,
                                               QString::fromLocal8Bit(value.c_str()), &ok);
    // The start text made the same trip through QString, so a character the local encoding lacks
    // may come back changed even if the user typed nothing.
    if (ok) value = text.toLocal8Bit().toStdString();
    return ok;
}

bool TQtMessageSeam::RunFileDialog(bool save, const TFileDialogSpec& spec, std::string& fileName)
{
    QFileDialog dialog(DialogParent(parent_));
    SetUpFileDialog(dialog, save, spec);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return false;
    // File names take Qt's file name encoding, not the text conversion used for captions. A name
    // still without a dot gets the default extension here.
    fileName = WithDefaultExtension(QFile::encodeName(chosen.first()).toStdString(), spec.DefaultExt);
    return true;
}

bool TQtMessageSeam::OpenFileName(const TFileDialogSpec& spec, std::string& fileName)
{
    return RunFileDialog(false, spec, fileName);
}

bool TQtMessageSeam::SaveFileName(const TFileDialogSpec& spec, std::string& fileName)
{
    return RunFileDialog(true, spec, fileName);
}

int TQtMessageSeam::ExecDialog(TModalDialog& dialog)
{
    return dialog.Exec();
}
