#include "qv3dll/TransferProgress.h"

#include <QApplication>
#include <QFontMetrics>
#include <QProgressDialog>
#include <QThread>

#include <algorithm>

namespace qv3 {

namespace {

constexpr int Steps = 1000;
constexpr const char* Title = "Receiver transfer";
// The window's least width, and the room a title bar takes beside its title
// for the window's icon and its buttons.
constexpr int LeastWidth = 360;
constexpr int TitleBarRoom = 200;
// Room above the label and between the controls, beyond the dialog's own.
constexpr int ExtraHeight = 24;

}  // namespace

TTransferProgress::TTransferProgress(const char* label, size_t total) : total_(std::max<size_t>(total, 1))
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return;
    QWidget* owner = QApplication::activeWindow();
    dialog_ = new QProgressDialog(QString::fromUtf8(label), QStringLiteral("Stop"), 0, Steps, owner);
    windowed_ = true;
    dialog_->setObjectName(QStringLiteral("qv3TransferProgress"));
    dialog_->setWindowTitle(QString::fromLatin1(Title));
    // The dialog's own size leaves the title and the label no room: the
    // whole title fits in the title bar, and the label, the bar and Stop
    // stand apart.
    const QSize hint = dialog_->sizeHint();
    const int titleWidth = dialog_->fontMetrics().horizontalAdvance(dialog_->windowTitle()) + TitleBarRoom;
    const QSize room(std::max({LeastWidth, titleWidth, hint.width()}), hint.height() + ExtraHeight);
    dialog_->setMinimumSize(room);
    dialog_->resize(room);
    dialog_->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
    dialog_->setValue(0);
    dialog_->show();
    QCoreApplication::processEvents();
}

TTransferProgress::~TTransferProgress() { delete dialog_.data(); }

bool TTransferProgress::Update(size_t done)
{
    if (!windowed_)
        return true;
    if (!dialog_)
        return false;  // the window went away with its owner: stop
    // Clamping keeps surplus bytes at a full bar; 512 of 2048 bytes give step 250.
    const int value = int(std::min<size_t>(done, total_) * Steps / total_);
    if (value != dialog_->value())
        dialog_->setValue(value);
    QCoreApplication::processEvents();
    return !dialog_->wasCanceled();
}

}  // namespace qv3
