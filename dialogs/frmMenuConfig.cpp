/*
 * Lays out the menu settings in two columns, shows a TMenuData record in them and gathers the
 * controls into MenuDataBuf on close. Most settings are stored as the plain index of the chosen
 * item; time offset, UHF offset and screen format are converted in both directions, and the two
 * directions must stay inverse to each other. The items of the screen format list depend on the
 * screen mode, so the mode is handled before the format both when showing and when storing.
 */
#include "dialogs/frmMenuConfig.h"

#include <QComboBox>
#include <QLineEdit>

#include "common/IntegerText.h"
#include "common/MessageSeam.h"
#include "dialogs/ExchangeAreas.h"
#include "gui/NameCodec.h"
#include "settings/SystemInfo.h"

namespace {

constexpr int RowHeight = 21, RowStep = 23, TitleHeight = 18;
constexpr int LeftColumn = 4, RightColumn = 284, ColumnWidth = 273;
constexpr int LabelWidth = 138;

QStringList TimeOffsetItems()
{
    QStringList items;
    for (int i = 0; i <= 48; ++i) {
        // The 49 items run in half-hour steps from -720 to 720 minutes; item 24 is GMT itself.
        const int minutes = i * 30 - 720;
        const int a = minutes < 0 ? -minutes : minutes;
        // The sign is written apart from the hours because it would be lost in the division: item
        // 23 is -30 minutes, whose hour part is 0, and must read "GMT -00:30".
        const QString sign = minutes < 0 ? QStringLiteral("-") : minutes > 0 ? QStringLiteral("+") : QStringLiteral(" ");
        items << QStringLiteral("GMT %1%2:%3").arg(sign).arg(a / 60, 2, 10, QChar(u'0')).arg(a % 60, 2, 10, QChar(u'0'));
    }
    return items;
}

// Both ends are included; a first above last gives an empty list.
QStringList Numbers(int first, int last)
{
    QStringList items;
    for (int i = first; i <= last; ++i) items << QString::number(i);
    return items;
}

// Keeps the order of the set, since the item index is what the record stores as the language.
QStringList NamesOf(const TLanguageSet& set)
{
    QStringList names;
    for (int i = 0; i < set.Used(); ++i) names << DecodeName(set.Names[size_t(i)]);
    return names;
}

// A list's item index in a byte field: no selection stores 255 (the rule and
// its reason: ShowItem, dialogs/RecordDialog.h).
uint8_t Byte(const QComboBox* list)
{
    return uint8_t(list->currentIndex());
}

}  // namespace

TfrmMenuConfig::TfrmMenuConfig(QWidget* parent)
    : TRecordDialog(parent, "frmMenuConfig", QStringLiteral("Menu Data Configuration"), QSize(561, 357))
{
    // The position of the next control. The lambdas below capture both by reference, so each call
    // to section or row moves y down for what follows.
    int x = LeftColumn, y = 4;
    auto section = [&](const QString& title) {
        AddLabel(title, QRect(x + 2, y, ColumnWidth - 2, TitleHeight), true);
        AddRule(QRect(x, y + TitleHeight + 1, ColumnWidth, 2));
        y += TitleHeight + 7;
    };
    // Places the label and returns the rectangle for its field, which is 273 - 138 - 4 = 131 wide.
    // y has already moved to the next row when the field is created.
    auto row = [&](const QString& label) {
        AddLabel(label, QRect(x, y, LabelWidth, RowHeight));
        const QRect field(x + LabelWidth + 4, y, ColumnWidth - LabelWidth - 4, RowHeight);
        y += RowStep;
        return field;
    };
    auto list = [&](const char* name, const QString& label, const QStringList& items) {
        return AddList(name, items, row(label));
    };

    section(QStringLiteral("Language Setting"));
    FC1 = list("FC1", QStringLiteral("Menu Language"), {});
    FC2 = list("FC2", QStringLiteral("Audio Language"), {});
    FC3 = list("FC3", QStringLiteral("Subtitle Language"), {});
    y += 4;
    section(QStringLiteral("Time Setting"));
    FC4 = list("FC4", QStringLiteral("Time Offset"), TimeOffsetItems());
    y += 4;
    section(QStringLiteral("A/V Output Setting"));
    FC8 = list("FC8", QStringLiteral("Video Output"), {QStringLiteral("CVBS"), QStringLiteral("S-VHS"), QStringLiteral("RGB")});
    FC9 = list("FC9", QStringLiteral("Audio Output"), {QStringLiteral("MONO"), QStringLiteral("STEREO")});
    // ON comes first, so it is stored as 0 and OFF as 1.
    FC16 = list("FC16", QStringLiteral("DOLBY DIGITAL"), {QStringLiteral("ON"), QStringLiteral("OFF")});
    FC10 = list("FC10", QStringLiteral("Screen Mode"), {QStringLiteral("4:3"), QStringLiteral("16:9")});
    // Left empty here because the choices depend on the screen mode; ShowFormats supplies them.
    FC11 = list("FC11", QStringLiteral("Screen Format"), {});

    // Starts the right column: the same lambdas now place their controls from the top at the new
    // x.
    x = RightColumn;
    y = 4;
    section(QStringLiteral("UHF Tuning"));
    FE1 = AddEdit("FE1", row(QStringLiteral("Channel(or VHF)")));
    FC6 = list("FC6", QStringLiteral("PAL"),
               {QStringLiteral("PAL I"), QStringLiteral("PAL B"), QStringLiteral("PAL G"), QStringLiteral("PAL D"),
                QStringLiteral("PAL K")});
    FC7 = list("FC7", QStringLiteral("Offset"), Numbers(-4, 4));
    y += 4;
    section(QStringLiteral("Other Setting"));
    FC12 = list("FC12", QStringLiteral("OSD Transparency"),
                {QStringLiteral("OPAQUE"), QStringLiteral("20%"), QStringLiteral("40%"), QStringLiteral("60%"),
                 QStringLiteral("80%"), QStringLiteral("TRANPARENT")});
    FC13 = list("FC13", QStringLiteral("Display Time"), Numbers(0, 20));
    FC14 = list("FC14", QStringLiteral("Background Image"), {QStringLiteral("PICTURE 1"), QStringLiteral("PICTURE 2")});
    FC15 = list("FC15", QStringLiteral("Change Reserved Mode"), {QStringLiteral("AUTO"), QStringLiteral("MANUAL")});
    // The record gets the position in this list, not the age shown: "6" is stored as 1 and "TOTAL
    // BLOCK" as 5.
    FC17 = list("FC17", QStringLiteral("Parental Control"),
                {QStringLiteral("NO BLOCK"), QStringLiteral("6"), QStringLiteral("10"), QStringLiteral("14"),
                 QStringLiteral("18"), QStringLiteral("TOTAL BLOCK")});

    AddButtons(557, 349);
    connect(FC10, &QComboBox::activated, this, &TfrmMenuConfig::FC10Change);
    FormCreate();
    FinishControls();
}

void TfrmMenuConfig::FormCreate()
{
    // Runs from the constructor once the three lists exist. They are left without a selection
    // until SetMenuData chooses one.
    const std::pair<QComboBox*, const TLanguageSet*> lists[] = {
        {FC1, &MenuLanguages}, {FC2, &AudioLanguages}, {FC3, &SubtitleLanguages}};
    for (const auto& [combo, set] : lists) {
        combo->clear();
        combo->addItems(NamesOf(*set));
        combo->setCurrentIndex(-1);
    }
}

// For example, -330 is -3 hours and -30 minutes, so -210 minutes, which gives -7 + 24 = 17, the
// item "GMT -03:30". An offset beyond twelve hours either way gives -1, no selection.
int TfrmMenuConfig::TimeOffsetToIndex(int32_t offset)
{
    // C++ division truncates toward zero, the remainder taking the
    // dividend's sign, as the stored form needs.
    const int64_t minutes = int64_t(offset / 100) * 60 + offset % 100;
    const int64_t index = minutes / 30 + 24;
    return index < 0 || index > 48 ? -1 : int(index);
}

int32_t TfrmMenuConfig::IndexToTimeOffset(int index)
{
    // The inverse of TimeOffsetToIndex: 17 gives -210 minutes and so -330. No selection (-1) gives
    // -750 minutes and is stored as -1230, which lies outside the list and shows as no selection
    // again.
    const int32_t minutes = index * 30 - 720;
    return (minutes / 60) * 100 + minutes % 60;
}

void TfrmMenuConfig::ShowFormats(int screenMode)
{
    // The old items must go first, or the formats of both modes would pile up. Every mode other
    // than 0 gets the second pair.
    FC11->clear();
    if (screenMode == 0) FC11->addItems({QStringLiteral("LETTER-BOX"), QStringLiteral("CENTER")});
    else FC11->addItems({QStringLiteral("PILLAR-BOX"), QStringLiteral("FULL")});
}

void TfrmMenuConfig::SetMenuData(const TMenuData& Data)
{
    data_ = Data;
    ShowItem(FC1, Data.MenuLanguage);
    ShowItem(FC2, Data.AudioLanguage);
    ShowItem(FC3, Data.SubtitleLanguage);
    ShowItem(FC16, Data.DolbyDigital);
    ShowItem(FC4, TimeOffsetToIndex(Data.TimeOffset));
    ShowNumber(FE1, Data.UHFChannel);
    ShowItem(FC6, Data.PALSystem);
    // The list runs from -4 to 4, so an offset of 0 is item 4.
    ShowItem(FC7, int64_t(Data.UHFOffset) + 4);
    ShowItem(FC8, Data.VideoOutput);
    ShowItem(FC9, Data.AudioOutput);
    ShowItem(FC10, Data.ScreenMode);
    // Recorded from the list rather than the record, because FC10Change compares it with the
    // list's index.
    shownMode_ = FC10->currentIndex();
    // Must come before the format is selected, since refilling the list drops its selection.
    ShowFormats(Data.ScreenMode);
    // Mode 0 keeps the format in the low four bits as 0 or 1; the other modes keep it in the high
    // four bits as 2 or 3. With another mode, 0x30 gives 3 - 2 = 1, "FULL".
    ShowItem(FC11, Data.ScreenMode == 0 ? (Data.ScreenFormat & 15) : (Data.ScreenFormat >> 4) - 2);
    ShowItem(FC12, Data.OSDTransparency);
    ShowItem(FC13, Data.DisplayTime);
    ShowItem(FC14, Data.BackgroundImage);
    ShowItem(FC15, Data.ChangeReservedMode);
    ShowItem(FC17, Data.ParentalControl);
}

void TfrmMenuConfig::FC10Change()
{
    // Picking the mode already shown keeps the chosen format.
    if (FC10->currentIndex() == shownMode_) return;
    // Updated with each change, so that a later pick is compared with the mode whose formats are
    // listed now.
    shownMode_ = FC10->currentIndex();
    ShowFormats(FC10->currentIndex());
    FC11->setCurrentIndex(0);
}

bool TfrmMenuConfig::FormCloseQuery(int result)
{
    // Only an accepted dialog is checked; a cancel closes with whatever text the field holds.
    if (result != QDialog::Accepted) return true;
    int32_t channel = 0;
    if (!TryStrToInt(FE1->text().toStdString(), channel)) {
        ShowMessageBox(TMsgType::Error, UHFChannelInvalidMessage);
        // The result is still true, so a bad channel does not keep the dialog open; the field now
        // reads as 0.
        FE1->setText(QStringLiteral("0"));
    }
    return true;
}

void TfrmMenuConfig::FormClose()
{
    // A reference to the kept record: the fields without a control stay as SetMenuData received
    // them and go out with the final copy.
    TMenuData& d = data_;
    d.MenuLanguage = Byte(FC1);
    d.AudioLanguage = Byte(FC2);
    d.SubtitleLanguage = Byte(FC3);
    d.DolbyDigital = Byte(FC16);
    d.TimeOffset = IndexToTimeOffset(FC4->currentIndex());
    d.UHFChannel = uint8_t(FieldNumber(FE1));
    d.PALSystem = Byte(FC6);
    // No selection gives -5, which SetMenuData turns back into -1.
    d.UHFOffset = int16_t(FC7->currentIndex() - 4);
    d.VideoOutput = Byte(FC8);
    d.AudioOutput = Byte(FC9);
    d.ScreenMode = Byte(FC10);
    // Reads the mode stored just above, so that assignment must come first. In the other modes
    // "FULL" gives (1 + 2) * 16 = 48, and no selection gives 16, which shows as none again.
    d.ScreenFormat = d.ScreenMode == 0 ? Byte(FC11) : uint8_t((FC11->currentIndex() + 2) * 16);
    d.OSDTransparency = Byte(FC12);
    d.DisplayTime = Byte(FC13);
    d.BackgroundImage = Byte(FC14);
    d.ChangeReservedMode = Byte(FC15);
    d.ParentalControl = Byte(FC17);
    MenuDataBuf = d;
}
