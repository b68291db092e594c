#include "dialogs/frmQAMTSSetting.h"

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/ExchangeAreas.h"

namespace {

constexpr int RowTop = 8, RowStep = 24, RowHeight = 21;
QRect LabelAt(int row) { return QRect(2, RowTop + row * RowStep, 120, RowHeight); }
QRect FieldAt(int row) { return QRect(124, RowTop + row * RowStep, 127, RowHeight); }

}  // namespace

TfrmQAMTSSetting::TfrmQAMTSSetting(QWidget* parent)
    : TRecordDialog(parent, "frmQAMTSSetting", QStringLiteral("TS Setting"), QSize(259, 179))
{
    AddLabel(QStringLiteral("Frequency"), LabelAt(0));
    Fe1 = AddEdit("Fe1", FieldAt(0));
    AddLabel(QStringLiteral("Symbolrates"), LabelAt(1));
    Fe2 = AddEdit("Fe2", FieldAt(1));
    AddLabel(QStringLiteral("TS ID"), LabelAt(2));
    FM1 = AddEdit("FM1", FieldAt(2), 5);
    AddLabel(QStringLiteral("Network ID"), LabelAt(3));
    Fm2 = AddEdit("Fm2", FieldAt(3), 5);
    AddLabel(QStringLiteral("Constellation"), LabelAt(4));
    FC1 = AddList("FC1",
                  {QStringLiteral("16-QAM"), QStringLiteral("32-QAM"), QStringLiteral("64-QAM"),
                   QStringLiteral("128-QAM"), QStringLiteral("256-QAM"), QStringLiteral("AUTO")},
                  FieldAt(4));
    AddRule(QRect(4, 134, 251, 2));
    AddButtons(255, 171);
    FinishControls();
}

void TfrmQAMTSSetting::SetTSData(const TTSItem& Item)
{
    ShowNumber(Fe1, Item.Frequency);
    ShowNumber(Fe2, Item.SymbolRate);
    ShowNumber(FM1, Item.TSID);
    ShowNumber(Fm2, Item.NetworkID);
    // A stored 0 (a new transport stream) shows no constellation.
    ShowItem(FC1, int64_t(Item.FEC) - 1);
    TSBuf.Items[0] = Item;
}

void TfrmQAMTSSetting::FormClose()
{
    TSBuf.Count = 1;
    TTSItem& ts = TSBuf.Items[0];
    ts.TSID = uint16_t(FieldNumber(FM1));
    ts.NetworkID = uint16_t(FieldNumber(Fm2));
    ts.Frequency = uint32_t(FieldNumber(Fe1));
    ts.SymbolRate = uint32_t(FieldNumber(Fe2));
    ts.FEC = uint8_t(FC1->currentIndex() + 1);
}
