// The document window's forms of the record operations: they read the
// grid's cells and hand them to the document's operations.
#include "editor/frmChild.h"

#include "common/IntegerText.h"
#include "common/MessageSeam.h"
#include "document/RecordOperations.h"
#include "editor/StringGrid.h"

std::vector<std::string> TfrmChild::ColumnTexts(int col, int firstRow, int count) const
{
    // A count of zero or below gives an empty list. The cast to size_t would turn a negative count
    // into a huge one and make reserve throw, so it is cut to zero first.
    std::vector<std::string> texts;
    texts.reserve(size_t(count > 0 ? count : 0));
    for (int r = 0; r < count; ++r) texts.push_back(SG->Cell(col, firstRow + r).toStdString());
    return texts;
}

bool TfrmChild::DeleteServiceRows(int firstRow, int count)
{
    try {
        // The cells are copied before the document changes. The grid stays as it was: the caller
        // refreshes it afterwards.
        DeleteServicesOfRows(Document(), ColumnTexts(colRI, firstRow, count));
    } catch (const EConvertError& e) {
        ShowMessageBox(TMsgType::Error, e.what());
        return false;
    }
    return true;
}

bool TfrmChild::DeleteFavoriteRows(int firstRow, int count)
{
    try {
        // Unlike DeleteServiceRows, this passes the colINDEX texts and the viewed kind.
        DeleteFavoriteKeysOfRows(Document(), ServiceKind, ColumnTexts(colINDEX, firstRow, count));
    } catch (const EConvertError& e) {
        ShowMessageBox(TMsgType::Error, e.what());
        return false;
    }
    return true;
}

// The leading :: reaches the free function; without it the member of the same name would hide it.
void TfrmChild::DeleteTS(uint32_t index) { ::DeleteTS(Document(), index); }
void TfrmChild::DeleteNetwork(uint32_t index) { ::DeleteNetwork(Document(), index); }

bool TfrmChild::NetworkNameExists(const std::string& name, int32_t exceptIndex) const
{
    // A rename passes its own index here, so that the entry's present name is no clash.
    return ::NetworkNameExists(Document(), name, exceptIndex);
}
