/*
 * Shows one cable transport stream and writes it back as the single entry of TSBuf. SetTSData has
 * to run before the close, because FormClose builds its result on the copy kept in item_. The
 * constellation travels in the FEC field, shifted by one against the list so that 0 can mean that
 * none is chosen.
 */
#include "dialogs/frmQAMTSSetting.h"

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/ExchangeAreas.h"

namespace {

const TRecordDialog::TFormRows Rows{24, 120, 127};

}  // namespace

TfrmQAMTSSetting::TfrmQAMTSSetting(QWidget* parent)
    : TRecordDialog(parent, "frmQAMTSSetting", QStringLiteral("TS Setting"), QSize(259, 179))
{
    AddLabel(QStringLiteral("Frequency"), Rows.LabelAt(0));
    Fe1 = AddEdit("Fe1", Rows.FieldAt(0));
    AddLabel(QStringLiteral("Symbolrates"), Rows.LabelAt(1));
    Fe2 = AddEdit("Fe2", Rows.FieldAt(1));
    AddLabel(QStringLiteral("TS ID"), Rows.LabelAt(2));
    FM1 = AddEdit("FM1", Rows.FieldAt(2), 5);
    AddLabel(QStringLiteral("Network ID"), Rows.LabelAt(3));
    Fm2 = AddEdit("Fm2", Rows.FieldAt(3), 5);
    AddLabel(QStringLiteral("Constellation"), Rows.LabelAt(4));
    // The order fixes the stored values, which are the index plus one: "64-QAM" is item 2 and is
    // stored as 3.
    FC1 = AddList("FC1",
                  {QStringLiteral("16-QAM"), QStringLiteral("32-QAM"), QStringLiteral("64-QAM"),
                   QStringLiteral("128-QAM"), QStringLiteral("256-QAM"), QStringLiteral("AUTO")},
                  Rows.FieldAt(4));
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
    item_ = Item;
}

void TfrmQAMTSSetting::FormClose()
{
    // The buffer is a list; this dialog always returns exactly one stream in it, at index 0.
    TSBuf.Count = 1;
    TTSItem& ts = TSBuf.Items[0];
    // The whole copy comes first, because it would overwrite the edited fields if it came after
    // them.
    ts = item_;
    ts.TSID = uint16_t(FieldNumber(FM1));
    ts.NetworkID = uint16_t(FieldNumber(Fm2));
    ts.Frequency = uint32_t(FieldNumber(Fe1));
    ts.SymbolRate = uint32_t(FieldNumber(Fe2));
    // No constellation chosen stores -1 + 1 = 0, which shows none again.
    ts.FEC = uint8_t(FC1->currentIndex() + 1);
}
