// The commands of the grid's pop-up menu that act on the selected rows and
// the selected tree node: the menu's preparation on every mouse press in the
// grid (the two "Change ..." sub-menus rebuilt, items enabled by the node,
// the gate of numbered documents), "Add Information", "Delete Information",
// and the entries of "Change TS Information" and "Change Network
// Information". Cut, copy and paste: frmChildClipboard.cpp.
#include "editor/frmChild.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTreeWidgetItem>

#include <algorithm>
#include <vector>

#include "common/IntegerText.h"
#include "common/MessageSeam.h"
#include "dialogs/ExchangeAreas.h"
#include "dialogs/frmServiceSelect.h"
#include "document/Document.h"
#include "gui/ModalDialog.h"
#include "gui/NameCodec.h"
#include "editor/StringGrid.h"
#include "settings/SystemInfo.h"

namespace {

const char* const NoTVServiceMessage = "No TV Service..";
const char* const NoRadioServiceMessage = "No Radio Service..";
const char* const ServiceListFullMessage =
    "The service list is full (4000 services).\rNo more services can be added.";

// The list index that an entry of the two "Change ..." sub-menus carries as
// its data; -1 for an entry without one.
int EntryIndex(const QAction* entry)
{
    if (!entry) return -1;
    bool ok = false;
    const int value = entry->data().toInt(&ok);
    return ok && value >= 0 ? value : -1;
}

// The ordinals among the services of one kind (the favourite keys of an
// unnumbered document) of the table positions first .. last, counted in one
// pass over those positions.
class TOrdinalRange {
public:
    TOrdinalRange(const TChannelDocument& doc, TServiceKind kind, int first, int last) : first_(first)
    {
        if (last < first) return;
        int32_t n = OrdinalOf(doc, kind, first);
        ordinals_.reserve(size_t(last - first + 1));
        for (int j = first; j <= last; ++j) {
            ordinals_.push_back(n);
            if (IsKind(doc.Services.Items[size_t(j)].ServiceType, kind)) ++n;
        }
    }
    // The ordinal of position j, first <= j <= last.
    int32_t operator[](int j) const { return ordinals_[size_t(j - first_)]; }

private:
    int first_;
    std::vector<int32_t> ordinals_;
};

}  // namespace

int TfrmChild::RowService(int row) const
{
    const QString ri = SG->Cell(colRI, row);
    int32_t j = -1;
    if (ri.isEmpty() || !TryStrToInt(ri.toStdString(), j) || j < 0 || j >= doc_->Services.Used()) return -1;
    return int(j);
}

void TfrmChild::ReturnToGrid(int col, int row)
{
    // The message box took the focus from the grid or from its in-place
    // editor; when the editor closes meanwhile, the window would give the
    // focus back to whichever control it finds next.
    const auto back = [this, col, row] {
        // An editor that the end of the edit opened on the next cell closes
        // unread, as Escape closes it.
        if (QWidget* editor = SG->indexWidget(SG->currentIndex()))
            emit SG->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        if (col >= 0 && row > 0 && (col != SG->Col() || row != SG->Row())) SG->SetCurrentCell(col, row);
        SG->setFocus(Qt::OtherFocusReason);
    };
    // During the commit of an in-place edit its editor is still open: the
    // focus returns once the edit has ended.
    if (SG->indexWidget(SG->currentIndex()))
        QMetaObject::invokeMethod(this, back, Qt::QueuedConnection);
    else
        back();
}

void TfrmChild::SelectCurrentRowOnly()
{
    const TGridRect selection = SG->Selection();
    const int row = SG->Row();
    SG->SetSelection({selection.Left, row, selection.Right, row});
}

void TfrmChild::RebuildChangeMenus()
{
    ReplaceChangeMenus();
    const int streams = InUse(doc_->TSList.Count, MaxTransportStreams);
    for (int t = 0; t < streams; ++t) {
        QAction* entry = TSMenuItem->addAction(TSCaption(t));
        entry->setObjectName(QStringLiteral("A%1").arg(t));
        entry->setData(t);
        connect(entry, &QAction::triggered, this, [this, entry] { ChangeTSClick(entry); });
    }
    const int entries = BranchCount();
    for (int p = 0; p < entries; ++p) {
        // A menu takes "&" as the mark of a shortcut letter; the entry shows
        // the name as it is.
        QAction* entry = NetworkMenuItem->addAction(DecodeName(BranchName(p)).replace(u'&', QStringLiteral("&&")));
        entry->setObjectName(QStringLiteral("B%1").arg(p));
        entry->setData(p);
        connect(entry, &QAction::triggered, this, [this, entry] { ChangeNetworkClick(entry); });
    }
}

void TfrmChild::SGMouseDown(Qt::MouseButton button, QPoint pos)
{
    AddInformation2->setEnabled(true);
    Paste1->setEnabled(false);
    RebuildChangeMenus();

    uint32_t data = 0;
    int level = 0;
    if (SelectedNodeWord(data, level)) {
        const uint8_t kind = NodeKindOf(data);
        if (level == 0) AddInformation2->setEnabled(false);
        if (kind == nkAllService) Paste1->setEnabled(true);
        if (kind == nkAntenna || kind == nkAllService || kind == nkNetwork) AddInformation2->setEnabled(false);
    } else {
        AddInformation2->setEnabled(false);  // nothing to add to
    }

    // Rows of services whose stored channel number lies below the first
    // number given to unnumbered ones get no menu in a numbered document.
    if (doc_->NumberedMode) {
        int32_t n = NoNumber;
        if (!TryStrToInt(SG->Cell(colINDEX, SG->SelectionTop()).toStdString(), n)) n = NoNumber;
        if (n < NumberingBase()) return;
    }
    if (button == Qt::RightButton) PopupMenu2->popup(SG->viewport()->mapToGlobal(pos));
}

void TfrmChild::AddInformation2Click()
{
    uint32_t data = 0;
    int level = 0;
    if (!SelectedNodeWord(data, level)) return;
    TChannelDocument& doc = *doc_;
    doc.Modified = 1;
    if (level == 0) return;
    const uint32_t index = NodeIndexOf(data);

    switch (NodeKindOf(data)) {
    case nkTransportStream: {
        if (doc.TSList.Count < 0 || index >= uint32_t(doc.TSList.Count)) return;  // a stale node
        const int used = int(doc.Services.TVCount) + int(doc.Services.RadioCount);
        if (used >= MaxServices) {
            ShowMessageBox(TMsgType::Warning, ServiceListFullMessage);
            ReturnToGrid();
            return;
        }
        TServiceItem& s = doc.Services.Items[size_t(used)];
        s = TServiceItem{};
        s.TSIndex = index;
        s.ServiceType = ServiceKind;
        if (ServiceKind == skTV)
            ++doc.Services.TVCount;
        else
            ++doc.Services.RadioCount;
        RefreshGrid();
        return;
    }
    case nkGenre:
    case nkFavorite: {
        const bool genre = NodeKindOf(data) == nkGenre;
        if (index >= (genre ? 16u : uint32_t(FavoriteListCount))) return;
        if ((ServiceKind == skTV ? doc.Services.TVCount : doc.Services.RadioCount) == 0) {
            ShowMessageBox(TMsgType::Warning, ServiceKind == skTV ? NoTVServiceMessage : NoRadioServiceMessage);
            ReturnToGrid();
            return;
        }
        TfrmServiceSelect dialog(this);
        dialog.SetServiceData(ServiceKind, doc.Services);
        if (ExecModal(dialog, "TfrmServiceSelect") == QDialog::Accepted) {
            const bool numbered = NumberedModeSetting();
            const int chosen = std::clamp(int(ServiceSelectResult.Count), 0, MaxServices);
            const int used = doc.Services.Used();
            TFavoriteList& list = doc.Favorites[size_t(KindIndex(ServiceKind))][genre ? 0 : index];
            // The chosen services' ordinals, from the first chosen to the last.
            int first = used;
            int last = -1;
            if (!genre && !numbered)
                for (int i = 0; i < chosen; ++i) {
                    const int32_t j = ServiceSelectResult.Indexes[size_t(i)];
                    if (j < 0 || j >= used) continue;
                    first = std::min(first, int(j));
                    last = std::max(last, int(j));
                }
            const TOrdinalRange ordinals(doc, ServiceKind, first, last);
            for (int i = 0; i < chosen; ++i) {
                const int32_t j = ServiceSelectResult.Indexes[size_t(i)];
                if (j < 0 || j >= used) continue;  // names no service in use
                if (genre) {
                    doc.Services.Items[size_t(j)].Genre = uint8_t(index);
                    continue;
                }
                const int32_t key = numbered ? ServiceSelectResult.Numbers[size_t(i)] : ordinals[j];
                if (FavoriteContains(doc, ServiceKind, int(index), key)) continue;
                if (list.Count < 0 || list.Count >= MaxFavoriteKeys) continue;  // a full list takes no more
                list.Keys[size_t(list.Count++)] = key;
            }
        }
        RefreshGrid();
        return;
    }
    default:
        return;
    }
}

void TfrmChild::DeleteInformation2Click()
{
    uint32_t data = 0;
    int level = 0;
    if (!SelectedNodeWord(data, level)) return;
    const int top = SG->SelectionTop();
    if (SG->Cell(colINDEX, top).isEmpty()) return;  // the row holds no service
    doc_->Modified = 1;
    const int n = SG->SelectionBottom() - top + 1;
    bool deleted = false;
    if (NodeKindOf(data) == nkFavorite && level > 0)
        deleted = DeleteFavoriteRows(top, n);  // the services stay
    else
        deleted = DeleteServiceRows(top, n);
    RefreshGrid();
    if (deleted)
        SelectCurrentRowOnly();  // the rows chosen are gone
    else
        ReturnToGrid();  // after the conversion message
}

void TfrmChild::ChangeTSClick(QAction* entry)
{
    if (!SelectedNode()) return;
    TChannelDocument& doc = *doc_;
    doc.Modified = 1;
    const int t = EntryIndex(entry);
    if (t < 0 || t >= doc.TSList.Count) return;  // no such transport stream now
    const int bottom = SG->SelectionBottom();
    for (int r = SG->SelectionTop(); r <= bottom; ++r) {
        const int j = RowService(r);
        if (j >= 0) doc.Services.Items[size_t(j)].TSIndex = uint32_t(t);
    }
    RefreshGrid();
}

void TfrmChild::ChangeNetworkClick(QAction* entry)
{
    if (!SelectedNode()) return;
    TChannelDocument& doc = *doc_;
    doc.Modified = 1;
    const int p = EntryIndex(entry);
    if (p < 0 || p >= BranchCount()) return;  // no such entry now
    const bool networkMode = NetworkMode();
    const int bottom = SG->SelectionBottom();
    for (int r = SG->SelectionTop(); r <= bottom; ++r) {
        const int j = RowService(r);
        if (j < 0) continue;
        TServiceItem& s = doc.Services.Items[size_t(j)];
        if (!networkMode) {
            s.ProviderIndex = uint32_t(p);
        } else if (doc.TSList.Count > 0 && s.TSIndex < uint32_t(doc.TSList.Count)) {
            // The network is the transport stream's: every service on it moves.
            doc.TSList.Items[s.TSIndex].NetworkIndex = uint32_t(p);
        }
    }
    RefreshGrid();
}
