// The window a transfer shows while it runs: a progress bar and a Stop
// button, modal to the program's active window. It exists only when the
// program has a QApplication and calls from its thread; otherwise a
// transfer runs without a window.
#pragma once

#include <QPointer>
#include <QProgressDialog>

#include <cstddef>

namespace qv3 {

class TTransferProgress {
public:
    TTransferProgress(const char* label, size_t total);
    ~TTransferProgress();
    TTransferProgress(const TTransferProgress&) = delete;
    TTransferProgress& operator=(const TTransferProgress&) = delete;

    // Shows `done` bytes and lets the program handle its events; false once
    // the user has pressed Stop.
    bool Update(size_t done);

private:
    QPointer<QProgressDialog> dialog_;  // its owner window may take it along
    bool windowed_ = false;
    size_t total_;
};

}  // namespace qv3
