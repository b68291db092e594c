// The string grid apart from the document window: what its model tells the
// views when cells and rows change, and how the view keeps its place and its
// in-place editor when rows come and go at the end.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "editor/StringGrid.h"
#include "support/QtWarnings.h"

namespace {

constexpr int Cols = 4;

// The text that cell (col, row) starts with.
QString Start(int col, int row)
{
    return QStringLiteral("%1.%2").arg(row).arg(col);
}

void FillStart(TStringGridModel& model)
{
    for (int r = 0; r < model.RowCount(); ++r)
        for (int c = 0; c < Cols; ++c) model.SetCell(c, r, Start(c, r));
}

// What a view knows of a model: a copy kept only from the model's signals.
class TMirror {
public:
    explicit TMirror(QAbstractItemModel& model) : model_(model)
    {
        for (int r = 0; r < model.rowCount(); ++r) rows_.append(Row(r));
        captions_ = Captions();
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &context_,
                         [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                             for (int r = topLeft.row(); r <= bottomRight.row(); ++r)
                                 for (int c = topLeft.column(); c <= bottomRight.column(); ++c)
                                     rows_[r][c] = model_.index(r, c).data().toString();
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &context_,
                         [this](const QModelIndex&, int first, int last) {
                             for (int r = first; r <= last; ++r) rows_.insert(r, Row(r));
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &context_,
                         [this](const QModelIndex&, int first, int last) { rows_.remove(first, last - first + 1); });
        QObject::connect(&model, &QAbstractItemModel::headerDataChanged, &context_,
                         [this](Qt::Orientation, int, int) { captions_ = Captions(); });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &context_, [this] { ++resets_; });
    }

    // True when the copy holds what the model holds in its first rows
    // data rows (and the captions), and has as many rows as the model.
    bool Matches(int rows) const
    {
        if (rows_.size() != model_.rowCount() || captions_ != Captions()) return false;
        for (int r = 0; r < rows; ++r)
            if (rows_[r] != Row(r)) return false;
        return true;
    }
    int Resets() const { return resets_; }

private:
    QStringList Row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < model_.columnCount(); ++c) cells.append(model_.index(r, c).data().toString());
        return cells;
    }
    QStringList Captions() const
    {
        QStringList captions;
        for (int c = 0; c < model_.columnCount(); ++c)
            captions.append(model_.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        return captions;
    }

    QAbstractItemModel& model_;
    QObject context_;
    QList<QStringList> rows_;
    QStringList captions_;
    int resets_ = 0;
};

// A model row range (first, last) of a rowsInserted or rowsRemoved signal.
QPoint RowRange(const QList<QVariant>& signal)
{
    return {signal.at(1).toInt(), signal.at(2).toInt()};
}

// A grid of Cols columns, 10 data rows, editable columns 1 .. 3, shown.
struct TShownGrid {
    TStringGrid Grid{Cols, 11};
    QAbstractItemModelTester Tester{Grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest};

    TShownGrid()
    {
        TCellEditor* edit = Grid.AddEditor(TCellEditorKind::Edit, QStringLiteral("Edit"));
        for (int c = 1; c < Cols; ++c) Grid.Column(c).Editor = edit;
        for (int r = 0; r < Grid.RowCount(); ++r)
            for (int c = 0; c < Cols; ++c) Grid.SetCell(c, r, Start(c, r));
        Grid.verticalHeader()->setDefaultSectionSize(18);
        Grid.resize(400, 150);
    }

    bool Show()
    {
        Grid.show();
        Grid.activateWindow();
        if (!QTest::qWaitForWindowActive(&Grid)) return false;
        Grid.setFocus();
        return QApplication::focusWidget() == &Grid;
    }

    QModelIndex Index(int col, int row) const { return Grid.model()->index(row - 1, col); }

    // A left click on a cell in view; true when it became the current one.
    bool Click(int col, int row)
    {
        static_cast<QTableView&>(Grid).scrollTo(Index(col, row));
        const QRect cell = Grid.visualRect(Index(col, row));
        if (!Grid.viewport()->rect().contains(cell.center())) return false;
        QTest::mouseClick(Grid.viewport(), Qt::LeftButton, {}, cell.center());
        return Grid.currentIndex() == Index(col, row);
    }

    // The in-place editor the user is typing in, if any.
    QLineEdit* Editor() const
    {
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return editor && Grid.isAncestorOf(editor) ? editor : nullptr;
    }
};

}  // namespace

class StringGridTest : public QObject {
    Q_OBJECT

private slots:
    void init() { FailOnProgramWarnings(); }

    void batchReports_data();
    void batchReports();
    void singleChanges_data();
    void singleChanges();
    void mirrorFollows_data();
    void mirrorFollows();
    void rowsAtEndKeepPlace_data();
    void rowsAtEndKeepPlace();
    void commitWhileRowsChange_data();
    void commitWhileRowsChange();
};

void StringGridTest::batchReports_data()
{
    QTest::addColumn<int>("rowsBefore");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<QList<QPoint>>("changed");  // grid cells (col, row) given a new text
    QTest::addColumn<QPoint>("inserted");        // model rows; (-1, -1): none
    QTest::addColumn<QPoint>("removed");
    QTest::addColumn<QRect>("reported");  // model cells of the one dataChanged; empty: none
    QTest::addColumn<bool>("captions");

    const QPoint none(-1, -1);
    QTest::newRow("one cell") << 6 << 6 << QList<QPoint>{{2, 3}} << none << none << QRect(QPoint(2, 2), QPoint(2, 2))
                              << false;
    QTest::newRow("two cells apart: the rectangle around them")
        << 6 << 6 << QList<QPoint>{{1, 1}, {3, 4}} << none << none << QRect(QPoint(1, 0), QPoint(3, 3)) << false;
    QTest::newRow("rows added, a kept row changed")
        << 6 << 9 << QList<QPoint>{{2, 2}} << QPoint(5, 7) << none << QRect(QPoint(2, 1), QPoint(2, 1)) << false;
    QTest::newRow("rows added and filled, nothing else")
        << 6 << 9 << QList<QPoint>{{1, 6}, {3, 8}} << QPoint(5, 7) << none << QRect() << false;
    QTest::newRow("rows cut, a kept row changed")
        << 9 << 6 << QList<QPoint>{{1, 1}} << none << QPoint(5, 7) << QRect(QPoint(1, 0), QPoint(1, 0)) << false;
    QTest::newRow("rows cut, nothing else") << 9 << 3 << QList<QPoint>{} << none << QPoint(2, 7) << QRect() << false;
    QTest::newRow("cut to the one data row") << 9 << 1 << QList<QPoint>{} << none << QPoint(1, 7) << QRect() << false;
    QTest::newRow("a caption") << 6 << 6 << QList<QPoint>{{1, 0}} << none << none << QRect() << true;
    QTest::newRow("nothing") << 6 << 6 << QList<QPoint>{} << none << none << QRect() << false;
}

// A batch tells the views, when it ends, the rows added or cut at the end and
// one rectangle around the other cells that changed; never a reset.
void StringGridTest::batchReports()
{
    QFETCH(int, rowsBefore);
    QFETCH(int, rowsAfter);
    QFETCH(QList<QPoint>, changed);
    QFETCH(QPoint, inserted);
    QFETCH(QPoint, removed);
    QFETCH(QRect, reported);
    QFETCH(bool, captions);

    TStringGridModel model(Cols, rowsBefore, 1);
    FillStart(model);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    TMirror mirror(model);
    QSignalSpy insertedSpy(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removedSpy(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy dataSpy(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy headerSpy(&model, &QAbstractItemModel::headerDataChanged);

    model.BeginUpdate();
    model.SetRowCount(rowsAfter);
    // Cells written with the text they have already are no change.
    for (int r = 0; r < model.RowCount(); ++r)
        for (int c = 0; c < Cols; ++c) model.SetCell(c, r, r < rowsBefore ? Start(c, r) : QString());
    for (const QPoint& cell : changed) model.SetCell(cell.x(), cell.y(), QStringLiteral("new"));
    QCOMPARE(insertedSpy.count() + removedSpy.count() + dataSpy.count() + headerSpy.count(), 0);
    model.EndUpdate();

    QCOMPARE(model.RowCount(), std::max(rowsAfter, 2));
    QCOMPARE(model.rowCount(), std::max(rowsAfter, 2) - 1);
    QCOMPARE(insertedSpy.count(), inserted.x() < 0 ? 0 : 1);
    if (inserted.x() >= 0) QCOMPARE(RowRange(insertedSpy.first()), inserted);
    QCOMPARE(removedSpy.count(), removed.x() < 0 ? 0 : 1);
    if (removed.x() >= 0) QCOMPARE(RowRange(removedSpy.first()), removed);
    QCOMPARE(dataSpy.count(), reported.isEmpty() ? 0 : 1);
    if (!reported.isEmpty()) {
        const auto topLeft = dataSpy.first().at(0).toModelIndex();
        const auto bottomRight = dataSpy.first().at(1).toModelIndex();
        QCOMPARE(QRect(QPoint(topLeft.column(), topLeft.row()), QPoint(bottomRight.column(), bottomRight.row())),
                 reported);
    }
    QCOMPARE(headerSpy.count(), captions ? 1 : 0);
    QVERIFY(mirror.Matches(model.rowCount()));
    QCOMPARE(mirror.Resets(), 0);
}

void StringGridTest::singleChanges_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("cells");     // dataChanged signals
    QTest::addColumn<int>("captions");  // headerDataChanged signals

    QTest::newRow("a data cell") << 2 << 3 << 1 << 0;
    QTest::newRow("a caption") << 1 << 0 << 0 << 1;
    QTest::newRow("below the last row") << 1 << 6 << 0 << 0;
    QTest::newRow("right of the last column") << Cols << 1 << 0 << 0;
    QTest::newRow("left of the first column") << -1 << 1 << 0 << 0;
}

// Outside a batch a cell that is written is reported at once, alone.
void StringGridTest::singleChanges()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, cells);
    QFETCH(int, captions);
    TStringGridModel model(Cols, 6, 1);
    FillStart(model);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    TMirror mirror(model);
    QSignalSpy dataSpy(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy headerSpy(&model, &QAbstractItemModel::headerDataChanged);

    model.SetCell(col, row, QStringLiteral("new"));
    QCOMPARE(dataSpy.count(), cells);
    if (cells) QCOMPARE(dataSpy.first().at(0).toModelIndex(), model.index(row - 1, col));
    if (cells) QCOMPARE(dataSpy.first().at(1).toModelIndex(), model.index(row - 1, col));
    QCOMPARE(headerSpy.count(), captions);
    QCOMPARE(model.Cell(col, row), cells + captions ? QStringLiteral("new") : QString());
    QVERIFY(mirror.Matches(model.rowCount()));

    // A sort's exchange of two cells: both are reported.
    dataSpy.clear();
    model.SwapCells(2, 1, 4);
    QCOMPARE(dataSpy.count(), 2);
    QCOMPARE(model.Cell(2, 1), Start(2, 4));
    QVERIFY(mirror.Matches(model.rowCount()));
}

void StringGridTest::mirrorFollows_data()
{
    QTest::addColumn<bool>("held");
    QTest::addColumn<QList<int>>("counts");  // the row count each batch sets

    for (bool held : {false, true}) {
        const char* how = held ? "held: " : "";
        auto row = [how](const char* name) -> QTestData& { return QTest::newRow(qPrintable(QStringLiteral("%1%2").arg(how, name))); };
        row("more rows") << held << QList<int>{9};
        row("fewer rows") << held << QList<int>{3};
        row("as many rows") << held << QList<int>{6};
        row("more, then fewer than at first") << held << QList<int>{9, 3};
        row("fewer, then more than at first") << held << QList<int>{3, 9};
        row("fewer, then as many as at first") << held << QList<int>{2, 6};
        row("more, fewer, more") << held << QList<int>{12, 2, 8};
    }
}

// Whatever batches change, a view that only follows the model's signals
// ends up with the model's texts; while the row count is held back (an
// editor being committed) the rows that stay are told of at once.
void StringGridTest::mirrorFollows()
{
    QFETCH(bool, held);
    QFETCH(QList<int>, counts);
    TStringGridModel model(Cols, 6, 1);
    FillStart(model);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    TMirror mirror(model);

    model.HoldRows(held);
    for (int k = 0; k < counts.size(); ++k) {
        model.BeginUpdate();
        model.SetRowCount(counts[k]);
        model.SetCell(1, 0, QStringLiteral("batch %1").arg(k));
        for (int r = 1; r < model.RowCount(); ++r)
            for (int c = 0; c < Cols; ++c) model.SetCell(c, r, QStringLiteral("%1:%2.%3").arg(k).arg(r).arg(c));
        model.EndUpdate();
        QCOMPARE(model.RowsInStep(), !held || model.RowCount() == 6);
        QVERIFY(mirror.Matches(std::min(model.rowCount(), model.RowCount() - 1)));
    }
    model.HoldRows(false);
    model.CatchUp();
    QVERIFY(model.RowsInStep());
    QCOMPARE(model.rowCount(), counts.last() - 1);
    QVERIFY(mirror.Matches(model.rowCount()));
    QCOMPARE(mirror.Resets(), 0);
}

void StringGridTest::rowsAtEndKeepPlace_data()
{
    QTest::addColumn<int>("rows");            // the new row count
    QTest::addColumn<QList<int>>("place");    // then the current row, the selection's top and bottom rows
    QTest::addColumn<QList<int>>("shrunk");   // and after Shift+Up

    // The user selected rows 7 to 9 in column 2, from row 7 down: row 9 is current.
    QTest::newRow("rows added") << 30 << QList<int>{9, 7, 9} << QList<int>{8, 7, 8};
    QTest::newRow("rows cut below the selection") << 10 << QList<int>{9, 7, 9} << QList<int>{8, 7, 8};
    QTest::newRow("rows cut through the selection") << 9 << QList<int>{8, 7, 8} << QList<int>{7, 7, 7};
    // Where the selection began is gone: Shift+Up selects from the current row.
    QTest::newRow("the whole selection cut") << 6 << QList<int>{5, 5, 5} << QList<int>{4, 4, 5};
    QTest::newRow("all but the first row cut") << 2 << QList<int>{1, 1, 1} << QList<int>{1, 1, 1};
}

// Rows added or cut at the end keep the current cell, the selection and the
// scroll position, inside the rows that stay; Shift with the arrow keys goes
// on with the selection from there.
void StringGridTest::rowsAtEndKeepPlace()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, place);
    QFETCH(QList<int>, shrunk);
    TShownGrid g;
    QVERIFY(g.Show());
    QVERIFY(g.Click(2, 7));
    QTest::keyClick(&g.Grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&g.Grid, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(g.Grid.Row(), 9);
    const int scroll = g.Grid.verticalScrollBar()->value();
    QVERIFY(scroll > 0);
    QSignalSpy resets(g.Grid.model(), &QAbstractItemModel::modelReset);
    // The current row and the selection's rows, each in column 2 alone.
    auto shown = [&g]() -> QList<int> {
        const TGridRect r = g.Grid.Selection();
        const bool oneColumn = r.Left == 2 && r.Right == 2 && g.Grid.Col() == 2 &&
                               g.Grid.selectionModel()->selectedIndexes().size() == r.Bottom - r.Top + 1;
        return oneColumn ? QList<int>{g.Grid.Row(), r.Top, r.Bottom} : QList<int>{};
    };

    g.Grid.BeginUpdate();
    g.Grid.SetRowCount(rows);
    for (int r = 1; r < rows; ++r) g.Grid.SetCell(1, r, QStringLiteral("refilled"));
    g.Grid.EndUpdate();
    QApplication::processEvents();  // the scroll bars take the new rows

    QCOMPARE(resets.count(), 0);
    QCOMPARE(shown(), place);
    QCOMPARE(g.Grid.verticalScrollBar()->value(), std::min(scroll, g.Grid.verticalScrollBar()->maximum()));
    QCOMPARE(QApplication::focusWidget(), &g.Grid);
    QTest::keyClick(&g.Grid, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(shown(), shrunk);
}

void StringGridTest::commitWhileRowsChange_data()
{
    QTest::addColumn<int>("key");   // ends the edit; 0: CommitEdit inside a batch
    QTest::addColumn<int>("rows");  // the row count the edit's report sets
    QTest::addColumn<QPoint>("ask");  // a current cell the report asks for; (0, 0): none
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<QString>("editing");  // the text of the editor open afterwards; empty: none

    const QPoint none(0, 0);
    const QString closed;
    const QString refreshed = QStringLiteral("refreshed");
    // The user edits cell (1, 5).
    QTest::newRow("Enter, rows added") << int(Qt::Key_Return) << 20 << none << QPoint(1, 5) << closed;
    QTest::newRow("Enter, the edited row cut") << int(Qt::Key_Return) << 4 << none << QPoint(1, 3) << closed;
    QTest::newRow("Enter, rows cut, a cell asked for") << int(Qt::Key_Return) << 4 << QPoint(3, 2) << QPoint(3, 2)
                                                       << closed;
    QTest::newRow("Tab, rows added") << int(Qt::Key_Tab) << 20 << none << QPoint(2, 5) << refreshed;
    QTest::newRow("Tab, the edited row cut") << int(Qt::Key_Tab) << 4 << none << QPoint(2, 3) << refreshed;
    QTest::newRow("Shift+Tab, the edited row cut: past the fixed column to the row above")
        << int(Qt::Key_Backtab) << 4 << none << QPoint(3, 2) << Start(3, 2);
    QTest::newRow("committed in a batch, rows added") << 0 << 20 << none << QPoint(1, 5) << closed;
    QTest::newRow("committed in a batch, the edited row cut") << 0 << 4 << none << QPoint(1, 3) << closed;
}

// An edit whose report rebuilds the grid with another row count (as a
// refresh does) closes its editor safely; the place is kept inside the rows,
// or set where the report asked, and the Tab keys go on from there.
void StringGridTest::commitWhileRowsChange()
{
    QFETCH(int, key);
    QFETCH(int, rows);
    QFETCH(QPoint, ask);
    QFETCH(QPoint, current);
    QFETCH(QString, editing);
    TShownGrid g;
    QList<QStringList> reports;
    g.Grid.OnSetEditText = [&](int col, int row, const QString& text) {
        reports.append({QString::number(col), QString::number(row), text, g.Grid.Cell(col, row)});
        g.Grid.BeginUpdate();
        g.Grid.SetRowCount(rows);
        for (int r = 1; r < rows; ++r) g.Grid.SetCell(2, r, QStringLiteral("refreshed"));
        if (!ask.isNull()) g.Grid.SetCurrentCell(ask.x(), ask.y());
        g.Grid.EndUpdate();
    };
    QVERIFY(g.Show());
    QVERIFY(g.Click(1, 5));
    QTest::keyClick(&g.Grid, Qt::Key_F2);
    QLineEdit* editor = g.Editor();
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("typed"));
    if (key) {
        QTest::keyClick(editor, Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    } else {
        g.Grid.BeginUpdate();
        QVERIFY(g.Grid.CommitEdit());
        g.Grid.EndUpdate();
    }
    QCoreApplication::processEvents();

    QCOMPARE(reports, (QList<QStringList>{{"1", "5", "typed", "typed"}}));
    QCOMPARE(g.Grid.RowCount(), rows);
    QCOMPARE(g.Grid.model()->rowCount(), rows - 1);
    if (rows > 5) QCOMPARE(g.Grid.Cell(1, 5), QStringLiteral("typed"));
    QCOMPARE(g.Grid.currentIndex(), g.Index(current.x(), current.y()));
    QVERIFY(g.Grid.selectionModel()->isSelected(g.Grid.currentIndex()));
    QCOMPARE(g.Grid.indexWidget(g.Grid.currentIndex()) != nullptr, !editing.isEmpty());
    QLineEdit* next = g.Editor();
    QCOMPARE(next ? next->text() : QString(), editing);
    if (editing.isEmpty()) QCOMPARE(QApplication::focusWidget(), &g.Grid);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!g.Grid.indexWidget(g.Grid.currentIndex()));
    QCOMPARE(QApplication::focusWidget(), &g.Grid);
}

QTEST_MAIN(StringGridTest)
#include "tst_editor_string_grid.moc"
