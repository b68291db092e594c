// The commands of the tree's pop-up menu on the selected node: "Edit" (an
// antenna slot, a network or provider entry, a transport stream), "Add
// Information" and "Delete Information" (an entry of the "Network" branch or
// a transport stream); and the "Config Menudata" button.
#include "editor/frmChild.h"

#include <QDialog>
#include <QLabel>
#include <QTreeWidgetItem>

#include "common/MessageSeam.h"
#include "dialogs/ExchangeAreas.h"
#include "dialogs/frmAntenna.h"
#include "dialogs/frmMenuConfig.h"
#include "dialogs/frmQAMTSSetting.h"
#include "dialogs/frmTSSetting.h"
#include "editor/ViewTree.h"
#include "gui/ModalDialog.h"
#include "gui/NameCodec.h"
#include "settings/SystemInfo.h"

namespace {

const char* const NewNameCaption = "Query";
const char* const NewNamePrompt = "Please input a new Network name..";
const char* const SameNameMessage = "Same name exist..";
const char* const UserDataName = "(USER DATA)";
const char* const UserDataExistsMessage =
    "Other (USER DATA) exist.\rPlease change (USER DATA) and retry add function";
const char* const NetworkListFullMessage =
    "The network list is full (500 networks).\rNo more networks can be added.";
const char* const ProviderListFullMessage =
    "The provider list is full (500 providers).\rNo more providers can be added.";
const char* const TSListFullMessage =
    "The transport stream list is full (1000 transport streams).\rNo more transport streams can be added.";

// The entries after a deleted one move down by one in their list: every
// other child of the deleted node's root whose list index lies above the
// deleted one's gets the index one lower.
void RenumberLaterChildren(QTreeWidgetItem& deleted)
{
    QTreeWidgetItem* root = deleted.parent();
    if (!root) return;
    const uint32_t gone = NodeIndexOf(deleted.data(0, NodeDataRole).toUInt());
    for (int c = 0; c < root->childCount(); ++c) {
        QTreeWidgetItem* child = root->child(c);
        if (child == &deleted) continue;
        const uint32_t d = child->data(0, NodeDataRole).toUInt();
        if (NodeIndexOf(d) > gone)
            child->setData(0, NodeDataRole, quint32(NodeData(TNodeKind(NodeKindOf(d)), NodeIndexOf(d) - 1)));
    }
}

// The child of the root "Network" that shows entry index, or nullptr.
QTreeWidgetItem* NetworkNode(QTreeWidget& tree, uint32_t index)
{
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = tree.topLevelItem(i);
        if (NodeKindOf(root->data(0, NodeDataRole).toUInt()) != nkNetwork) continue;
        for (int c = 0; c < root->childCount(); ++c)
            if (root->child(c)->data(0, NodeDataRole).toUInt() == NodeData(nkNetwork, index)) return root->child(c);
    }
    return nullptr;
}

}  // namespace

void TfrmChild::Edit1Click()
{
    QTreeWidgetItem* node = SelectedNode();
    if (!node) return;
    TChannelDocument& doc = *doc_;
    doc.Modified = 1;  // also when the user cancels
    if (!node->parent()) return;
    const uint32_t data = node->data(0, NodeDataRole).toUInt();
    const uint32_t i = NodeIndexOf(data);

    switch (NodeKindOf(data)) {
    case nkAntenna: {
        if (i >= uint32_t(AntennaSlotCount)) return;
        TfrmAntenna dialog(this);
        dialog.SetAntennaData(doc.Antennas.Items[i]);
        if (ExecModal(dialog, "TfrmAntenna") != QDialog::Accepted) return;
        doc.Antennas.Items[i] = AntennaBuf;
        node->setText(0, AntennaCaption(int(i)));
        Label1->setText(node->text(0));
        return;
    }
    case nkNetwork: {
        if (i >= uint32_t(BranchCount())) return;  // a stale node
        const std::string shown = DecodeName(BranchName(int(i))).toLocal8Bit().toStdString();
        std::string value = shown;
        // Cancel, or OK on the name as shown, goes on with the name as it
        // is, bytes and all; only a name the user changed is cleaned.
        const bool typed = Messages().InputQuery(NewNameCaption, NewNamePrompt, value) && value != shown;
        const std::string name = typed ? EncodeTypedName(QString::fromLocal8Bit(value.c_str())) : BranchName(int(i));
        if (NetworkNameExists(name, int32_t(i))) {
            // The entry keeps its old name: the grid's network column finds
            // entries by name, so two of one name could not be told apart.
            ShowMessageBox(TMsgType::Warning, SameNameMessage);
            return;
        }
        BranchName(int(i)) = name;
        node->setText(0, DecodeName(name));
        Label1->setText(node->text(0));
        FillNetworkCombo();
        // The rows on view are this entry's and still show its old name: an
        // in-grid edit of one would not find that name in the refilled list
        // and would move the service off the entry.
        RefreshGrid();
        return;
    }
    case nkTransportStream: {
        if (doc.TSList.Count < 0 || i >= uint32_t(doc.TSList.Count)) return;  // a stale node
        TTSItem& item = doc.TSList.Items[i];
        bool networkRenamed = false;
        const uint32_t n = item.NetworkIndex;  // read before the dialog opens
        if (CableModel()) {
            TfrmQAMTSSetting dialog(this);
            dialog.SetTSData(item);
            if (ExecModal(dialog, "TfrmQAMTSSetting") != QDialog::Accepted) return;
            item = TSBuf.Items[0];
        } else {
            // A stream whose network index names no network in use keeps no
            // network name.
            const bool inUse = doc.Networks.Count > 0 && n < uint32_t(doc.Networks.Count) &&
                               n < uint32_t(MaxNetworks);
            TfrmTSSetting dialog(this);
            dialog.SetTSData(item, inUse ? &doc.Networks.Items[n] : nullptr);
            if (ExecModal(dialog, "TfrmTSSetting") != QDialog::Accepted) return;
            item = TSBuf.Items[0];
            // The name holds for every transport stream of network n.
            if (inUse) doc.Networks.Items[n] = NetworkBuf.Items[0];
            networkRenamed = inUse && NetworkMode();
        }
        node->setText(0, TSCaption(int(i)));
        Label1->setText(node->text(0));
        if (networkRenamed) {
            // The "Network" branch and the grid's network list show the
            // networks: both take the new name, and the grid shows it, so
            // that an in-grid edit finds the name it reads in the list.
            if (QTreeWidgetItem* entry = NetworkNode(*Tree1, n))
                entry->setText(0, DecodeName(doc.Networks.Items[n].Name));
            FillNetworkCombo();
            RefreshGrid();
        }
        return;
    }
    default:
        return;
    }
}

void TfrmChild::AddInformation1Click()
{
    QTreeWidgetItem* node = SelectedNode();
    if (!node) return;
    TChannelDocument& doc = *doc_;
    doc.Modified = 1;  // also when the command then refuses
    const uint32_t data = node->data(0, NodeDataRole).toUInt();
    QTreeWidgetItem* root = node->parent() ? node->parent() : node;

    QTreeWidgetItem* added = nullptr;
    switch (NodeKindOf(data)) {
    case nkNetwork: {
        if (NetworkNameExists(UserDataName, NoNumber)) {
            ShowMessageBox(TMsgType::Warning, UserDataExistsMessage);
            return;
        }
        const bool networks = NetworkMode();
        const int count = BranchCount();
        if (count >= (networks ? MaxNetworks : MaxProviders)) {
            ShowMessageBox(TMsgType::Warning, networks ? NetworkListFullMessage : ProviderListFullMessage);
            return;
        }
        if (networks) {
            doc.Networks.Items[size_t(count)] = TNetworkItem{UserDataName};
            doc.Networks.Count = count + 1;
        } else {
            doc.Providers.Items[size_t(count)] = TProviderItem{UserDataName};
            doc.Providers.Count = count + 1;
        }
        added = new QTreeWidgetItem(QStringList{QString::fromLatin1(UserDataName)});
        added->setData(0, NodeDataRole, quint32(NodeData(nkNetwork, uint32_t(count))));
        break;
    }
    case nkTransportStream: {
        const int count = doc.TSList.Count < 0 ? 0 : doc.TSList.Count;
        if (count >= MaxTransportStreams) {
            ShowMessageBox(TMsgType::Warning, TSListFullMessage);
            return;
        }
        doc.TSList.Items[size_t(count)] = TTSItem{};
        doc.TSList.Count = count + 1;
        added = new QTreeWidgetItem(QStringList{TSCaption(count)});
        added->setData(0, NodeDataRole, quint32(NodeData(nkTransportStream, uint32_t(count))));
        break;
    }
    default:
        return;
    }
    root->addChild(added);
    Tree1->setCurrentItem(added);
    Label1->setText(added->text(0));
    if (NodeKindOf(data) == nkNetwork) FillNetworkCombo();
    RefreshGrid();
}

void TfrmChild::DeleteInformation1Click()
{
    QTreeWidgetItem* node = SelectedNode();
    if (!node) return;
    TChannelDocument& doc = *doc_;
    doc.Modified = 1;
    if (!node->parent()) return;
    const uint32_t data = node->data(0, NodeDataRole).toUInt();
    const uint32_t i = NodeIndexOf(data);

    switch (NodeKindOf(data)) {
    case nkNetwork:
        if (i >= uint32_t(BranchCount())) return;  // a stale node
        DeleteNetwork(i);
        RenumberLaterChildren(*node);
        break;
    case nkTransportStream:
        if (doc.TSList.Count < 0 || i >= uint32_t(doc.TSList.Count)) return;
        DeleteTS(i);
        RenumberLaterChildren(*node);
        break;
    default:
        return;
    }
    // The tree selects another node as this one goes, and its change
    // handling shows that node.
    delete node;
    FillNetworkCombo();
    RefreshGrid();
}

void TfrmChild::FlatButton2Click()
{
    TfrmMenuConfig dialog(this);
    dialog.SetMenuData(doc_->MenuData);
    if (ExecModal(dialog, "TfrmMenuConfig") != QDialog::Accepted) return;
    doc_->MenuData = MenuDataBuf;
    doc_->Modified = 1;
}
