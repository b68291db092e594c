// Favourite lists following a deleted service, removal of favourite rows,
// and the exchange of two services with their keys.
#include <QtTest>

#include "common/IntegerText.h"
#include "document/RecordOperations.h"
#include "operations/OperationFixtures.h"

// Runs the operations on favourite keys against small documents and compares the lists as text.
// Each test fills the lists of both kinds, calls one operation for one kind and checks both, so a
// change to the wrong kind shows. Keys in these tests are zero-based ordinals among the services
// of one kind, while the INDEX cells of the grid are one higher. The flash type is set before the
// document is made, because the document is initialised under it. TServiceKind is declared as a
// metatype here so that it can be a column of the test tables.
Q_DECLARE_METATYPE(TServiceKind)

class FavoriteKeysTest : public QObject {
    Q_OBJECT

private slots:
    void removeServiceFromFavorites_data();
    void removeServiceFromFavorites();
    void removeFavoriteKey_data();
    void removeFavoriteKey();
    void deleteFavoriteRows_data();
    void deleteFavoriteRows();
    void swapFavoriteKeys_data();
    void swapFavoriteKeys();
    void swapServices_data();
    void swapServices();
};

void FavoriteKeysTest::removeServiceFromFavorites_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<TServiceKind>("kind");
    QTest::addColumn<int>("ordinal");
    QTest::addColumn<QString>("tvBefore");
    QTest::addColumn<QString>("radioBefore");
    QTest::addColumn<QString>("tvAfter");
    QTest::addColumn<QString>("radioAfter");

    // In A the 3 goes, 5 becomes 4 and 0 stays. B held just the 3 and ends up empty, so it drops
    // out of the text.
    QTest::newRow("key above goes down, equal key goes, radio untouched")
        << 0 << skTV << 3 << "0 3 5|3" << "3 5" << "0 4" << "3 5";
    // The 2 left in A is the former 3, lowered by one. Each key must be judged by its old value,
    // or the lowered key would be removed as well.
    QTest::newRow("a key held twice loses both entries")
        << 0 << skTV << 2 << "2 3 2|2 1" << "" << "2|1" << "";
    // C loses its 0 but keeps its place between the separators: A is (0, 4), B and C are empty, D
    // is (6).
    QTest::newRow("ordinal 0 lowers every key and removes the zeros")
        << 0 << skTV << 0 << "0 1 0 5||0|7" << "" << "0 4|||6" << "";
    QTest::newRow("radio lists for a radio service, TV untouched")
        << 0 << skRadio << 1 << "1 2" << "0 1 2|1" << "1 2" << "0 1";
    // The document has six TV services, ordinals 0 to 5. Key 9 is still lowered to 8, and -1 lies
    // below the ordinal and stays.
    QTest::newRow("keys naming no service follow like the others")
        << 0 << skTV << 3 << "-1 9 3" << "" << "-1 8" << "";
    // With flash type 0 the same call would turn 100 and 101 into 99 and 100.
    QTest::newRow("numbered document: keys are channel numbers, left alone")
        << 4 << skTV << 0 << "100 101" << "" << "100 101" << "";
}

void FavoriteKeysTest::removeServiceFromFavorites()
{
    QFETCH(int, flashType);
    QFETCH(TServiceKind, kind);
    QFETCH(int, ordinal);
    QFETCH(QString, tvBefore);
    QFETCH(QString, radioBefore);
    QFETCH(QString, tvAfter);
    QFETCH(QString, radioAfter);

    // Has to come before MakeDocument, which initialises the records under the flash type in
    // force.
    FlashTypeScope flash(flashType);
    auto doc = MakeDocument("T T T T T T R R R");
    SetLists(*doc, skTV, tvBefore);
    SetLists(*doc, skRadio, radioBefore);

    // Takes the ordinal within the kind, not the position in the table: radio ordinal 1 is the
    // service at position 7. The service itself stays in the table here.
    RemoveServiceFromFavorites(*doc, kind, ordinal);

    QCOMPARE(ListsText(*doc, skTV), tvAfter);
    QCOMPARE(ListsText(*doc, skRadio), radioAfter);
    // Expected in every row, including the one for the numbered document, where no key changes.
    QVERIFY(doc->Modified);
}

void FavoriteKeysTest::removeFavoriteKey_data()
{
    QTest::addColumn<TServiceKind>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("tvAfter");
    QTest::addColumn<QString>("radioAfter");

    // Before: TV "0 5 3|5|5 5|1", radio "5 6".
    QTest::newRow("TV key 5 leaves all four TV lists, no other key moves")
        << skTV << 5 << "0 3|||1" << "5 6";
    // The TV lists hold the same key 5, so removing it from the wrong kind would show.
    QTest::newRow("radio key 5 leaves the radio lists only") << skRadio << 5 << "0 5 3|5|5 5|1" << "6";
    QTest::newRow("a key that no list holds changes nothing") << skTV << 9 << "0 5 3|5|5 5|1" << "5 6";
}

// Unlike the removal of a service, this takes out one key value and leaves higher keys as they
// are, since the services keep their ordinals. Lists emptied in the middle keep their place, as in
// "0 3|||1".
void FavoriteKeysTest::removeFavoriteKey()
{
    QFETCH(TServiceKind, kind);
    QFETCH(int, key);
    QFETCH(QString, tvAfter);
    QFETCH(QString, radioAfter);

    auto doc = MakeDocument("T R");
    SetLists(*doc, skTV, "0 5 3|5|5 5|1");
    SetLists(*doc, skRadio, "5 6");

    RemoveFavoriteKey(*doc, kind, key);

    QCOMPARE(ListsText(*doc, skTV), tvAfter);
    QCOMPARE(ListsText(*doc, skRadio), radioAfter);
    QVERIFY(doc->Modified);
}

void FavoriteKeysTest::deleteFavoriteRows_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<TServiceKind>("viewedKind");
    QTest::addColumn<QStringList>("indexCells");
    QTest::addColumn<QString>("tvAfter");
    QTest::addColumn<QString>("radioAfter");
    QTest::addColumn<QString>("error");

    // Before: TV "5 1|5||5 5", radio "5 1 150|149".
    QTest::newRow("INDEX 6 takes key 5 out of A to D of the viewed kind")
        << 0 << skTV << QStringList{"6"} << "1" << "5 1 150|149" << "";
    QTest::newRow("radio view touches only the radio lists")
        << 0 << skRadio << QStringList{"6"} << "5 1|5||5 5" << "1 150|149" << "";
    // INDEX 6 and 2 stand for keys 5 and 1, which leaves 150 in A; B is untouched.
    QTest::newRow("several rows") << 0 << skRadio << QStringList{"6", "2"} << "5 1|5||5 5" << "150|149" << "";
    QTest::newRow("a key without a service is removed like any other")
        << 0 << skTV << QStringList{"2"} << "5|5||5 5" << "5 1 150|149" << "";
    // INDEX 150 stands for key 149 here too: 149 leaves list B, which drops out of the text, and
    // key 150 stays in A.
    QTest::newRow("numbered document: INDEX is the channel number")
        << 4 << skRadio << QStringList{"150"} << "5 1|5||5 5" << "5 1 150" << "";
    // The valid 6 comes first and still removes nothing, so all cells have to be converted before
    // the first key is taken out.
    QTest::newRow("a bad cell removes nothing")
        << 0 << skTV << QStringList{"6", "x"} << "5 1|5||5 5" << "5 1 150|149"
        << "'x' is not a valid integer value";
    QTest::newRow("an empty cell is not a number")
        << 0 << skTV << QStringList{"", "6"} << "5 1|5||5 5" << "5 1 150|149"
        << "'' is not a valid integer value";
}

void FavoriteKeysTest::deleteFavoriteRows()
{
    QFETCH(int, flashType);
    QFETCH(TServiceKind, viewedKind);
    QFETCH(QStringList, indexCells);
    QFETCH(QString, tvAfter);
    QFETCH(QString, radioAfter);
    QFETCH(QString, error);

    FlashTypeScope flash(flashType);
    auto doc = MakeDocument("T T R R T T");
    SetLists(*doc, skTV, "5 1|5||5 5");
    SetLists(*doc, skRadio, "5 1 150|149");
    // Deleting favourite rows must not delete services, so the names are compared before and
    // after.
    const QString namesBefore = NamesText(*doc);

    // Stays empty when nothing is thrown, so the comparison with error also fails on an unexpected
    // exception.
    QString raised;
    try {
        DeleteFavoriteKeysOfRows(*doc, viewedKind, CellTexts(indexCells));
    } catch (const EConvertError& e) {
        raised = e.what();
    }

    QCOMPARE(raised, error);
    QCOMPARE(ListsText(*doc, skTV), tvAfter);
    QCOMPARE(ListsText(*doc, skRadio), radioAfter);
    QCOMPARE(NamesText(*doc), namesBefore);
    QVERIFY(doc->Modified);
}

void FavoriteKeysTest::swapFavoriteKeys_data()
{
    QTest::addColumn<TServiceKind>("viewedKind");
    QTest::addColumn<int>("keyA");
    QTest::addColumn<int>("keyB");
    QTest::addColumn<QString>("tvAfter");
    QTest::addColumn<QString>("radioAfter");

    // Before: TV "1 4 7|4 4 1||7", radio "1 4".
    QTest::newRow("(1, 4, 7) becomes (4, 1, 7) in every TV list")
        << skTV << 1 << 4 << "4 1 7|1 1 4||7" << "1 4";
    QTest::newRow("arguments in either order") << skTV << 4 << 1 << "4 1 7|1 1 4||7" << "1 4";
    QTest::newRow("equal keys change nothing") << skTV << 4 << 4 << "1 4 7|4 4 1||7" << "1 4";
    // Both 7s become 9. As no list holds 9, nothing turns into 7.
    QTest::newRow("a key no list holds: the other one takes its value")
        << skTV << 7 << 9 << "1 4 9|4 4 1||9" << "1 4";
    QTest::newRow("radio view exchanges the radio keys only") << skRadio << 1 << 4 << "1 4 7|4 4 1||7" << "4 1";
}

// Each entry has to be exchanged by its old value in one step. Replacing 1 by 4 and then 4 by 1
// would turn B (4, 4, 1) into (1, 1, 1) instead of (1, 1, 4).
void FavoriteKeysTest::swapFavoriteKeys()
{
    QFETCH(TServiceKind, viewedKind);
    QFETCH(int, keyA);
    QFETCH(int, keyB);
    QFETCH(QString, tvAfter);
    QFETCH(QString, radioAfter);

    auto doc = MakeDocument("T R");
    SetLists(*doc, skTV, "1 4 7|4 4 1||7");
    SetLists(*doc, skRadio, "1 4");

    SwapFavoriteKeys(*doc, viewedKind, keyA, keyB);

    QCOMPARE(ListsText(*doc, skTV), tvAfter);
    QCOMPARE(ListsText(*doc, skRadio), radioAfter);
    QVERIFY(doc->Modified);
}

void FavoriteKeysTest::swapServices_data()
{
    QTest::addColumn<QString>("indexA");
    QTest::addColumn<QString>("riA");
    QTest::addColumn<QString>("indexB");
    QTest::addColumn<QString>("riB");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("tvAfter");
    QTest::addColumn<QString>("error");

    // Services T R R T R R R T T T: positions 3 and 9 are TV ordinals 1 and 4.
    // Before: TV "4 7|1 4", radio "1 4".
    const QString unchanged = "s0 s1 s2 s3 s4 s5 s6 s7 s8 s9";
    // INDEX counts from 1, so 2 and 5 give keys 1 and 4; RI is the position in the table, counted
    // from 0. The names s3 and s9 change places, and A (4, 7) becomes (1, 7).
    QTest::newRow("rows INDEX 2 and 5, RI 3 and 9: records and keys 1 and 4 change places")
        << "2" << "3" << "5" << "9" << "s0 s1 s2 s9 s4 s5 s6 s7 s8 s3" << "1 7|4 1" << "";
    QTest::newRow("a row with itself changes nothing")
        << "2" << "3" << "2" << "3" << unchanged << "4 7|1 4" << "";
    // The three cells before the bad one are valid, so the keys may be exchanged only after all
    // four have been converted.
    QTest::newRow("a bad RI cell: neither keys nor records move")
        << "2" << "3" << "5" << "9x" << unchanged << "4 7|1 4" << "'9x' is not a valid integer value";
    QTest::newRow("a bad INDEX cell: nothing moves")
        << "2" << "3" << "" << "9" << unchanged << "4 7|1 4" << "'' is not a valid integer value";
    // Ten services fill positions 0 to 9, so 10 is one past the last. This is refused without an
    // exception, and the keys must stay along with the records.
    QTest::newRow("a position that is not in use: nothing moves")
        << "2" << "3" << "5" << "10" << unchanged << "4 7|1 4" << "";
}

void FavoriteKeysTest::swapServices()
{
    QFETCH(QString, indexA);
    QFETCH(QString, riA);
    QFETCH(QString, indexB);
    QFETCH(QString, riB);
    QFETCH(QString, names);
    QFETCH(QString, tvAfter);
    QFETCH(QString, error);

    auto doc = MakeDocument("T R R T R R R T T T");
    SetLists(*doc, skTV, "4 7|1 4");
    SetLists(*doc, skRadio, "1 4");

    QString raised;
    try {
        // The cells go in as text, since the conversion and its EConvertError belong to the
        // operation under test.
        ExchangeServices(*doc, skTV, indexA.toStdString(), riA.toStdString(), indexB.toStdString(),
                     riB.toStdString());
    } catch (const EConvertError& e) {
        raised = e.what();
    }

    QCOMPARE(raised, error);
    QCOMPARE(NamesText(*doc), names);
    QCOMPARE(ListsText(*doc, skTV), tvAfter);
    // The radio list holds the same keys 1 and 4 as the TV lists, so an exchange in the wrong kind
    // would show.
    QCOMPARE(ListsText(*doc, skRadio), QString("1 4"));
    // Both services are TV, so the exchange must leave the counts of each kind in step with the
    // table.
    QVERIFY(CountsAgree(*doc));
    QVERIFY(doc->Modified);
}

// Runs without an application object; these tests work on plain records and need no event loop.
QTEST_APPLESS_MAIN(FavoriteKeysTest)
#include "tst_FavoriteKeys.moc"
