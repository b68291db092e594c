/*
 * Shows a transfer's byte count in a modal dialog and turns a press of its Stop button into the
 * false that ends the transfer; without a window, Update lets the transfer go on.
 */
#include "qv3dll/TransferProgress.h"

#include <QApplication>
#include <QProgressDialog>
#include <QThread>

#include <algorithm>

namespace qv3 {

namespace {

constexpr int Steps = 1000;

}  // namespace

// Update divides by the total, so it is kept at 1 or more.
TTransferProgress::TTransferProgress(const char* label, size_t total) : total_(std::max<size_t>(total, 1))
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return;
    QWidget* owner = QApplication::activeWindow();
    dialog_ = new QProgressDialog(QString::fromUtf8(label), QStringLiteral("Stop"), 0, Steps, owner);
    windowed_ = true;
    dialog_->setObjectName(QStringLiteral("qv3TransferProgress"));
    dialog_->setWindowTitle(QStringLiteral("Receiver transfer"));
    dialog_->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    // A full bar must not close or reset the dialog, since the transfer may still be waiting for
    // its end frame.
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
