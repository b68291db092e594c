/*
 * Edits a satellite transport stream together with the name of its network, and returns them as
 * one entry each in TSBuf and NetworkBuf. SetTSData keeps copies of both records and must run
 * before the close, since FormClose starts from those copies. The antenna, polarization and FEC
 * lists store their item index directly, so the order of their items is part of the data format.
 */
#include "dialogs/frmTSSetting.h"

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/ExchangeAreas.h"
#include "gui/NameCodec.h"
#include "settings/SystemInfo.h"

namespace {

QStringList AntennaItems()
{
    QStringList items;
    // The texts count from 1 while the stored slot counts from 0: slot 0 shows as "1".
    for (int i = 1; i <= AntennaSlotCount; ++i) items << QString::number(i);
    return items;
}

const TRecordDialog::TFormRows Rows{24, 124, 129};

}  // namespace

TfrmTSSetting::TfrmTSSetting(QWidget* parent)
    : TRecordDialog(parent, "frmTSSetting", QStringLiteral("Transport Stream Setting"), QSize(265, 256))
{
    AddLabel(QStringLiteral("Antenna Alternative"), Rows.LabelAt(0));
    FC3 = AddList("FC3", AntennaItems(), Rows.FieldAt(0));
    AddLabel(QStringLiteral("Network Name"), Rows.LabelAt(1));
    FlatEdit1 = AddEdit("FlatEdit1", Rows.FieldAt(1));
    AddLabel(QStringLiteral("TS ID"), Rows.LabelAt(2));
    FM1 = AddEdit("FM1", Rows.FieldAt(2), 5);
    AddLabel(QStringLiteral("Network ID"), Rows.LabelAt(3));
    Fm2 = AddEdit("Fm2", Rows.FieldAt(3), 5);
    AddLabel(QStringLiteral("Frequency(MHz)"), Rows.LabelAt(4));
    FM3 = AddEdit("FM3", Rows.FieldAt(4), 5);
    AddLabel(QStringLiteral("Symbolrates(KS/s)"), Rows.LabelAt(5));
    FM4 = AddEdit("FM4", Rows.FieldAt(5), 5);
    AddLabel(QStringLiteral("Polarization"), Rows.LabelAt(6));
    FC1 = AddList("FC1", {QStringLiteral("HORIZONTAL"), QStringLiteral("VERTICAL"), QStringLiteral("AUTO")},
                  Rows.FieldAt(6));
    AddLabel(QStringLiteral("FEC"), Rows.LabelAt(7));
    // Here the index is the stored FEC itself, without the shift by one that the cable dialog
    // uses: "3/4" is stored as 2.
    FC2 = AddList("FC2",
                  {QStringLiteral("1/2"), QStringLiteral("2/3"), QStringLiteral("3/4"), QStringLiteral("5/6"),
                   QStringLiteral("7/8"), QStringLiteral("AUTO")},
                  Rows.FieldAt(7));
    AddRule(QRect(4, 210, 257, 2));
    AddButtons(261, 248);
    FinishControls();
}

void TfrmTSSetting::SetTSData(const TTSItem& Item, const TNetworkItem* Network)
{
    item_ = Item;
    // Without a network a default item stands in, so the rest of the dialog needs no null check
    // and the name kept from an earlier call is gone.
    network_ = Network ? *Network : TNetworkItem{};
    FlatEdit1->setText(DecodeName(network_.Name));
    FlatEdit1->setCursorPosition(0);  // a long name shows its start
    ShowNumber(FM1, Item.TSID);
    ShowNumber(Fm2, Item.NetworkID);
    ShowNumber(FM3, Item.Frequency);
    ShowNumber(FM4, Item.SymbolRate);
    ShowItem(FC1, Item.Polarization);
    ShowItem(FC2, Item.FEC);
    ShowItem(FC3, Item.Antenna);
    // Read-only stops typing only; the name is still read from this field on close.
    FlatEdit1->setReadOnly(NetworkMode() || !Network);
}

void TfrmTSSetting::FormClose()
{
    TSBuf.Count = 1;
    TTSItem& ts = TSBuf.Items[0];
    // Carries over what has no control here, such as the stream's NetworkIndex, and so must come
    // before the edited fields are written.
    ts = item_;
    ts.TSID = uint16_t(FieldNumber(FM1));
    ts.NetworkID = uint16_t(FieldNumber(Fm2));
    ts.Frequency = uint32_t(FieldNumber(FM3));
    ts.SymbolRate = uint32_t(FieldNumber(FM4));
    // A list without a selection stores -1 cut to the field's width (the
    // rule and its reason: ShowItem, dialogs/RecordDialog.h).
    ts.Polarization = uint8_t(FC1->currentIndex());
    ts.FEC = uint8_t(FC2->currentIndex());
    // This field is wider than the two above: no selection becomes 65535 here and 255 there.
    ts.Antenna = uint16_t(FC3->currentIndex());
    // One network entry is returned even when SetTSData was given none; the caller then finds the
    // default item with the name from the edit.
    NetworkBuf.Count = 1;
    NetworkBuf.Items[0] = network_;
    NetworkBuf.Items[0].Name = EncodeName(FlatEdit1->text());
}
