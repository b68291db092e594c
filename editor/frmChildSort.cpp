// The grid sort of the document window: the "Sort" button sorts the rows of
// the view by the grid's current column, and the document follows every
// exchange of two rows, so that the closing refresh shows the new order.
#include <QCollator>
#include <QLocale>
#include <QRadioButton>
#include <QTreeWidgetItem>

#include <utility>

#include "common/IntegerText.h"
#include "common/MessageSeam.h"
#include "document/Document.h"
#include "document/RecordOperations.h"
#include "editor/GridSort.h"
#include "editor/StringGrid.h"
#include "editor/frmChild.h"
#include "editor/frmChildSort.h"

namespace {

bool IsPidColumn(int col) { return col >= colVIDEOPID && col <= colPMTPID; }

// The integer value of a PID cell by the program's integer rule; plain
// decimal digits, as the grid shows every value, are read in place.
int32_t PidValue(const QString& text)
{
    if (text.size() <= 9) {
        int32_t value = 0;
        bool digits = !text.isEmpty();
        for (QChar c : text) {
            if (c < u'0' || c > u'9') {
                digits = false;
                break;
            }
            value = value * 10 + (c.unicode() - u'0');
        }
        if (digits) return value;
    }
    return StrToInt(text.toStdString());
}

// The key of a PID cell: its integer value as hexadecimal of at least four
// upper-case digits (0000, 00FF, 1000), so that the keys of values up to
// FFFF compare by value. Written into buffer.
QStringView PidKey(const QString& text, char16_t (&buffer)[8])
{
    static constexpr char16_t Digits[] = u"0123456789ABCDEF";
    uint32_t value = uint32_t(PidValue(text));
    int n = 0;
    char16_t reversed[8];
    do {
        reversed[n++] = Digits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    while (n < 4) reversed[n++] = u'0';
    for (int i = 0; i < n; ++i) buffer[i] = reversed[n - 1 - i];
    return QStringView(buffer, n);
}

// The collation of the user's locale, case-sensitive, digits as text.
QCollator UserCollator()
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseSensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    return collator;
}

}  // namespace

int CompareServiceRows(const QCollator& Collator, const TStringGrid& Grid, int Col, int Row1, int Row2)
{
    const QString cell1 = Grid.Cell(Col, Row1);
    const QString cell2 = Grid.Cell(Col, Row2);
    // An empty cell (a row without a service) goes after every other one in
    // either direction; it has no key, also in a PID column.
    const bool empty1 = cell1.isEmpty();
    const bool empty2 = cell2.isEmpty();
    if (empty1 != empty2) {
        const int later = Grid.SortType ? 1 : -1;
        return empty1 ? later : -later;
    }
    int r = 0;
    if (empty1) {
        r = 0;
    } else if (IsPidColumn(Col)) {
        char16_t buffer1[8];
        char16_t buffer2[8];
        const QStringView key1 = PidKey(cell1, buffer1);
        const QStringView key2 = PidKey(cell2, buffer2);
        r = Collator.compare(key1, key2);
    } else {
        // Every other column: the cell's text as the grid shows it.
        r = Collator.compare(cell1, cell2);
    }
    if (r == 0) return Row1 - Row2;
    return r < 0 ? -1 : 1;
}

bool SwapServices(TfrmChild& Form, int RowA, int RowB)
{
    const TStringGrid& grid = *Form.SG;
    try {
        ExchangeServices(Form.Document(), Form.ServiceKind, grid.Cell(colINDEX, RowA).toStdString(),
                         grid.Cell(colRI, RowA).toStdString(), grid.Cell(colINDEX, RowB).toStdString(),
                         grid.Cell(colRI, RowB).toStdString());
    } catch (const EConvertError& e) {
        ShowMessageBox(TMsgType::Error, e.what());
        return false;
    }
    return true;
}

bool SwapServiceRows(TfrmChild& Form, int Col, int Row1, int Row2)
{
    if (!SwapServices(Form, Row1, Row2)) return false;
    Form.SG->SwapCells(Col, Row1, Row2);
    return true;
}

bool SwapFavoriteRows(TfrmChild& Form, int Col, int Row1, int Row2)
{
    TChannelDocument& doc = Form.Document();
    doc.Modified = 1;
    const QTreeWidgetItem* node = Form.SelectedNode();
    if (!node) return false;
    const uint32_t list = node->data(0, NodeDataRole).toUInt() & 0xFFFF;
    if (list >= uint32_t(FavoriteListCount)) return false;
    TFavoriteList& keys = doc.Favorites[size_t(KindIndex(Form.ServiceKind))][list];
    const int count = InUse(keys.Count, MaxFavoriteKeys);
    if (Row1 < 1 || Row1 > count || Row2 < 1 || Row2 > count) return false;
    std::swap(keys.Keys[size_t(Row1 - 1)], keys.Keys[size_t(Row2 - 1)]);
    Form.SG->SwapCells(Col, Row1, Row2);
    return true;
}

void TfrmChild::FlatRadioButton1Click()
{
    SG->SortType = FlatRadioButton1->isChecked();
}

void TfrmChild::FlatButton1Click()
{
    const int col = SG->Col();
    if (col == colINDEX || col == colRI) return;
    // A view without services shows one empty row.
    if (SG->Cell(colINDEX, 1).isEmpty()) return;
    uint32_t data = 0;
    int level = 0;
    SelectedNodeWord(data, level);
    const bool favoriteView = NodeKindOf(data) == nkFavorite;

    // Every sort marks the document modified, also one that moves no row.
    doc_->Modified = 1;
    const QCollator collator = UserCollator();
    const TGridCompare compare = [&collator](const TStringGrid& grid, int c, int row1, int row2) {
        return CompareServiceRows(collator, grid, c, row1, row2);
    };
    const TGridExchange exchange = [this, favoriteView](TStringGrid&, int c, int row1, int row2) {
        return favoriteView ? SwapFavoriteRows(*this, c, row1, row2) : SwapServiceRows(*this, c, row1, row2);
    };
    try {
        SortGrid(*SG, col, compare, exchange);
    } catch (const EConvertError& e) {
        ShowMessageBox(TMsgType::Error, e.what());
    }
    // Also after a stopped sort: the rows show their records again whole.
    RefreshGrid();
}
