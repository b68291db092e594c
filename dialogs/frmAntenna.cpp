/*
 * Builds the antenna form, fills it from one antenna record and packs the controls back into
 * AntennaBuf on close. SetAntennaData keeps the record in setting_, and FormClose starts from that
 * copy, so the record has to be set before the close. List positions double as stored values,
 * which ties the order of the items to the data format.
 */
#include "dialogs/frmAntenna.h"

#include <QComboBox>
#include <QLineEdit>

#include "common/IntegerText.h"
#include "dialogs/ExchangeAreas.h"
#include "document/AntennaSwitch.h"
#include "document/ValueNames.h"
#include "gui/NameCodec.h"
#include "settings/SystemInfo.h"

namespace {

const TRecordDialog::TFormRows Rows{23, 118, 130};

const QStringList& OnOffItems()
{
    // The item index is the switch bit itself: DISABLE stores 0 and ENABLE stores 1, so the order
    // must stay.
    static const QStringList items = {QStringLiteral("DISABLE"), QStringLiteral("ENABLE")};
    return items;
}

QStringList DiseqcItems()
{
    QStringList items;
    for (const char* name : DiseqcNames) items << QString::fromLatin1(name);
    return items;
}

}  // namespace

TfrmAntenna::TfrmAntenna(QWidget* parent)
    : TRecordDialog(parent, "frmAntenna", QStringLiteral("Antenna Setting"), QSize(260, 226))
{
    AddLabel(QStringLiteral("Satellite Name"), Rows.LabelAt(0));
    FC1 = AddList("FC1", {}, Rows.FieldAt(0));
    FE1 = AddEdit("FE1", Rows.FieldAt(1));
    AddLabel(QStringLiteral("Frequency"), Rows.LabelAt(2));
    FE2 = AddEdit("FE2", Rows.FieldAt(2));
    AddLabel(QStringLiteral("22KHz Tone"), Rows.LabelAt(3));
    FC2 = AddList("FC2", OnOffItems(), Rows.FieldAt(3));
    AddLabel(QStringLiteral("DC Switch"), Rows.LabelAt(4));
    FC3 = AddList("FC3", OnOffItems(), Rows.FieldAt(4));
    AddLabel(QStringLiteral("DiSEqc Input"), Rows.LabelAt(5));
    FC4 = AddList("FC4", DiseqcItems(), Rows.FieldAt(5));
    AddLabel(QStringLiteral("Motorised"), Rows.LabelAt(6));
    FC5 = AddList("FC5", OnOffItems(), Rows.FieldAt(6));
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
    // FormCreate appends "User Define" after the names, so it is the last item: with three
    // satellite names its index is 3.
    return FC1->count() - 1;
}

void TfrmAntenna::SetAntennaData(const TAntennaSetting& Setting)
{
    setting_ = Setting;
    ShowItem(FC1, Setting.SatelliteIndex);
    // The activated signal comes only from a user's pick, not from setting the list in code, so
    // the edit's state is set here as well.
    FE1->setEnabled(Setting.SatelliteIndex == UserDefineIndex());
    FE1->setText(DecodeName(Setting.SatelliteName));
    FE1->setCursorPosition(0);
    // The word shown here is no number, so an untouched field fails the parse in FormClose and is
    // stored as UniversalLnb again.
    FE2->setText(Setting.LnbFrequency == UniversalLnb ? QStringLiteral("UNIVERSAL")
                                                      : QString::number(Setting.LnbFrequency & 0xFFFFFFu));
    // For example, flags 0x46 give tone 1, DC switch 0, motorised 0 and DiSEqC input 3.
    const TAntennaSwitch switches = DecodeSwitchFlags(Setting.SwitchFlags);
    ShowItem(FC2, switches.Tone22kHz);
    ShowItem(FC3, switches.DCSwitch);
    ShowItem(FC5, switches.Motorised);
    ShowItem(FC4, switches.DiseqcInput);
}

void TfrmAntenna::FC1Change()
{
    FE1->setEnabled(FC1->currentIndex() == UserDefineIndex());
}

void TfrmAntenna::FormClose()
{
    // Copying the kept record first preserves the fields that have no control; the lines below
    // overwrite only the edited ones.
    AntennaBuf = setting_;
    AntennaBuf.SatelliteIndex = uint8_t(FC1->currentIndex());
    AntennaBuf.SatelliteName = EncodeName(FE1->text());
    int32_t frequency = 0;
    AntennaBuf.LnbFrequency = TryStrToInt(FE2->text().toStdString(), frequency) ? uint32_t(frequency) : UniversalLnb;
    // A list without a selection gives -1, which sets every bit of its
    // setting and those above it.
    AntennaBuf.SwitchFlags = EncodeSwitchFlags(
        {FC2->currentIndex(), FC3->currentIndex(), FC4->currentIndex(), FC5->currentIndex()});
}
