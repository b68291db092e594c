#include "dialogs/frmAntenna.h"

#include <QComboBox>
#include <QLineEdit>

#include "common/IntegerText.h"
#include "dialogs/ExchangeAreas.h"
#include "gui/NameCodec.h"
#include "settings/SystemInfo.h"

namespace {

constexpr int RowTop = 8, RowStep = 23, RowHeight = 21;
QRect LabelAt(int row) { return QRect(2, RowTop + row * RowStep, 118, RowHeight); }
QRect FieldAt(int row) { return QRect(122, RowTop + row * RowStep, 130, RowHeight); }

const QStringList& OnOffItems()
{
    static const QStringList items = {QStringLiteral("DISABLE"), QStringLiteral("ENABLE")};
    return items;
}

// A list's item index as a bit pattern: no selection (-1) sets every bit.
uint32_t Bits(const QComboBox* list)
{
    return uint32_t(int32_t(list->currentIndex()));
}

}  // namespace

TfrmAntenna::TfrmAntenna(QWidget* parent)
    : TRecordDialog(parent, "frmAntenna", QStringLiteral("Antenna Setting"), QSize(260, 226))
{
    AddLabel(QStringLiteral("Satellite Name"), LabelAt(0));
    FC1 = AddList("FC1", {}, FieldAt(0));
    FE1 = AddEdit("FE1", FieldAt(1));
    AddLabel(QStringLiteral("Frequency"), LabelAt(2));
    FE2 = AddEdit("FE2", FieldAt(2));
    AddLabel(QStringLiteral("22KHz Tone"), LabelAt(3));
    FC2 = AddList("FC2", OnOffItems(), FieldAt(3));
    AddLabel(QStringLiteral("DC Switch"), LabelAt(4));
    FC3 = AddList("FC3", OnOffItems(), FieldAt(4));
    AddLabel(QStringLiteral("DiSEqc Input"), LabelAt(5));
    FC4 = AddList("FC4",
                  {QStringLiteral("DiSEqC A"), QStringLiteral("DiSEqC B"), QStringLiteral("DiSEqC C"),
                   QStringLiteral("DiSEqC D"), QStringLiteral("DISABLE"), QStringLiteral("Tone Burst A"),
                   QStringLiteral("Tone Burst B")},
                  FieldAt(5));
    AddLabel(QStringLiteral("Motorised"), LabelAt(6));
    FC5 = AddList("FC5", OnOffItems(), FieldAt(6));
    AddRule(QRect(4, 180, 252, 2));
    AddButtons(256, 218);
    connect(FC1, &QComboBox::activated, this, &TfrmAntenna::FC1Change);
    FormCreate();
    FinishControls();
}

void TfrmAntenna::FormCreate()
{
    FC1->clear();
    for (int i = 0; i < AntennaLanguages.Used(); ++i)
        FC1->addItem(DecodeName(AntennaLanguages.Names[size_t(i)]));
    FC1->addItem(QStringLiteral("User Define"));
    FC1->setCurrentIndex(-1);
}

int TfrmAntenna::UserDefineIndex() const
{
    return FC1->count() - 1;
}

void TfrmAntenna::SetAntennaData(const TAntennaSetting& Setting)
{
    setting_ = Setting;
    ShowItem(FC1, Setting.SatelliteIndex);
    FE1->setEnabled(Setting.SatelliteIndex == UserDefineIndex());
    FE1->setText(DecodeName(Setting.SatelliteName));
    FE1->setCursorPosition(0);
    FE2->setText(Setting.LnbFrequency == UniversalLnb ? QStringLiteral("UNIVERSAL")
                                                      : QString::number(Setting.LnbFrequency & 0xFFFFFFu));
    ShowItem(FC2, (Setting.SwitchFlags >> 6) & 1);
    ShowItem(FC3, (Setting.SwitchFlags >> 7) & 1);
    ShowItem(FC5, (Setting.SwitchFlags >> 5) & 1);
    ShowItem(FC4, (Setting.SwitchFlags >> 1) & 15);
}

void TfrmAntenna::FC1Change()
{
    FE1->setEnabled(FC1->currentIndex() == UserDefineIndex());
}

void TfrmAntenna::FormClose()
{
    AntennaBuf = setting_;
    AntennaBuf.SatelliteIndex = uint8_t(FC1->currentIndex());
    AntennaBuf.SatelliteName = EncodeName(FE1->text());
    int32_t frequency = 0;
    AntennaBuf.LnbFrequency = TryStrToInt(FE2->text().toStdString(), frequency) ? uint32_t(frequency) : UniversalLnb;
    AntennaBuf.SwitchFlags = uint8_t((Bits(FC2) << 6) | (Bits(FC3) << 7) | (Bits(FC4) << 1) | (Bits(FC5) << 5));
}
