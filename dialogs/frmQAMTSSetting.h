// "TS Setting": one transport stream of a cable receiver. The dialog keeps a
// copy of the record it is filled with, so every part it does not show (the
// antenna slot, network and polarization) returns unchanged in TSBuf.
#pragma once

#include "dialogs/RecordDialog.h"
#include "document/Records.h"

class TfrmQAMTSSetting : public TRecordDialog {
    Q_OBJECT
public:
    explicit TfrmQAMTSSetting(QWidget* parent = nullptr);

    void SetTSData(const TTSItem& Item);

    QLineEdit* Fe1 = nullptr;  // "Frequency"
    QLineEdit* Fe2 = nullptr;  // "Symbolrates"
    QLineEdit* FM1 = nullptr;  // "TS ID"
    QLineEdit* Fm2 = nullptr;  // "Network ID"
    QComboBox* FC1 = nullptr;  // "Constellation": FEC - 1

protected:
    void FormClose() override;

private:
    TTSItem item_;
};
