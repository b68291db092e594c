// The document windows in the frame's window area: a failed open leaves the
// area as it was, and a new window joins maximised windows maximised, with
// the frame's title naming it; the program's own icon on its windows.
#include "FrameFixture.h"

#include <QStyle>

#include "resources/ProgramIcon.h"
#include "support/QtWarnings.h"

namespace {

QMdiSubWindow* ActiveSub(TfrmMain& frame)
{
    return frame.SubWindowOf(frame.ActiveChild());
}

QImage At32(const QIcon& icon)
{
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class TestFrameWindows : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        FailOnProgramWarnings();
    }

    void failedOpenThenNew_data();
    void failedOpenThenNew();
    void programIcon();
};

void TestFrameWindows::programIcon()
{
    const QIcon icon = ProgramIcon();
    QVERIFY(!icon.isNull());
    for (int size : {16, 32, 48}) QCOMPARE(icon.pixmap(size, size).size(), QSize(size, size));
    // Not the toolkit's own picture of a window.
    const QImage toolkit = At32(QApplication::style()->standardIcon(QStyle::SP_TitleBarMenuButton));
    QVERIFY(At32(icon) != toolkit);

    InitializeApplication();
    QCOMPARE(At32(QApplication::windowIcon()), At32(icon));
    TProgramFolder folder;
    folder.WriteSettings(0);
    ScriptedMessages messages;
    TfrmMain frame;
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QCOMPARE(At32(frame.windowIcon()), At32(icon));
    frame.NewFileExecute();
    QMdiSubWindow* sub = ActiveSub(frame);
    QVERIFY(sub);
    QCOMPARE(At32(sub->windowIcon()), At32(icon));
    QCOMPARE(At32(frame.ActiveChild()->windowIcon()), At32(icon));
}

void TestFrameWindows::failedOpenThenNew_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("failedOpen");
    QTest::newRow("maximised, failed open, New") << true << true;
    QTest::newRow("maximised, New") << true << false;
    QTest::newRow("normal, failed open, New") << false << true;
    QTest::newRow("normal, New") << false << false;
}

void TestFrameWindows::failedOpenThenNew()
{
    QFETCH(bool, maximised);
    QFETCH(bool, failedOpen);
    TProgramFolder folder;
    folder.WriteSettings(0);
    folder.Write("bad.tnf", "not a channel file");
    ScriptedMessages messages;
    TfrmMain frame;
    frame.resize(1000, 800);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));

    frame.NewFileExecute();
    QMdiSubWindow* first = ActiveSub(frame);
    QVERIFY(first);
    if (maximised) first->showMaximized();
    QApplication::processEvents();
    const QRect firstGeometry = first->geometry();
    const QString frameTitle = frame.windowTitle();

    if (failedOpen) {
        messages.Files = {folder.StdPath("bad.tnf")};
        frame.FileOpenExecute();
        QApplication::processEvents();
        QVERIFY(!messages.Texts().empty());
        // The window area is as it was.
        QCOMPARE(frame.MdiArea->subWindowList().size(), 1);
        QCOMPARE(frame.MdiArea->activeSubWindow(), first);
        QCOMPARE(first->isMaximized(), maximised);
        QCOMPARE(first->geometry(), firstGeometry);
        QCOMPARE(frame.windowTitle(), frameTitle);
    }

    frame.NewFileExecute();
    QApplication::processEvents();
    QMdiSubWindow* second = ActiveSub(frame);
    QVERIFY(second && second != first);
    QCOMPARE(frame.MdiArea->subWindowList().size(), 2);
    QCOMPARE(second->isMaximized(), maximised);
    if (maximised) {
        // It fills the area as the first one did, and the frame's title names it.
        QCOMPARE(second->geometry(), firstGeometry);
        QCOMPARE(second->geometry(), frame.MdiArea->viewport()->rect());
        QVERIFY2(frame.windowTitle().contains(QStringLiteral("untitle.tnf")), qPrintable(frame.windowTitle()));
        second->showNormal();
        QApplication::processEvents();
    }
    // Its own size when it is not maximised.
    QCOMPARE(second->size(), QSize(638, 478));
}

QTEST_MAIN(TestFrameWindows)
#include "tst_framewindows.moc"
