// "Antenna Setting": one antenna slot: the satellite (or a user-defined
// name), the LNB frequency and the four switch settings of the switch
// byte (document/AntennaSwitch.h). The close never fails: a frequency that is not a number is stored
// as a universal LNB without a message.
#pragma once

#include "dialogs/RecordDialog.h"
#include "document/Records.h"

class TfrmAntenna : public TRecordDialog {
    Q_OBJECT
public:
    explicit TfrmAntenna(QWidget* parent = nullptr);

    void SetAntennaData(const TAntennaSetting& Setting);

    // The create handler: the satellite names of the settings, then "User Define".
    void FormCreate();
    // The satellite list's change handler (a user's pick): the name edit is
    // enabled only for "User Define".
    void FC1Change();

    QComboBox* FC1 = nullptr;  // "Satellite Name"
    QLineEdit* FE1 = nullptr;  // the user-defined satellite name
    QLineEdit* FE2 = nullptr;  // "Frequency"
    QComboBox* FC2 = nullptr;  // "22KHz Tone": bit 6
    QComboBox* FC3 = nullptr;  // "DC Switch": bit 7
    QComboBox* FC4 = nullptr;  // "DiSEqc Input": bits 1-4
    QComboBox* FC5 = nullptr;  // "Motorised": bit 5

protected:
    void FormClose() override;

private:
    int UserDefineIndex() const;
    TAntennaSetting setting_;
};
