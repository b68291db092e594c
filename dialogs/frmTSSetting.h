// "Transport Stream Setting": one transport stream of a satellite receiver
// with the name of its network. The dialog keeps copies of the two records
// it is filled with, so every part it does not show returns unchanged in
// TSBuf and NetworkBuf.
#pragma once

#include "dialogs/RecordDialog.h"
#include "document/Records.h"

class TfrmTSSetting : public TRecordDialog {
    Q_OBJECT
public:
    explicit TfrmTSSetting(QWidget* parent = nullptr);

    // Fills the dialog with a transport stream and the network item that
    // its NetworkIndex selects, or nullptr when that index names no network
    // in use: the name then shows empty. This is the one place that decides
    // whether the name can be edited: not in network mode (the flash type in
    // force now), where the name is the network's own, and not without a
    // network.
    void SetTSData(const TTSItem& Item, const TNetworkItem* Network);
    // A stream whose network is in use.
    void SetTSData(const TTSItem& Item, const TNetworkItem& Network) { SetTSData(Item, &Network); }

    QComboBox* FC3 = nullptr;       // "Antenna Alternative"
    QLineEdit* FlatEdit1 = nullptr; // "Network Name"
    QLineEdit* FM1 = nullptr;       // "TS ID"
    QLineEdit* Fm2 = nullptr;       // "Network ID"
    QLineEdit* FM3 = nullptr;       // "Frequency(MHz)"
    QLineEdit* FM4 = nullptr;       // "Symbolrates(KS/s)"
    QComboBox* FC1 = nullptr;       // "Polarization"
    QComboBox* FC2 = nullptr;       // "FEC"

protected:
    void FormClose() override;

private:
    TTSItem item_;
    TNetworkItem network_;
};
