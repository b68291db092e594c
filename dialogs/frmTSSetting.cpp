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
    for (int i = 1; i <= AntennaSlotCount; ++i) items << QString::number(i);
    return items;
}

constexpr int RowTop = 8, RowStep = 24, RowHeight = 21;
QRect LabelAt(int row) { return QRect(2, RowTop + row * RowStep, 124, RowHeight); }
QRect FieldAt(int row) { return QRect(128, RowTop + row * RowStep, 129, RowHeight); }

}  // namespace

TfrmTSSetting::TfrmTSSetting(QWidget* parent)
    : TRecordDialog(parent, "frmTSSetting", QStringLiteral("Transport Stream Setting"), QSize(265, 256))
{
    AddLabel(QStringLiteral("Antenna Alternative"), LabelAt(0));
    FC3 = AddList("FC3", AntennaItems(), FieldAt(0));
    AddLabel(QStringLiteral("Network Name"), LabelAt(1));
    FlatEdit1 = AddEdit("FlatEdit1", FieldAt(1));
    AddLabel(QStringLiteral("TS ID"), LabelAt(2));
    FM1 = AddEdit("FM1", FieldAt(2), 5);
    AddLabel(QStringLiteral("Network ID"), LabelAt(3));
    Fm2 = AddEdit("Fm2", FieldAt(3), 5);
    AddLabel(QStringLiteral("Frequency(MHz)"), LabelAt(4));
    FM3 = AddEdit("FM3", FieldAt(4), 5);
    AddLabel(QStringLiteral("Symbolrates(KS/s)"), LabelAt(5));
    FM4 = AddEdit("FM4", FieldAt(5), 5);
    AddLabel(QStringLiteral("Polarization"), LabelAt(6));
    FC1 = AddList("FC1", {QStringLiteral("HORIZONTAL"), QStringLiteral("VERTICAL"), QStringLiteral("AUTO")},
                  FieldAt(6));
    AddLabel(QStringLiteral("FEC"), LabelAt(7));
    FC2 = AddList("FC2",
                  {QStringLiteral("1/2"), QStringLiteral("2/3"), QStringLiteral("3/4"), QStringLiteral("5/6"),
                   QStringLiteral("7/8"), QStringLiteral("AUTO")},
                  FieldAt(7));
    AddRule(QRect(4, 210, 257, 2));
    AddButtons(261, 248);
    FinishControls();
}

void TfrmTSSetting::SetTSData(const TTSItem& Item, const TNetworkItem& Network)
{
    item_ = Item;
    network_ = Network;
    FlatEdit1->setText(DecodeName(Network.Name));
    FlatEdit1->setCursorPosition(0);  // a long name shows its start
    ShowNumber(FM1, Item.TSID);
    ShowNumber(Fm2, Item.NetworkID);
    ShowNumber(FM3, Item.Frequency);
    ShowNumber(FM4, Item.SymbolRate);
    ShowItem(FC1, Item.Polarization);
    ShowItem(FC2, Item.FEC);
    ShowItem(FC3, Item.Antenna);
    FlatEdit1->setReadOnly(NetworkMode());
}

void TfrmTSSetting::FormClose()
{
    TSBuf.Count = 1;
    TTSItem& ts = TSBuf.Items[0];
    ts = item_;
    ts.TSID = uint16_t(FieldNumber(FM1));
    ts.NetworkID = uint16_t(FieldNumber(Fm2));
    ts.Frequency = uint32_t(FieldNumber(FM3));
    ts.SymbolRate = uint32_t(FieldNumber(FM4));
    // A list without a selection stores -1 cut to the field's width.
    ts.Polarization = uint8_t(FC1->currentIndex());
    ts.FEC = uint8_t(FC2->currentIndex());
    ts.Antenna = uint16_t(FC3->currentIndex());
    NetworkBuf.Count = 1;
    NetworkBuf.Items[0] = network_;
    NetworkBuf.Items[0].Name = EncodeName(FlatEdit1->text());
}
