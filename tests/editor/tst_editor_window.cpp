// The document window itself: its components, what initialising a document
// does to it, and closing with the question that guards unsaved changes.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QtTest>

#include "EditorFixtures.h"
#include "support/ScriptedMessages.h"

// A window that accepts close() is destroyed later through a deferred delete. Tests that close one
// therefore create it with new, and watch it through a QPointer that turns null on destruction;
// tests that never close theirs keep it on the stack.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        StartWindowTest();
    }

    void components();
    void popupMenus();
    void initDocument_data();
    void initDocument();
    void closeQuery_data();
    void closeQuery();
    void openEditCountsOnClose();
    void destroyedOnlyOnceClosed();
    void destroyedWithOpenEditor();
};

void WindowTest::components()
{
    TTestWindow w;
    QCOMPARE(w.size(), QSize(638, 478));
    const char* names[] = {"Panel1", "Panel2", "Panel3", "Panel4", "Panel5", "Panel6", "Label1", "Tree1",
                           "Splitter1", "FR1", "FR2", "FlatButton1", "FlatButton2", "FlatRadioButton1",
                           "FlatRadioButton2", "SG"};
    // The strings are object names, looked up at any depth below the window. The name is also the
    // failure message, so a missing component is identified at once.
    for (const char* name : names) QVERIFY2(w.findChild<QWidget*>(QString::fromLatin1(name)), name);
    QCOMPARE(w.FR1->text(), QStringLiteral("TV"));
    QCOMPARE(w.FR2->text(), QStringLiteral("RADIO"));
    QVERIFY(w.FR1->isChecked());
    QCOMPARE(w.FlatButton2->text(), QStringLiteral("Config Menudata"));
    QCOMPARE(w.FlatButton1->text(), QStringLiteral("Sort"));
    QVERIFY(w.FlatRadioButton1->isChecked());
    QVERIFY(w.SG->SortType);
    QCOMPARE(w.Panel6->height(), 37);
    QCOMPARE(w.Panel4->height(), 26);
    QCOMPARE(w.Panel5->width(), 202);
    QCOMPARE(w.FlatButton2->width(), 117);
    QCOMPARE(w.FlatButton1->width(), 58);
    QCOMPARE(w.Splitter1->handleWidth(), 2);
    QCOMPARE(w.Tree1->indentation(), 19);
    QCOMPARE(w.SG->verticalHeader()->defaultSectionSize(), 18);
    QCOMPARE(w.Label1Caption(), QString());
    QCOMPARE(w.ServiceKind, skTV);
    // The grid's current cell starts in the first column that is not fixed.
    QCOMPARE(w.SG->Col(), 1);
    QCOMPARE(w.SG->Row(), 1);

    // The order buttons set the grid's direction.
    w.FlatRadioButton2->click();
    QVERIFY(!w.SG->SortType);
    w.FlatRadioButton1->click();
    QVERIFY(w.SG->SortType);
}

void WindowTest::popupMenus()
{
    TTestWindow w;
    QStringList items1;
    // Joining object name and caption lets one comparison cover names, texts and order. Separators
    // have no text and appear as "N1=".
    for (QAction* a : w.PopupMenu1->actions()) items1.append(a->objectName() + "=" + a->text());
    QCOMPARE(items1, Texts({"Edit1=Edit", "N1=", "AddInformation1=Add Information",
                            "DeleteInformation1=Delete Information"}));
    QStringList items2;
    for (QAction* a : w.PopupMenu2->actions()) items2.append(a->objectName() + "=" + a->text());
    // Text after a tab is shown by QMenu in the shortcut column without registering a key, which
    // is why shortcut() can be empty below.
    QCOMPARE(items2, Texts({"AddInformation2=Add Information", "DeleteInformation2=Delete Information", "N01=",
                            "Cut1=Cut\tCtrl+X", "Copy1=Copy\tCtrl+C", "Paste1=Paste\tCtrl+V", "N2="}));
    // The menu binds no key.
    for (QAction* a : w.PopupMenu2->actions()) QVERIFY(a->shortcut().isEmpty());
}

void WindowTest::initDocument_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<bool>("numbered");

    // Flash types 0, 1 and 2 expect an unnumbered document, 3, 4 and 5 a numbered one.
    for (int f = 0; f <= 5; ++f) QTest::addRow("flash type %d", f) << f << (f >= 3);
}

void WindowTest::initDocument()
{
    QFETCH(int, flashType);
    QFETCH(bool, numbered);
    // Set ahead of InitDocument(), which settles the mode from the flash type in force at that
    // moment.
    UseSettings(0, uint8_t(flashType));
    TTestWindow w;
    w.InitDocument();
    QCOMPARE(bool(w.Document().NumberedMode), numbered);
    // Numbered mode turns off sorting as a whole: the sort button and both order buttons.
    // FlatButton2 stays usable in either mode.
    QCOMPARE(w.FlatButton1->isEnabled(), !numbered);
    QCOMPARE(w.FlatRadioButton1->isEnabled(), !numbered);
    QCOMPARE(w.FlatRadioButton2->isEnabled(), !numbered);
    QVERIFY(w.FlatButton2->isEnabled());
    // The two sub-menus stand last, empty and enabled.
    const QList<QAction*> actions = w.PopupMenu2->actions();
    // The seven entries checked in popupMenus() plus the two sub-menus, which therefore stand at
    // indexes 7 and 8.
    QCOMPARE(actions.size(), 9);
    QCOMPARE(actions.at(7)->menu(), w.TSMenuItem);
    QCOMPARE(actions.at(8)->menu(), w.NetworkMenuItem);
    QCOMPARE(w.TSMenuItem->title(), QStringLiteral("Change TS Information"));
    QCOMPARE(w.NetworkMenuItem->title(), QStringLiteral("Change Network Information"));
    QVERIFY(w.TSMenuItem->isEmpty());
    QVERIFY(w.TSMenuItem->isEnabled());

    // A later change of the flash type leaves the window as it was.
    SystemInfo.FlashType = numbered ? 0 : 3;
    w.BuildTree();
    QCOMPARE(bool(w.Document().NumberedMode), numbered);
    QCOMPARE(w.FlatButton1->isEnabled(), !numbered);
}

void WindowTest::closeQuery_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("answerOk");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");

    // The Cancel here is a trap: if the question came up by mistake, the answer would keep the
    // window open and the row would fail twice.
    QTest::newRow("not modified: no question") << false << false << false << true;
    QTest::newRow("modified, OK") << true << true << true << true;
    QTest::newRow("modified, Cancel") << true << false << true << false;
}

void WindowTest::closeQuery()
{
    QFETCH(bool, modified);
    QFETCH(bool, answerOk);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    ScriptedMessages messages;
    // Queued before close(), so that the question finds its answer without a user.
    messages.Answers.push_back(answerOk ? TMsgResult::Ok : TMsgResult::Cancel);

    QPointer<TfrmChild> w = new TTestWindow;
    w->InitDocument();
    w->BuildTree();
    TServiceItem s = MakeService(skTV, 0, "kept");
    PutService(w->Document(), s);
    // Written after PutService(), so the row alone decides the flag, whatever the setup did to it.
    w->Document().Modified = modified ? 1 : 0;
    w->show();

    // close() returns false when the window refuses the close event.
    QCOMPARE(w->close(), closed);
    QCOMPARE(messages.Log.size(), size_t(asked ? 1 : 0));
    if (asked) {
        QCOMPARE(messages.Log[0].Type, TMsgType::Confirmation);
        QCOMPARE(messages.Log[0].Buttons, TMsgButtons::OkCancel);
        QCOMPARE(messages.Log[0].Text, std::string("This data is modified.\rDo you really exit?"));
    }
    // Deferred deletes normally wait for the event loop, and none is running here, so they are
    // delivered by hand. Without this the window would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A window that closes is destroyed; one that stays keeps its document.
    QCOMPARE(w.isNull(), closed);
    if (!closed) {
        QVERIFY(w->isVisible());
        QCOMPARE(w->Document().Services.Items[0].Name, std::string("kept"));
        QVERIFY(w->Document().Modified);
        // A refused close leaves the window to the test, which must delete it.
        delete w.data();
    }
}

void WindowTest::openEditCountsOnClose()
{
    // Text typed into an open editor is an edit: closing asks, and Cancel
    // keeps the window with the edit stored.
    ScriptedMessages messages;
    messages.Answers.push_back(TMsgResult::Cancel);
    QPointer<TfrmChild> w = new TTestWindow;
    w->InitDocument();
    PutService(w->Document(), MakeService(skTV, 0, "old"));
    w->BuildTree();
    QVERIFY(ShowWithGridFocus(*w));
    QVERIFY(Select(*w, "All Service"));
    // Row 1 shows the first service, Items[0], as the checks after the close confirm. The cell has
    // to be current before OpenEditor() is called.
    w->SG->setCurrentIndex(GridIndex(*w, colNAME, 1));
    QWidget* editor = OpenEditor(*w);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("typed"));
    // Typing alone stores nothing. The question below can therefore only come up because closing
    // commits the editor before it looks at the flag.
    QVERIFY(!w->Document().Modified);

    QVERIFY(!w->close());
    QCOMPARE(messages.Log.size(), size_t(1));
    // The stored name is "typed" and not "oldtyped", so the typing replaces the old text; the edit
    // outlives the Cancel.
    QCOMPARE(w->Document().Services.Items[0].Name, std::string("typed"));
    QVERIFY(w->Document().Modified);
    QCOMPARE(w->SG->Cell(colNAME, 1), QStringLiteral("typed"));
    // The editor is gone from the cell even though the window stayed.
    QVERIFY(!w->SG->indexWidget(w->SG->currentIndex()));
    // Nothing is left to commit.
    QVERIFY(!w->CommitEdit());
    delete w.data();
}

void WindowTest::destroyedOnlyOnceClosed()
{
    ScriptedMessages messages;
    // One answer is enough: the second close() below finds Modified at 0 and asks nothing.
    messages.Answers.push_back(TMsgResult::Cancel);
    QPointer<TfrmChild> w = new TTestWindow;
    w->InitDocument();
    w->BuildTree();
    w->show();
    // A window that stays open after a refused close is not on its way out.
    QVERIFY(!w->testAttribute(Qt::WA_DeleteOnClose));
    w->Document().Modified = 1;
    QVERIFY(!w->close());
    QVERIFY(!w->testAttribute(Qt::WA_DeleteOnClose));
    // Would carry out any deletion that the refused close had left pending, which is what the next
    // check rules out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w);
    w->Document().Modified = 0;
    QVERIFY(w->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.isNull());
}

void WindowTest::destroyedWithOpenEditor()
{
    // The editor's last commit comes while the window is being destroyed;
    // the window takes no part in it (the sanitizer run checks this).
    auto* w = new TTestWindow;
    w->InitDocument();
    PutService(w->Document(), MakeService(skTV, 0, "old"));
    w->BuildTree();
    QVERIFY(ShowWithGridFocus(*w));
    QVERIFY(Select(*w, "All Service"));
    w->SG->setCurrentIndex(GridIndex(*w, colNAME, 1));
    QWidget* editor = OpenEditor(*w);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("typed"));
    int reports = 0;
    // Keeps the window's own handler so that the wrapper can count a call and then pass it on
    // unchanged.
    auto report = w->SG->OnSetEditText;
    // Installed after the typing, so it counts only reports made from here on. It captures locals
    // by reference, which is sound because the window is deleted before they go out of scope.
    w->SG->OnSetEditText = [&](int col, int row, const QString& value) {
        ++reports;
        report(col, row, value);
    };
    // Deleting directly skips close() and its question. The editor is still open with uncommitted
    // text, and none of it may reach the handler while the window is being taken down.
    delete w;
    QCOMPARE(reports, 0);
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(WindowTest)
#include "tst_editor_window.moc"
