// The program-wide service clipboard: Cut, Copy and Paste through the
// grid's keys and the pop-up menu, across document windows.
#include <QtTest>

#include <QMenu>

#include "EditorFixtures.h"
#include "document/RecordOperations.h"
#include "editor/ServiceClipboard.h"
#include "support/ScriptedMessages.h"

namespace {

// Two transport streams, two providers and the TV services prefix0 ..
// prefix(count-1) on transport stream 0, then one radio service; TV list A
// holds the keys 1 and 3.
void FillDocument(TfrmChild& w, const std::string& prefix, int count)
{
    w.InitDocument();
    TChannelDocument& doc = w.Document();
    PutTS(doc, {0, 0, 0, 0, 11778, 27500, 0, 0});
    PutTS(doc, {0, 0, 1, 0, 12187, 27500, 1, 1});
    PutProvider(doc, "PROV ZERO");
    PutProvider(doc, "PROV ONE");
    for (int i = 0; i < count; ++i) {
        TServiceItem s = MakeService(skTV, 0, prefix + std::to_string(i));
        s.ServiceID = uint16_t(100 * (prefix[0] - 'A' + 1) + i);
        s.ProviderIndex = uint32_t(i % 2);
        PutService(doc, s);
    }
    PutService(doc, MakeService(skRadio, 1, prefix + "R"));
    PutFavorites(doc, skTV, 0, {1, 3});
    w.BuildTree();
}

QStringList ClipboardNames()
{
    QStringList names;
    for (int i = 0; i < ServiceBuf.Count; ++i) names.append(QString::fromStdString(ServiceBuf.Items[size_t(i)].Name));
    return names;
}

void Key(TfrmChild& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QTest::keyClick(w.SG, key, modifiers);
}

}  // namespace

class ClipboardTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        StartWindowTest();
        ServiceBuf = TBufServiceInfo{};
    }

    void copyThenPasteIntoAnotherWindow();
    void pasteRefusedItemLeavesNoGap();
    void pasteByNode_data();
    void pasteByNode();
    void cutInFavoriteView();
    void copyInFavoriteViewCopiesServices();
    void copyOfEmptyRowKeepsClipboard();
    void keysNeedControl();
    void noSelectedNode();
    void menuCommandsReachTheSameHandlers();
    void pasteBeforeAnyCopy();
    void keysOnRowsWithoutMenu();
};

void ClipboardTest::copyThenPasteIntoAnotherWindow()
{
    ScriptedMessages messages;
    auto* first = new TTestWindow;
    FillDocument(*first, "A", 5);
    QVERIFY(Select(*first, "All Service"));
    SelectRows(*first, 2, 4);  // A1, A2, A3
    Key(*first, Qt::Key_C);
    QCOMPARE(ClipboardNames(), Texts({"A1", "A2", "A3"}));
    QVERIFY(!first->Document().Modified);  // Copy does not touch it
    const TServiceItem copied = first->Document().Services.Items[2];
    // The clipboard holds whole copies: closing the source window keeps them.
    delete first;

    TTestWindow second;
    FillDocument(second, "B", 4);
    QVERIFY(Select(second, "All Service"));
    SelectRows(second, 2, 2);  // B1
    Key(second, Qt::Key_V);
    // In the order copied, in front of the service that stood at the row.
    QCOMPARE(ServiceNames(second.Document()), Texts({"B0", "A1", "A2", "A3", "B1", "B2", "B3", "BR"}));
    const TServiceItem& pasted = second.Document().Services.Items[2];
    QCOMPARE(pasted.ServiceID, copied.ServiceID);
    QCOMPARE(pasted.ProviderIndex, copied.ProviderIndex);
    QVERIFY(second.Document().Modified);
    QCOMPARE(GridColumn(second, colNAME), Texts({"B0", "A1", "A2", "A3", "B1", "B2", "B3"}));
    QVERIFY(messages.Log.empty());

    // The clipboard stays: a second paste inserts the same services again.
    QCOMPARE(ClipboardNames(), Texts({"A1", "A2", "A3"}));
    SelectRows(second, 1, 1);  // B0
    Key(second, Qt::Key_V);
    QCOMPARE(ServiceNames(second.Document()),
             Texts({"A1", "A2", "A3", "B0", "A1", "A2", "A3", "B1", "B2", "B3", "BR"}));
}

void ClipboardTest::pasteRefusedItemLeavesNoGap()
{
    ScriptedMessages messages;
    TTestWindow source;
    FillDocument(source, "A", 3);
    source.Document().Services.Items[1].TSIndex = 7;  // names no stream of the target
    QVERIFY(Select(source, "All Service"));
    SelectRows(source, 1, 3);
    Key(source, Qt::Key_C);

    TTestWindow target;
    FillDocument(target, "B", 2);
    QVERIFY(Select(target, "All Service"));
    SelectRows(target, 2, 2);
    messages.Answers = {TMsgResult::Cancel};  // do not put A1 on the last stream
    Key(target, Qt::Key_V);
    QCOMPARE(messages.Texts(), std::vector<std::string>{TSNotFoundQuestion});
    QCOMPARE(ServiceNames(target.Document()), Texts({"B0", "A0", "A2", "B1", "BR"}));
}

void ClipboardTest::pasteByNode_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<int>("child");
    QTest::addColumn<bool>("refused");  // the "All Service" message
    QTest::newRow("transport stream") << "Transport Stream" << 0 << true;
    QTest::newRow("root Transport Stream") << "Transport Stream" << -1 << true;
    QTest::newRow("antenna slot") << "Antenna" << 3 << true;
    QTest::newRow("root Antenna") << "Antenna" << -1 << true;
    QTest::newRow("network entry") << "Network" << 1 << true;
    QTest::newRow("root Network") << "Network" << -1 << true;
    QTest::newRow("favourite list A") << "Favorite" << 0 << true;
    QTest::newRow("root Favorite") << "Favorite" << -1 << false;
    QTest::newRow("genre") << "Genre" << 2 << false;
    QTest::newRow("root Genre") << "Genre" << -1 << false;
}

void ClipboardTest::pasteByNode()
{
    QFETCH(QString, root);
    QFETCH(int, child);
    QFETCH(bool, refused);
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w, "A", 3);
    QVERIFY(Select(w, "All Service"));
    SelectRows(w, 1, 2);
    Key(w, Qt::Key_C);
    QVERIFY(Select(w, root, child));
    Key(w, Qt::Key_V);
    QCOMPARE(ServiceNames(w.Document()), Texts({"A0", "A1", "A2", "AR"}));
    QVERIFY(w.Document().Modified);
    if (refused) {
        QCOMPARE(messages.Log.size(), size_t(1));
        QCOMPARE(messages.Log[0].Type, TMsgType::Error);
        QCOMPARE(messages.Log[0].Text, std::string("This operation running in only All Service Mode."));
    } else {
        QVERIFY(messages.Log.empty());
    }
}

void ClipboardTest::cutInFavoriteView()
{
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w, "A", 5);
    QVERIFY(Select(w, "Favorite", 0));  // A1, A3
    QCOMPARE(GridColumn(w, colNAME), Texts({"A1", "A3"}));
    SelectRows(w, 1, 2);
    Key(w, Qt::Key_X);
    QCOMPARE(ClipboardNames(), Texts({"A1", "A3"}));
    // The services themselves go, and with them their favourite entries.
    QCOMPARE(ServiceNames(w.Document()), Texts({"A0", "A2", "A4", "AR"}));
    QCOMPARE(w.Document().Favorites[0][0].Count, 0);
    QVERIFY(w.Document().Modified);
    QCOMPARE(GridColumn(w, colNAME), Texts({""}));

    // Pasted back on "All Service" in front of A2.
    QVERIFY(Select(w, "All Service"));
    SelectRows(w, 2, 2);
    Key(w, Qt::Key_V);
    QCOMPARE(ServiceNames(w.Document()), Texts({"A0", "A1", "A3", "A2", "A4", "AR"}));
}

void ClipboardTest::copyInFavoriteViewCopiesServices()
{
    TTestWindow w;
    FillDocument(w, "A", 5);
    PutFavorites(w.Document(), skTV, 0, {3, 40, 0});  // 40 names no service
    QVERIFY(Select(w, "Favorite", 0));
    SelectRows(w, 1, 3);
    Key(w, Qt::Key_C);
    // The row of the key that names no service has nothing to copy.
    QCOMPARE(ClipboardNames(), Texts({"A3", "A0"}));
    QCOMPARE(ServiceNames(w.Document()), Texts({"A0", "A1", "A2", "A3", "A4", "AR"}));
    QCOMPARE(w.Document().Favorites[0][0].Count, 3);
    QVERIFY(!w.Document().Modified);

    // Cut over the same rows takes the two services and leaves the row
    // without one out, without a message.
    ScriptedMessages messages;
    Key(w, Qt::Key_X);
    QVERIFY(messages.Log.empty());
    QCOMPARE(ClipboardNames(), Texts({"A3", "A0"}));
    QCOMPARE(ServiceNames(w.Document()), Texts({"A1", "A2", "A4", "AR"}));
    QCOMPARE(GridColumn(w, colINDEX), Texts({"39"}));  // the key follows the services that went
}

void ClipboardTest::copyOfEmptyRowKeepsClipboard()
{
    TTestWindow w;
    FillDocument(w, "A", 3);
    QVERIFY(Select(w, "All Service"));
    SelectRows(w, 1, 1);
    Key(w, Qt::Key_C);
    QVERIFY(Select(w, "Transport Stream", 1));  // no TV service there: one empty row
    QCOMPARE(GridColumn(w, colINDEX), Texts({""}));
    SelectRows(w, 1, 1);
    Key(w, Qt::Key_C);
    Key(w, Qt::Key_X);
    QCOMPARE(ClipboardNames(), Texts({"A0"}));
    QVERIFY(!w.Document().Modified);
}

void ClipboardTest::keysNeedControl()
{
    TTestWindow w;
    FillDocument(w, "A", 3);
    QVERIFY(Select(w, "All Service"));
    SelectRows(w, 1, 1);
    Key(w, Qt::Key_C, Qt::NoModifier);
    Key(w, Qt::Key_X, Qt::ShiftModifier);
    QCOMPARE(ServiceBuf.Count, 0);
    QCOMPARE(ServiceNames(w.Document()), Texts({"A0", "A1", "A2", "AR"}));
    // Other modifier keys beside Ctrl are not looked at.
    Key(w, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(ClipboardNames(), Texts({"A0"}));
}

void ClipboardTest::noSelectedNode()
{
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w, "A", 3);
    ServiceBuf.Count = 1;
    ServiceBuf.Items[0] = MakeService(skTV, 0, "X");
    for (Qt::Key key : {Qt::Key_C, Qt::Key_X, Qt::Key_V}) Key(w, key);
    QCOMPARE(ClipboardNames(), Texts({"X"}));
    QCOMPARE(ServiceNames(w.Document()), Texts({"A0", "A1", "A2", "AR"}));
    QVERIFY(!w.Document().Modified);
    QVERIFY(messages.Log.empty());
}

void ClipboardTest::menuCommandsReachTheSameHandlers()
{
    TTestWindow w;
    FillDocument(w, "A", 3);
    QVERIFY(Select(w, "All Service"));
    SelectRows(w, 3, 3);
    w.Copy1->trigger();
    QCOMPARE(ClipboardNames(), Texts({"A2"}));
    SelectRows(w, 1, 1);
    w.Paste1->trigger();
    QCOMPARE(ServiceNames(w.Document()), Texts({"A2", "A0", "A1", "A2", "AR"}));
    SelectRows(w, 1, 2);
    w.Cut1->trigger();
    QCOMPARE(ClipboardNames(), Texts({"A2", "A0"}));
    QCOMPARE(ServiceNames(w.Document()), Texts({"A1", "A2", "AR"}));
}

void ClipboardTest::pasteBeforeAnyCopy()
{
    ScriptedMessages messages;
    TTestWindow w;
    FillDocument(w, "A", 3);
    QVERIFY(Select(w, "All Service"));
    w.SG->SetCell(colNAME, 1, QStringLiteral("stale"));  // the refresh shows the document again
    SelectRows(w, 1, 1);
    Key(w, Qt::Key_V);
    QCOMPARE(ServiceNames(w.Document()), Texts({"A0", "A1", "A2", "AR"}));
    QVERIFY(w.Document().Modified);
    QCOMPARE(GridColumn(w, colNAME), Texts({"A0", "A1", "A2"}));
    QVERIFY(messages.Log.empty());
}

// In a numbered document the keys act on rows for which a right press shows
// no menu (stored channel numbers below the first free number).
void ClipboardTest::keysOnRowsWithoutMenu()
{
    UseSettings(0, 4);
    TTestWindow w;
    FillDocument(w, "A", 3);
    QVERIFY(w.Document().NumberedMode);
    w.Document().Services.Items[0].ChannelNo = 5;
    w.show();
    QVERIFY(Select(w, "All Service"));
    QCOMPARE(GridColumn(w, colINDEX), Texts({"5", "101", "102"}));
    SelectRows(w, 1, 1);
    QVERIFY(!RightPress(w));
    Key(w, Qt::Key_X);
    QCOMPARE(ClipboardNames(), Texts({"A0"}));
    QCOMPARE(ServiceNames(w.Document()), Texts({"A1", "A2", "AR"}));
    SelectRows(w, 2, 2);
    Key(w, Qt::Key_V);
    QCOMPARE(ServiceNames(w.Document()), Texts({"A1", "A0", "A2", "AR"}));
}

QTEST_MAIN(ClipboardTest)
#include "tst_editor_clipboard.moc"
