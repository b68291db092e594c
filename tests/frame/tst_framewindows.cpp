// The document windows in the frame's window area: a failed open leaves the
// area as it was, and a new window joins maximised windows maximised, with
// the frame's title naming it; new and cascaded windows stand wholly inside
// the area at their opening size; the window a close question is about
// comes forward; the program's own icon on its windows.
#include "FrameFixture.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolBar>

#include "resources/ProgramIcon.h"
#include "support/QtWarnings.h"

namespace {

QMdiSubWindow* ActiveSub(TfrmMain& frame)
{
    return frame.SubWindowOf(frame.ActiveChild());
}

// Clicks the tool bar button of a frame command, as the user does.
void ClickToolButton(TfrmMain& frame, QAction* action)
{
    QWidget* button = frame.ToolBar1->widgetForAction(action);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Shows the frame with a document area of the given size.
bool ShowWithArea(TfrmMain& frame, QSize area)
{
    frame.resize(1000, 800);
    frame.show();
    if (!QTest::qWaitForWindowExposed(&frame)) return false;
    const QSize around = frame.size() - frame.DocumentArea().size();
    frame.resize(area + around);
    QApplication::processEvents();
    return frame.DocumentArea().size() == area;
}

int TitleBarHeight()
{
    QMdiSubWindow probe;
    QStyleOptionTitleBar option;
    option.initFrom(&probe);
    return probe.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &probe);
}

// The area's size in cascade steps beyond one window of the opening size.
QSize AreaWithRoomFor(const TfrmMain& frame, int stepsRight, int stepsDown)
{
    const int step = frame.CascadeStep();
    return ChildOpeningSize + QSize(stepsRight * step + step / 2, stepsDown * step + step / 2);
}

// Checks each document window (in creation order) against its expected
// place: steps cascade steps from the area's top left, wholly inside the
// area, at the given size.
void CheckPlaces(TfrmMain& frame, const QList<int>& steps, QSize size)
{
    const QRect area = frame.DocumentArea();
    const int step = frame.CascadeStep();
    const QList<QMdiSubWindow*> subs = frame.MdiArea->subWindowList(QMdiArea::CreationOrder);
    QCOMPARE(subs.size(), steps.size());
    for (qsizetype i = 0; i < subs.size(); ++i) {
        const QRect g = subs[i]->geometry();
        QVERIFY2(area.contains(g), qPrintable(QStringLiteral("window %1 at %2,%3 %4x%5 leaves the area %6x%7")
                                                  .arg(i + 1)
                                                  .arg(g.x())
                                                  .arg(g.y())
                                                  .arg(g.width())
                                                  .arg(g.height())
                                                  .arg(area.width())
                                                  .arg(area.height())));
        QCOMPARE(g.size(), size);
        QCOMPARE(g.topLeft(), area.topLeft() + QPoint(steps[i] * step, steps[i] * step));
    }
    // Nothing lies outside, so the area needs no scroll bars.
    QVERIFY(!frame.MdiArea->horizontalScrollBar()->isVisible());
    QVERIFY(!frame.MdiArea->verticalScrollBar()->isVisible());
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
    void newWindowsInsideTheArea_data();
    void newWindowsInsideTheArea();
    void newWindowAfterCloseAllAtTopLeft();
    void cascadeKeepsOpeningSize_data();
    void cascadeKeepsOpeningSize();
    void closeQuestionBringsWindowForward_data();
    void closeQuestionBringsWindowForward();
    void programIcon();
};

// Each new window opens one cascade step below and right of the one
// before, wholly inside the area, and at the top left again when the next
// step would not fit; in an area smaller than a window the window is as
// large as the area.
void TestFrameWindows::newWindowsInsideTheArea_data()
{
    QTest::addColumn<QSize>("roomInSteps");  // right, down; empty: the fixed area below
    QTest::addColumn<QSize>("fixedArea");
    QTest::addColumn<int>("windows");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QSize>("size");
    QTest::newRow("room for many") << QSize(10, 10) << QSize() << 4 << QList<int>{0, 1, 2, 3} << ChildOpeningSize;
    QTest::newRow("room for three, five windows")
        << QSize(2, 6) << QSize() << 5 << QList<int>{0, 1, 2, 0, 1} << ChildOpeningSize;
    QTest::newRow("room for two down only")
        << QSize(8, 1) << QSize() << 4 << QList<int>{0, 1, 0, 1} << ChildOpeningSize;
    QTest::newRow("room for one") << QSize(0, 0) << QSize() << 3 << QList<int>{0, 0, 0} << ChildOpeningSize;
    QTest::newRow("area smaller than a window")
        << QSize() << QSize(500, 360) << 3 << QList<int>{0, 0, 0} << QSize(500, 360);
    QTest::newRow("area narrower than a window")
        << QSize() << QSize(600, 900) << 2 << QList<int>{0, 0} << QSize(600, 478);
}

void TestFrameWindows::newWindowsInsideTheArea()
{
    QFETCH(QSize, roomInSteps);
    QFETCH(QSize, fixedArea);
    QFETCH(int, windows);
    QFETCH(QList<int>, steps);
    QFETCH(QSize, size);
    TProgramFolder folder;
    folder.WriteSettings(0);
    ScriptedMessages messages;
    TfrmMain frame;
    const QSize area = fixedArea.isValid() ? fixedArea
                                           : AreaWithRoomFor(frame, roomInSteps.width(), roomInSteps.height());
    QVERIFY(ShowWithArea(frame, area));
    // A caption stays in view below the one before.
    QVERIFY(frame.CascadeStep() >= TitleBarHeight());
    for (int i = 0; i < windows; ++i) {
        ClickToolButton(frame, frame.NewFile);
        QApplication::processEvents();
    }
    CheckPlaces(frame, steps, size);
    // The newest window is the active one, on top.
    QCOMPARE(frame.MdiArea->activeSubWindow(), frame.MdiArea->subWindowList(QMdiArea::CreationOrder).last());
    QCOMPARE(frame.MdiArea->subWindowList(QMdiArea::StackingOrder).last(), frame.MdiArea->activeSubWindow());
}

// Once every window is closed, the next opens at the area's top left.
void TestFrameWindows::newWindowAfterCloseAllAtTopLeft()
{
    TProgramFolder folder;
    folder.WriteSettings(0);
    ScriptedMessages messages;
    TfrmMain frame;
    QVERIFY(ShowWithArea(frame, QSize(1200, 800)));
    for (int i = 0; i < 3; ++i) ClickToolButton(frame, frame.NewFile);
    frame.CloseAll->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(frame.MdiArea->subWindowList().isEmpty());
    ClickToolButton(frame, frame.NewFile);
    ClickToolButton(frame, frame.NewFile);
    QApplication::processEvents();
    CheckPlaces(frame, {0, 1}, ChildOpeningSize);
}

// Cascade puts every window back at its opening size (smaller only where
// the area is), one step apart from the least recently activated at the
// top left to the active one on top, all inside the area; a window opened
// next goes on from there.
void TestFrameWindows::cascadeKeepsOpeningSize_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QString>("before");  // "tile", "maximise" or "none"
    QTest::addColumn<QSize>("size");
    QTest::newRow("large area, after Tile Vertical") << QSize(1600, 900) << "tile" << ChildOpeningSize;
    QTest::newRow("large area, one window maximised") << QSize(1600, 900) << "maximise" << ChildOpeningSize;
    QTest::newRow("frame of its own start size") << QSize(630, 400) << "none" << QSize(630, 400);
}

void TestFrameWindows::cascadeKeepsOpeningSize()
{
    QFETCH(QSize, area);
    QFETCH(QString, before);
    QFETCH(QSize, size);
    TProgramFolder folder;
    folder.WriteSettings(0);
    ScriptedMessages messages;
    TfrmMain frame;
    QVERIFY(ShowWithArea(frame, area));
    for (int i = 0; i < 3; ++i) ClickToolButton(frame, frame.NewFile);
    const QList<QMdiSubWindow*> created = frame.MdiArea->subWindowList(QMdiArea::CreationOrder);
    // The first window becomes the active one.
    frame.MdiArea->setActiveSubWindow(created[0]);
    if (before == u"tile") ClickToolButton(frame, frame.TileVert2);
    if (before == u"maximise") created[0]->showMaximized();
    QApplication::processEvents();

    ClickToolButton(frame, frame.Cascade2);
    QApplication::processEvents();
    const QRect r = frame.DocumentArea();
    const int step = frame.CascadeStep();
    const bool roomForSteps = r.contains(QRect(r.topLeft() + QPoint(2 * step, 2 * step), size));
    // From the least recently activated (the second) to the active one (the first).
    const QList<QMdiSubWindow*> order{created[1], created[2], created[0]};
    for (int i = 0; i < 3; ++i) {
        QMdiSubWindow* sub = order[i];
        QVERIFY(!sub->isMaximized());
        QCOMPARE(sub->size(), size);
        QVERIFY(r.contains(sub->geometry()));
        if (roomForSteps) QCOMPARE(sub->pos(), r.topLeft() + QPoint(i * step, i * step));
    }
    QCOMPARE(frame.MdiArea->activeSubWindow(), created[0]);
    QCOMPARE(frame.MdiArea->subWindowList(QMdiArea::StackingOrder), order);

    ClickToolButton(frame, frame.NewFile);
    QApplication::processEvents();
    QMdiSubWindow* next = frame.MdiArea->subWindowList(QMdiArea::CreationOrder).last();
    QCOMPARE(next->size(), size);
    QVERIFY(r.contains(next->geometry()));
    if (r.contains(QRect(r.topLeft() + QPoint(3 * step, 3 * step), size)))
        QCOMPARE(next->pos(), r.topLeft() + QPoint(3 * step, 3 * step));
}

// Close All Window and Exit ask about each modified document: that
// window is active and in front, not minimised, while it is asked.
void TestFrameWindows::closeQuestionBringsWindowForward_data()
{
    QTest::addColumn<bool>("exit");
    QTest::addColumn<QList<int>>("modified");   // in creation order
    QTest::addColumn<int>("minimised");         // -1: none
    QTest::addColumn<QList<int>>("asked");      // in the order asked
    // Close All asks from the least recently activated; Exit from the active one.
    QTest::newRow("Close All, first and last modified") << false << QList<int>{0, 2} << -1 << QList<int>{0, 2};
    QTest::newRow("Close All, the minimised one modified") << false << QList<int>{1} << 1 << QList<int>{1};
    QTest::newRow("Exit, first and last modified") << true << QList<int>{0, 2} << -1 << QList<int>{2, 0};
    QTest::newRow("Exit, the minimised one modified") << true << QList<int>{0} << 0 << QList<int>{0};
}

void TestFrameWindows::closeQuestionBringsWindowForward()
{
    QFETCH(bool, exit);
    QFETCH(QList<int>, modified);
    QFETCH(int, minimised);
    QFETCH(QList<int>, asked);
    TProgramFolder folder;
    folder.WriteSettings(0);
    THookedMessages messages;
    TfrmMain frame;
    QVERIFY(ShowWithArea(frame, QSize(1200, 800)));
    for (int i = 0; i < 3; ++i) ClickToolButton(frame, frame.NewFile);
    const QList<TfrmChild*> w = WindowsInCreationOrder(frame);
    const QList<QMdiSubWindow*> subs = frame.MdiArea->subWindowList(QMdiArea::CreationOrder);
    for (int i : modified) w[i]->Document().Modified = 1;
    if (minimised >= 0) subs[minimised]->showMinimized();
    QApplication::processEvents();

    QList<int> askedAbout;
    messages.OnMessage = [&](const std::string&) {
        QMdiSubWindow* active = frame.MdiArea->activeSubWindow();
        const int at = int(subs.indexOf(active));
        askedAbout << at;
        QVERIFY(active);
        QVERIFY(!active->isMinimized());
        QCOMPARE(frame.MdiArea->subWindowList(QMdiArea::StackingOrder).last(), active);
        QCOMPARE(frame.ActiveChild(), w[at]);
    };
    // Close All: every question cancelled, the modified windows stay. Exit:
    // the last question cancelled, so every one is asked and all stay.
    messages.Answers = std::deque<TMsgResult>(size_t(modified.size()), exit ? TMsgResult::Ok : TMsgResult::Cancel);
    messages.Answers.back() = TMsgResult::Cancel;
    QList<int> activated;
    const QMetaObject::Connection watch = connect(frame.MdiArea, &QMdiArea::subWindowActivated, &frame,
                                                  [&](QMdiSubWindow* sub) { activated << int(subs.indexOf(sub)); });
    if (exit)
        frame.Exit->trigger();
    else
        frame.CloseAll->trigger();
    // The frame outlives what the watchers write to.
    disconnect(watch);
    messages.OnMessage = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(askedAbout, asked);
    // Exit closes nothing: a window that is not asked about stays where it was.
    if (exit)
        for (int i : activated) QVERIFY2(asked.contains(i), qPrintable(QStringLiteral("window %1 came forward").arg(i)));
    QVERIFY(frame.isVisible());
    QCOMPARE(frame.Children().size(), exit ? 3 : modified.size());
}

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
