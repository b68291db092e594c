// The document window's forms of the record operations: they read the
// grid's cells and hand them to the document's operations.
#include "editor/frmChild.h"

#include "common/IntegerText.h"
#include "common/MessageSeam.h"
#include "document/RecordOperations.h"
#include "editor/StringGrid.h"

std::vector<std::string> TfrmChild::ColumnTexts(int col, int firstRow, int count) const
{
    std::vector<std::string> texts;
    texts.reserve(size_t(count > 0 ? count : 0));
    for (int r = 0; r < count; ++r) texts.push_back(SG->Cell(col, firstRow + r).toStdString());
    return texts;
}

bool TfrmChild::DeleteServiceRows(int firstRow, int count)
{
    try {
        ::DeleteServiceRows(Document(), ColumnTexts(colRI, firstRow, count));
    } catch (const EConvertError& e) {
        ShowMessageBox(TMsgType::Error, e.what());
        return false;
    }
    return true;
}

bool TfrmChild::DeleteFavoriteRows(int firstRow, int count)
{
    try {
        ::DeleteFavoriteRows(Document(), ServiceKind, ColumnTexts(colINDEX, firstRow, count));
    } catch (const EConvertError& e) {
        ShowMessageBox(TMsgType::Error, e.what());
        return false;
    }
    return true;
}

void TfrmChild::DeleteService(int32_t index) { ::DeleteService(Document(), index); }
void TfrmChild::DeleteTS(uint32_t index) { ::DeleteTS(Document(), index); }
void TfrmChild::DeleteNetwork(uint32_t index) { ::DeleteNetwork(Document(), index); }

void TfrmChild::RemoveServiceFromFavorites(TServiceKind kind, int32_t ordinal)
{
    ::RemoveServiceFromFavorites(Document(), kind, ordinal);
}

void TfrmChild::RemoveFavoriteKey(TServiceKind kind, int32_t key) { ::RemoveFavoriteKey(Document(), kind, key); }

bool TfrmChild::NetworkNameExists(const std::string& name, int32_t exceptIndex) const
{
    return ::NetworkNameExists(Document(), name, exceptIndex);
}

bool SwapServices(TfrmChild& Form, int RowA, int RowB)
{
    const TStringGrid& grid = *Form.SG;
    try {
        ::SwapServices(Form.Document(), Form.ServiceKind, grid.Cell(colINDEX, RowA).toStdString(),
                       grid.Cell(colRI, RowA).toStdString(), grid.Cell(colINDEX, RowB).toStdString(),
                       grid.Cell(colRI, RowB).toStdString());
    } catch (const EConvertError& e) {
        ShowMessageBox(TMsgType::Error, e.what());
        return false;
    }
    return true;
}

void SwapFavoriteKeys(TfrmChild& Form, int32_t KeyA, int32_t KeyB)
{
    ::SwapFavoriteKeys(Form.Document(), Form.ServiceKind, KeyA, KeyB);
}
