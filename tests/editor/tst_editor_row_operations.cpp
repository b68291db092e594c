// The document window's row forms of the record operations: they read the
// grid's "RI" and "INDEX" cells of the rows they are given.
#include <QtTest>

#include "EditorFixtures.h"
#include "editor/frmChildSort.h"
#include "support/ScriptedMessages.h"

namespace {

// TV services S0, S2, S3, S5 and radio services S1, S4, in table order;
// TV list A holds the keys 3, 0, 3 and 9 (9 names no service).
void FillDocument(TfrmChild& w)
{
    w.InitDocument();
    TChannelDocument& doc = w.Document();
    PutTS(doc, {0, 0, 0, 0, 11778, 27500, 0, 0});
    PutProvider(doc, "PROV");
    const TServiceKind kinds[] = {skTV, skRadio, skTV, skTV, skRadio, skTV};
    for (int i = 0; i < 6; ++i) PutService(doc, MakeService(kinds[i], 0, "S" + std::to_string(i)));
    PutFavorites(doc, skTV, 0, {3, 0, 3, 9});
    w.BuildTree();
}

}  // namespace

class RowOperationsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        StartWindowTest();
    }

    void deleteServiceRows_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("remaining");
        QTest::addColumn<QStringList>("messages");
        const QStringList all = Texts({"S0", "S1", "S2", "S3", "S4", "S5"});
        // "All Service" lists the TV services S0, S2, S3, S5 with "RI" 0, 2, 3, 5.
        QTest::newRow("all service, middle rows") << "All Service" << 2 << 2 << Texts({"S0", "S1", "S4", "S5"})
                                                  << QStringList{};
        // List A shows S5 (TV key 3), S0, S5 and a row for key 9, which names
        // no service and has an empty "RI" cell.
        QTest::newRow("favourite view: a service listed twice goes once")
            << "Favorite" << 1 << 3 << Texts({"S1", "S2", "S3", "S4"}) << QStringList{};
        QTest::newRow("favourite view: a row without a service stops it before anything goes")
            << "Favorite" << 1 << 4 << all << QStringList{"'' is not a valid integer value"};
    }
    void deleteServiceRows()
    {
        QFETCH(QString, view);
        QFETCH(int, firstRow);
        QFETCH(int, count);
        QFETCH(QStringList, remaining);
        QFETCH(QStringList, messages);
        ScriptedMessages asked;
        TTestWindow w;
        FillDocument(w);
        QVERIFY(view == "Favorite" ? Select(w, view, 0) : Select(w, view));
        QCOMPARE(w.DeleteServiceRows(firstRow, count), messages.isEmpty());
        QCOMPARE(ServiceNames(w.Document()), remaining);
        QVERIFY(w.Document().Modified);
        QStringList texts;
        for (const std::string& t : asked.Texts()) texts << QString::fromStdString(t);
        QCOMPARE(texts, messages);
    }

    void badCellDeletesNothing()
    {
        ScriptedMessages messages;
        TTestWindow w;
        FillDocument(w);
        QVERIFY(Select(w, "All Service"));
        w.SG->SetCell(colRI, 2, "2x");
        QVERIFY(!w.DeleteServiceRows(1, 3));
        QCOMPARE(w.Document().Services.Used(), 6);
        QVERIFY(w.Document().Modified);
        QCOMPARE(messages.Texts(), std::vector<std::string>{"'2x' is not a valid integer value"});
    }

    void deleteFavoriteRowsRemovesTheKeyFromEveryList()
    {
        ScriptedMessages messages;
        TTestWindow w;
        FillDocument(w);
        PutFavorites(w.Document(), skTV, 3, {3, 1});
        QVERIFY(Select(w, "Favorite", 0));
        QVERIFY(w.DeleteFavoriteRows(1, 1));  // "INDEX" 4: key 3
        QCOMPARE(Keys(w.Document().Favorites[0][0]), (QList<int>{0, 9}));
        QCOMPARE(Keys(w.Document().Favorites[0][3]), (QList<int>{1}));
        QCOMPARE(w.Document().Services.Used(), 6);
    }

    void deleteFavoriteRowsOnTheEmptyRowRemovesNothing()
    {
        ScriptedMessages messages;
        TTestWindow w;
        FillDocument(w);
        QVERIFY(Select(w, "Favorite", 1));  // list B is empty: one row without a service
        QCOMPARE(w.SG->Cell(colINDEX, 1), QString());
        QVERIFY(!w.DeleteFavoriteRows(1, 1));
        QCOMPARE(Keys(w.Document().Favorites[0][0]), (QList<int>{3, 0, 3, 9}));
        QVERIFY(w.Document().Modified);
        QCOMPARE(messages.Texts(), std::vector<std::string>{"'' is not a valid integer value"});
    }

    void swapServicesExchangesRecordsAndKeys()
    {
        TTestWindow w;
        FillDocument(w);
        QVERIFY(Select(w, "All Service"));
        // Rows 1 and 4: "INDEX" 1 and 4, "RI" 0 and 5.
        QVERIFY(SwapServices(w, 1, 4));
        QCOMPARE(ServiceNames(w.Document()), Texts({"S5", "S1", "S2", "S3", "S4", "S0"}));
        QCOMPARE(Keys(w.Document().Favorites[0][0]), (QList<int>{0, 3, 0, 9}));
        QVERIFY(w.Document().Modified);
    }
};

QTEST_MAIN(RowOperationsTest)
#include "tst_editor_row_operations.moc"
