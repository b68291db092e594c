// The grid's pop-up menu: its preparation on every press (items enabled by
// the node, the two "Change ..." sub-menus, the gate of numbered
// documents), "Add Information", "Delete Information" and the sub-menus'
// entries; the service selection dialog is answered through the seam.
#include <QtTest>

#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>

#include "EditorFixtures.h"
#include "WindowedMessages.h"
#include "dialogs/frmServiceSelect.h"
#include "gui/ModalDialog.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"

namespace {

// Three transport streams (networks 1, 0, 1), two networks, two providers;
// TV services T0 .. T(tv-1) spread over the streams, radio services R0 ..
// R(radio-1) on stream 1.
void FillDocument(TfrmChild& w, int tv = 4, int radio = 2)
{
    // The stream, network and provider records go in as numbered positions that the services then
    // refer to, and BuildTree comes last, once the document is filled. InitDocument has to come
    // first, as everything after it adds to the document it sets up.
    w.InitDocument();
    TChannelDocument& doc = w.Document();
    PutTS(doc, {1, 2, 0, 1, 11778, 27500, 1, 2});
    PutTS(doc, {3, 4, 5, 0, 12187, 27500, 0, 5});
    PutTS(doc, {5, 6, 15, 1, 10714, 22000, 2, 3});
    PutNetwork(doc, "NET ZERO");
    PutNetwork(doc, "NET ONE");
    PutProvider(doc, "PROV ZERO");
    PutProvider(doc, "PROV ONE");
    // The stream index is i % 3, so four TV services land on streams 0, 1, 2 and 0: T0 and T3
    // share stream 0. TV services are put before radio services, so by default T0 to T3 take table
    // positions 0 to 3 and R0 and R1 take 4 and 5. Several tests index Services.Items on that
    // basis.
    for (int i = 0; i < tv; ++i) PutService(doc, MakeService(skTV, uint32_t(i % 3), "T" + std::to_string(i)));
    for (int i = 0; i < radio; ++i) PutService(doc, MakeService(skRadio, 1, "R" + std::to_string(i)));
    w.BuildTree();
}

// A right press in the grid, as the user's; true when the menu popped up.
QStringList EntryNames(const QMenu* menu)
{
    // Each entry becomes "objectName=text", for example "B0=PROV ZERO", in menu order. One list
    // comparison thus checks names, texts, order and number of entries together.
    QStringList names;
    for (const QAction* a : menu->actions()) names.append(a->objectName() + "=" + a->text());
    return names;
}

// Answers the service selection dialog with the rows top .. bottom chosen
// (or Cancel).
std::function<int(TModalDialog&)> ChooseRows(int top, int bottom, bool ok = true)
{
    // The values are captured by copy because the function runs later, when the dialog opens and
    // ChooseRows has long returned. A modal that is not the service selection dialog is answered
    // with 0 and left untouched.
    return [=](TModalDialog& modal) {
        auto* dialog = DialogOf<TfrmServiceSelect>(modal);
        if (!dialog) return 0;
        dialog->SG->clearSelection();
        dialog->SG->setCurrentCell(top, 0);
        // Both ends are included and rows count from 0, unlike the grid rows given to SelectRows,
        // which count from 1. The current cell is set before the range because moving it can
        // itself replace the selection.
        dialog->SG->setRangeSelected(QTableWidgetSelectionRange(top, 0, bottom, dialog->SG->columnCount() - 1), true);
        // On Cancel the rows stay selected in the dialog, so a command that read the selection
        // without looking at the result would be caught. accept() and reject() set the value that
        // result() hands back.
        ok ? dialog->accept() : dialog->reject();
        return dialog->result();
    };
}

}  // namespace

// Qt Test runs each private slot as a test and takes the rows from the slot of the same name
// ending in _data. It calls init() before each test and again before each data row, so no row
// relies on the window set up by another.
class GridCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        StartWindowTest();
    }

    void menuEnabling_data();
    void menuEnabling();
    void subMenus_data();
    void subMenus();
    void subMenusReplaced();
    void entryShowsNameWithAmpersand();
    void numberedGate_data();
    void numberedGate();
    void changeTS();
    void entryIndexNotFromName_data();
    void entryIndexNotFromName();
    void changeNetwork_data();
    void changeNetwork();
    void changeNetworkWithoutStream();
    void addServiceToStream();
    void addServiceToFullTable();
    void noServiceOfKind_data();
    void noServiceOfKind();
    void addToGenre();
    void addToFavorites_data();
    void addToFavorites();
    void deleteRows_data();
    void deleteRows();
    void deleteOnEmptyRow();
    void noSelectedNode();
    void staleEntries_data();
    void staleEntries();
    void focusAfterMessage_data();
    void focusAfterMessage();
    void selectionAfterRowsGo_data();
    void selectionAfterRowsGo();
};

// A child of -1 stands for the root node itself. Adding needs a concrete target, so it is expected
// for a child of Transport Stream, Genre or Favorite and not for their roots. Paste is expected
// under All Service and in no other row.
void GridCommandsTest::menuEnabling_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<int>("child");
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("paste");
    QTest::newRow("All Service") << "All Service" << -1 << false << true;
    QTest::newRow("a transport stream") << "Transport Stream" << 1 << true << false;
    QTest::newRow("a genre") << "Genre" << 3 << true << false;
    QTest::newRow("a favourite list") << "Favorite" << 2 << true << false;
    QTest::newRow("root Transport Stream") << "Transport Stream" << -1 << false << false;
    QTest::newRow("root Genre") << "Genre" << -1 << false << false;
    QTest::newRow("root Favorite") << "Favorite" << -1 << false << false;
    QTest::newRow("root Antenna") << "Antenna" << -1 << false << false;
    QTest::newRow("an antenna slot") << "Antenna" << 0 << false << false;
    QTest::newRow("a network entry") << "Network" << 0 << false << false;
    QTest::newRow("root Network") << "Network" << -1 << false << false;
}

void GridCommandsTest::menuEnabling()
{
    QFETCH(QString, root);
    QFETCH(int, child);
    QFETCH(bool, add);
    QFETCH(bool, paste);
    TTestWindow w;
    FillDocument(w);
    w.show();
    QVERIFY(Select(w, root, child));
    // Start from the opposite state so that each item is really set.
    w.AddInformation2->setEnabled(!add);
    w.Paste1->setEnabled(!paste);
    // These three are enabled in each row below, so they start enabled and the later check shows
    // that the press did not switch them off.
    for (QAction* a : {w.DeleteInformation2, w.Cut1, w.Copy1}) a->setEnabled(true);
    QVERIFY(RightPress(w));
    QCOMPARE(w.AddInformation2->isEnabled(), add);
    QCOMPARE(w.Paste1->isEnabled(), paste);
    for (QAction* a : {w.DeleteInformation2, w.Cut1, w.Copy1, w.TSMenuItem->menuAction(),
                       w.NetworkMenuItem->menuAction()})
        QVERIFY(a->isEnabled());
}

// The second sub-menu lists networks for flash type 4 and providers for the other types tried.
// Type 3 is included because it gives a numbered document just as type 4 does, yet still lists
// providers: the choice hangs on the type, not on the numbering.
void GridCommandsTest::subMenus_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<QStringList>("networkEntries");
    QTest::newRow("providers") << 0 << Texts({"B0=PROV ZERO", "B1=PROV ONE"});
    QTest::newRow("providers, flash type 3") << 3 << Texts({"B0=PROV ZERO", "B1=PROV ONE"});
    QTest::newRow("networks") << 4 << Texts({"B0=NET ZERO", "B1=NET ONE"});
}

void GridCommandsTest::subMenus()
{
    QFETCH(int, flashType);
    QFETCH(QStringList, networkEntries);
    UseSettings(0, uint8_t(flashType));
    TTestWindow w;
    FillDocument(w);
    w.show();
    QVERIFY(Select(w, "All Service"));
    QVERIFY(RightPress(w));
    QCOMPARE(EntryNames(w.TSMenuItem),
             (QStringList{"A0=" + w.TSCaption(0), "A1=" + w.TSCaption(1), "A2=" + w.TSCaption(2)}));
    QCOMPARE(EntryNames(w.NetworkMenuItem), networkEntries);
    // Both stand last in the menu, the transport streams first.
    const QList<QAction*> items = w.PopupMenu2->actions();
    // Seven actions come first, so the sub-menus stand at positions 7 and 8. The total matters as
    // much as the positions: subMenusReplaced expects nine again after a second press, which shows
    // that the replaced sub-menus do not pile up.
    QCOMPARE(items.size(), 9);
    QCOMPARE(items[7], w.TSMenuItem->menuAction());
    QCOMPARE(items[8], w.NetworkMenuItem->menuAction());
    QCOMPARE(w.TSMenuItem->title(), QStringLiteral("Change TS Information"));
    QCOMPARE(w.NetworkMenuItem->title(), QStringLiteral("Change Network Information"));
}

void GridCommandsTest::subMenusReplaced()
{
    TTestWindow w;
    FillDocument(w);
    w.show();
    QVERIFY(Select(w, "All Service"));
    QVERIFY(RightPress(w));
    // A QPointer turns null when its object is destroyed, which a plain pointer could not show.
    // The press replaces the menu object itself, so code must read w.TSMenuItem again after each
    // press and not keep the old pointer.
    QPointer<QMenu> old = w.TSMenuItem;
    // A fourth stream makes the rebuilt sub-menu tell itself apart from the old one: three entries
    // before the press, four after it.
    PutTS(w.Document(), {});
    // A left press rebuilds them too, without showing the menu.
    QTest::mousePress(w.SG->viewport(), Qt::LeftButton, {}, w.SG->visualRect(w.SG->model()->index(0, 1)).center());
    QVERIFY(!w.PopupMenu2->isVisible());
    QVERIFY(old.isNull());  // the old sub-menu is freed
    QCOMPARE(w.TSMenuItem->actions().size(), 4);
    QCOMPARE(w.PopupMenu2->actions().size(), 9);
}

void GridCommandsTest::entryShowsNameWithAmpersand()
{
    TTestWindow w;
    FillDocument(w);
    // In an action's text a single & marks a shortcut and && stands for one literal &, so a name
    // has to have each & doubled to appear unchanged: "B&W && CO" needs "B&&W &&&& CO". The two
    // existing providers hold positions 0 and 1, hence the object name B2.
    PutProvider(w.Document(), "B&W && CO");
    w.show();
    QVERIFY(Select(w, "All Service"));
    QVERIFY(RightPress(w));
    // The text the menu shows, shortcut marks taken out.
    QCOMPARE(w.NetworkMenuItem->actions().last()->iconText(), QStringLiteral("B&W && CO"));
    QCOMPARE(w.NetworkMenuItem->actions().last()->objectName(), QStringLiteral("B2"));
}

// The rows sit on both sides of the limit. With flash type 4 the numbers 5 and 100 keep the menu
// shut and 101 opens it; with type 3 the numbers 101 and 999 keep it shut and 1000 opens it. So
// 101 passes for types 4 and 5 but not for 3. A view without services has no number to hold the
// menu back.
void GridCommandsTest::numberedGate_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<int>("channelNo");  // of the only TV service; -1: no service
    QTest::addColumn<bool>("menu");
    QTest::newRow("flash 4, number 5") << 4 << 5 << false;
    QTest::newRow("flash 4, number 100") << 4 << 100 << false;
    QTest::newRow("flash 4, first free number 101") << 4 << 0 << true;
    QTest::newRow("flash 5, number 101") << 5 << 101 << true;
    QTest::newRow("flash 3, number 101") << 3 << 101 << false;
    QTest::newRow("flash 3, number 999") << 3 << 999 << false;
    QTest::newRow("flash 3, first free number 1000") << 3 << 0 << true;
    QTest::newRow("flash 4, empty view") << 4 << -1 << true;
}

void GridCommandsTest::numberedGate()
{
    QFETCH(int, flashType);
    QFETCH(int, channelNo);
    QFETCH(bool, menu);
    // The settings are in place before InitDocument, and the check below confirms that the new
    // document is numbered for each flash type in the table.
    UseSettings(0, uint8_t(flashType));
    TTestWindow w;
    w.InitDocument();
    QVERIFY(w.Document().NumberedMode);
    PutTS(w.Document(), {});
    // A channelNo of -1 puts no service at all, 0 keeps the number PutService gave, and a positive
    // value overwrites it. That is how the "first free number" rows get 101 for flash type 4 and
    // 1000 for type 3.
    if (channelNo >= 0) PutService(w.Document(), MakeService(skTV, 0, "T"));
    if (channelNo > 0) w.Document().Services.Items[0].ChannelNo = uint16_t(channelNo);
    w.BuildTree();
    w.show();
    QVERIFY(Select(w, "All Service"));
    SelectRows(w, 1, 1);
    // Paste is switched off beforehand so that finding it enabled proves the preparation ran even
    // when the menu was held back. The single sub-menu entry, for the one stream, shows the same
    // for the sub-menus.
    w.Paste1->setEnabled(false);
    QCOMPARE(RightPress(w), menu);
    QVERIFY(w.Paste1->isEnabled());  // the items are set all the same
    QCOMPARE(w.TSMenuItem->actions().size(), 1);
}

void GridCommandsTest::changeTS()
{
    TTestWindow w;
    FillDocument(w, 6, 0);
    w.show();
    QVERIFY(Select(w, "All Service"));
    // The six services start on streams 0, 1, 2, 0, 1, 2. Choosing entry 1 for T1, T2 and T3 moves
    // T2 and T3 there, while T1 is on it already. T0 keeps 0, and the 1 of T4 is its own starting
    // value, not a result of the command.
    SelectRows(w, 2, 4);  // T1, T2, T3
    QVERIFY(RightPress(w));
    w.TSMenuItem->actions().at(1)->trigger();
    const TServiceInfo& s = w.Document().Services;
    QCOMPARE((QList<uint32_t>{s.Items[0].TSIndex, s.Items[1].TSIndex, s.Items[2].TSIndex, s.Items[3].TSIndex,
                              s.Items[4].TSIndex}),
             (QList<uint32_t>{0, 1, 1, 1, 1}));
    QVERIFY(w.Document().Modified);
}

// An entry finds its list index by itself, whatever its object name says.
void GridCommandsTest::entryIndexNotFromName_data()
{
    QTest::addColumn<bool>("network");  // false: "Change TS Information"
    QTest::addColumn<QString>("name");
    QTest::newRow("transport stream named as the first") << false << "A0";
    QTest::newRow("transport stream without a number") << false << "A";
    QTest::newRow("provider named as the first") << true << "B0";
    QTest::newRow("provider with an empty name") << true << "";
}

void GridCommandsTest::entryIndexNotFromName()
{
    QFETCH(bool, network);
    QFETCH(QString, name);
    TfrmChild w;
    WatchGridModel(w);
    FillDocument(w, 3, 0);  // T0 on stream 0
    w.show();
    QVERIFY(Select(w, "All Service"));
    SelectRows(w, 1, 1);
    QVERIFY(RightPress(w));
    QMenu* menu = network ? w.NetworkMenuItem : w.TSMenuItem;
    // The entry picked is not the first: stream 2 or provider 1. A handler that read the position
    // out of a name such as "A0" or "B0" would write 0 and fail the comparison.
    QAction* entry = menu->actions().at(network ? 1 : 2);
    entry->setObjectName(name);
    entry->trigger();
    const TServiceItem& s = w.Document().Services.Items[0];
    if (network)
        QCOMPARE(s.ProviderIndex, 1u);
    else
        QCOMPARE(s.TSIndex, 2u);
}

void GridCommandsTest::changeNetwork_data()
{
    QTest::addColumn<int>("flashType");
    QTest::newRow("providers") << 0;
    QTest::newRow("networks") << 4;
}

void GridCommandsTest::changeNetwork()
{
    QFETCH(int, flashType);
    UseSettings(0, uint8_t(flashType));
    TTestWindow w;
    FillDocument(w, 6, 0);  // T0 and T3 on stream 0 (network 1)
    w.show();
    QVERIFY(Select(w, "All Service"));
    SelectRows(w, 1, 1);  // T0
    QVERIFY(RightPress(w));
    // With flash type 4 the choice is written to the stream of the selected service, otherwise to
    // the service's own provider index. T3 was not selected but shares stream 0 with T0, so its
    // network cell changes too. Stream 2 also starts on network 1 and must stay there, since no
    // selected service uses it.
    w.NetworkMenuItem->actions().at(0)->trigger();
    const TChannelDocument& doc = w.Document();
    if (flashType == 4) {
        // The stream moves, and every service on it with it.
        QCOMPARE(doc.TSList.Items[0].NetworkIndex, 0u);
        QCOMPARE(doc.TSList.Items[2].NetworkIndex, 1u);
        QCOMPARE(GridColumn(w, colNETWORK).at(3), QStringLiteral("NET ZERO"));  // T3
        QCOMPARE(doc.Services.Items[0].ProviderIndex, 0u);
    } else {
        QCOMPARE(doc.Services.Items[0].ProviderIndex, 0u);
        QCOMPARE(doc.TSList.Items[0].NetworkIndex, 1u);
    }
    QVERIFY(doc.Modified);
}

void GridCommandsTest::changeNetworkWithoutStream()
{
    UseSettings(0, 4);
    TTestWindow w;
    FillDocument(w, 2, 0);
    // Streams 0 to 2 are in use, so index 3 is the first position past them, though the table
    // still has an item there. That item is given network 1 so that a write made without checking
    // the index would show as 0. T0, selected along with it, must still have its stream changed.
    w.Document().Services.Items[1].TSIndex = 3;  // names no stream in use
    w.Document().TSList.Items[3].NetworkIndex = 1;
    w.show();
    QVERIFY(Select(w, "All Service"));
    SelectRows(w, 1, 2);
    QVERIFY(RightPress(w));
    w.NetworkMenuItem->actions().at(0)->trigger();
    QCOMPARE(w.Document().TSList.Items[0].NetworkIndex, 0u);
    QCOMPARE(w.Document().TSList.Items[3].NetworkIndex, 1u);  // untouched
}

void GridCommandsTest::addServiceToStream()
{
    // The message script is declared before the window and so is destroyed after it, staying in
    // place for anything the window does while closing.
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w);
    QVERIFY(Select(w, "Transport Stream", 1));
    // The view's kind decides what gets added: after this click the command appends a radio
    // service, without it a TV service. The node is chosen first and its stream becomes the new
    // service's stream.
    QTest::mouseClick(w.FR2, Qt::LeftButton);
    QCOMPARE(w.ServiceKind, skRadio);
    const int rows = GridColumn(w, colNAME).size();
    w.AddInformation2Click();
    const TServiceInfo& s = w.Document().Services;
    QCOMPARE(s.RadioCount, uint16_t(3));
    QCOMPARE(s.TVCount, uint16_t(4));
    // Four TV and two radio services fill positions 0 to 5, so the new one is appended at 6, with
    // an empty name. The last grid row shows the same 6 in its RI column.
    const TServiceItem& added = s.Items[6];
    QCOMPARE(added.ServiceType, skRadio);
    QCOMPARE(added.TSIndex, 1u);
    QVERIFY(added.Name.empty());
    QCOMPARE(GridColumn(w, colNAME).size(), rows + 1);
    QCOMPARE(GridColumn(w, colRI).last(), QStringLiteral("6"));
    QVERIFY(messages.Log.empty());
    QVERIFY(w.Document().Modified);
}

void GridCommandsTest::addServiceToFullTable()
{
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w, 0, 0);
    // The document starts without services so that exactly MaxServices are put in and the next
    // addition is the first one refused.
    for (int i = 0; i < MaxServices; ++i) PutService(w.Document(), MakeService(skTV, 0, "F"));
    QVERIFY(Select(w, "Transport Stream", 0));
    w.AddInformation2Click();
    QCOMPARE(messages.Texts(),
             std::vector<std::string>{"The service list is full (4000 services).\rNo more services can be added."});
    QCOMPARE(messages.Log.back().Type, TMsgType::Warning);
    QCOMPARE(w.Document().Services.TVCount, uint16_t(MaxServices));
    // The command marks the document as modified even when it adds nothing, here and when there is
    // no service of the kind. Deleting on an empty row, by contrast, leaves the mark alone.
    QVERIFY(w.Document().Modified);
}

void GridCommandsTest::noServiceOfKind_data()
{
    QTest::addColumn<bool>("radio");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("message");
    QTest::newRow("TV, genre") << false << "Genre" << "No TV Service..";
    QTest::newRow("TV, favourite") << false << "Favorite" << "No TV Service..";
    QTest::newRow("radio, genre") << true << "Genre" << "No Radio Service..";
}

void GridCommandsTest::noServiceOfKind()
{
    QFETCH(bool, radio);
    QFETCH(QString, root);
    QFETCH(QString, message);
    ScriptedMessages messages;
    TTestWindow w;
    // Three services of the other kind are present, so the table is not empty and the refusal must
    // come from counting the viewed kind alone. An opened dialog would add its own entry to the
    // log, which is why one entry means no dialog.
    FillDocument(w, radio ? 3 : 0, radio ? 0 : 3);  // only the other kind
    if (radio) QTest::mouseClick(w.FR2, Qt::LeftButton);
    QVERIFY(Select(w, root, 0));
    w.AddInformation2Click();
    QCOMPARE(messages.Texts(), std::vector<std::string>{message.toStdString()});
    QCOMPARE(messages.Log.size(), size_t(1));  // no dialog
    QCOMPARE(messages.Log[0].Type, TMsgType::Warning);
    QVERIFY(w.Document().Modified);
}

void GridCommandsTest::addToGenre()
{
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w);
    QVERIFY(Select(w, "Genre", 5));
    // Dialog rows 1 and 2 are T1 and T2, and they receive the number of the selected node, 5. The
    // services not chosen keep genre 0.
    messages.OnDialog = ChooseRows(1, 2);  // T1, T2
    w.AddInformation2Click();
    QCOMPARE(messages.Log.size(), size_t(1));
    QCOMPARE(messages.Log[0].Text, std::string("TfrmServiceSelect"));
    const TServiceInfo& s = w.Document().Services;
    QCOMPARE((QList<int>{s.Items[0].Genre, s.Items[1].Genre, s.Items[2].Genre, s.Items[3].Genre}),
             (QList<int>{0, 5, 5, 0}));
    QCOMPARE(GridColumn(w, colNAME), Texts({"T1", "T2"}));

    // Cancel changes nothing but refreshes all the same.
    messages.OnDialog = ChooseRows(0, 3, false);
    w.AddInformation2Click();
    QCOMPARE(GridColumn(w, colNAME), Texts({"T1", "T2"}));
}

void GridCommandsTest::addToFavorites_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<bool>("radio");
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<QList<int>>("after");
    // All four services are chosen while the list holds 2 and 0. Those two are skipped and keep
    // their places, and 1 and 3 are appended in dialog order, giving 2, 0, 1, 3.
    QTest::newRow("duplicates passed over") << 0 << false << QList<int>{2, 0} << 0 << 3 << QList<int>{2, 0, 1, 3};
    QTest::newRow("from the third service on") << 0 << false << QList<int>{} << 2 << 3 << QList<int>{2, 3};
    // R0 and R1 stand after the four TV services in the table.
    QTest::newRow("radio: ordinals among the radio services") << 0 << true << QList<int>{1} << 0 << 1
                                                              << QList<int>{1, 0};
    // The keys 10 to 108 are 99 entries, none of them equal to a chosen service, so duplicates
    // play no part. Of the chosen 1, 2 and 3, the first takes the hundredth place and the other
    // two are dropped without a message.
    QList<int> ninetyNine;
    for (int k = 10; k < 109; ++k) ninetyNine.append(k);
    QList<int> hundred = ninetyNine;
    hundred.append(1);
    QTest::newRow("the list takes no more than 100") << 0 << false << ninetyNine << 1 << 3 << hundred;
    // Numbered: the keys are channel numbers - 1 (T0 .. T3 are 101 .. 104).
    QTest::newRow("numbered, flash type 4") << 4 << false << QList<int>{101} << 0 << 2 << QList<int>{101, 100, 102};
}

void GridCommandsTest::addToFavorites()
{
    QFETCH(int, flashType);
    QFETCH(bool, radio);
    QFETCH(QList<int>, before);
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(QList<int>, after);
    UseSettings(0, uint8_t(flashType));
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w);
    // Favorites is indexed by kind first, 0 for TV and 1 for radio, and then by list. The test
    // fills list 1 and afterwards checks that list 0 of the same kind and list 1 of the other kind
    // are still empty, so a key written to the wrong place is noticed.
    const int kind = radio ? 1 : 0;
    TFavoriteList& list = w.Document().Favorites[size_t(kind)][1];
    list.Count = 0;
    for (int k : before) list.Keys[size_t(list.Count++)] = k;
    if (radio) QTest::mouseClick(w.FR2, Qt::LeftButton);
    QVERIFY(Select(w, "Favorite", 1));
    messages.OnDialog = ChooseRows(top, bottom);
    w.AddInformation2Click();
    QCOMPARE(Keys(list), after);
    QCOMPARE(w.Document().Favorites[size_t(kind)][0].Count, 0);
    QCOMPARE(w.Document().Favorites[size_t(1 - kind)][1].Count, 0);
    QCOMPARE(GridColumn(w, colINDEX).size(), after.size());
}

void GridCommandsTest::deleteRows_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QStringList>("services");
    QTest::addColumn<int>("favorites");
    QTest::newRow("favourite view: entries only") << "Favorite" << Texts({"T0", "T1", "T2", "T3", "R0", "R1"}) << 1;
    QTest::newRow("genre view: the services") << "Genre" << Texts({"T1", "T3", "R0", "R1"}) << 1;
}

void GridCommandsTest::deleteRows()
{
    QFETCH(QString, root);
    QFETCH(QStringList, services);
    QFETCH(int, favorites);
    TTestWindow w;
    FillDocument(w);
    TChannelDocument& doc = w.Document();
    // T0 and T2 lead both views: they are the services of genre 1 and the first two of the
    // favourite list 0, 2, 3. Deleting them from the favourite view drops two entries and keeps
    // all six services. Deleting them from the genre view removes the services, and their
    // favourite entries go as well, so one entry is left either way.
    doc.Services.Items[0].Genre = 1;
    doc.Services.Items[2].Genre = 1;
    PutFavorites(doc, skTV, 1, {0, 2, 3});
    QVERIFY(Select(w, root, 1));
    QCOMPARE(GridColumn(w, colNAME).mid(0, 2), Texts({"T0", "T2"}));
    SelectRows(w, 1, 2);
    w.DeleteInformation2Click();
    QCOMPARE(ServiceNames(doc), services);
    QCOMPARE(doc.Favorites[0][1].Count, favorites);
    QVERIFY(doc.Modified);
}

void GridCommandsTest::deleteOnEmptyRow()
{
    TTestWindow w;
    FillDocument(w);
    QVERIFY(Select(w, "Genre", 9));  // no service: one empty row
    w.DeleteInformation2Click();
    QCOMPARE(w.Document().Services.Used(), 6);
    QVERIFY(!w.Document().Modified);
}

void GridCommandsTest::noSelectedNode()
{
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w);
    w.show();
    // Even without a node the press builds the sub-menus, which is what makes their entries
    // available below. The two commands are called directly because a disabled action ignores
    // trigger(), and each must do nothing by itself when no node is selected.
    QVERIFY(RightPress(w));
    QVERIFY(!w.AddInformation2->isEnabled());
    QVERIFY(!w.Paste1->isEnabled());
    w.AddInformation2Click();
    w.DeleteInformation2Click();
    w.TSMenuItem->actions().at(1)->trigger();
    w.NetworkMenuItem->actions().at(1)->trigger();
    QVERIFY(messages.Log.empty());
    QVERIFY(!w.Document().Modified);
    QCOMPARE(w.Document().Services.Used(), 6);
}

// An entry built at the press whose record is gone by the time it is
// chosen changes nothing but Modified.
void GridCommandsTest::staleEntries_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<bool>("network");  // false: "Change TS Information"
    QTest::newRow("transport stream") << 0 << false;
    QTest::newRow("provider") << 0 << true;
    QTest::newRow("network") << 4 << true;
}

void GridCommandsTest::staleEntries()
{
    QFETCH(int, flashType);
    QFETCH(bool, network);
    UseSettings(0, uint8_t(flashType));
    TTestWindow w;
    FillDocument(w, 3, 0);
    w.show();
    QVERIFY(Select(w, "All Service"));
    SelectRows(w, 1, 3);
    QVERIFY(RightPress(w));
    TChannelDocument& doc = w.Document();
    // The counts drop after the press, so the last entries now point past the end: stream 2 of
    // two, or network or provider 1 of one. The items themselves still hold their old contents, so
    // the command has to compare with the count.
    doc.TSList.Count = 2;
    doc.Networks.Count = 1;
    doc.Providers.Count = 1;
    // The copy is taken after the counts are lowered and before the entry is chosen, so any
    // difference comes from the command alone. The loop below also covers stream 2, which is no
    // longer counted.
    const auto before = std::make_unique<TChannelDocument>(doc);
    (network ? w.NetworkMenuItem : w.TSMenuItem)->actions().last()->trigger();
    QVERIFY(doc.Modified);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(doc.Services.Items[size_t(i)].TSIndex, before->Services.Items[size_t(i)].TSIndex);
        QCOMPARE(doc.Services.Items[size_t(i)].ProviderIndex, before->Services.Items[size_t(i)].ProviderIndex);
        QCOMPARE(doc.TSList.Items[size_t(i)].NetworkIndex, before->TSList.Items[size_t(i)].NetworkIndex);
    }
}

void GridCommandsTest::focusAfterMessage_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<int>("child");
    QTest::addColumn<int>("radio");       // radio services in the document; the view is the radio one
    QTest::addColumn<QString>("index");   // typed over row 1's "INDEX" cell, when given
    QTest::addColumn<QString>("command"); // a key, or the pop-up menu's item
    QTest::addColumn<QString>("message");

    const QString allServiceOnly = QStringLiteral("This operation running in only All Service Mode.");
    QTest::newRow("Ctrl+V in a transport stream") << "Transport Stream" << 0 << -1 << "" << "Ctrl+V" << allServiceOnly;
    QTest::newRow("Ctrl+V in a favourite list") << "Favorite" << 1 << -1 << "" << "Ctrl+V" << allServiceOnly;
    QTest::newRow("Add Information without radio services")
        << "Favorite" << 1 << 0 << "" << "Add Information" << "No Radio Service..";
    QTest::newRow("Delete Information, INDEX no number")
        << "Favorite" << 1 << -1 << "2x" << "Delete Information" << "'2x' is not a valid integer value";
    // The user was typing in a cell: the menu's press ends that edit.
    QTest::newRow("Add Information, an editor open")
        << "Favorite" << 1 << 0 << "" << "editing, Add Information" << "No Radio Service..";
}

// After the message of a key or of a pop-up command in the grid, the
// keyboard is back in the grid on the current cell.
void GridCommandsTest::focusAfterMessage()
{
    QFETCH(QString, root);
    QFETCH(int, child);
    QFETCH(int, radio);
    QFETCH(QString, index);
    QFETCH(QString, command);
    QFETCH(QString, message);
    WindowedMessages messages;
    TfrmChild w;
    WatchGridModel(w);
    // A radio value of -1 keeps the TV view and still puts two radio services in the document.
    // Zero or more is the number of radio services, and the view is switched to radio further
    // down.
    FillDocument(w, 4, radio < 0 ? 2 : radio);
    PutFavorites(w.Document(), radio < 0 ? skTV : skRadio, 1, {0, 2});
    w.resize(1400, 400);
    QVERIFY(ShowWithGridFocus(w));
    if (radio >= 0) QTest::mouseClick(w.FR2, Qt::LeftButton);
    QVERIFY(Select(w, root, child));
    QTableView& view = *w.SG;
    view.setCurrentIndex(GridIndex(w, colAUDIOPID, 1));
    w.SG->setFocus();
    if (!index.isEmpty()) w.SG->SetCell(colINDEX, 1, index);

    if (command.startsWith(QLatin1String("editing, "))) {
        // The prefix "editing, " is nine characters long. Once it is cut off, the branches below
        // see the plain "Add Information" and need no case of their own for an open editor.
        command = command.mid(9);
        QWidget* editor = OpenEditor(w);
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("7"));
    }
    if (command == QLatin1String("Ctrl+V")) {
        QTest::keyClick(w.SG, Qt::Key_V, Qt::ControlModifier);
    } else {
        const QPoint at = view.visualRect(GridIndex(w, colAUDIOPID, 1)).center();
        QTest::mouseClick(view.viewport(), Qt::RightButton, {}, at);
        QVERIFY(w.PopupMenu2->isVisible());
        QAction* item = command == QLatin1String("Add Information") ? w.AddInformation2 : w.DeleteInformation2;
        QVERIFY(item->isEnabled());
        // The click goes to the item's rectangle, not through trigger(), which would run the
        // command without closing the menu. Closing the menu is part of what moves the keyboard
        // focus about.
        QTest::mouseClick(w.PopupMenu2, Qt::LeftButton, {}, w.PopupMenu2->actionGeometry(item).center());
        QVERIFY(!w.PopupMenu2->isVisible());
    }
    QCOMPARE(messages.Texts(), std::vector<std::string>{message.toStdString()});
    QCOMPARE(messages.Activated, 1);
    // The message window took the activation, and QApplication::focusWidget() reports on the
    // active window, so the activation must come back before the focus is checked.
    QVERIFY(ReturnActivation(w));
    QCOMPARE(QApplication::focusWidget(), w.SG);
    QCOMPARE(view.currentIndex(), GridIndex(w, colAUDIOPID, 1));
    // A key press confirms that the grid really receives the keyboard: from the AUDIOPID cell the
    // current cell moves one column to the right.
    QTest::keyClick(w.SG, Qt::Key_Right);
    QCOMPARE(view.currentIndex(), GridIndex(w, colPCRPID, 1));
}

void GridCommandsTest::selectionAfterRowsGo_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<int>("child");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("services");  // left after the command

    QTest::newRow("Delete Information in All Service") << "All Service" << -1 << "Delete Information" << 10;
    QTest::newRow("Delete Information in a favourite list") << "Favorite" << 0 << "Delete Information" << 20;
    QTest::newRow("Cut in All Service") << "All Service" << -1 << "Cut" << 10;
    QTest::newRow("Ctrl+X in a genre") << "Genre" << 0 << "Ctrl+X" << 10;
}

// Rows chosen with the mouse go: the selection shrinks to the current row,
// and the next deletion takes that row alone.
void GridCommandsTest::selectionAfterRowsGo()
{
    QFETCH(QString, root);
    QFETCH(int, child);
    QFETCH(QString, command);
    QFETCH(int, services);
    ScriptedMessages messages;
    TfrmChild w;
    WatchGridModel(w);
    // All twenty services are TV services in genre 0, and the favourite list below names each of
    // them, so the three views used all start with twenty rows and the same row numbers serve for
    // each.
    FillDocument(w, 20, 0);
    TFavoriteList& list = w.Document().Favorites[0][0];
    for (int k = 0; k < 20; ++k) list.Keys[size_t(list.Count++)] = k;
    w.resize(1400, 600);
    QVERIFY(ShowWithGridFocus(w));
    QVERIFY(Select(w, root, child));
    QTableView& view = *w.SG;
    QCOMPARE(view.model()->rowCount(), 20);
    const auto cell = [&](int col, int row) { return view.visualRect(GridIndex(w, col, row)).center(); };
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell(colNAME, 3));
    // The Shift click extends the selection from row 3 to row 12, which makes ten rows, and from
    // the NAME to the SKIP column. Removing them leaves ten rows in each view. The services drop
    // to ten as well, except in the favourite list, where all twenty remain.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, cell(colSKIP, 12));
    QCOMPARE(w.SG->SelectedRowCount(), 10);

    const auto run = [&] {
        if (command == QLatin1String("Ctrl+X")) {
            QTest::keyClick(w.SG, Qt::Key_X, Qt::ControlModifier);
            return;
        }
        // The row is read anew at each run because the first deletion changes which rows exist. A
        // right click on the current row falls inside the selection both times.
        QTest::mouseClick(view.viewport(), Qt::RightButton, {}, cell(colNAME, w.SG->Row()));
        QAction* item = command == QLatin1String("Cut") ? w.Cut1 : w.DeleteInformation2;
        QTest::mouseClick(w.PopupMenu2, Qt::LeftButton, {}, w.PopupMenu2->actionGeometry(item).center());
    };
    run();
    QCOMPARE(w.Document().Services.Used(), services);
    const int rows = view.model()->rowCount();
    QCOMPARE(rows, 10);
    const TGridRect selection = w.SG->Selection();
    QCOMPARE(selection.Top, w.SG->Row());
    QCOMPARE(selection.Bottom, w.SG->Row());
    // The selection keeps its columns and shrinks in height alone. Counting the selected cells of
    // the model as well shows that nothing outside this one row is still selected.
    QCOMPARE(selection.Left, int(colNAME));
    QCOMPARE(selection.Right, int(colSKIP));
    QCOMPARE(view.selectionModel()->selectedIndexes().size(), colSKIP - colNAME + 1);

    // The second run takes one row, from ten to nine. Had the old height of the selection
    // survived, further rows that nobody chose would go with it.
    run();
    QCOMPARE(view.model()->rowCount(), rows - 1);
    QVERIFY(messages.Log.empty());
}

QTEST_MAIN(GridCommandsTest)
#include "tst_editor_grid_commands.moc"
