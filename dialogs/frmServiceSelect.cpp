/*
 * Lists the services of one kind in a grid and turns the selected rows into ServiceSelectResult on
 * close. The grid is also the only store between the two steps: SetServiceData writes each
 * service's table position into the RI column, and FormClose reads the numbers back from the cell
 * texts. Numbered mode is asked for in both steps, and it decides what the "No" column holds and
 * how it is converted back.
 */
#include "dialogs/frmServiceSelect.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QWidget>

#include <algorithm>

#include "common/IntegerText.h"
#include "dialogs/ExchangeAreas.h"
#include "document/Document.h"
#include "gui/NameCodec.h"
#include "settings/SystemInfo.h"

namespace {

// The order matches the header labels set in the constructor, and ColumnCount, being last, is the
// number of columns.
enum { colNo, colName, colRI, ColumnCount };

constexpr int BarHeight = 40;

// A missing cell gives 0, since item() returns null for a cell that was never set.
int32_t CellNumber(const QTableWidget* grid, int row, int col)
{
    const QTableWidgetItem* item = grid->item(row, col);
    int32_t v = 0;
    if (item) TryStrToInt(item->text().toStdString(), v);
    return v;
}

}  // namespace

TfrmServiceSelect::TfrmServiceSelect(QWidget* parent)
    : TRecordDialog(parent, "frmServiceSelect", QStringLiteral("Service Select Window"), QSize(399, 415))
{
    SG = new QTableWidget(0, ColumnCount, this);
    SG->setObjectName(QStringLiteral("SG"));
    SG->setGeometry(0, 0, 399, 415 - BarHeight);
    SG->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("Service Name"), QStringLiteral("RI")});
    SG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One unbroken block of rows is what lets FormClose describe the choice by its top and bottom
    // row alone.
    SG->setSelectionMode(QAbstractItemView::ContiguousSelection);
    SG->setShowGrid(true);
    SG->setWordWrap(false);
    SG->verticalHeader()->hide();
    SG->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SG->verticalHeader()->setDefaultSectionSize(18);
    SG->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    SG->horizontalHeader()->setHighlightSections(false);
    SG->horizontalHeader()->setFixedHeight(18);
    SG->setColumnWidth(colNo, 42);
    SG->setColumnWidth(colName, 282);
    SG->setColumnWidth(colRI, 44);
    SG->setStyleSheet(QStringLiteral(
        "QTableWidget[qv3look=\"true\"] { background: black; color: white; gridline-color: gray;"
        " font-family: \"Liberation Sans\"; font-size: 8pt; font-weight: normal; border: none; }"
        "QTableWidget[qv3look=\"true\"]::item:selected { background: yellow; color: black; }"
        "QTableWidget[qv3look=\"true\"] QHeaderView::section { background: navy; color: white;"
        " font-family: \"Liberation Sans\"; font-weight: bold; font-size: 8pt;"
        " border: none; border-right: 1px solid gray; border-bottom: 1px solid gray; }"));

    // The black bar with the buttons.
    auto* bar = new QWidget(this);
    bar->setProperty("client", true);
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setGeometry(0, 415 - BarHeight, 399, BarHeight);
    AddButtons(395, 415 - 8);
    FinishControls();
}

void TfrmServiceSelect::SetServiceData(TServiceKind Kind, const TServiceInfo& Services)
{
    const bool numbered = NumberedModeSetting();
    const int used = Services.Used();
    // One row for each service of the kind that the table holds.
    int rows = 0;
    // Counted ahead of filling because the grid needs its row count before cells can be placed in
    // it.
    for (int p = 0; p < used; ++p)
        if (IsKind(Services.Items[size_t(p)].ServiceType, Kind)) ++rows;
    SG->clearContents();
    SG->setRowCount(rows);

    auto cell = [this](int row, int col, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        // The grid takes ownership of the item and deletes it when it is cleared or replaced.
        SG->setItem(row, col, item);
    };
    // In numbered mode "No" is the channel number, counted over the kind.
    const std::vector<int32_t> numbers = numbered ? ChannelNumbers(Services, Kind) : std::vector<int32_t>();
    int n = 0;
    // p is the position in the whole table and n the row in the grid. With a TV, a radio and a TV
    // service, listing TV gives rows 0 and 1 with RI 0 and 2.
    for (int p = 0; p < used; ++p) {
        const TServiceItem& s = Services.Items[size_t(p)];
        if (!IsKind(s.ServiceType, Kind)) continue;
        // The channel numbers are looked up by table position, not by row; outside numbered mode
        // the column simply counts the rows from 1.
        cell(n, colNo, QString::number(numbered ? numbers[size_t(p)] : n + 1));
        cell(n, colName, DecodeName(s.Name));
        cell(n, colRI, QString::number(p));
        ++n;
    }
    if (rows > 0) SG->selectRow(0);
}

void TfrmServiceSelect::FormClose()
{
    int top = -1, bottom = -1;
    const QList<QTableWidgetSelectionRange> ranges = SG->selectedRanges();
    if (!ranges.isEmpty()) {
        top = ranges.first().topRow();
        bottom = ranges.first().bottomRow();
        // Merges the ranges into one span, so the result does not depend on how many pieces the
        // selection is reported in or on their order.
        for (const QTableWidgetSelectionRange& r : ranges) {
            top = std::min(top, r.topRow());
            bottom = std::max(bottom, r.bottomRow());
        }
    } else if (SG->currentRow() >= 0) {
        // The grid always has a current row, which counts as chosen.
        top = bottom = SG->currentRow();
    }
    const bool numbered = NumberedModeSetting();
    // Both ends count: rows 2 to 4 give 3. An empty grid has neither a selection nor a current
    // row, so top stays -1 and the count is 0.
    ServiceSelectResult.Count = top < 0 ? 0 : bottom - top + 1;
    for (int i = 0; i < ServiceSelectResult.Count && i < MaxServices; ++i) {
        ServiceSelectResult.Indexes[size_t(i)] = CellNumber(SG, top + i, colRI);
        // In numbered mode the channel number is returned counted from 0, so 5 becomes 4;
        // otherwise the row number is returned as shown, counted from 1.
        ServiceSelectResult.Numbers[size_t(i)] = CellNumber(SG, top + i, colNo) - (numbered ? 1 : 0);
    }
}
