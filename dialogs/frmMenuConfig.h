// "Menu Data Configuration": the receiver's menu settings of a document:
// languages, time offset, video and audio output, screen mode and format,
// the UHF (or VHF) output channel, on-screen display, reservation and
// parental settings. The dialog keeps a copy of the whole record, so every
// value it does not show returns unchanged in MenuDataBuf.
#pragma once

#include "dialogs/RecordDialog.h"
#include "document/Records.h"

class TfrmMenuConfig : public TRecordDialog {
    Q_OBJECT
public:
    explicit TfrmMenuConfig(QWidget* parent = nullptr);

    void SetMenuData(const TMenuData& Data);

    // The create handler: the three language lists from the settings.
    void FormCreate();
    // The screen mode list's change handler (a user's pick of another
    // mode): the format list gets the mode's two formats, the first selected.
    void FC10Change();

    // The time offset (hours * 100 + minutes, both with the sign) and the
    // index of its item "GMT -12:00" .. "GMT +12:00"; an offset outside the
    // list gives an index outside 0..48.
    static int TimeOffsetToIndex(int32_t offset);
    static int32_t IndexToTimeOffset(int index);

    QComboBox* FC1 = nullptr;   // "Menu Language"
    QComboBox* FC2 = nullptr;   // "Audio Language"
    QComboBox* FC3 = nullptr;   // "Subtitle Language"
    QComboBox* FC4 = nullptr;   // "Time Offset"
    QComboBox* FC8 = nullptr;   // "Video Output"
    QComboBox* FC9 = nullptr;   // "Audio Output"
    QComboBox* FC16 = nullptr;  // "DOLBY DIGITAL"
    QComboBox* FC10 = nullptr;  // "Screen Mode"
    QComboBox* FC11 = nullptr;  // "Screen Format"
    QLineEdit* FE1 = nullptr;   // "Channel(or VHF)"
    QComboBox* FC6 = nullptr;   // "PAL"
    QComboBox* FC7 = nullptr;   // "Offset"
    QComboBox* FC12 = nullptr;  // "OSD Transparency"
    QComboBox* FC13 = nullptr;  // "Display Time"
    QComboBox* FC14 = nullptr;  // "Background Image"
    QComboBox* FC15 = nullptr;  // "Change Reserved Mode"
    QComboBox* FC17 = nullptr;  // "Parental Control"

protected:
    // On OK a UHF channel that is not a number is reported and set to "0".
    bool FormCloseQuery(int result) override;
    void FormClose() override;

private:
    void ShowFormats(int screenMode);
    TMenuData data_;
    int shownMode_ = -1;
};

// The program's message for a UHF channel that is not a number.
inline constexpr const char* UHFChannelInvalidMessage = "Error : Channel in UHF(or VHF) Tuning is invalid..";
