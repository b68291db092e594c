// The service selection dialog: the services of one kind with their
// numbers in plain and numbered mode, and the range the user picks, top
// row down, in ServiceSelectResult.
#include "DialogDriver.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QTableWidget>

#include <memory>

#include "support/ListLook.h"

#include "dialogs/ExchangeAreas.h"
#include "dialogs/frmServiceSelect.h"
#include "settings/SystemInfo.h"

namespace {

using TIntList = QList<int>;

// TV at positions 0, 2 and 5 (channel numbers 0, 7, 0), radio at 1, 3
// and 4 (channel numbers 0, 0, 3).
std::unique_ptr<TServiceInfo> SampleServices()
{
    auto services = std::make_unique<TServiceInfo>();
    const struct {
        TServiceKind kind;
        uint16_t channel;
        const char* name;
    } rows[] = {
        {skTV, 0, "TV A"}, {skRadio, 0, "Radio A"}, {skTV, 7, "TV \x80 B"},
        {skRadio, 0, "Radio B"}, {skRadio, 3, "Radio C"}, {skTV, 0, "TV C"},
    };
    int i = 0;
    for (const auto& r : rows) {
        TServiceItem& s = services->Items[size_t(i++)];
        s.ServiceType = r.kind;
        s.ChannelNo = r.channel;
        s.Name = r.name;
    }
    services->TVCount = 3;
    services->RadioCount = 3;
    return services;
}

QStringList Column(const QTableWidget* grid, int col)
{
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r) texts << grid->item(r, col)->text();
    return texts;
}

void ClickRow(QTableWidget* grid, int row, Qt::KeyboardModifiers modifiers = {})
{
    const QRect r = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, r.center());
}

TIntList Result(const std::array<int32_t, MaxServices>& values)
{
    TIntList list;
    for (int i = 0; i < ServiceSelectResult.Count; ++i) list << values[size_t(i)];
    return list;
}

}  // namespace

class TestServiceSelect : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        FailOnProgramWarnings();
        ResetSettings();
        ServiceSelectResult.Count = 99;
    }

    void controls()
    {
        TfrmServiceSelect d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Service Select Window"));
        QCOMPARE(d.SG->columnCount(), 3);
        QCOMPARE(d.SG->horizontalHeaderItem(0)->text(), QStringLiteral("No"));
        QCOMPARE(d.SG->horizontalHeaderItem(1)->text(), QStringLiteral("Service Name"));
        QCOMPARE(d.SG->horizontalHeaderItem(2)->text(), QStringLiteral("RI"));
        QCOMPARE(d.SG->columnWidth(0), 42);
        QCOMPARE(d.SG->columnWidth(1), 282);
        QCOMPARE(d.SG->columnWidth(2), 44);
        QCOMPARE(d.SG->verticalHeader()->defaultSectionSize(), 18);
        QCOMPARE(d.SG->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(d.SG->selectionMode(), QAbstractItemView::ContiguousSelection);
        QCOMPARE(d.SG->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
    }

    // The rows of a kind, their numbers, and the chosen range.
    void listAndChoice_data()
    {
        QTest::addColumn<int>("flashType");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("indexes");
        QTest::addColumn<int>("top");     // -1: the grid left untouched
        QTest::addColumn<int>("bottom");
        QTest::addColumn<TIntList>("chosenNumbers");
        QTest::addColumn<TIntList>("chosenIndexes");
        const QStringList tvNames = {"TV A", QString::fromUtf8("TV \u20ac B"), "TV C"};
        const QStringList tvIndexes = {"0", "2", "5"};
        QTest::newRow("plain TV, last two")
            << 0 << int(skTV) << QStringList({"1", "2", "3"}) << tvNames << tvIndexes << 1 << 2 << TIntList{2, 3}
            << TIntList{2, 5};
        QTest::newRow("plain TV, untouched")
            << 0 << int(skTV) << QStringList({"1", "2", "3"}) << tvNames << tvIndexes << -1 << -1 << TIntList{1}
            << TIntList{0};
        QTest::newRow("plain radio, first two, picked bottom up")
            << 2 << int(skRadio) << QStringList({"1", "2", "3"}) << QStringList({"Radio A", "Radio B", "Radio C"})
            << QStringList({"1", "3", "4"}) << 1 << 0 << TIntList{1, 2} << TIntList{1, 3};
        QTest::newRow("flash type 3 TV, all")
            << 3 << int(skTV) << QStringList({"1000", "7", "1001"}) << tvNames << tvIndexes << 0 << 2
            << TIntList{999, 6, 1000} << TIntList{0, 2, 5};
        QTest::newRow("flash type 4 TV, all")
            << 4 << int(skTV) << QStringList({"101", "7", "102"}) << tvNames << tvIndexes << 0 << 2
            << TIntList{100, 6, 101} << TIntList{0, 2, 5};
        QTest::newRow("flash type 5 radio, middle")
            << 5 << int(skRadio) << QStringList({"101", "102", "3"}) << QStringList({"Radio A", "Radio B", "Radio C"})
            << QStringList({"1", "3", "4"}) << 1 << 1 << TIntList{101} << TIntList{3};
    }
    void listAndChoice()
    {
        QFETCH(int, flashType);
        QFETCH(int, kind);
        QFETCH(int, top);
        QFETCH(int, bottom);
        SystemInfo.FlashType = uint8_t(flashType);
        ScriptedMessages messages;
        TfrmServiceSelect d;
        QAbstractItemModelTester tester(d.SG->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        d.SetServiceData(TServiceKind(kind), *SampleServices());
        QTEST(Column(d.SG, 0), "numbers");
        QTEST(Column(d.SG, 1), "names");
        QTEST(Column(d.SG, 2), "indexes");
        QCOMPARE(d.SG->currentRow(), 0);
        const int result = RunModal(messages, d, "TfrmServiceSelect", [&] {
            if (top >= 0) {
                ClickRow(d.SG, top);
                ClickRow(d.SG, bottom, Qt::ShiftModifier);
            }
            CloseBy(d, TCloseWay::Ok, nullptr);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QTEST(Result(ServiceSelectResult.Numbers), "chosenNumbers");
        QTEST(Result(ServiceSelectResult.Indexes), "chosenIndexes");
    }

    // The chosen rows stay clearly visible on the black table, with the
    // focus in the table and after it moved on to a button.
    void chosenRowsStandOut_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::newRow("table focused") << true;
        QTest::newRow("focus on a button") << false;
    }
    void chosenRowsStandOut()
    {
        QFETCH(bool, focused);
        TfrmServiceSelect d;
        d.SetServiceData(skTV, *SampleServices());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        ClickRow(d.SG, 1);
        QTRY_VERIFY(d.SG->hasFocus());
        if (!focused) {
            d.FlatButton2->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(d.FlatButton2->hasFocus());
        }
        QCOMPARE(d.SG->currentRow(), 1);
        QVERIFY(d.SG->selectionModel()->isRowSelected(1, {}));

        const TRowLook chosen = RowLook(d.SG, d.SG->model()->index(1, 1));
        const TRowLook plain = RowLook(d.SG, d.SG->model()->index(2, 1));
        QVERIFY2(Contrast(chosen.Face, plain.Face) >= 3,
                 qPrintable(QStringLiteral("chosen %1 on the table's %2").arg(chosen.Face.name(), plain.Face.name())));
        QVERIFY2(chosen.TextContrast >= 4.5, qPrintable(QString::number(chosen.TextContrast)));
        QVERIFY2(plain.TextContrast >= 4.5, qPrintable(QString::number(plain.TextContrast)));
    }

    // Every way of closing writes the selection; the keyboard extends it.
    void everyCloseWritesTheSelection_data()
    {
        AddCloseWayRows();
    }
    void everyCloseWritesTheSelection()
    {
        QFETCH(TCloseWay, way);
        ScriptedMessages messages;
        TfrmServiceSelect d;
        d.SetServiceData(skRadio, *SampleServices());
        const int result = RunModal(messages, d, "TfrmServiceSelect", [&] {
            d.SG->setFocus();
            QTest::keyClick(d.SG, Qt::Key_Down);
            QTest::keyClick(d.SG, Qt::Key_Down, Qt::ShiftModifier);
            CloseBy(d, way, d.SG);
        });
        QCOMPARE(result, ExpectedResult(way));
        QVERIFY(messages.Texts().empty());
        QCOMPARE(Result(ServiceSelectResult.Numbers), TIntList({2, 3}));
        QCOMPARE(Result(ServiceSelectResult.Indexes), TIntList({3, 4}));
    }

    // The cells cannot be edited.
    void readOnly()
    {
        ScriptedMessages messages;
        TfrmServiceSelect d;
        d.SetServiceData(skTV, *SampleServices());
        RunModal(messages, d, "TfrmServiceSelect", [&] {
            const QRect r = d.SG->visualRect(d.SG->model()->index(0, 0));
            QTest::mouseDClick(d.SG->viewport(), Qt::LeftButton, {}, r.center());
            QTest::keyClicks(d.SG, QStringLiteral("55"));
            QTest::keyClick(d.SG, Qt::Key_F2);
            QCOMPARE(d.SG->item(0, 0)->text(), QStringLiteral("1"));
            CloseBy(d, TCloseWay::Ok, nullptr);
        });
        QCOMPARE(Result(ServiceSelectResult.Numbers), TIntList({1}));
    }

    // Services beyond the counts are not listed; a kind byte other than 0
    // counts as radio.
    void onlyServicesInUse()
    {
        auto services = SampleServices();
        services->Items[3].ServiceType = TServiceKind(7);
        services->RadioCount = 2;  // position 5 (TV C) is then beyond the counts
        services->Items[6].ServiceType = skRadio;
        ScriptedMessages messages;
        TfrmServiceSelect d;
        d.SetServiceData(skRadio, *services);
        QCOMPARE(Column(d.SG, 2), QStringList({"1", "3", "4"}));
        TfrmServiceSelect e;
        e.SetServiceData(skTV, *services);
        QCOMPARE(Column(e.SG, 2), QStringList({"0", "2"}));
    }

    // A full table of one kind: 4000 rows, the last one chosen.
    void fullTable()
    {
        auto services = std::make_unique<TServiceInfo>();
        for (int i = 0; i < MaxServices; ++i) services->Items[size_t(i)].ServiceType = skRadio;
        services->RadioCount = MaxServices;
        SystemInfo.FlashType = 3;
        ScriptedMessages messages;
        TfrmServiceSelect d;
        d.SetServiceData(skRadio, *services);
        QCOMPARE(d.SG->rowCount(), MaxServices);
        RunModal(messages, d, "TfrmServiceSelect", [&] {
            d.SG->scrollToBottom();
            ClickRow(d.SG, MaxServices - 1, Qt::ShiftModifier);
            CloseBy(d, TCloseWay::Ok, nullptr);
        });
        QCOMPARE(ServiceSelectResult.Count, MaxServices);
        QCOMPARE(ServiceSelectResult.Numbers[0], 999);
        QCOMPARE(ServiceSelectResult.Numbers[MaxServices - 1], 1000 + MaxServices - 2);
        QCOMPARE(ServiceSelectResult.Indexes[MaxServices - 1], MaxServices - 1);
    }
};

QTEST_MAIN(TestServiceSelect)
#include "tst_dialogs_service_select.moc"
