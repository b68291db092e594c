// The frame window: start-up, its actions, menus and tool bar, the file
// commands, closing windows and shutting down, window arrangement, the
// settings dialog, the about box, help and the web pages.
#include "FrameFixture.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QToolBar>
#include <QUrl>

#include "frame/frmAbout.h"
#include "settings/frmInitialSet.h"
#include "support/DocumentFixtures.h"
#include "support/QtWarnings.h"

namespace {

// Separators become "-", so a comparison covers the grouping as well as the entries. The "&" of
// the access keys stays in the text.
QStringList MenuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* a : menu->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// The settings dialog answered: optionally a model clicked, then OK or CANCEL.
std::function<int(TModalDialog&)> AnswerSettings(int clickModel, bool ok)
{
    // Captured by value, because the returned function runs later, when the dialog opens, and by
    // then the parameters are gone.
    return [clickModel, ok](TModalDialog& modal) {
        // A dialog of another type is answered with 0 and left untouched; the caller's checks then
        // show the difference.
        TfrmInitialSet* d = DialogOf<TfrmInitialSet>(modal);
        if (!d) return 0;
        if (clickModel >= 0) {
            // The old selection is cleared first so that one model remains chosen. Selecting an
            // item from code is not a click, so the dialog's click handler has to be called by
            // hand afterwards.
            d->FL1->clearSelection();
            d->FL1->item(clickModel)->setSelected(true);
            d->FL1Click();
        }
        (ok ? d->FlatButton2 : d->FlatButton1)->click();
        // The button has already ended the dialog, so its own result code is passed on as the
        // answer.
        return d->result();
    };
}

// Counts log entries of one kind, such as "save" for the file dialog or "dialog" for a modal one.
// Each comparison adds 0 or 1.
int Count(const ScriptedMessages& m, const std::string& kind)
{
    int n = 0;
    for (const auto& a : m.Log) n += a.Kind == kind;
    return n;
}

// The MDI subwindow is measured, not the document widget in it: the subwindow's geometry is
// relative to the area's viewport, which is what the tiling checks compare with.
QRect GeometryOf(TfrmMain& frame, TfrmChild* child)
{
    return frame.SubWindowOf(child)->geometry();
}

}  // namespace

// Each test builds a real frame window over a temporary program folder and reads the results from
// its public members, the message log and the disk. The order of the locals matters: folder and
// settings file first, then the messages, then the frame, whose constructor reads the settings and
// may already ask a question. Destruction runs the other way, so the frame goes while its folder
// and its messages still exist.
class TestFrame : public QObject {
    Q_OBJECT
public slots:
    // The desktop service finds this slot by its name, so the name must match the string in
    // init(). It is public because Qt Test runs private slots as tests.
    void openUrl(const QUrl& url) { opened_ << url; }

private:
    // The addresses the program asked the desktop to open. Emptied before each test row, so help()
    // and webPages() can compare the whole list.
    QList<QUrl> opened_;

private slots:
    // Qt Test calls this before each test function and again before each data row.
    void init()
    {
        FailOnProgramWarnings();
        opened_.clear();
        // With a handler set for a scheme, openUrl() of the desktop service calls this object
        // instead of starting a browser or a viewer. The help file needs "file", the web pages the
        // other two.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
    }

    void applicationTitle()
    {
        InitializeApplication();
        // The application name carries the version number; the frame's window title, checked in
        // startUp(), does not.
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Quarlin V3 2.06"));
    }

    // Start-up: the settings file read, or the first-run question and the
    // settings dialog; the model name in FE1.
    void startUp_data()
    {
        // A row with a stored model expects no question at all, so its answer columns have no
        // effect there.
        QTest::addColumn<int>("storedModel");  // -1: no settings file
        QTest::addColumn<bool>("answerOk");
        QTest::addColumn<int>("clickModel");   // in the dialog; -1 none
        QTest::addColumn<bool>("dialogOk");
        QTest::addColumn<QString>("fe1");
        QTest::newRow("first start, Cancel") << -1 << false << -1 << false << "RX-1010";
        // Model 20 is clicked but the dialog is cancelled, so the click must leave no trace: the
        // name shown is the same as after cancelling the question.
        QTest::newRow("first start, OK, dialog cancelled") << -1 << true << 20 << false << "RX-1010";
        QTest::newRow("first start, OK, RX-2095 chosen") << -1 << true << 20 << true << "RX-2090";
        QTest::newRow("first start, OK, user model") << -1 << true << 24 << true << "USER DEFINE";
        QTest::newRow("model 20") << 20 << true << -1 << false << "RX-2090";
        QTest::newRow("model 24") << 24 << true << -1 << false << "USER DEFINE";
        // 24 is the highest model with a name in these rows. A stored number beyond it must
        // neither stop the start nor raise a question; the field just stays empty.
        QTest::newRow("model 25") << 25 << true << -1 << false << "";
        QTest::newRow("model 255") << 255 << true << -1 << false << "";
    }
    void startUp()
    {
        QFETCH(int, storedModel);
        QFETCH(bool, answerOk);
        QFETCH(int, clickModel);
        QFETCH(bool, dialogOk);
        TProgramFolder folder;
        // Written before the frame exists, since its constructor looks for the file.
        if (storedModel >= 0) folder.WriteSettings(storedModel);
        THookedMessages messages;
        messages.Answers = {answerOk ? TMsgResult::Ok : TMsgResult::Cancel};
        // Question and dialog both come up inside the frame's constructor, so the answers have to
        // be in place before it runs.
        messages.OnDialog = AnswerSettings(clickModel, dialogOk);
        TfrmMain frame;
        QTEST(frame.FE1->text(), "fe1");
        QVERIFY(frame.FE1->isReadOnly());
        QCOMPARE(frame.windowTitle(), QStringLiteral("Quarlin V3"));
        QVERIFY(frame.Library().Loaded());
        QVERIFY(frame.Children().isEmpty());
        if (storedModel >= 0) {
            // With a settings file the start is silent: no message and no dialog of any kind.
            QVERIFY(messages.Log.empty());
            return;
        }
        // Guards the indexing that follows: QVERIFY leaves the test when the log is empty.
        QVERIFY(messages.Log.size() >= 1);
        QCOMPARE(messages.Log[0].Kind, std::string("message"));
        QCOMPARE(messages.Log[0].Text, std::string(FirstRunQuestion));
        QCOMPARE(messages.Log[0].Type, TMsgType::Information);
        QCOMPARE(messages.Log[0].Buttons, TMsgButtons::OkCancel);
        // Only OK to the question leads on to the settings dialog. Cancel goes straight on with
        // the start values.
        QCOMPARE(Count(messages, "dialog"), answerOk ? 1 : 0);
        if (answerOk) QCOMPARE(messages.Log[1].Text, std::string("TfrmInitialSet"));
        // The settings file is written at exit, not at start.
        QVERIFY(!folder.Exists("RE32.cfg"));
    }

    // The first exit writes the settings file, and the next start asks nothing.
    void firstExitWritesSettings()
    {
        // The two starts share one folder, so the second finds what the first left on disk.
        TProgramFolder folder;
        {
            // The inner block ends the first frame and its messages before the second start, as
            // two separate runs of the program would.
            ScriptedMessages messages;
            messages.Answers = {TMsgResult::Cancel};
            TfrmMain frame;
            frame.show();
            frame.ExitExecute();
            QVERIFY(!frame.isVisible());
            QVERIFY(!frame.Library().Loaded());
        }
        QVERIFY(folder.Exists("RE32.cfg"));
        // The question was cancelled, so the start model, number 0, is what gets written.
        QVERIFY(folder.Read("RE32.cfg").contains("MODEL=0"));
        // The settings live in globals that outlast the frame. Resetting them makes the second
        // start depend on the file alone.
        ResetSettings();
        ScriptedMessages messages;
        TfrmMain frame;
        QVERIFY(messages.Log.empty());
    }

    // One row for each of the frame's 20 actions. An empty shortcut or hint means that the action
    // must have none, and the hint is compared with the status tip.
    void actions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("picture");
        QTest::newRow("NewFile") << "NewFile" << "File" << "&New" << "Ctrl+N" << "New File" << true;
        QTest::newRow("FileOpen") << "FileOpen" << "File" << "&Open" << "Ctrl+O" << "Open" << true;
        QTest::newRow("FileSave") << "FileSave" << "File" << "&Save" << "Ctrl+S" << "Save" << true;
        QTest::newRow("SaveAs") << "SaveAs" << "File" << "Save &As" << "" << "" << false;
        QTest::newRow("Close11") << "Close11" << "File" << "&Close Current Window" << "Ctrl+F4" << "" << false;
        QTest::newRow("CloseAll") << "CloseAll" << "File" << "Close All Window" << "" << "" << false;
        QTest::newRow("Print") << "Print" << "File" << "&Print" << "" << "Print" << true;
        QTest::newRow("PrintSetup") << "PrintSetup" << "File" << "Printer Setup" << "" << "" << false;
        QTest::newRow("Exit") << "Exit" << "File" << "E&xit" << "" << "" << true;
        QTest::newRow("Config") << "Config" << "Config" << "&Config" << "" << "" << false;
        QTest::newRow("DataUpload") << "DataUpload" << "IRD" << "Data &Upload" << "" << "Data Upload" << true;
        QTest::newRow("DataDownLoad") << "DataDownLoad" << "IRD" << "Data &Download" << "" << "Data Download" << true;
        QTest::newRow("DownFirm") << "DownFirm" << "IRD" << "Download &Firmware" << "" << "" << false;
        QTest::newRow("Cascade2") << "Cascade2" << "Windows" << "&Cascade" << "" << "Cascade" << true;
        QTest::newRow("TileHorz2") << "TileHorz2" << "Windows" << "Tile &Horizontal" << "" << "Tile Horizontal" << true;
        QTest::newRow("TileVert2") << "TileVert2" << "Windows" << "Tile &Vertical" << "" << "Tile Vertical" << true;
        QTest::newRow("About") << "About" << "About" << "About" << "" << "About" << true;
        QTest::newRow("TechnicalSupport") << "TechnicalSupport" << "About" << "Technical Support" << "" << "" << false;
        QTest::newRow("Visit") << "Visit" << "About" << "Visit Our Website" << "" << "" << false;
        QTest::newRow("help") << "help" << "About" << "&Help" << "F1" << "Help" << true;
    }
    void actions()
    {
        QFETCH(QString, name);
        TProgramFolder folder;
        folder.WriteSettings(0);
        ScriptedMessages messages;
        TfrmMain frame;
        // Equals the number of data rows, so an action added to the frame calls for a new row as
        // well as a new count.
        QCOMPARE(frame.ActionList1.size(), 20);
        // The object name has to be unique among the frame's actions, because other tests look an
        // action up by it.
        const QList<QAction*> found = frame.findChildren<QAction*>(name);
        QCOMPARE(found.size(), 1);
        QAction* a = found.first();
        QVERIFY(frame.ActionList1.contains(a));
        QTEST(a->property("category").toString(), "category");
        QTEST(a->text(), "caption");
        // The portable form spells keys the same on every platform and in every language, so
        // "Ctrl+N" can be compared as plain text.
        QTEST(a->shortcut().toString(QKeySequence::PortableText), "shortcut");
        QTEST(a->statusTip(), "hint");
        QTEST(!a->icon().isNull(), "picture");
        QVERIFY(a->isEnabled());
    }

    // Checks order and grouping, which the rows of actions() cannot show.
    void menusAndToolBar()
    {
        TProgramFolder folder;
        folder.WriteSettings(0);
        ScriptedMessages messages;
        TfrmMain frame;
        QStringList titles;
        for (QAction* a : frame.menuBar()->actions()) titles << a->text();
        QCOMPARE(titles, QStringList({"&File", "&Config", "&STB", "&Window", "&About"}));
        QCOMPARE(MenuTexts(frame.File1),
                 QStringList({"&New", "-", "&Open", "&Save", "Save &As", "-", "&Close Current Window",
                              "Close All Window", "-", "&Print", "Printer Setup", "-", "E&xit"}));
        QCOMPARE(MenuTexts(frame.Config1), QStringList({"&Config"}));
        QCOMPARE(MenuTexts(frame.IRD1), QStringList({"Data &Upload", "Data &Download", "-", "Download &Firmware"}));
        QCOMPARE(MenuTexts(frame.Window1), QStringList({"&Cascade", "Tile &Horizontal", "Tile &Vertical"}));
        QCOMPARE(MenuTexts(frame.About1),
                 QStringList({"About", "-", "Technical Support", "Visit Our Website", "-", "&Help"}));
        // A separator is noted as "|", an action by its object name. An action without a name is
        // one that carries a widget, and the widget's name is taken; this is how FE1 gets into the
        // list.
        QStringList tools;
        for (QAction* a : frame.ToolBar1->actions())
            tools << (a->isSeparator() ? QStringLiteral("|")
                      : a->objectName().isEmpty() ? frame.ToolBar1->widgetForAction(a)->objectName()
                                                  : a->objectName());
        QCOMPARE(tools, QStringList({"NewFile", "|", "FileOpen", "FileSave", "|", "Print", "|", "DataUpload",
                                     "DataDownLoad", "|", "Cascade2", "TileHorz2", "TileVert2", "|", "About",
                                     "help", "|", "FE1"}));
        QCOMPARE(frame.FE1->size(), QSize(121, 22));
    }

    // Save on an untitled document runs Save As; afterwards it saves under
    // its caption without a dialog.
    void saveUntitledGoesToSaveAs()
    {
        // Saves twice: the first save has to ask for a name, the second has to use the name it was
        // given.
        TProgramFolder folder;
        folder.WriteSettings(0);
        THookedMessages messages;
        TfrmMain frame;
        frame.NewFileExecute();
        TfrmChild* child = frame.ActiveChild();
        QVERIFY(child);
        QCOMPARE(child->Caption(), std::string("untitle.tnf"));
        const std::string path = folder.StdPath("list.tnf");
        // One path for one dialog. It is set after the window is created and before the save that
        // asks for it.
        messages.Files = {path};
        frame.FileSaveExecute();
        QCOMPARE(Count(messages, "save"), 1);
        QVERIFY(folder.Exists("list.tnf"));
        QCOMPARE(child->Caption(), path);
        QVERIFY(!child->Document().Untitled);
        QVERIFY(!child->Document().Modified);
        // The file is removed and the flag raised again, so only a second real write can bring the
        // file back and clear the flag.
        QFile::remove(folder.Path("list.tnf"));
        child->Document().Modified = 1;
        frame.FileSaveExecute();
        QCOMPARE(Count(messages, "save"), 1);
        QVERIFY(folder.Exists("list.tnf"));
        QVERIFY(!child->Document().Modified);
        // Only errors are ruled out, since saving a document without networks may bring a warning.
        QVERIFY(messages.TextsOf(TMsgType::Error).empty());
    }

    // Save As onto an existing file asks once; Cancel changes nothing.
    void saveAsOntoExistingFile_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void saveAsOntoExistingFile()
    {
        QFETCH(bool, overwrite);
        TProgramFolder folder;
        folder.WriteSettings(0);
        // Bytes that are clearly no channel file, so a later read tells at once whether the file
        // was replaced.
        folder.Write("old.tnf", "OLD BYTES");
        THookedMessages messages;
        TfrmMain frame;
        frame.NewFileExecute();
        TfrmChild* child = frame.ActiveChild();
        // Raised by hand so that both outcomes can be seen: a completed save clears it, a
        // cancelled one must leave it.
        child->Document().Modified = 1;
        messages.Files = {folder.StdPath("old.tnf")};
        messages.Answers = {overwrite ? TMsgResult::Ok : TMsgResult::Cancel};
        frame.SaveAsExecute();
        // Asked once, right after the file dialog (a save may then warn of
        // the missing network).
        const std::vector<std::string> texts = messages.Texts();
        QCOMPARE(std::count(texts.begin(), texts.end(), std::string(OverwriteQuestion)), 1);
        QCOMPARE(messages.Log.at(0).Kind, std::string("save"));
        QCOMPARE(messages.Log.at(1).Text, std::string(OverwriteQuestion));
        QCOMPARE(messages.Log.at(1).Type, TMsgType::Warning);
        QCOMPARE(messages.Log.at(1).Buttons, TMsgButtons::OkCancel);
        // After Cancel the log ends with the question: the dialog and the question make two
        // entries, and no save warning may follow.
        if (!overwrite) QCOMPARE(messages.Log.size(), size_t(2));
        if (overwrite) {
            QVERIFY(folder.Read("old.tnf").startsWith("QV3TNF"));
            QCOMPARE(child->Caption(), folder.StdPath("old.tnf"));
            QVERIFY(!child->Document().Untitled);
            QVERIFY(!child->Document().Modified);
        } else {
            QCOMPARE(folder.Read("old.tnf"), QByteArray("OLD BYTES"));
            QCOMPARE(child->Caption(), std::string("untitle.tnf"));
            QCOMPARE(child->windowTitle(), QStringLiteral("untitle.tnf"));
            QVERIFY(child->Document().Untitled);
            QVERIFY(child->Document().Modified);
        }
    }

    // No file is scripted, so the dialog ends without a name. The log then holds the dialog but no
    // message, and the document keeps its untitled caption.
    void saveAsCancelledDialog()
    {
        TProgramFolder folder;
        folder.WriteSettings(0);
        ScriptedMessages messages;
        TfrmMain frame;
        frame.NewFileExecute();
        frame.SaveAsExecute();
        QCOMPARE(Count(messages, "save"), 1);
        QVERIFY(messages.Texts().empty());
        QCOMPARE(frame.ActiveChild()->Caption(), std::string("untitle.tnf"));
    }

    // Commands that need a document window, with none open.
    void noDocumentWindow_data()
    {
        // The first four rows must tell the user that a window is missing; the others have nothing
        // to do and stay silent.
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("reports");
        QTest::newRow("Save") << "FileSave" << true;
        QTest::newRow("Save As") << "SaveAs" << true;
        QTest::newRow("Print") << "Print" << true;
        QTest::newRow("Data Download") << "DataDownLoad" << true;
        QTest::newRow("Close Current Window") << "Close11" << false;
        QTest::newRow("Close All Window") << "CloseAll" << false;
        QTest::newRow("Cascade") << "Cascade2" << false;
        QTest::newRow("Tile Horizontal") << "TileHorz2" << false;
    }
    void noDocumentWindow()
    {
        QFETCH(QString, action);
        QFETCH(bool, reports);
        TProgramFolder folder;
        folder.WriteSettings(0);
        ScriptedMessages messages;
        // A name is at hand in case a save dialog opens after all. A command that got that far
        // would add a log entry, and a written file would be caught by the last check.
        messages.Files = {folder.StdPath("x.tnf")};
        TfrmMain frame;
        // Triggering the action also tests that it is connected to its command, which calling the
        // method directly would not.
        frame.findChild<QAction*>(action)->trigger();
        if (reports) {
            QCOMPARE(messages.Log.size(), size_t(1));
            QCOMPARE(messages.Log[0].Text, std::string("Target window not found."));
            QCOMPARE(messages.Log[0].Type, TMsgType::Error);
        } else {
            QVERIFY(messages.Log.empty());
        }
        QVERIFY(!folder.Exists("x.tnf"));
    }

    // Untitled windows share one caption, so a caption does not identify a window; the tests tell
    // windows apart by creation order.
    void newTwiceGivesTwoUntitledWindows()
    {
        TProgramFolder folder;
        folder.WriteSettings(0);
        ScriptedMessages messages;
        TfrmMain frame;
        frame.NewFileExecute();
        frame.NewFileExecute();
        const QList<TfrmChild*> windows = WindowsInCreationOrder(frame);
        QCOMPARE(windows.size(), 2);
        for (TfrmChild* w : windows) {
            QCOMPARE(w->Caption(), std::string("untitle.tnf"));
            QVERIFY(w->Document().Untitled);
            QVERIFY(!w->Document().Modified);
        }
        // The newest window is both the active one and the one the frame's pointer names.
        QCOMPARE(frame.ActiveChild(), windows[1]);
        QCOMPARE(frame.frmChild, windows[1]);
    }

    // Shut-down: every window asked, the most recently activated first,
    // before any closes; the first Cancel stops it all and writes nothing.
    void shutDown_data()
    {
        QTest::addColumn<bool>("cancelFirst");
        QTest::newRow("OK to both") << false;
        QTest::newRow("Cancel to the first") << true;
    }
    void shutDown()
    {
        QFETCH(bool, cancelFirst);
        TProgramFolder folder;
        folder.WriteSettings(3);
        const QByteArray settingsBefore = folder.Read("RE32.cfg");
        THookedMessages messages;
        TfrmMain frame;
        frame.show();
        frame.NewFileExecute();
        frame.NewFileExecute();
        frame.NewFileExecute();
        // Creation order stays fixed while activation reorders Children(), so the indexes into w
        // remain valid below.
        QList<TfrmChild*> w = WindowsInCreationOrder(frame);
        // Activation order: w[1], w[2], w[0] (w[0] the active one).
        for (int i : {1, 2, 0}) frame.MdiArea->setActiveSubWindow(frame.SubWindowOf(w[i]));
        // The most recently activated comes first: activating 1, 2, 0 gives 0, 2, 1.
        QCOMPARE(frame.Children(), QList<TfrmChild*>({w[0], w[2], w[1]}));
        w[0]->Document().Modified = 1;  // asked first
        w[1]->Document().Modified = 1;  // asked last
        // Clearing w[1]'s flag while w[0] is asked shows the order: w[1] is
        // then asked nothing. Nothing may close while the frame asks.
        QList<QPointer<TfrmChild>> alive(w.begin(), w.end());
        // Tells the two orders apart in the OK row. With w[0] first, the hook clears w[1] and the
        // count ends at 1; with w[1] first, w[0] would still be modified and the count would reach
        // 2.
        int questions = 0;
        messages.OnMessage = [&](const std::string& text) {
            QCOMPARE(text, std::string("This data is modified.\rDo you really exit?"));
            ++questions;
            // Guarded pointers turn null when a window is deleted, so the test never touches a
            // dead one. A failure here leaves only the hook, but it is still recorded against the
            // test.
            for (const auto& p : alive) QVERIFY(p && p->isVisible());
            w[1]->Document().Modified = 0;
        };
        messages.Answers = {cancelFirst ? TMsgResult::Cancel : TMsgResult::Ok};
        frame.ExitExecute();
        QCOMPARE(questions, 1);
        if (cancelFirst) {
            QVERIFY(frame.isVisible());
            QCOMPARE(frame.Children().size(), 3);
            // Comparing the bytes shows that a cancelled exit did not write the settings file
            // again.
            QCOMPARE(folder.Read("RE32.cfg"), settingsBefore);
            QVERIFY(frame.Library().Loaded());
            QVERIFY(w[0]->Document().Modified);
            return;
        }
        QVERIFY(!frame.isVisible());
        QVERIFY(!frame.Library().Loaded());
        // The file was rewritten at exit, and the model read at the start survived the round trip.
        QVERIFY(folder.Read("RE32.cfg") != settingsBefore);
        QVERIFY(folder.Read("RE32.cfg").contains("MODEL=3"));
        // No document is written at exit.
        QCOMPARE(QDir(folder.Path(".")).entryList({"*.tnf"}, QDir::Files).size(), 0);
    }

    // Two of three windows are modified and both get OK. Two messages mean that the unmodified
    // w[1] was passed over. The frame is closed by close() here, so the questions must come on
    // that way out too, not only through the Exit command.
    void shutDownWithTwoModifiedBothAsked()
    {
        TProgramFolder folder;
        folder.WriteSettings(0);
        THookedMessages messages;
        TfrmMain frame;
        frame.show();
        for (int i = 0; i < 3; ++i) frame.NewFileExecute();
        QList<TfrmChild*> w = WindowsInCreationOrder(frame);
        w[0]->Document().Modified = 1;
        w[2]->Document().Modified = 1;
        messages.Answers = {TMsgResult::Ok, TMsgResult::Ok};
        frame.close();
        QCOMPARE(messages.Texts().size(), size_t(2));
        QVERIFY(!frame.isVisible());
        QVERIFY(folder.Exists("RE32.cfg"));
    }

    // Close All: from the last in activation order to the first, going on
    // past a Cancel; the active window is asked last.
    void closeAllGoesOnPastCancel()
    {
        TProgramFolder folder;
        folder.WriteSettings(0);
        THookedMessages messages;
        TfrmMain frame;
        frame.show();
        for (int i = 0; i < 3; ++i) frame.NewFileExecute();
        const QList<TfrmChild*> w = WindowsInCreationOrder(frame);
        for (TfrmChild* c : w) c->Document().Modified = 1;
        // Close All takes this list from the back: w[0], then w[1], then w[2].
        QCOMPARE(frame.Children(), QList<TfrmChild*>({w[2], w[1], w[0]}));
        QList<QPointer<TfrmChild>> p(w.begin(), w.end());
        QList<QList<bool>> openAtQuestion;
        messages.OnMessage = [&](const std::string&) {
            QList<bool> open;
            // A closed window is deleted later, when control returns to the event loop, so it may
            // still exist but be hidden. Both conditions are needed to call it open.
            for (const auto& c : p) open << bool(c && c->isVisible());
            openAtQuestion << open;
        };
        // Matches the asking order: w[0] is kept, w[1] and w[2] may close.
        messages.Answers = {TMsgResult::Cancel, TMsgResult::Ok, TMsgResult::Ok};
        frame.CloseAllExecute();
        // Checked before the list is indexed; a Cancel that stopped the command would leave it
        // shorter.
        QCOMPARE(openAtQuestion.size(), 3);
        QCOMPARE(openAtQuestion[1], QList<bool>({true, true, true}));   // w[0] stayed
        QCOMPARE(openAtQuestion[2], QList<bool>({true, false, true}));  // w[1] closed, w[2] asked last
        // No event loop runs inside the test, so pending deletions are carried out by hand.
        // Without this the closed windows could still be alive at the checks below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(frame.Children(), QList<TfrmChild*>({w[0]}));
        QVERIFY(p[0]);
        QVERIFY(!p[1]);
        QVERIFY(!p[2]);
    }

    void closeCurrentWindow_data()
    {
        QTest::addColumn<bool>("byShortcut");
        QTest::addColumn<bool>("answerOk");
        QTest::newRow("command, OK") << false << true;
        QTest::newRow("command, Cancel") << false << false;
        QTest::newRow("Ctrl+F4, OK") << true << true;
    }
    // Runs the close once as a command and once from the keyboard, and checks both answers to the
    // question.
    void closeCurrentWindow()
    {
        QFETCH(bool, byShortcut);
        QFETCH(bool, answerOk);
        TProgramFolder folder;
        folder.WriteSettings(0);
        THookedMessages messages;
        TfrmMain frame;
        frame.show();
        // A shortcut only works in the active window, so the test waits until the frame is on
        // screen and active before any key is sent.
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        frame.NewFileExecute();
        frame.NewFileExecute();
        const QList<TfrmChild*> w = WindowsInCreationOrder(frame);
        // Only the active window is modified, so the single question must be about that one, and
        // w[0] has to survive.
        w[1]->Document().Modified = 1;
        messages.Answers = {answerOk ? TMsgResult::Ok : TMsgResult::Cancel};
        // The key goes to the grid inside the document window, so the shortcut has to work while
        // the focus is deep in a child.
        if (byShortcut)
            QTest::keyClick(static_cast<QWidget*>(w[1]->SG), Qt::Key_F4, Qt::ControlModifier);
        else
            frame.Close11Execute();
        QCOMPARE(messages.Texts(), std::vector<std::string>{"This data is modified.\rDo you really exit?"});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(frame.Children().size(), answerOk ? 1 : 2);
        if (answerOk) QCOMPARE(frame.Children().first(), w[0]);
    }

    // Text typed into an open in-place editor counts as an edit when the
    // window is closed, saved, printed or its data downloaded.
    void openEditCommittedFirst_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Ctrl+F4") << "close";
        QTest::newRow("Save") << "save";
        QTest::newRow("Print") << "print";
        QTest::newRow("Data Download") << "download";
    }
    // The commands start with an editor open and the document still unmodified. Whatever they do,
    // the typed text must be in the document before they look at it.
    void openEditCommittedFirst()
    {
        QFETCH(QString, command);
        TProgramFolder folder;
        folder.WriteSettings(0);
        THookedMessages messages;
        TfrmMain frame;
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        frame.NewFileExecute();
        TfrmChild* child = frame.ActiveChild();
        QVERIFY(child);
        // One named service is enough: with a count of 1, choosing the "All Service" root gives
        // the grid a first row to edit.
        TServiceItem& s = child->Document().Services.Items[0];
        s.Name = "old";
        child->Document().Services.TVCount = 1;
        QVERIFY(SelectRoot(*child, "All Service"));
        child->SG->setFocus();
        child->SG->setCurrentIndex(child->SG->model()->index(0, colNAME));
        QTest::keyClick(child->SG, Qt::Key_F2);
        // F2 opens the editor and gives it the focus. The check that it lies within the grid keeps
        // the keys from going to some other widget.
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && child->SG->isAncestorOf(editor));
        QTest::keyClicks(editor, QStringLiteral("typed"));
        // Typing alone changes nothing in the document, so a modified flag seen later comes from
        // the command having closed the edit.
        QVERIFY(!child->Document().Modified);

        if (command == "close") {
            // Cancel keeps the window open, so its document can still be examined at the end.
            messages.Answers = {TMsgResult::Cancel};
            QTest::keyClick(editor, Qt::Key_F4, Qt::ControlModifier);
            // The document was unmodified a moment ago, so the question appears only if the edit
            // was taken over before the flag was tested.
            QCOMPARE(messages.Texts(), std::vector<std::string>{"This data is modified.\rDo you really exit?"});
            QVERIFY(child->Document().Modified);
        } else if (command == "save") {
            messages.Files = {folder.StdPath("list.tnf")};
            frame.FileSaveExecute();
            QVERIFY(folder.Exists("list.tnf"));
            QVERIFY(!child->Document().Modified);  // the edit came before the save
        } else if (command == "print") {
            // PDF output needs no printer, and the file it leaves shows that the print ran.
            frame.Printer().setOutputFormat(QPrinter::PdfFormat);
            frame.Printer().setOutputFileName(folder.Path("list.pdf"));
            frame.PrintExecute();
            QVERIFY(folder.Exists("list.pdf"));
            // Printing does not save, so the edit leaves the document modified.
            QVERIFY(child->Document().Modified);
        } else {
            folder.PointPort(1, folder.Path("no-such-port"));  // the send fails at once
            frame.DataDownLoadExecute();
            QVERIFY(child->Document().Modified);
        }
        QCOMPARE(child->Document().Services.Items[0].Name, std::string("typed"));
        // The view has no widget left at the current cell, so the editor was closed and not merely
        // read.
        QVERIFY(!child->SG->indexWidget(child->SG->currentIndex()));
    }

    // The frame's pointer to the window it created last is cleared when
    // that window closes.
    void lastWindowPointerClearedOnClose()
    {
        TProgramFolder folder;
        folder.WriteSettings(0);
        THookedMessages messages;
        TfrmMain frame;
        frame.NewFileExecute();
        QVERIFY(frame.frmChild);
        QCOMPARE(frame.frmChild, frame.ActiveChild());
        frame.Close11Execute();
        // The window is deleted by a posted event, which has to be delivered before the list and
        // the pointer are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(frame.Children().isEmpty());
        QVERIFY(!frame.frmChild);
    }

    // Tile Horizontal: one above the other, full width; Tile Vertical: side
    // by side, full height; the active window first. Together they cover
    // the area without overlapping.
    void tile_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<int>("windows");
        QTest::newRow("horizontal, 3") << true << 3;
        QTest::newRow("vertical, 3") << false << 3;
        QTest::newRow("horizontal, 1") << true << 1;
        QTest::newRow("vertical, 4") << false << 4;
    }
    void tile()
    {
        QFETCH(bool, horizontal);
        QFETCH(int, windows);
        TProgramFolder folder;
        folder.WriteSettings(0);
        ScriptedMessages messages;
        TfrmMain frame;
        frame.resize(800, 600);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        for (int i = 0; i < windows; ++i) frame.NewFileExecute();
        // Cascading first puts the windows out of line, so the layout measured below is the work
        // of the tile command.
        frame.Cascade2Execute();
        (horizontal ? frame.TileHorz2 : frame.TileVert2)->trigger();
        QCOMPARE(frame.TileMode, horizontal ? TTileMode::Horizontal : TTileMode::Vertical);
        // The viewport is the space the windows can occupy, without the area's own border.
        const QRect area = frame.MdiArea->viewport()->rect();
        const QList<TfrmChild*> order = frame.Children();
        int total = 0;
        // The first free row or column. QRect's bottom and right are the last pixels inside, so 1
        // is added: a window at top 0 with height 200 has bottom 199, and the next must start at
        // 200.
        int next = horizontal ? area.top() : area.left();
        for (TfrmChild* c : order) {
            const QRect g = GeometryOf(frame, c);
            if (horizontal) {
                QCOMPARE(g.left(), area.left());
                QCOMPARE(g.width(), area.width());
                QCOMPARE(g.top(), next);
                next = g.bottom() + 1;
                total += g.height();
            } else {
                QCOMPARE(g.top(), area.top());
                QCOMPARE(g.height(), area.height());
                QCOMPARE(g.left(), next);
                next = g.right() + 1;
                total += g.width();
            }
        }
        // No pixel may be lost to rounding. 500 pixels for 3 windows at 166 each would make 498,
        // so the 2 left over must go to some window.
        QCOMPARE(total, horizontal ? area.height() : area.width());
        // The other command changes the mode and the arrangement.
        (horizontal ? frame.TileVert2 : frame.TileHorz2)->trigger();
        QCOMPARE(frame.TileMode, horizontal ? TTileMode::Vertical : TTileMode::Horizontal);
        if (windows > 1) {
            // Measured again after the second command. The direction has swapped, so a window that
            // had the full width now has the full height.
            const QRect g = GeometryOf(frame, order.first());
            QCOMPARE(horizontal ? g.height() : g.width(), horizontal ? area.height() : area.width());
        }
    }

    // Starts from a tiled layout so that the cascade has to move and not just leave the windows as
    // they were.
    void cascade()
    {
        TProgramFolder folder;
        folder.WriteSettings(0);
        ScriptedMessages messages;
        TfrmMain frame;
        frame.resize(800, 600);
        frame.show();
        for (int i = 0; i < 3; ++i) frame.NewFileExecute();
        frame.TileVert2Execute();
        frame.Cascade2Execute();
        QList<QPoint> corners;
        // Stacking order runs from the bottom window to the top one, so each window must lie
        // further right and lower than the one it covers.
        for (QMdiSubWindow* sub : frame.MdiArea->subWindowList(QMdiArea::StackingOrder)) corners << sub->pos();
        QCOMPARE(corners.size(), 3);
        QVERIFY(corners[0].x() < corners[1].x() && corners[1].x() < corners[2].x());
        QVERIFY(corners[0].y() < corners[1].y() && corners[1].y() < corners[2].y());
    }

    // The "&Window" menu lists the open windows; choosing one activates it.
    void windowList()
    {
        TProgramFolder folder;
        folder.WriteSettings(0);
        ScriptedMessages messages;
        TfrmMain frame;
        frame.show();
        frame.NewFileExecute();
        // An "&" in a menu text marks an access key, so the one in this file name has to appear
        // doubled to be shown as itself.
        messages.Files = {folder.StdPath("b&c.tnf")};
        frame.SaveAsExecute();
        frame.NewFileExecute();
        // Called directly, so the list can be checked without opening the menu on screen.
        frame.UpdateWindowMenu();
        const QStringList texts = MenuTexts(frame.Window1);
        QCOMPARE(texts, QStringList({"&Cascade", "Tile &Horizontal", "Tile &Vertical", "-", "&1 " + folder.Path("b&&c.tnf"),
                                     "&2 untitle.tnf"}));
        const QList<QAction*> actions = frame.Window1->actions();
        // The entries run from 0: three commands, the separator at 3, then the windows at 4 and 5.
        // The untitled window was created last and is active, so 5 has the check mark.
        QVERIFY(actions[5]->isChecked());
        QVERIFY(!actions[4]->isChecked());
        actions[4]->trigger();
        QCOMPARE(frame.ActiveChild(), WindowsInCreationOrder(frame).first());
        // Rebuilt, not appended to.
        frame.UpdateWindowMenu();
        // Still three commands, one separator and two windows; a menu that only grew would have
        // more.
        QCOMPARE(frame.Window1->actions().size(), 6);
    }

    void config_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("fe1");
        QTest::newRow("OK") << true << "USER DEFINE";
        QTest::newRow("CANCEL") << false << "RX-1030";
    }
    // The dialog chooses model 24 in both rows. OK must reach the field and the settings in
    // memory, CANCEL must leave model 2 in both.
    void config()
    {
        QFETCH(bool, ok);
        TProgramFolder folder;
        folder.WriteSettings(2);
        ScriptedMessages messages;
        messages.OnDialog = AnswerSettings(24, ok);
        TfrmMain frame;
        QCOMPARE(frame.FE1->text(), QStringLiteral("RX-1030"));
        frame.Config->trigger();
        // The settings file exists, so nothing was asked at the start and the last log entry
        // belongs to this command.
        QCOMPARE(messages.Log.back().Text, std::string("TfrmInitialSet"));
        QTEST(frame.FE1->text(), "fe1");
        QCOMPARE(int(SystemInfo.Model), ok ? 24 : 2);
        // Nothing is written before the exit.
        QVERIFY(!folder.Read("RE32.cfg").contains("MODEL=24"));
    }

    void aboutBox()
    {
        TProgramFolder folder;
        folder.WriteSettings(0);
        ScriptedMessages messages;
        QStringList shown;
        messages.OnDialog = [&](TModalDialog& modal) {
            TfrmAbout* about = DialogOf<TfrmAbout>(modal);
            // Leaves the list of texts empty for a wrong dialog, so the comparison at the end
            // fails.
            if (!about) return 0;
            shown << about->windowTitle() << about->Label1->text() << about->Label2->text() << about->Label4->text()
                  << about->Label5->text() << about->FlatButton2->text();
            // The texts are read before the click, because the click ends the dialog.
            about->FlatButton2->click();
            return about->result();
        };
        TfrmMain frame;
        frame.AboutExecute();
        QCOMPARE(messages.Log.back().Text, std::string("TfrmAbout"));
        QCOMPARE(shown, QStringList({"Quarlin V3", "Quarlin V3", "ver 2.06", "Last Updates 2001.3.8",
                                     "Last Build 2001.3.8", "OK"}));
    }

    void printerSetup()
    {
        TProgramFolder folder;
        folder.WriteSettings(0);
        ScriptedMessages messages;
        bool wasPrintDialog = false;
        QString title;
        QString accept;
        // The hook only notes what it finds; the checks follow after the command, where a failure
        // ends the test itself.
        messages.OnDialog = [&](TModalDialog& modal) {
            auto* dialog = DialogOf<QPrintDialog>(modal);
            wasPrintDialog = dialog != nullptr;
            if (dialog) {
                title = dialog->windowTitle();
                if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
                    for (QAbstractButton* b : buttons->buttons())
                        if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) accept = b->text();
            }
            // 0 is the code of a rejected dialog, so the printer stays as it was.
            return 0;
        };
        TfrmMain frame;
        frame.PrintSetupExecute();
        // The log carries a name given to this dialog, not its class, so the type is checked
        // separately.
        QCOMPARE(messages.Log.back().Text, std::string("PrinterSetupDialog1"));
        QVERIFY(wasPrintDialog);
        // It only chooses the printer: a set-up, not a print.
        QCOMPARE(title, QStringLiteral("Printer Setup"));
        QCOMPARE(accept, QStringLiteral("OK"));
        QVERIFY(messages.Texts().empty());
    }

    void help_data()
    {
        QTest::addColumn<QString>("helpFolder");
        QTest::addColumn<bool>("present");
        QTest::newRow("program folder, present") << "" << true;
        QTest::newRow("program folder, missing") << "" << false;
        QTest::newRow("folder of the settings, present") << "docs" << true;
        QTest::newRow("folder of the settings, missing") << "docs" << false;
    }
    // The help file is looked for in the program folder, or in a folder the settings name. With
    // "docs" the path becomes docs/ZUDUDERE3.DIZ below the program folder.
    void help()
    {
        QFETCH(QString, helpFolder);
        QFETCH(bool, present);
        TProgramFolder folder;
        folder.WriteSettings(0, helpFolder.isEmpty() ? QByteArray() : "[PROGRAM]\r\nHELPFOLDER=" + helpFolder.toUtf8() + "\r\n");
        // The folder is made in the missing rows too, so it is the file alone that is missing
        // there.
        QDir(folder.Path(".")).mkpath(folder.Path(helpFolder.isEmpty() ? "." : helpFolder));
        // Both sides of the comparison are cleaned, so a doubled slash or a "." in a path makes no
        // difference.
        const QString file = QDir::cleanPath(folder.Path(helpFolder.isEmpty() ? "ZUDUDERE3.DIZ" : helpFolder + "/ZUDUDERE3.DIZ"));
        // An empty file will do, as only its presence counts.
        if (present) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        ScriptedMessages messages;
        TfrmMain frame;
        // Asked after the frame was built, because the folder comes from the settings that the
        // frame has read.
        QCOMPARE(QDir::cleanPath(QString::fromStdString(HelpFilePath())), file);
        frame.help->trigger();
        if (present) {
            QCOMPARE(opened_, QList<QUrl>({QUrl::fromLocalFile(file)}));
            QVERIFY(messages.Log.empty());
        } else {
            // A missing file must not be passed to the desktop at all; the user gets one error
            // that names the file.
            QVERIFY(opened_.isEmpty());
            QCOMPARE(messages.Log.size(), size_t(1));
            QCOMPARE(messages.Log[0].Type, TMsgType::Error);
            QVERIFY(messages.Log[0].Text.find("ZUDUDERE3.DIZ") != std::string::npos);
            QVERIFY(messages.Log[0].Text.find("not found") != std::string::npos);
        }
    }

    // The web pages are opened only when their addresses are http or https.
    void webPages_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://www.example.com/CS/Default.asp" << true;
        QTest::newRow("http") << "http://www.example.com/" << true;
        QTest::newRow("HTTP upper case") << "HTTP://www.example.com/" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("program") << "/usr/bin/xterm" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        // The right scheme is not enough: an address without a host is refused as well.
        QTest::newRow("no host") << "https:///CS/Default.asp" << false;
    }
    void webPages()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        TProgramFolder folder;
        folder.WriteSettings(0);
        THookedMessages messages;
        TfrmMain frame;
        // Set after the frame is built, so that reading the settings at the start cannot replace
        // them. Both commands get the same address, and each row therefore expects two openings or
        // two errors.
        ProgramSettings.SupportAddress = address.toStdString();
        ProgramSettings.HomeAddress = address.toStdString();
        frame.TechnicalSupportExecute();
        frame.VisitExecute();
        if (opened) {
            QCOMPARE(opened_.size(), 2);
            QCOMPARE(opened_[0].toString().toLower(), address.toLower());
            QVERIFY(messages.Log.empty());
        } else {
            QVERIFY(opened_.isEmpty());
            QCOMPARE(messages.TextsOf(TMsgType::Error).size(), size_t(2));
        }
    }

    // A settings file that cannot be written at exit: the failure is shown,
    // and the program still releases the library and ends.
    void settingsUnwritableAtExit()
    {
        TProgramFolder folder;
        THookedMessages messages;
        messages.Answers = {TMsgResult::Cancel};
        TfrmMain frame;
        frame.show();
        // Made only after the start, which has to find nothing under this name and ask the
        // first-run question.
        QVERIFY(QDir(folder.Path(".")).mkdir("RE32.cfg"));  // a folder where the file should be
        frame.ExitExecute();
        QVERIFY(!frame.isVisible());
        QVERIFY(!frame.Library().Loaded());
        const std::vector<std::string> errors = messages.Texts();
        // The list holds all messages of the run: the first-run question at 0 and the failed write
        // at 1.
        QCOMPARE(errors.size(), size_t(2));
        QVERIFY(errors[1].find("Unable to write to") != std::string::npos);
    }

    // Lines that did not fit: one warning, after the window is on screen.
    void droppedLinesWarnedOnceAfterShowing()
    {
        TProgramFolder folder;
        folder.WriteSettings(0);
        auto doc = MakeFullDocument(7);
        const std::string path = folder.StdPath("full.tnf");
        // The full document already holds 500 providers. Repeating the first line makes 501, so
        // exactly one line has no place.
        QVERIFY(MakeChannelFileFromText(WithFirstLineTwice(ChannelTextOf(*doc), "[PROVIDER]"), path));
        THookedMessages messages;
        TfrmMain frame;
        frame.show();
        bool windowShown = false;
        messages.OnMessage = [&](const std::string&) {
            // Noted at the moment of the message, before it is answered, which shows whether the
            // window came first.
            windowShown = frame.ActiveChild() && frame.ActiveChild()->isVisible();
        };
        messages.Files = {path};
        frame.FileOpenExecute();
        QCOMPARE(messages.TextsOf(TMsgType::Warning).size(), size_t(1));
        QVERIFY(messages.TextsOf(TMsgType::Warning)[0].find("1 line(s)") != std::string::npos);
        QVERIFY(windowShown);
        // The list is full but not overrun: the surplus line was dropped and the 500 that fit were
        // kept.
        QCOMPARE(frame.ActiveChild()->Document().Providers.Count, 500);
        QCOMPARE(frame.ActiveChild()->Caption(), path);
    }

    // A file that cannot be opened opens no window.
    void openFailureOpensNoWindow()
    {
        // The file exists and can be read, but its contents are no channel file. The user gets a
        // message, and neither the window list nor the frame's pointer may show a half-made
        // window.
        TProgramFolder folder;
        folder.WriteSettings(0);
        folder.Write("bad.tnf", "not a channel file");
        ScriptedMessages messages;
        TfrmMain frame;
        messages.Files = {folder.StdPath("bad.tnf")};
        frame.FileOpenExecute();
        QVERIFY(frame.Children().isEmpty());
        QVERIFY(!messages.Texts().empty());
        QVERIFY(frame.frmChild == nullptr);
    }
};

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
