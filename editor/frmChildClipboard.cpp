// Cut, copy and paste of services through the program-wide service
// clipboard, and the grid's keys Ctrl+X, Ctrl+C and Ctrl+V that reach them.
#include "editor/frmChild.h"
#include "editor/ServiceClipboard.h"

#include <QKeyEvent>

#include <span>
#include <string>
#include <vector>

#include "common/MessageSeam.h"
#include "document/RecordOperations.h"
#include "editor/StringGrid.h"

TBufServiceInfo ServiceBuf;

namespace {

const char* const AllServiceOnlyMessage = "This operation running in only All Service Mode.";

}  // namespace

void TfrmChild::Copy1Click()
{
    if (!SelectedNode()) return;
    const int top = SG->SelectionTop();
    if (SG->Cell(colINDEX, top).isEmpty()) return;  // the row holds no service
    const int bottom = SG->SelectionBottom();
    // Only rows that show a service are copied: a favourite entry whose key
    // names no service has nothing to copy. When no row shows one, the
    // clipboard keeps what it held.
    int n = 0;
    for (int r = top; r <= bottom && n < MaxServices; ++r)
        if (RowService(r) >= 0) ++n;
    if (n == 0) return;
    ServiceBuf.Count = 0;
    for (int r = top; r <= bottom && ServiceBuf.Count < MaxServices; ++r) {
        const int j = RowService(r);
        if (j >= 0) ServiceBuf.Items[size_t(ServiceBuf.Count++)] = doc_->Services.Items[size_t(j)];
    }
}

void TfrmChild::Cut1Click()
{
    if (!SelectedNode()) return;
    const int top = SG->SelectionTop();
    if (SG->Cell(colINDEX, top).isEmpty()) return;
    doc_->Modified = 1;
    Copy1Click();
    // The services themselves go, in every view (a favourite view included):
    // those of the rows that show one, as Copy took them.
    std::vector<std::string> ri;
    const int bottom = SG->SelectionBottom();
    for (int r = top; r <= bottom; ++r)
        if (RowService(r) >= 0) ri.push_back(SG->Cell(colRI, r).toStdString());
    DeleteServicesOfRows(*doc_, ri);
    RefreshGrid();
    SelectCurrentRowOnly();  // the rows chosen are gone
}

void TfrmChild::Paste1Click()
{
    uint32_t data = 0;
    int level = 0;
    if (!SelectedNodeWord(data, level)) return;
    doc_->Modified = 1;
    switch (NodeKindOf(data)) {
    case nkAllService: {
        // The items go in front of the service of the top selected row, in
        // the order they were copied. An empty view has no such row.
        const int r = RowService(SG->SelectionTop());
        const bool paste = r >= 0 && ServiceBuf.Count > 0;
        if (paste)
            InsertServices(*doc_, std::span<const TServiceItem>(ServiceBuf.Items.data(), size_t(ServiceBuf.Count)),
                           r);
        RefreshGrid();
        if (paste) ReturnToGrid();  // after the questions the paste may have asked
        break;
    }
    case nkAntenna:
    case nkNetwork:
    case nkTransportStream:
        ShowMessageBox(TMsgType::Error, AllServiceOnlyMessage);
        ReturnToGrid();
        break;
    case nkFavorite:
        if (level > 0) {
            ShowMessageBox(TMsgType::Error, AllServiceOnlyMessage);
            ReturnToGrid();
        }
        break;
    default:  // a genre, the roots "Genre" and "Favorite"
        break;
    }
}

bool TfrmChild::SGKeyDown(QKeyEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) return false;
    switch (event->key()) {
    case Qt::Key_C: Copy1Click(); return true;
    case Qt::Key_X: Cut1Click(); return true;
    case Qt::Key_V: Paste1Click(); return true;
    default: return false;
    }
}
