// The document windows in the frame's window area: a failed open leaves the
// area as it was, and a new window joins maximised windows maximised, with
// the frame's title naming it.
#include "FrameFixture.h"

#include <QRegularExpression>

namespace {

QMdiSubWindow* ActiveSub(TfrmMain& frame)
{
    return frame.SubWindowOf(frame.ActiveChild());
}

}  // namespace

class TestFrameWindows : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support).*")));
    }

    void failedOpenThenNew_data();
    void failedOpenThenNew();
};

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
