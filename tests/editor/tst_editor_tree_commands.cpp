// The tree's pop-up commands "Edit", "Add Information" and "Delete
// Information" on the selected node, and the "Config Menudata" button; the
// dialogs are answered through the message seam.
#include <QtTest>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "EditorFixtures.h"
#include "dialogs/ExchangeAreas.h"
#include "dialogs/frmAntenna.h"
#include "dialogs/frmMenuConfig.h"
#include "dialogs/frmQAMTSSetting.h"
#include "dialogs/frmTSSetting.h"
#include "gui/ModalDialog.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"

namespace {

// Three transport streams (networks 1, 0, 1), three networks and three
// providers; TV services on each stream, one with provider 2.
void FillDocument(TfrmChild& w)
{
    w.InitDocument();
    TChannelDocument& doc = w.Document();
    // The fourth number is the network index: streams 0 and 2 are on network 1, stream 1 on
    // network 0. Several tests below rely on two streams sharing one network.
    PutTS(doc, {1, 2, 0, 1, 11778, 27500, 1, 2});
    PutTS(doc, {3, 4, 5, 0, 12187, 27500, 0, 5});
    PutTS(doc, {5, 6, 15, 1, 10714, 22000, 2, 3});
    for (const char* n : {"NET ZERO", "NET ONE", "NET TWO"}) PutNetwork(doc, n);
    for (const char* p : {"PROV ZERO", "PROV ONE", "PROV TWO"}) PutProvider(doc, p);
    // Service t goes on stream t and gets provider t. By provider, "S1" stands alone under entry
    // 1; by network, entry 1 has "S0" and "S2", because a service reaches its network through its
    // stream.
    for (uint32_t t = 0; t < 3; ++t) {
        TServiceItem s = MakeService(skTV, t, "S" + std::to_string(t));
        s.ProviderIndex = t;
        PutService(doc, s);
    }
    w.BuildTree();
}

QStringList ChildTexts(QTreeWidgetItem* root)
{
    QStringList t;
    for (int i = 0; i < root->childCount(); ++i) t.append(root->child(i)->text(0));
    return t;
}

// The words in the order of the children, so a test can check that the indexes run without a gap
// after an add or a delete.
QList<quint32> ChildWords(QTreeWidgetItem* root)
{
    QList<quint32> words;
    for (int i = 0; i < root->childCount(); ++i) words.append(root->child(i)->data(0, NodeDataRole).toUInt());
    return words;
}

// Every node's data word, roots and children, in tree order.
QList<quint32> AllWords(const TfrmChild& w)
{
    // A root's word comes directly before those of its children; deleteEntry relies on this order
    // when it works out the expected list.
    QList<quint32> words;
    for (int i = 0; i < w.Tree1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = w.Tree1->topLevelItem(i);
        words.append(root->data(0, NodeDataRole).toUInt());
        words += ChildWords(root);
    }
    return words;
}

// Reads the names from the document and not from the tree, so the two can be compared. It stops at
// Count, because entries past it may still hold old text.
QStringList BranchNames(const TChannelDocument& doc, bool networks)
{
    QStringList names;
    const int n = networks ? doc.Networks.Count : doc.Providers.Count;
    for (int i = 0; i < n; ++i)
        names.append(QString::fromStdString(networks ? doc.Networks.Items[size_t(i)].Name
                                                     : doc.Providers.Items[size_t(i)].Name));
    return names;
}

// Opens the name editor of a grid row and leaves it with Enter, as the user
// does; the row is written back whole, its "NETWORK" cell included.
bool EditRowName(TfrmChild& w, int row)
{
    // An editor closed before is gone first, so that the one found is new.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!w.SG->EditCell(colNAME, row)) return false;
    // The editor is found by its object name among the grid's children, which is why an earlier
    // one, closed but not yet deleted, has to go first.
    auto* edit = w.SG->findChild<QLineEdit*>(QStringLiteral("EditCellEditor1"));
    if (!edit) return false;
    // Enter is pressed without typing, so the name itself stays the same. If a service or stream
    // changes its provider or network, that comes from writing the row's "NETWORK" cell back.
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor commits after its key
    return true;
}

}  // namespace

// The tests share one pattern: queue the answers, select a node, call the click handler, then
// compare the document, the tree, the label and the grid. The answers must be queued first,
// because the dialogs run inside the handler.
class TreeCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        StartWindowTest();
    }

    void editAntenna_data();
    void editAntenna();
    void renameEntry_data();
    void renameEntry();
    void renameToTakenName();
    void renameLeftAloneKeepsBytes_data();
    void renameLeftAloneKeepsBytes();
    void renameThenEditRow_data();
    void renameThenEditRow();
    void streamDialogRenamesNetworkThenEditRow();
    void editSatelliteStream_data();
    void editSatelliteStream();
    void editStreamWithUnknownNetwork();
    void editCableStream();
    void addEntry_data();
    void addEntry();
    void addEntryOnEmptyBranch();
    void addStream_data();
    void addStream();
    void secondUserDataRefused();
    void fullLists_data();
    void fullLists();
    void deleteEntry_data();
    void deleteEntry();
    void deleteStream();
    void menuData_data();
    void menuData();
    void noSelectedNode();
    void staleNode();
};

void TreeCommandsTest::editAntenna_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// Runs the antenna dialog once with OK and once with Cancel, with the same values typed in, so the
// only difference is how the dialog is left.
void TreeCommandsTest::editAntenna()
{
    QFETCH(bool, ok);
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w);
    QVERIFY(Select(w, "Antenna", 2));
    const QString before = Node(w, "Antenna", 2)->text(0);
    // Called while Edit1Click is running, in the user's place: it fills in the fields, closes the
    // dialog and passes the result back.
    messages.OnDialog = [&](TModalDialog& modal) {
        auto* dialog = DialogOf<TfrmAntenna>(modal);
        // With a dialog of another type there is nothing to fill in; 0 is the value of
        // QDialog::Rejected, so it counts as Cancel.
        if (!dialog) return 0;
        dialog->FE2->setText(QStringLiteral("10600"));
        dialog->FC1->setCurrentIndex(1);
        ok ? dialog->accept() : dialog->reject();
        return dialog->result();
    };
    w.Edit1Click();
    QCOMPARE(messages.Log.size(), size_t(1));
    QCOMPARE(messages.Log[0].Text, std::string("TfrmAntenna"));
    // Holds for Cancel too: "Edit" marks the document as modified whichever way the dialog is
    // left.
    QVERIFY(w.Document().Modified);
    const TAntennaSetting& slot = w.Document().Antennas.Items[2];
    QCOMPARE(slot.LnbFrequency, ok ? 10600u : 0u);
    QCOMPARE(slot.SatelliteIndex, uint8_t(ok ? 1 : 0));
    // Slot index 2 shows as 3, and satellite index 1 is the second name of the set. After Cancel
    // the caption must equal the one read before the dialog.
    const QString expected = ok ? QStringLiteral(" | 3 | HOTBIRD 13E | 10600 | DiSEqC A | ") : before;
    QCOMPARE(Node(w, "Antenna", 2)->text(0), expected);
    QCOMPARE(w.Label1Caption(), expected);
}

// Flash types 0 to 3 rename in the provider list, 4 and 5 in the network list. Both lists are
// given in each row, so a rename that went to the wrong one would show.
void TreeCommandsTest::renameEntry_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<bool>("typed");  // false: the input box is cancelled
    QTest::addColumn<QStringList>("networks");
    QTest::addColumn<QStringList>("providers");
    const QStringList nets = Texts({"NET ZERO", "NET ONE", "NET TWO"});
    const QStringList provs = Texts({"PROV ZERO", "PROV ONE", "PROV TWO"});
    for (int f = 0; f <= 3; ++f)
        QTest::addRow("providers, flash type %d", f) << f << true << nets << Texts({"PROV ZERO", "NEW", "PROV TWO"});
    QTest::newRow("networks, flash type 4") << 4 << true << Texts({"NET ZERO", "NEW", "NET TWO"}) << provs;
    QTest::newRow("networks, flash type 5") << 5 << true << Texts({"NET ZERO", "NEW", "NET TWO"}) << provs;
    QTest::newRow("cancelled") << 0 << false << nets << provs;
}

void TreeCommandsTest::renameEntry()
{
    QFETCH(int, flashType);
    QFETCH(bool, typed);
    QFETCH(QStringList, networks);
    QFETCH(QStringList, providers);
    UseSettings(0, uint8_t(flashType));
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w);
    QVERIFY(Select(w, "Network", 1));
    // With nothing queued the input box counts as cancelled, which is what the last row uses.
    if (typed) messages.Inputs = {"NEW"};
    w.Edit1Click();
    QCOMPARE(messages.Log.size(), size_t(1));
    QCOMPARE(messages.Log[0].Kind, std::string("input"));
    // The prompt says "Network" even when the branch lists providers.
    QCOMPARE(messages.Log[0].Text, std::string("Please input a new Network name.."));
    // Also true in the cancelled row, where both lists stay as they were.
    QVERIFY(w.Document().Modified);
    QCOMPARE(BranchNames(w.Document(), true), networks);
    QCOMPARE(BranchNames(w.Document(), false), providers);
    const QStringList shown = flashType >= 4 ? networks : providers;
    QCOMPARE(ChildTexts(Node(w, "Network")), shown);
    QCOMPARE(w.Label1Caption(), shown.at(1));
    // The grid offers these names in its "NETWORK" column, so its list has to change together with
    // the node.
    QCOMPARE(w.ComboCellEditor3->Items, shown);
}

// "PROV TWO" is already entry 2, so giving it to entry 1 is refused with a warning.
void TreeCommandsTest::renameToTakenName()
{
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w);
    QVERIFY(Select(w, "Network", 1));
    messages.Inputs = {"PROV TWO"};
    w.Edit1Click();
    // The input box is in Log but adds nothing to Texts(), so the warning is the only text here
    // and also the last entry of Log.
    QCOMPARE(messages.Texts(), std::vector<std::string>{"Same name exist.."});
    QCOMPARE(messages.Log.back().Type, TMsgType::Warning);
    // The entry keeps its old name.
    QCOMPARE(BranchNames(w.Document(), false), Texts({"PROV ZERO", "PROV ONE", "PROV TWO"}));
    QCOMPARE(Node(w, "Network", 1)->text(0), QStringLiteral("PROV ONE"));
    QVERIFY(w.Document().Modified);
}

void TreeCommandsTest::renameLeftAloneKeepsBytes_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<QStringList>("answer");  // the rename box's: none is Cancel
    QTest::addColumn<QByteArray>("after");

    // The line feed makes a write visible: a cleaned name would lose it, so finding the same bytes
    // afterwards means that the name was not replaced.
    const QByteArray name("NET\nONE");
    for (int f : {0, 4}) {
        const char* list = f == 0 ? "provider" : "network";
        QTest::addRow("%s, cancelled", list) << f << QStringList() << name;
        // OK with the text exactly as shown counts as no change and must not clean the stored
        // name.
        QTest::addRow("%s, OK on the name as shown", list) << f << QStringList{QString::fromLatin1(name)} << name;
        // The tab in the typed name becomes a space: "NEW\tNAME" is stored as "NEW NAME".
        QTest::addRow("%s, OK on a typed name", list) << f << QStringList{"NEW\tNAME"} << QByteArray("NEW NAME");
    }
}

// A network or provider name read from channel text keeps its bytes when its
// rename box is cancelled or left as it was; a typed name is cleaned.
void TreeCommandsTest::renameLeftAloneKeepsBytes()
{
    QFETCH(int, flashType);
    QFETCH(QStringList, answer);
    QFETCH(QByteArray, after);
    UseSettings(0, uint8_t(flashType));
    ScriptedMessages messages;
    // Queued before the menu is used, because the input box opens during the click on "Edit".
    for (const QString& a : answer) messages.Inputs.push_back(a.toStdString());
    TfrmChild w;
    WatchGridModel(w);
    const auto source = NewDocument();
    AddTransportStream(*source);
    // The same name goes into both lists, so the "Network" branch shows it for either flash type
    // and one set of expected values serves both.
    AddNetwork(*source, "NET\nONE");
    AddProvider(*source, "NET\nONE");
    TServiceItem& s = AddService(*source, skTV, "S");
    s.ProviderIndex = 0;
    QVERIFY(ReadIntoWindow(w, *source));
    QCOMPARE(BranchNames(w.Document(), flashType >= 4), QStringList{"NET\nONE"});
    w.show();
    QTreeWidgetItem* entry = Node(w, "Network", 0);
    Node(w, "Network")->setExpanded(true);
    const QPoint at = w.Tree1->visualItemRect(entry).center();
    QTest::mouseClick(w.Tree1->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(w.SelectedNode(), entry);
    // Selecting and opening the menu are two steps: the click above selects the entry, and this
    // press opens the menu for whatever is selected.
    QTest::mousePress(w.Tree1->viewport(), Qt::RightButton, {}, at);
    QVERIFY(w.PopupMenu1->isVisible());
    // Goes through the menu's own item and not straight to Edit1Click, so the link from the item
    // to the command is tested as well.
    QTest::mouseClick(w.PopupMenu1, Qt::LeftButton, {}, w.PopupMenu1->actionGeometry(w.Edit1).center());
    QTest::mouseRelease(w.Tree1->viewport(), Qt::RightButton, {}, at);

    QCOMPARE(messages.Log.size(), size_t(1));
    QCOMPARE(messages.Log[0].Kind, std::string("input"));
    const TChannelDocument& doc = w.Document();
    const std::string& name = flashType >= 4 ? doc.Networks.Items[0].Name : doc.Providers.Items[0].Name;
    QCOMPARE(QByteArray::fromStdString(name), after);
    QCOMPARE(entry->text(0), QString::fromLatin1(after));
    // The grid was filled when the entry was selected, so its cell has to follow the rename, or
    // keep the old bytes with it.
    QCOMPARE(GridColumn(w, colNETWORK), QStringList{QString::fromLatin1(after)});
}

// The rows on view belong to the renamed entry; an in-grid edit of one
// keeps the service on it.
void TreeCommandsTest::renameThenEditRow_data()
{
    QTest::addColumn<int>("flashType");
    QTest::newRow("providers") << 0;
    QTest::newRow("networks") << 4;
}

void TreeCommandsTest::renameThenEditRow()
{
    QFETCH(int, flashType);
    UseSettings(0, uint8_t(flashType));
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w);
    w.show();
    QVERIFY(Select(w, "Network", 1));
    // Provider 1 holds S1; network 1 holds streams 0 and 2 with S0 and S2.
    QCOMPARE(GridColumn(w, colNAME), flashType >= 4 ? Texts({"S0", "S2"}) : Texts({"S1"}));
    messages.Inputs = {"NEW"};
    w.Edit1Click();
    // Row 1 is the first row below the heading: "S1" in the provider case, "S0" in the network
    // case.
    QVERIFY(EditRowName(w, 1));
    const TChannelDocument& doc = w.Document();
    if (flashType >= 4) {
        // In network mode the link belongs to the stream and not to the service, so both streams
        // of the renamed network are checked. Stream 2 has no row edited here and must not move
        // either.
        QCOMPARE(doc.TSList.Items[0].NetworkIndex, 1u);
        QCOMPARE(doc.TSList.Items[2].NetworkIndex, 1u);
    } else {
        // In provider mode the service itself holds the link; writing its row back must find "NEW"
        // at index 1 again.
        QCOMPARE(doc.Services.Items[1].ProviderIndex, 1u);
    }
    QCOMPARE(GridColumn(w, colNETWORK).first(), QStringLiteral("NEW"));
}

// In network mode a network renamed in the transport stream dialog is the
// name that the branch, the grid's network list and the rows show, so that
// in-grid edits keep every stream on it.
void TreeCommandsTest::streamDialogRenamesNetworkThenEditRow()
{
    // Flash type 4 makes "Network" list the networks, so the name changed in the stream dialog is
    // the very name shown there.
    UseSettings(0, 4);
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w);
    w.show();
    QVERIFY(Select(w, "Transport Stream", 2));  // network 1, like stream 0
    messages.OnDialog = [&](TModalDialog& modal) {
        auto* dialog = DialogOf<TfrmTSSetting>(modal);
        if (!dialog) return 0;
        // This field holds the name of the stream's network. Changing it renames the shared
        // network entry and does not move the stream to another one.
        dialog->FlatEdit1->setText(QStringLiteral("RENAMED"));
        dialog->accept();
        return dialog->result();
    };
    w.Edit1Click();
    const TChannelDocument& doc = w.Document();
    QCOMPARE(BranchNames(doc, true), Texts({"NET ZERO", "RENAMED", "NET TWO"}));
    // The stream's own view at once, then "All Service" (S0 is on stream 0).
    QVERIFY(EditRowName(w, 1));
    QCOMPARE(doc.TSList.Items[2].NetworkIndex, 1u);
    QVERIFY(Select(w, "All Service"));
    QVERIFY(EditRowName(w, 1));
    QCOMPARE(doc.TSList.Items[0].NetworkIndex, 1u);
    QCOMPARE(doc.TSList.Items[2].NetworkIndex, 1u);
    // The rows are S0, S1 and S2 on streams 0, 1 and 2, whose networks are 1, 0 and 1; so the new
    // name appears in the first and third rows.
    QCOMPARE(GridColumn(w, colNETWORK), Texts({"RENAMED", "NET ZERO", "RENAMED"}));
    QCOMPARE(ChildTexts(Node(w, "Network")), Texts({"NET ZERO", "RENAMED", "NET TWO"}));
    QCOMPARE(w.ComboCellEditor3->Items, Texts({"NET ZERO", "RENAMED", "NET TWO"}));
}

void TreeCommandsTest::editSatelliteStream_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TreeCommandsTest::editSatelliteStream()
{
    QFETCH(bool, ok);
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w);
    QVERIFY(Select(w, "Transport Stream", 2));  // network 1, like stream 0
    // A copy and not a reference, since the stored stream is changed by the dialog and the old
    // values are needed afterwards.
    const TTSItem before = w.Document().TSList.Items[2];
    messages.OnDialog = [&](TModalDialog& modal) {
        auto* dialog = DialogOf<TfrmTSSetting>(modal);
        if (!dialog) return 0;
        // The name must come up filled in and open to editing. If it does not, the OK row leaves
        // here with 0, and the unchanged frequency then fails the check below.
        if (dialog->FlatEdit1->text() != QStringLiteral("NET ONE") || dialog->FlatEdit1->isReadOnly()) return 0;
        dialog->FlatEdit1->setText(QStringLiteral("RENAMED"));
        dialog->FM3->setText(QStringLiteral("12345"));
        ok ? dialog->accept() : dialog->reject();
        return dialog->result();
    };
    w.Edit1Click();
    QCOMPARE(messages.Log.size(), size_t(1));
    QCOMPARE(messages.Log[0].Text, std::string("TfrmTSSetting"));
    QVERIFY(w.Document().Modified);
    const TTSItem& ts = w.Document().TSList.Items[2];
    QCOMPARE(ts.Frequency, ok ? 12345u : before.Frequency);
    // The stream stays on network 1 in both rows; a new name changes the entry's text and not the
    // stream's index.
    QCOMPARE(ts.NetworkIndex, before.NetworkIndex);
    // The name is network 1's, so it holds for streams 0 and 2 alike.
    QCOMPARE(BranchNames(w.Document(), true),
             ok ? Texts({"NET ZERO", "RENAMED", "NET TWO"}) : Texts({"NET ZERO", "NET ONE", "NET TWO"}));
    QCOMPARE(BranchNames(w.Document(), false), Texts({"PROV ZERO", "PROV ONE", "PROV TWO"}));
    // Antenna index 15 reads 16, polarization 2 "Auto" and FEC 3 "5/6"; only the frequency comes
    // from the dialog. After Cancel the node must still show the stream's unchanged caption.
    const QString caption = ok ? QStringLiteral(" | 16 | 12345 | 22000 | Auto | 5/6 | ") : w.TSCaption(2);
    QCOMPARE(Node(w, "Transport Stream", 2)->text(0), caption);
    QCOMPARE(w.Label1Caption(), caption);
}

// A stream may carry a network index that the list does not reach. It can still be edited, but
// there is no network name to show or change.
void TreeCommandsTest::editStreamWithUnknownNetwork()
{
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w);
    w.Document().TSList.Items[1].NetworkIndex = 7;  // beyond the three networks
    // Puts text into the entry that index 7 would hit, past the Count of 3. The dialog must not
    // show it, and OK must not overwrite it.
    w.Document().Networks.Items[7].Name = "LEFTOVER";
    QVERIFY(Select(w, "Transport Stream", 1));
    // The fields are looked at while the dialog is open and judged after the command. Starting
    // from false, the check also fails if the expected dialog did not come up.
    bool shownEmptyAndReadOnly = false;
    messages.OnDialog = [&](TModalDialog& modal) {
        auto* dialog = DialogOf<TfrmTSSetting>(modal);
        if (!dialog) return 0;
        shownEmptyAndReadOnly = dialog->FlatEdit1->text().isEmpty() && dialog->FlatEdit1->isReadOnly();
        dialog->FM3->setText(QStringLiteral("11111"));
        dialog->accept();
        return dialog->result();
    };
    w.Edit1Click();
    QVERIFY(shownEmptyAndReadOnly);
    QCOMPARE(w.Document().TSList.Items[1].Frequency, 11111u);
    QCOMPARE(w.Document().Networks.Count, 3);
    QCOMPARE(w.Document().Networks.Items[7].Name, std::string("LEFTOVER"));
}

// Model 8 gets another stream dialog, TfrmQAMTSSetting. It is accepted unchanged here, so the
// stream must come back with the values it went in with.
void TreeCommandsTest::editCableStream()
{
    UseSettings(8, 0);
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w);
    QVERIFY(Select(w, "Transport Stream", 0));
    messages.OnDialog = [&](TModalDialog& modal) {
        auto* dialog = DialogOf<TfrmQAMTSSetting>(modal);
        if (!dialog) return 0;
        dialog->accept();
        return dialog->result();
    };
    // Cleared first, so that old contents of the exchange area cannot pass for the stream: its
    // frequency must be 11778 again afterwards.
    TSBuf.Items[0] = TTSItem{};
    w.Edit1Click();
    QCOMPARE(messages.Log.size(), size_t(1));
    QCOMPARE(messages.Log[0].Text, std::string("TfrmQAMTSSetting"));
    // The stream comes back from the dialog; no network changes.
    const TTSItem& ts = w.Document().TSList.Items[0];
    QCOMPARE(ts.Frequency, 11778u);
    QCOMPARE(ts.NetworkIndex, 1u);
    QCOMPARE(BranchNames(w.Document(), true), Texts({"NET ZERO", "NET ONE", "NET TWO"}));
    QCOMPARE(w.Label1Caption(), w.TSCaption(0));
}

void TreeCommandsTest::addEntry_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<int>("child");  // -1: the root "Network"
    QTest::newRow("providers, on the root") << 0 << -1;
    QTest::newRow("providers, on an entry") << 3 << 0;
    QTest::newRow("networks, on an entry") << 4 << 1;
}

// A new entry is made without asking for a name. It joins the list that the branch shows, and the
// other list keeps its three entries.
void TreeCommandsTest::addEntry()
{
    QFETCH(int, flashType);
    QFETCH(int, child);
    UseSettings(0, uint8_t(flashType));
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w);
    QVERIFY(Select(w, "Network", child));
    w.AddInformation1Click();
    QVERIFY(messages.Log.empty());
    const bool networks = flashType >= 4;
    QCOMPARE(BranchNames(w.Document(), networks).size(), 4);
    QCOMPARE(BranchNames(w.Document(), networks).last(), QStringLiteral("(USER DATA)"));
    QCOMPARE(BranchNames(w.Document(), !networks).size(), 3);
    QTreeWidgetItem* root = Node(w, "Network");
    QCOMPARE(root->childCount(), 4);
    // The entry goes to the end whichever node was selected, here to index 3 after 0, 1 and 2, and
    // becomes the selected node.
    QCOMPARE(w.SelectedNode(), root->child(3));
    QCOMPARE(root->child(3)->data(0, NodeDataRole).toUInt(), NodeData(nkNetwork, 3));
    QCOMPARE(w.Label1Caption(), QStringLiteral("(USER DATA)"));
    QCOMPARE(w.ComboCellEditor3->Items.last(), QStringLiteral("(USER DATA)"));
    QVERIFY(w.Document().Modified);
}

// With no entry to follow, the first one gets index 0. The settings that init leaves put it in the
// provider list.
void TreeCommandsTest::addEntryOnEmptyBranch()
{
    TTestWindow w;
    w.InitDocument();
    w.BuildTree();
    QVERIFY(Select(w, "Network"));
    w.AddInformation1Click();
    QTreeWidgetItem* root = Node(w, "Network");
    QCOMPARE(ChildTexts(root), Texts({"(USER DATA)"}));
    QCOMPARE(ChildWords(root), QList<quint32>{NodeData(nkNetwork, 0)});
    QCOMPARE(w.SelectedNode(), root->child(0));
    QCOMPARE(w.Document().Providers.Count, 1);
}

void TreeCommandsTest::addStream_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("caption");
    // A new stream is all zeros, and each zero has its own text: antenna 0 reads 1, polarization 0
    // "Horizontal" and FEC 0 "1/2".
    QTest::newRow("satellite") << 0 << " | 1 | 0 | 0 | Horizontal | 1/2 | ";
    // Constellation 0 has no name.
    QTest::newRow("cable") << 8 << " | 0 | 0 |  | ";
}

void TreeCommandsTest::addStream()
{
    QFETCH(int, model);
    QFETCH(QString, caption);
    UseSettings(uint8_t(model), 0);
    TTestWindow w;
    FillDocument(w);
    PutTS(w.Document(), {7, 8, 1, 0, 11000, 27500, 0, 0});
    PutTS(w.Document(), {9, 9, 2, 0, 12000, 27500, 0, 0});
    // FillDocument built the tree for three streams, so it is built again to give the two extra
    // ones their nodes.
    w.BuildTree();
    // A selection in the middle tells appending apart from inserting: the new stream must be index
    // 5, at the end, and not index 3, next to the selected one.
    QVERIFY(Select(w, "Transport Stream", 2));  // the third of five
    w.AddInformation1Click();
    QCOMPARE(w.Document().TSList.Count, 6);
    const TTSItem& added = w.Document().TSList.Items[5];
    QCOMPARE(added.Frequency, 0u);
    QCOMPARE(added.NetworkIndex, 0u);
    QCOMPARE(added.FEC, uint8_t(0));
    QTreeWidgetItem* root = Node(w, "Transport Stream");
    QCOMPARE(root->childCount(), 6);
    QCOMPARE(w.SelectedNode(), root->child(5));
    QCOMPARE(root->child(5)->data(0, NodeDataRole).toUInt(), NodeData(nkTransportStream, 5));
    QCOMPARE(root->child(5)->text(0), caption);
    QCOMPARE(w.Label1Caption(), root->child(5)->text(0));
    // The new stream has no services, so the grid shows its single blank row.
    QCOMPARE(GridColumn(w, colINDEX), Texts({""}));
    QVERIFY(w.Document().Modified);
}

// Only one entry may bear the placeholder name at a time, so a second add is refused until the
// first entry has been renamed.
void TreeCommandsTest::secondUserDataRefused()
{
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w);
    QVERIFY(Select(w, "Network"));
    w.AddInformation1Click();
    QVERIFY(Select(w, "Network"));
    // The first add has already set this flag; it is cleared so that the check below sees what the
    // refused add does.
    w.Document().Modified = 0;
    w.AddInformation1Click();
    QCOMPARE(messages.Texts(),
             std::vector<std::string>{"Other (USER DATA) exist.\rPlease change (USER DATA) and retry add function"});
    QCOMPARE(messages.Log.back().Type, TMsgType::Warning);
    QCOMPARE(w.Document().Providers.Count, 4);
    QCOMPARE(Node(w, "Network")->childCount(), 4);
    QVERIFY(w.Document().Modified);  // also when refused

    // Once renamed, the next add works again.
    QVERIFY(Select(w, "Network", 3));
    messages.Inputs = {"MINE"};
    w.Edit1Click();
    // The selection is still on the renamed entry, index 3, so this add starts from an entry and
    // not from the root. The new one becomes index 4.
    w.AddInformation1Click();
    QCOMPARE(BranchNames(w.Document(), false), Texts({"PROV ZERO", "PROV ONE", "PROV TWO", "MINE", "(USER DATA)"}));
    QCOMPARE(w.SelectedNode(), Node(w, "Network", 4));
}

void TreeCommandsTest::fullLists_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("message");
    QTest::newRow("providers") << 0 << "Network"
                               << "The provider list is full (500 providers).\rNo more providers can be added.";
    QTest::newRow("networks") << 4 << "Network"
                              << "The network list is full (500 networks).\rNo more networks can be added.";
    QTest::newRow("transport streams")
        << 0 << "Transport Stream"
        << "The transport stream list is full (1000 transport streams).\rNo more transport streams can be added.";
}

void TreeCommandsTest::fullLists()
{
    QFETCH(int, flashType);
    QFETCH(QString, root);
    QFETCH(QString, message);
    UseSettings(0, uint8_t(flashType));
    ScriptedMessages messages;
    TTestWindow w;
    w.InitDocument();
    TChannelDocument& doc = w.Document();
    // Fills all the lists to their limits, so each row needs only its own branch and flash type to
    // meet a full one.
    for (int i = 0; i < MaxTransportStreams; ++i) PutTS(doc, {});
    for (int i = 0; i < MaxNetworks; ++i) {
        PutNetwork(doc, "N" + std::to_string(i));
        PutProvider(doc, "P" + std::to_string(i));
    }
    w.BuildTree();
    QVERIFY(Select(w, root));
    // Taken before the command; the refused add must leave the number of nodes as it is, along
    // with the three counts.
    const int nodes = Node(w, root)->childCount();
    w.AddInformation1Click();
    QCOMPARE(messages.Texts(), std::vector<std::string>{message.toStdString()});
    QCOMPARE(messages.Log.back().Type, TMsgType::Warning);
    QCOMPARE(doc.TSList.Count, MaxTransportStreams);
    QCOMPARE(doc.Networks.Count, MaxNetworks);
    QCOMPARE(doc.Providers.Count, MaxProviders);
    QCOMPARE(Node(w, root)->childCount(), nodes);
    // A refused add marks the document as modified here too, as in secondUserDataRefused.
    QVERIFY(doc.Modified);
}

void TreeCommandsTest::deleteEntry_data()
{
    QTest::addColumn<int>("flashType");
    QTest::newRow("providers") << 0;
    QTest::newRow("networks") << 4;
}

void TreeCommandsTest::deleteEntry()
{
    QFETCH(int, flashType);
    UseSettings(0, uint8_t(flashType));
    TTestWindow w;
    FillDocument(w);
    // Taken before the delete; the expected list is worked out from it and not written out node by
    // node.
    QList<quint32> words = AllWords(w);
    QVERIFY(Select(w, "Network", 1));
    w.DeleteInformation1Click();
    const bool networks = flashType >= 4;
    QCOMPARE(BranchNames(w.Document(), networks), networks ? Texts({"NET ZERO", "NET TWO"})
                                                           : Texts({"PROV ZERO", "PROV TWO"}));
    QTreeWidgetItem* root = Node(w, "Network");
    QCOMPARE(ChildTexts(root), networks ? Texts({"NET ZERO", "NET TWO"}) : Texts({"PROV ZERO", "PROV TWO"}));
    // The entry behind the deleted one moves up: "NET TWO" or "PROV TWO" goes from index 2 to 1,
    // and its node's word has to follow, or the node would point past the end of the list.
    QCOMPARE(ChildWords(root), (QList<quint32>{NodeData(nkNetwork, 0), NodeData(nkNetwork, 1)}));
    // Every other node keeps its word.
    words.removeOne(NodeData(nkNetwork, 1));
    // In hex, the branch reads 03000000 for the root, then 03000000, 03000001 and 03000002.
    // Removing the middle entry's word and lowering the last one leaves 03000000, 03000000,
    // 03000001, with the other branches untouched.
    words.replace(words.lastIndexOf(NodeData(nkNetwork, 2)), NodeData(nkNetwork, 1));
    QCOMPARE(AllWords(w), words);
    QCOMPARE(w.ComboCellEditor3->Items, ChildTexts(root));
    // The grid shows the node the tree selected in its place.
    QVERIFY(w.SelectedNode());
    QCOMPARE(w.Label1Caption(), w.SelectedNode()->text(0));
    QVERIFY(w.Document().Modified);
}

void TreeCommandsTest::deleteStream()
{
    TTestWindow w;
    FillDocument(w);
    QVERIFY(Select(w, "Transport Stream", 0));
    w.DeleteInformation1Click();
    TChannelDocument& doc = w.Document();
    QCOMPARE(doc.TSList.Count, 2);
    QCOMPARE(doc.Services.Used(), 2);  // S0 went with its stream
    QTreeWidgetItem* root = Node(w, "Transport Stream");
    // The two remaining streams were 1 and 2 and are now 0 and 1, in the list and in their nodes'
    // words.
    QCOMPARE(ChildWords(root), (QList<quint32>{NodeData(nkTransportStream, 0), NodeData(nkTransportStream, 1)}));
    QCOMPARE(ChildTexts(root), (QStringList{w.TSCaption(0), w.TSCaption(1)}));
    // Renumbering stays within the branch of the deleted node; nodes of other kinds keep their
    // words.
    QCOMPARE(Node(w, "Genre", 0)->data(0, NodeDataRole).toUInt(), NodeData(nkGenre, 0));
    QCOMPARE(Node(w, "Network", 2)->data(0, NodeDataRole).toUInt(), NodeData(nkNetwork, 2));
    // The stream that moved up to index 0 is the one selected next.
    QCOMPARE(w.SelectedNode(), root->child(0));
    // "S1" was on stream 1, which is now stream 0. Its row appears only if the service's stream
    // index was lowered along with the list.
    QCOMPARE(GridColumn(w, colNAME), Texts({"S1"}));  // the grid of the newly selected stream
}

void TreeCommandsTest::menuData_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// Reached through the button on the window and not through the tree, so no node has to be
// selected.
void TreeCommandsTest::menuData()
{
    QFETCH(bool, ok);
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w);
    w.Document().MenuData.UHFChannel = 30;
    w.Document().MenuData.MenuValue33 = 77;  // not shown, comes back
    messages.OnDialog = [&](TModalDialog& modal) {
        auto* dialog = DialogOf<TfrmMenuConfig>(modal);
        if (!dialog) return 0;
        dialog->FE1->setText(QStringLiteral("40"));
        ok ? dialog->accept() : dialog->reject();
        return dialog->result();
    };
    QTest::mouseClick(w.FlatButton2, Qt::LeftButton);
    QCOMPARE(messages.Log.size(), size_t(1));
    QCOMPARE(messages.Log[0].Text, std::string("TfrmMenuConfig"));
    QCOMPARE(w.Document().MenuData.UHFChannel, uint8_t(ok ? 40 : 30));
    QCOMPARE(w.Document().MenuData.MenuValue33, 77);
    // Unlike "Edit" in the tree, this dialog marks the document as modified only on OK.
    QCOMPARE(bool(w.Document().Modified), ok);
    // Closing then asks only after OK; Cancel keeps the window open.
    messages.Answers = {TMsgResult::Cancel};
    // A true result lets the window close. After OK the queued Cancel answers the question and the
    // result is false; after a cancelled dialog nothing is asked and the result is true.
    QCOMPARE(w.FormCloseQuery(), !ok);
    QCOMPARE(messages.Texts(), ok ? std::vector<std::string>{"This data is modified.\rDo you really exit?"}
                                  : std::vector<std::string>{});
}

// BuildTree selects nothing, so the three commands run here without a node; they must do nothing
// at all.
void TreeCommandsTest::noSelectedNode()
{
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w);
    w.Edit1Click();
    w.AddInformation1Click();
    w.DeleteInformation1Click();
    QVERIFY(messages.Log.empty());
    // FillDocument leaves this flag clear, so it would show even a command that changed no list
    // but still marked the document.
    QVERIFY(!w.Document().Modified);
    QCOMPARE(w.Document().Providers.Count, 3);
    QCOMPARE(w.Document().TSList.Count, 3);
}

// The tree was built in network mode; the flash type then changed and the
// provider list, now the branch list, has fewer entries than the nodes.
void TreeCommandsTest::staleNode()
{
    UseSettings(0, 4);
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w);
    // The nodes keep indexes 0 to 2 from the network list, while only provider 0 is left. The node
    // selected below, index 2, has no entry behind it.
    w.Document().Providers.Count = 1;
    SystemInfo.FlashType = 0;
    QVERIFY(Select(w, "Network", 2));
    // An answer is at hand but must stay unused: the empty Log below shows that "Edit" did not
    // even open its input box.
    messages.Inputs = {"NEW"};
    w.Edit1Click();
    w.DeleteInformation1Click();
    QVERIFY(messages.Log.empty());
    // Marked as modified although neither command changed a list.
    QVERIFY(w.Document().Modified);
    QCOMPARE(BranchNames(w.Document(), false), Texts({"PROV ZERO"}));
    QCOMPARE(BranchNames(w.Document(), true), Texts({"NET ZERO", "NET ONE", "NET TWO"}));
    // The delete takes away neither the node nor a service; the tree stays as it was built.
    QCOMPARE(Node(w, "Network")->childCount(), 3);
    QCOMPARE(w.Document().Services.Used(), 3);
}

QTEST_MAIN(TreeCommandsTest)
#include "tst_editor_tree_commands.moc"
