// Deleting services, transport streams and networks, inserting services with
// their checks, and the favourite lists of numbered documents following both.
#include <QtTest>

#include <deque>
#include <random>

#include "common/IntegerText.h"
#include "document/RecordOperations.h"
#include "operations/OperationFixtures.h"

class RecordOperationsTest : public QObject {
    Q_OBJECT

private slots:
    void deleteService_data();
    void deleteService();
    void deleteServiceRows_data();
    void deleteServiceRows();
    void deleteTS_data();
    void deleteTS();
    void deleteNetwork_data();
    void deleteNetwork();
    void insertServiceKeys_data();
    void insertServiceKeys();
    void insertServiceChecks_data();
    void insertServiceChecks();
    void insertIntoFullTable();
    void insertServices_data();
    void insertServices();
    void pasteStopsAtFullTable();
    void pasteIntoFullTable();
    void pasteMatchesOneByOne_data();
    void pasteMatchesOneByOne();
    void numberedFavorites_data();
    void numberedFavorites();
    void networkNameExists_data();
    void networkNameExists();
};

// ---- DeleteService ----

void RecordOperationsTest::deleteService_data()
{
    // The index is a position among all services, while list keys count within one kind: s2 at
    // position 2 is TV ordinal 1, because s1 is a radio service.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("tvAfter");
    QTest::addColumn<QString>("radioAfter");

    // Services T R T T; TV lists "0 1 2 1|2", radio "0".
    QTest::newRow("the radio service: TV lists unchanged") << 1 << "s0 s2 s3" << "0 1 2 1|2" << "";
    // "0 1 2 1|2" loses both 1s, and each 2 becomes 1, because s3 is now the second TV service.
    QTest::newRow("TV ordinal 1: both 1s go, 2 becomes 1") << 2 << "s0 s1 s3" << "0 1|1" << "0";
    QTest::newRow("TV ordinal 0: the zero goes, the rest go down") << 0 << "s1 s2 s3" << "0 1 0|1" << "0";
    // s3 is TV ordinal 2. No key lies above it, so the 2s go and nothing is lowered.
    QTest::newRow("the last TV service") << 3 << "s0 s1 s2" << "0 1 1" << "0";
    // Four services use positions 0 to 3, so 4 is the first one past the end.
    QTest::newRow("a position not in use") << 4 << "s0 s1 s2 s3" << "0 1 2 1|2" << "0";
    QTest::newRow("a negative position") << -1 << "s0 s1 s2 s3" << "0 1 2 1|2" << "0";
}

void RecordOperationsTest::deleteService()
{
    QFETCH(int, index);
    QFETCH(QString, names);
    QFETCH(QString, tvAfter);
    QFETCH(QString, radioAfter);

    auto doc = MakeDocument("T R T T");
    SetLists(*doc, skTV, "0 1 2 1|2");
    SetLists(*doc, skRadio, "0");

    // The kind and ordinal have to be known while the record is still in the table, since both
    // come from the record and those before it.
    DeleteService(*doc, index);

    QCOMPARE(NamesText(*doc), names);
    QVERIFY(CountsAgree(*doc));
    QCOMPARE(ListsText(*doc, skTV), tvAfter);
    QCOMPARE(ListsText(*doc, skRadio), radioAfter);
    QVERIFY(doc->Modified);
}

// ---- DeleteServicesOfRows ----

void RecordOperationsTest::deleteServiceRows_data()
{
    QTest::addColumn<QStringList>("riCells");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("tvAfter");
    QTest::addColumn<QString>("radioAfter");
    QTest::addColumn<QString>("error");

    // Services T R T T R T T R T T (TV ordinals: s0 0, s2 1, s3 2, s5 3,
    // s6 4, s8 5, s9 6; radio: s1 0, s4 1, s7 2).
    // Before: TV "0 3 6 3 9", radio "2 0".
    const QString all = "s0 s1 s2 s3 s4 s5 s6 s7 s8 s9";
    QTest::newRow("RI 5, 7, 9 ascending: the services that stood there")
        << QStringList{"5", "7", "9"} << "s0 s1 s2 s3 s4 s6 s8" << "0 7" << "0" << "";
    QTest::newRow("RI 9, 5 descending, as a favourite view lists them")
        << QStringList{"9", "5"} << "s0 s1 s2 s3 s4 s6 s7 s8" << "0 7" << "2 0" << "";
    QTest::newRow("rows in mixed order, both kinds")
        << QStringList{"7", "0", "9", "1"} << "s2 s3 s4 s5 s6 s8" << "2 2 7" << "" << "";
    QTest::newRow("a service named twice is deleted once, and no other")
        << QStringList{"5", "5"} << "s0 s1 s2 s3 s4 s6 s7 s8 s9" << "0 5 8" << "2 0" << "";
    QTest::newRow("an empty cell among the rows is not a number: nothing is deleted")
        << QStringList{"3", "", "5"} << all << "0 3 6 3 9" << "2 0" << "'' is not a valid integer value";
    QTest::newRow("only rows without a service")
        << QStringList{"", ""} << all << "0 3 6 3 9" << "2 0" << "'' is not a valid integer value";
    QTest::newRow("positions not in use are left out")
        << QStringList{"10", "-1", "4000"} << all << "0 3 6 3 9" << "2 0" << "";
    QTest::newRow("hexadecimal cell text") << QStringList{"$5"} << "s0 s1 s2 s3 s4 s6 s7 s8 s9" << "0 5 8"
                                           << "2 0" << "";
    QTest::newRow("every service") << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"} << ""
                                   << "2" << "" << "";
    QTest::newRow("a bad cell after a good one deletes nothing")
        << QStringList{"5", "x"} << all << "0 3 6 3 9" << "2 0" << "'x' is not a valid integer value";
    QTest::newRow("trailing space is not an integer")
        << QStringList{"5 "} << all << "0 3 6 3 9" << "2 0" << "'5 ' is not a valid integer value";
}

void RecordOperationsTest::deleteServiceRows()
{
    QFETCH(QStringList, riCells);
    QFETCH(QString, names);
    QFETCH(QString, tvAfter);
    QFETCH(QString, radioAfter);
    QFETCH(QString, error);

    auto doc = MakeDocument("T R T T R T T R T T");
    SetLists(*doc, skTV, "0 3 6 3 9");
    SetLists(*doc, skRadio, "2 0");

    QString raised;
    try {
        DeleteServicesOfRows(*doc, CellTexts(riCells));
    } catch (const EConvertError& e) {
        raised = e.what();
    }

    QCOMPARE(raised, error);
    QCOMPARE(NamesText(*doc), names);
    QVERIFY(CountsAgree(*doc));
    QCOMPARE(ListsText(*doc, skTV), tvAfter);
    QCOMPARE(ListsText(*doc, skRadio), radioAfter);
    QVERIFY(doc->Modified);
}

// ---- DeleteTS ----

void RecordOperationsTest::deleteTS_data()
{
    // tsIndexes lists the stream index of each service that is left, and streams lists each stream
    // with its network index after the colon.
    QTest::addColumn<uint>("index");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("tsIndexes");
    QTest::addColumn<QString>("streams");
    QTest::addColumn<QString>("tvAfter");
    QTest::addColumn<QString>("radioAfter");

    // Services T@0 R@1 T@0 R@0 T@2 T@1 R@7 on three streams (s6 names none).
    // TV ordinals: s0 0, s2 1, s4 2, s5 3; radio: s1 0, s3 1, s6 2.
    // Before: TV "0 1 2 3", radio "0 1 2".
    QTest::newRow("the first stream, with services of both kinds")
        << 0u << "s1 s4 s5 s6" << "0 1 0 6" << "101:1 102:2" << "0 1" << "0 1";
    // s1 and s5 were on stream 1 and go. s4 follows its stream from index 2 to 1, and s6 drops
    // from 7 to 6 although it names no stream.
    QTest::newRow("the middle stream") << 1u << "s0 s2 s3 s4 s6" << "0 0 0 1 6" << "100:0 102:2" << "0 1 2"
                                       << "0 1";
    // Only s4, TV ordinal 2, goes, so TV key 3 becomes 2. No service uses a radio ordinal less,
    // and that list stays.
    QTest::newRow("the last stream") << 2u << "s0 s1 s2 s3 s5 s6" << "0 1 0 0 1 6" << "100:0 101:1" << "0 1 2"
                                     << "0 1 2";
    // Three streams use indexes 0 to 2. The 7 of s6 stays as it is, because indexes are lowered
    // only when a stream is removed.
    QTest::newRow("an index not in use changes nothing")
        << 3u << "s0 s1 s2 s3 s4 s5 s6" << "0 1 0 0 2 1 7" << "100:0 101:1 102:2" << "0 1 2 3" << "0 1 2";
    // Read as a signed int this value is -1, and adding one wraps it to 0; either would let it
    // pass for an index in use.
    QTest::newRow("the largest index changes nothing")
        << 0xFFFFFFFFu << "s0 s1 s2 s3 s4 s5 s6" << "0 1 0 0 2 1 7" << "100:0 101:1 102:2" << "0 1 2 3"
        << "0 1 2";
}

void RecordOperationsTest::deleteTS()
{
    QFETCH(uint, index);
    QFETCH(QString, names);
    QFETCH(QString, tsIndexes);
    QFETCH(QString, streams);
    QFETCH(QString, tvAfter);
    QFETCH(QString, radioAfter);

    auto doc = MakeDocument("T@0 R@1 T@0 R@0 T@2 T@1 R@7");
    SetLists(*doc, skTV, "0 1 2 3");
    SetLists(*doc, skRadio, "0 1 2");

    DeleteTS(*doc, index);

    QCOMPARE(NamesText(*doc), names);
    QVERIFY(CountsAgree(*doc));
    QCOMPARE(TSIndexesText(*doc), tsIndexes);
    QCOMPARE(StreamsText(*doc), streams);
    QCOMPARE(ListsText(*doc, skTV), tvAfter);
    QCOMPARE(ListsText(*doc, skRadio), radioAfter);
    QVERIFY(doc->Modified);
}

// ---- DeleteNetwork ----

void RecordOperationsTest::deleteNetwork_data()
{
    // The flash type decides which list the index refers to: the providers for type 0, the
    // networks for types 4 and 5. The other list has to stay whole.
    QTest::addColumn<int>("flashType");
    QTest::addColumn<QString>("services");
    QTest::addColumn<QString>("streamNetworks");
    QTest::addColumn<uint>("index");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("providerIndexes");
    QTest::addColumn<QString>("streams");
    QTest::addColumn<QString>("networks");
    QTest::addColumn<QString>("providers");

    // Outside network mode the providers serve as the network list.
    const QString byProvider = "T/0 R/1 T/2 T/1 R/2";
    // s1 and s3 have provider 1 and go; s2 and s4 drop from provider 2 to 1. Streams keep their
    // network indexes, since the network list is not touched.
    QTest::newRow("providers: entry 1 and its services go, 2 becomes 1")
        << 0 << byProvider << "0 1 2" << 1u << "s0 s2 s4" << "0 1 1" << "100:0 101:1 102:2" << "N0 N1 N2"
        << "P0 P2";
    QTest::newRow("providers: entry 0") << 0 << byProvider << "0 1 2" << 0u << "s1 s2 s3 s4" << "0 1 0 1"
                                        << "100:0 101:1 102:2" << "N0 N1 N2" << "P1 P2";
    QTest::newRow("providers: an index not in use changes nothing")
        << 0 << byProvider << "0 1 2" << 3u << "s0 s1 s2 s3 s4" << "0 1 2 1 2" << "100:0 101:1 102:2"
        << "N0 N1 N2" << "P0 P1 P2";

    // In network mode a service's network is its stream's: T0 is on N1, T1
    // on N2. s4 names a stream beyond the list (an old entry there is on the
    // deleted network), s5 one beyond the table: neither has a network.
    const QString byStream = "T@0/2 R@1/2 T@1 R@0 T@5/1 T@4000000";
    // s0 and s3 are on T0 and go with N1. T1 drops from network 2 to 1, T0 keeps its stored 1, and
    // the services' provider indexes are not adjusted.
    QTest::newRow("networks: N1 and the services of T0 go; T0 stays")
        << 4 << byStream << "1 2" << 1u << "s1 s2 s4 s5" << "2 0 1 0" << "100:1 101:1" << "N0 N2"
        << "P0 P1 P2";
    // s1 and s2 are on T1 and go with N2. No stream has a network index above 2, so none is
    // lowered.
    QTest::newRow("networks: the last network") << 4 << byStream << "1 2" << 2u << "s0 s3 s4 s5" << "2 0 1 0"
                                                << "100:1 101:2" << "N0 N1" << "P0 P1 P2";
    // No stream is on network 0, so every service stays, while the streams go from networks 1 and
    // 2 to 0 and 1.
    QTest::newRow("networks: a network without services")
        << 5 << byStream << "1 2" << 0u << "s0 s1 s2 s3 s4 s5" << "2 2 0 0 1 0" << "100:0 101:1" << "N1 N2"
        << "P0 P1 P2";
    QTest::newRow("networks: an index not in use changes nothing")
        << 4 << byStream << "1 2" << 3u << "s0 s1 s2 s3 s4 s5" << "2 2 0 0 1 0" << "100:1 101:2"
        << "N0 N1 N2" << "P0 P1 P2";
}

void RecordOperationsTest::deleteNetwork()
{
    QFETCH(int, flashType);
    QFETCH(QString, services);
    QFETCH(QString, streamNetworks);
    QFETCH(uint, index);
    QFETCH(QString, names);
    QFETCH(QString, providerIndexes);
    QFETCH(QString, streams);
    QFETCH(QString, networks);
    QFETCH(QString, providers);

    FlashTypeScope flash(flashType);
    auto doc = MakeDocument(services, streamNetworks);
    // An old record beyond the stream list, on the network being deleted.
    doc->TSList.Items[5].NetworkIndex = index;

    // Looking up a stream without first comparing its index with the stream count would find the
    // planted record and delete s4 as well, and for s5 it would read far outside the table.
    DeleteNetwork(*doc, index);

    QCOMPARE(NamesText(*doc), names);
    QVERIFY(CountsAgree(*doc));
    QCOMPARE(ProviderIndexesText(*doc), providerIndexes);
    QCOMPARE(StreamsText(*doc), streams);
    QCOMPARE(NameListText(doc->Networks), networks);
    QCOMPARE(NameListText(doc->Providers), providers);
    QVERIFY(doc->Modified);
}

// ---- InsertService ----

void RecordOperationsTest::insertServiceKeys_data()
{
    // The new service's ordinal is the number of services of its kind before the position. Keys at
    // or above that ordinal go up by one, so that they go on naming the same services.
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("tvAfter");
    QTest::addColumn<QString>("radioAfter");

    // Services T T T R T; TV "0 2 3 4 7", radio "0 1".
    QTest::newRow("TV before the radio service: TV keys from 3 go up")
        << "T" << 3 << true << "s0 s1 s2 new s3 s4" << "0 2 4 5 8" << "0 1";
    // No radio service stands before position 3, so the new one is radio ordinal 0 and both radio
    // keys rise. The TV keys stay, although s4 moves down a place in the table.
    QTest::newRow("radio before the radio service: radio keys go up")
        << "R" << 3 << true << "s0 s1 s2 new s3 s4" << "0 2 3 4 7" << "1 2";
    QTest::newRow("TV at the front") << "T" << 0 << true << "new s0 s1 s2 s3 s4" << "1 3 4 5 8" << "0 1";
    // The new service becomes TV ordinal 4. Key 4 named nothing until now; it moves to 5, so the
    // new service does not turn up in a favourite list by itself.
    QTest::newRow("TV after the last service") << "T" << 5 << true << "s0 s1 s2 s3 s4 new" << "0 2 3 5 8"
                                                << "0 1";
    // The new service becomes radio ordinal 1, so key 0 stays and the unused key 1 moves to 2.
    QTest::newRow("radio after the last service") << "R" << 5 << true << "s0 s1 s2 s3 s4 new" << "0 2 3 4 7"
                                                  << "0 2";
    QTest::newRow("a position below the table") << "T" << -1 << false << "s0 s1 s2 s3 s4" << "0 2 3 4 7"
                                                << "0 1";
    // Five services allow positions 0 to 5, where 5 appends; 6 would leave a gap.
    QTest::newRow("a position beyond the table") << "T" << 6 << false << "s0 s1 s2 s3 s4" << "0 2 3 4 7"
                                                 << "0 1";
}

void RecordOperationsTest::insertServiceKeys()
{
    QFETCH(QString, item);
    QFETCH(int, index);
    QFETCH(bool, inserted);
    QFETCH(QString, names);
    QFETCH(QString, tvAfter);
    QFETCH(QString, radioAfter);

    ScriptedMessages messages;
    auto doc = MakeDocument("T T T R T");
    SetLists(*doc, skTV, "0 2 3 4 7");
    SetLists(*doc, skRadio, "0 1");

    const TInsertResult result = InsertService(*doc, ServiceFromToken(item, "new"), index);

    QCOMPARE(result == TInsertResult::Inserted, inserted);
    QCOMPARE(NamesText(*doc), names);
    QVERIFY(CountsAgree(*doc));
    QCOMPARE(ListsText(*doc, skTV), tvAfter);
    QCOMPARE(ListsText(*doc, skRadio), radioAfter);
    // No row may ask or report anything, not even those with a position out of range, which are
    // refused silently.
    QVERIFY(messages.Log.empty());
    QVERIFY(doc->Modified);
}

void RecordOperationsTest::insertServiceChecks_data()
{
    // itemTS and itemProvider are what the new service brings along; storedTS and storedProvider
    // are what the table has to hold afterwards. On refused rows the stored values are fillers
    // that the test does not read.
    QTest::addColumn<int>("flashType");
    QTest::addColumn<QString>("streamNetworks");
    QTest::addColumn<int>("providers");
    QTest::addColumn<uint>("itemTS");
    QTest::addColumn<uint>("itemProvider");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<uint>("storedTS");
    QTest::addColumn<uint>("storedProvider");

    // AskedText gives each message as its type, its buttons and its text, and these prefixes
    // follow that form.
    const QString tsQuestion = QString("warning okcancel ") + TSNotFoundQuestion;
    const QString noTS = QString("error ok ") + NoTSDataMessage;
    const QString networkQuestion = QString("warning okcancel ") + NetworkNotFoundQuestion;
    const QString noNetwork = QString("error ok ") + NoNetworkDataMessage;

    QTest::newRow("indexes that fit: no question")
        << 0 << "0 1 2" << 3 << 2u << 2u << "" << QStringList{} << true << 2u << 2u;
    // OK replaces the index with that of the last stream, count - 1: 7 becomes 2.
    QTest::newRow("TSIndex 7 of three streams, OK: the last stream")
        << 0 << "0 1 2" << 3 << 7u << 0u << "ok" << QStringList{tsQuestion} << true << 2u << 0u;
    QTest::newRow("TSIndex 7 of three streams, Cancel: nothing inserted")
        << 0 << "0 1 2" << 3 << 7u << 0u << "cancel" << QStringList{tsQuestion} << false << 0u << 0u;
    // The first index out of range: 3 with three streams.
    QTest::newRow("TSIndex equal to the count") << 0 << "0 1 2" << 3 << 3u << 0u << "ok"
                                                << QStringList{tsQuestion} << true << 2u << 0u;
    // As a signed value this would be -1, less than 3, and the question would not come up.
    QTest::newRow("the largest TSIndex compares unsigned")
        << 0 << "0 1 2" << 3 << 0xFFFFFFFFu << 0u << "ok" << QStringList{tsQuestion} << true << 2u << 0u;
    // Without a stream there is no last one to fall back on, so an error with only an OK button
    // takes the place of the question.
    QTest::newRow("no transport stream: the error") << 0 << "" << 3 << 0u << 0u << ""
                                                    << QStringList{noTS} << false << 0u << 0u;
    QTest::newRow("ProviderIndex 9 of three, OK: the last provider")
        << 0 << "0 1 2" << 3 << 0u << 9u << "ok" << QStringList{networkQuestion} << true << 0u << 2u;
    QTest::newRow("ProviderIndex 9 of three, Cancel")
        << 0 << "0 1 2" << 3 << 0u << 9u << "cancel" << QStringList{networkQuestion} << false << 0u << 0u;
    QTest::newRow("no provider: the error") << 0 << "0 1 2" << 0 << 0u << 0u << ""
                                            << QStringList{noNetwork} << false << 0u << 0u;
    // The stream question comes before the provider question, and each answer settles its own
    // index.
    QTest::newRow("both wrong, OK and OK") << 0 << "0 1 2" << 3 << 7u << 9u << "ok ok"
                                           << QStringList{tsQuestion, networkQuestion} << true << 2u << 2u;
    // OK to the first question commits nothing: the item goes in only after both checks have
    // passed.
    QTest::newRow("both wrong, OK and Cancel") << 0 << "0 1 2" << 3 << 7u << 9u << "ok cancel"
                                               << QStringList{tsQuestion, networkQuestion} << false << 0u << 0u;
    QTest::newRow("both wrong, Cancel stops before the second check")
        << 0 << "0 1 2" << 3 << 7u << 9u << "cancel" << QStringList{tsQuestion} << false << 0u << 0u;
    // With flash type 4 the provider check is skipped, so 99 is stored unchanged even with no
    // provider at all.
    QTest::newRow("network mode: the provider index is kept, whatever the count")
        << 4 << "0 1 2" << 0 << 1u << 99u << "" << QStringList{} << true << 1u << 99u;
    QTest::newRow("network mode: the stream check still runs")
        << 5 << "" << 3 << 0u << 0u << "" << QStringList{noTS} << false << 0u << 0u;
}

void RecordOperationsTest::insertServiceChecks()
{
    QFETCH(int, flashType);
    QFETCH(QString, streamNetworks);
    QFETCH(int, providers);
    QFETCH(uint, itemTS);
    QFETCH(uint, itemProvider);
    QFETCH(QString, answers);
    QFETCH(QStringList, asked);
    QFETCH(bool, inserted);
    QFETCH(uint, storedTS);
    QFETCH(uint, storedProvider);

    FlashTypeScope flash(flashType);
    ScriptedMessages messages;
    // Answers are queued in the order of the questions. Without SkipEmptyParts an empty text would
    // split into one empty string and queue a Cancel that no row asked for.
    for (const QString& a : answers.split(' ', Qt::SkipEmptyParts))
        messages.Answers.push_back(a == "ok" ? TMsgResult::Ok : TMsgResult::Cancel);
    // Three networks on every row; only the number of streams and of providers varies.
    auto doc = MakeDocument("T T", streamNetworks, 3, providers);
    TServiceItem item = ServiceFromToken("T", "new");
    item.TSIndex = itemTS;
    item.ProviderIndex = itemProvider;

    const TInsertResult result = InsertService(*doc, item, 1);

    QCOMPARE(AskedText(messages), asked);
    QCOMPARE(result == TInsertResult::Inserted, inserted);
    // A refused item and a full table have to be told apart, because a paste goes on after the
    // first and stops at the second.
    QVERIFY(result != TInsertResult::TableFull);
    QCOMPARE(NamesText(*doc), inserted ? QString("s0 new s1") : QString("s0 s1"));
    // On refused rows Items[1] is still s1, so its indexes say nothing about the new item.
    if (inserted) {
        QCOMPARE(doc->Services.Items[1].TSIndex, storedTS);
        QCOMPARE(doc->Services.Items[1].ProviderIndex, storedProvider);
    }
    QVERIFY(doc->Modified);
}

void RecordOperationsTest::insertIntoFullTable()
{
    ScriptedMessages messages;
    auto doc = MakeFullServiceTable();
    SetLists(*doc, skTV, "0 5");
    const QString namesBefore = NamesText(*doc);
    // Stream index 99 is out of range on purpose: the full-table error has to be the only message,
    // so the room in the table is checked before the stream.
    TServiceItem item = ServiceFromToken("T@99", "new");

    const TInsertResult result = InsertService(*doc, item, 0);

    QVERIFY(result == TInsertResult::TableFull);
    QCOMPARE(AskedText(messages), QStringList{QString("error ok ") + ServiceTableFullMessage});
    QCOMPARE(doc->Services.Used(), MaxServices);
    QCOMPARE(NamesText(*doc), namesBefore);
    // A TV service at position 0 would raise both keys, to "1 6"; a refused one must not move
    // them.
    QCOMPARE(ListsText(*doc, skTV), QString("0 5"));
    QVERIFY(doc->Modified);
}

// ---- InsertServices: the paste into "All Service" ----

void RecordOperationsTest::insertServices_data()
{
    QTest::addColumn<QString>("items");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("tvAfter");
    QTest::addColumn<QString>("radioAfter");
    QTest::addColumn<int>("asked");

    // Services T T T; TV lists "0 1 2 5", radio "0 3" (no radio service yet).
    // Items are named i0, i1, ...
    QTest::newRow("three items arrive in the order copied, before the service at r")
        << "T R T" << 1 << "" << 3 << "s0 i0 i1 i2 s1 s2" << "0 3 4 7" << "1 4" << 0;
    QTest::newRow("each item is asked about again; a refused one leaves no gap")
        << "T@9 T@9 T" << 1 << "cancel ok" << 2 << "s0 i1 i2 s1 s2" << "0 3 4 7" << "0 3" << 2;
    QTest::newRow("at the front") << "T T" << 0 << "" << 2 << "i0 i1 s0 s1 s2" << "2 3 4 7" << "0 3" << 0;
    QTest::newRow("after the last service")
        << "R T" << 3 << "" << 2 << "s0 s1 s2 i0 i1" << "0 1 2 6" << "1 4" << 0;
    QTest::newRow("every item refused: nothing moves")
        << "T@9 R@9" << 1 << "cancel cancel" << 0 << "s0 s1 s2" << "0 1 2 5" << "0 3" << 2;
    QTest::newRow("a position beyond the table: nothing inserted, nothing asked")
        << "T@9 T" << 4 << "" << 0 << "s0 s1 s2" << "0 1 2 5" << "0 3" << 0;
    QTest::newRow("a negative position") << "T" << -1 << "" << 0 << "s0 s1 s2" << "0 1 2 5" << "0 3" << 0;
    QTest::newRow("nothing to paste") << "" << 1 << "" << 0 << "s0 s1 s2" << "0 1 2 5" << "0 3" << 0;
}

void RecordOperationsTest::insertServices()
{
    QFETCH(QString, items);
    QFETCH(int, index);
    QFETCH(QString, answers);
    QFETCH(int, inserted);
    QFETCH(QString, names);
    QFETCH(QString, tvAfter);
    QFETCH(QString, radioAfter);
    QFETCH(int, asked);

    ScriptedMessages messages;
    for (const QString& a : answers.split(' ', Qt::SkipEmptyParts))
        messages.Answers.push_back(a == "ok" ? TMsgResult::Ok : TMsgResult::Cancel);
    auto doc = MakeDocument("T T T");
    SetLists(*doc, skTV, "0 1 2 5");
    SetLists(*doc, skRadio, "0 3");
    std::vector<TServiceItem> buffer;
    const QStringList tokens = items.split(' ', Qt::SkipEmptyParts);
    for (int i = 0; i < tokens.size(); ++i) buffer.push_back(ServiceFromToken(tokens[i], QString("i%1").arg(i)));

    QCOMPARE(InsertServices(*doc, buffer, index), inserted);
    QCOMPARE(NamesText(*doc), names);
    QVERIFY(CountsAgree(*doc));
    QCOMPARE(ListsText(*doc, skTV), tvAfter);
    QCOMPARE(ListsText(*doc, skRadio), radioAfter);
    QCOMPARE(int(messages.Log.size()), asked);
    QVERIFY(doc->Modified);
    // The clipboard keeps its items as they were.
    for (int i = 0; i < tokens.size(); ++i)
        QCOMPARE(buffer[size_t(i)].TSIndex, ServiceFromToken(tokens[i], "").TSIndex);
}

void RecordOperationsTest::pasteStopsAtFullTable()
{
    ScriptedMessages messages;
    auto doc = MakeFullServiceTable();
    DeleteServicesOfRows(*doc, CellTexts({"0", "1"}));
    doc->Modified = 0;
    const std::vector<TServiceItem> buffer = {ServiceFromToken("T", "i0"), ServiceFromToken("T", "i1"),
                                              ServiceFromToken("T@99", "i2"), ServiceFromToken("T", "i3")};

    QCOMPARE(InsertServices(*doc, buffer, 0), 2);
    // The table fills before the third item: its question is never asked.
    QCOMPARE(AskedText(messages), QStringList{QString("error ok ") + ServiceTableFullMessage});
    QCOMPARE(doc->Services.Used(), MaxServices);
    QVERIFY(CountsAgree(*doc));
    QCOMPARE(doc->Services.Items[0].Name, std::string("i0"));
    QCOMPARE(doc->Services.Items[1].Name, std::string("i1"));
    QCOMPARE(doc->Services.Items[2].Name, std::string("s2"));
    QCOMPARE(doc->Services.Items[MaxServices - 1].Name, std::string("s3999"));
    QVERIFY(doc->Modified);
}

void RecordOperationsTest::pasteIntoFullTable()
{
    ScriptedMessages messages;
    auto doc = MakeFullServiceTable();
    SetLists(*doc, skTV, "0 5");
    const QString namesBefore = NamesText(*doc);
    const std::vector<TServiceItem> buffer = {ServiceFromToken("T@99", "i0"), ServiceFromToken("R", "i1")};

    QCOMPARE(InsertServices(*doc, buffer, 0), 0);
    QCOMPARE(AskedText(messages), QStringList{QString("error ok ") + ServiceTableFullMessage});
    QCOMPARE(NamesText(*doc), namesBefore);
    QCOMPARE(ListsText(*doc, skTV), QString("0 5"));
    QVERIFY(doc->Modified);
}

// ---- Favourite lists of numbered documents ----

void RecordOperationsTest::numberedFavorites_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<QString>("services");
    QTest::addColumn<QString>("tvBefore");
    QTest::addColumn<QString>("radioBefore");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("tvAfter");
    QTest::addColumn<QString>("radioAfter");

    // TV services numbered 101 (s0), 150 stored (s2), 102 (s3, on stream 1)
    // and 103 (s5); radio 101 (s1) and 102 (s4). The lists name them by
    // channel number - 1.
    const QString services = "T R T#150 T@1 R T";
    const QString tv = "100 149 101 102";
    const QString radio = "100 101";
    QTest::newRow("deleting a computed number: the later ones move down")
        << 4 << services << tv << radio << "DeleteService 0" << "149 100 101" << radio;
    QTest::newRow("deleting a stored number: no number moves")
        << 4 << services << tv << radio << "DeleteService 2" << "100 101 102" << radio;
    QTest::newRow("inserting a computed number at the front")
        << 4 << services << tv << radio << "InsertService 0 T" << "101 149 102 103" << radio;
    QTest::newRow("inserting a computed number in the middle")
        << 4 << services << tv << radio << "InsertService 3 T" << "100 149 102 103" << radio;
    QTest::newRow("inserting a stored number moves no number")
        << 4 << services << tv << radio << "InsertService 0 T#160" << tv << radio;
    QTest::newRow("inserting after the last service") << 4 << services << tv << radio << "InsertService 6 T"
                                                      << tv << radio;
    QTest::newRow("inserting a radio service leaves the TV lists")
        << 4 << services << tv << radio << "InsertService 0 R" << tv << "101 102";
    QTest::newRow("deleting a radio service") << 4 << services << tv << radio << "DeleteService 1" << tv
                                              << "100";
    QTest::newRow("deleting grid rows") << 4 << services << tv << radio << "DeleteServicesOfRows 3 0"
                                        << "149 100" << radio;
    QTest::newRow("deleting a transport stream") << 4 << services << tv << radio << "DeleteTS 1"
                                                 << "100 149 101" << radio;
    QTest::newRow("flash type 3 numbers from 1000")
        << 3 << services << "999 149 1000 1001" << "999" << "DeleteService 0" << "149 999 1000" << "999";
    QTest::newRow("a key that named no service stays")
        << 4 << services << "100 299 102" << radio << "DeleteService 0" << "299 101" << radio;
    QTest::newRow("a key names the first service with its number")
        << 4 << "T T#102 T" << "100 101" << "" << "DeleteService 0" << "101" << "";
    // s0 101, s1 102; key 102 (number 103) names no service and must name
    // none afterwards: it moves to the next number that no service bears.
    QTest::newRow("inserting at the front: a key of no service does not take s1's number")
        << 4 << "T T" << "100 101 102" << "" << "InsertService 0 T" << "101 102 103" << "";
    QTest::newRow("inserting after the last: a key of no service does not name the new one")
        << 4 << "T T" << "100 101 102" << "" << "InsertService 2 T" << "100 101 103" << "";
    QTest::newRow("a key of no service keeps its value while no service takes it")
        << 4 << "T T" << "100 101 150" << "" << "InsertService 0 T" << "101 102 150" << "";
    QTest::newRow("a stored number taken by the new service")
        << 4 << "T T" << "100 149" << "" << "InsertService 1 T#150" << "100 150" << "";
    QTest::newRow("keys out of every number's range stay")
        << 4 << "T T" << "-5 65535 100" << "" << "InsertService 0 T" << "-5 65535 101" << "";
    // A paste of T and T#104 at 1: s0 101, i0 102, i1 104, s1 103; the
    // radio key 100 (no radio service yet) must not name the new radio one.
    QTest::newRow("a paste: every key once")
        << 4 << "T T" << "100 101 102 103" << "100" << "InsertServices 1 T T#104 R" << "100 102 104 104"
        << "101";
}

void RecordOperationsTest::numberedFavorites()
{
    QFETCH(int, flashType);
    QFETCH(QString, services);
    QFETCH(QString, tvBefore);
    QFETCH(QString, radioBefore);
    QFETCH(QString, operation);
    QFETCH(QString, tvAfter);
    QFETCH(QString, radioAfter);

    FlashTypeScope flash(flashType);
    ScriptedMessages messages;
    auto doc = MakeDocument(services);
    QVERIFY(doc->NumberedMode);
    SetLists(*doc, skTV, tvBefore);
    SetLists(*doc, skRadio, radioBefore);

    const QStringList words = operation.split(' ');
    if (words[0] == "DeleteService") {
        DeleteService(*doc, words[1].toInt());
    } else if (words[0] == "DeleteServicesOfRows") {
        DeleteServicesOfRows(*doc, CellTexts(words.mid(1)));
    } else if (words[0] == "DeleteTS") {
        DeleteTS(*doc, words[1].toUInt());
    } else if (words[0] == "InsertService") {
        QVERIFY(InsertService(*doc, ServiceFromToken(words[2], "new"), words[1].toInt()) ==
                TInsertResult::Inserted);
    } else if (words[0] == "InsertServices") {
        std::vector<TServiceItem> items;
        for (const QString& token : words.mid(2)) items.push_back(ServiceFromToken(token, "new"));
        QCOMPARE(InsertServices(*doc, items, words[1].toInt()), int(items.size()));
    }

    QVERIFY(CountsAgree(*doc));
    QCOMPARE(ListsText(*doc, skTV), tvAfter);
    QCOMPARE(ListsText(*doc, skRadio), radioAfter);
    QVERIFY(doc->Modified);
}

// ---- The paste against inserting its items one by one ----

namespace {

// Random documents and clipboards from a fixed seed. In a numbered document
// stored channel numbers are drawn above every computed one and distinct
// within a kind, so that every number names one service.
class TRandomPaste {
public:
    explicit TRandomPaste(uint32_t seed) : random_(seed) {}

    int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(int percent) { return Draw(1, 100) <= percent; }

    TServiceItem Service(const std::string& name, bool numbered)
    {
        TServiceItem s;
        s.ServiceType = Chance(30) ? (Chance(90) ? skRadio : TServiceKind(7)) : skTV;
        s.ServiceID = uint16_t(Draw(0, 65535));
        s.TSIndex = uint32_t(Chance(5) ? 0xFFFFFFFFu : uint32_t(Draw(0, 6)));
        s.ProviderIndex = uint32_t(Draw(0, 5));
        if (numbered ? Chance(25) : Chance(10)) s.ChannelNo = uint16_t(nextStored_++);
        s.Name = name;
        return s;
    }

    std::unique_ptr<TChannelDocument> Document()
    {
        auto doc = std::make_unique<TChannelDocument>();
        InitDocumentRecords(*doc);
        nextStored_ = 6000 + Draw(0, 50);
        doc->TSList.Count = Chance(10) ? 0 : Draw(1, 5);
        for (int t = 0; t < doc->TSList.Count; ++t) doc->TSList.Items[size_t(t)].NetworkIndex = uint32_t(Draw(0, 3));
        doc->Providers.Count = Chance(10) ? 0 : Draw(1, 4);
        doc->Networks.Count = 3;
        const int services = Chance(10) ? Draw(MaxServices - 8, MaxServices) : Draw(0, 40);
        for (int i = 0; i < services; ++i) {
            TServiceItem s = Service("s" + std::to_string(i), doc->NumberedMode);
            ++(IsKind(s.ServiceType, skTV) ? doc->Services.TVCount : doc->Services.RadioCount);
            doc->Services.Items[size_t(i)] = s;
        }
        for (TServiceKind kind : {skTV, skRadio}) {
            const std::vector<int32_t> numbers = ChannelNumbers(*doc, kind);
            std::vector<int32_t> keys;  // the keys of the kind's services
            for (int i = 0; i < services; ++i) {
                if (!IsKind(doc->Services.Items[size_t(i)].ServiceType, kind)) continue;
                keys.push_back(doc->NumberedMode ? numbers[size_t(i)] - 1 : int32_t(keys.size()));
            }
            for (TFavoriteList& list : doc->Favorites[size_t(KindIndex(kind))]) {
                list.Count = Draw(0, 12);
                for (int e = 0; e < list.Count; ++e) {
                    int32_t key;
                    if (!keys.empty() && Chance(70)) key = keys[size_t(Draw(0, int(keys.size()) - 1))];
                    else if (doc->NumberedMode && Chance(60)) key = NumberingBase() + int(keys.size()) - 3 + Draw(0, 8);
                    else key = Draw(-2, 60);
                    list.Keys[size_t(e)] = key;
                }
            }
        }
        return doc;
    }

    std::vector<TServiceItem> Clipboard(bool numbered)
    {
        std::vector<TServiceItem> items;
        const int n = Draw(0, 12);
        for (int i = 0; i < n; ++i) items.push_back(Service("i" + std::to_string(i), numbered));
        return items;
    }

    std::deque<TMsgResult> Answers()
    {
        std::deque<TMsgResult> answers;
        for (int a = 0; a < 40; ++a) answers.push_back(Chance(70) ? TMsgResult::Ok : TMsgResult::Cancel);
        return answers;
    }

private:
    std::mt19937 random_;
    int nextStored_ = 6000;
};

// Every record in use and every favourite list, as one text.
QString DocumentText(const TChannelDocument& doc)
{
    QStringList lines;
    lines << QString("tv %1 radio %2").arg(doc.Services.TVCount).arg(doc.Services.RadioCount);
    for (int i = 0; i < doc.Services.Used(); ++i) {
        const TServiceItem& s = doc.Services.Items[size_t(i)];
        lines << QString("%1 kind %2 id %3 no %4 ts %5 provider %6")
                     .arg(QString::fromStdString(s.Name))
                     .arg(int(s.ServiceType))
                     .arg(s.ServiceID)
                     .arg(s.ChannelNo)
                     .arg(s.TSIndex)
                     .arg(s.ProviderIndex);
    }
    lines << "tv lists " + ListsText(doc, skTV) << "radio lists " + ListsText(doc, skRadio);
    return lines.join('\n');
}

// The name of the service that a favourite key names, empty for none.
std::string NamedService(const TChannelDocument& doc, TServiceKind kind, int32_t key)
{
    const int32_t at = FindServiceByFavoriteKey(doc, kind, key);
    return at < 0 ? std::string() : doc.Services.Items[size_t(at)].Name;
}

}  // namespace

void RecordOperationsTest::pasteMatchesOneByOne_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<uint>("seed");

    QTest::newRow("not numbered, providers") << 0 << 1u;
    QTest::newRow("not numbered, flash type 2") << 2 << 2u;
    QTest::newRow("numbered from 1000") << 3 << 3u;
    QTest::newRow("numbered, network mode") << 4 << 4u;
    QTest::newRow("numbered, flash type 5") << 5 << 5u;
}

void RecordOperationsTest::pasteMatchesOneByOne()
{
    QFETCH(int, flashType);
    QFETCH(uint, seed);

    FlashTypeScope flash(flashType);
    TRandomPaste random(seed);
    for (int round = 0; round < 300; ++round) {
        const auto original = random.Document();
        const std::vector<TServiceItem> items = random.Clipboard(original->NumberedMode);
        const int used = original->Services.Used();
        const int index = random.Chance(5) ? random.Draw(-1, used + 1) : random.Draw(0, used);
        const std::deque<TMsgResult> answers = random.Answers();

        auto pasted = std::make_unique<TChannelDocument>(*original);
        QStringList pasteAsked;
        int pasteCount;
        {
            ScriptedMessages messages;
            messages.Answers = answers;
            pasteCount = InsertServices(*pasted, items, index);
            pasteAsked = AskedText(messages);
        }

        auto oneByOne = std::make_unique<TChannelDocument>(*original);
        QStringList oneByOneAsked;
        int oneByOneCount = 0;
        {
            ScriptedMessages messages;
            messages.Answers = answers;
            int position = index;
            for (const TServiceItem& item : items) {
                const TInsertResult result = InsertService(*oneByOne, item, position);
                if (result == TInsertResult::TableFull) break;
                if (result == TInsertResult::Inserted) {
                    ++position;
                    ++oneByOneCount;
                }
            }
            oneByOneAsked = AskedText(messages);
        }

        const QByteArray where = QString("round %1").arg(round).toUtf8();
        QVERIFY2(pasteCount == oneByOneCount, where.constData());
        QVERIFY2(pasteAsked == oneByOneAsked, where.constData());
        QCOMPARE(DocumentText(*pasted), DocumentText(*oneByOne));
        QVERIFY(CountsAgree(*pasted));
        QVERIFY(pasted->Modified);

        // Every entry names the service it named before, or still none.
        for (TServiceKind kind : {skTV, skRadio}) {
            for (int l = 0; l < FavoriteListCount; ++l) {
                const TFavoriteList& before = original->Favorites[size_t(KindIndex(kind))][size_t(l)];
                const TFavoriteList& after = pasted->Favorites[size_t(KindIndex(kind))][size_t(l)];
                QCOMPARE(after.Count, before.Count);
                for (int e = 0; e < before.Count; ++e)
                    QCOMPARE(NamedService(*pasted, kind, after.Keys[size_t(e)]),
                             NamedService(*original, kind, before.Keys[size_t(e)]));
            }
        }
    }
}

// ---- NetworkNameExists ----

void RecordOperationsTest::networkNameExists_data()
{
    // except is the index of an entry that is not compared, so that an entry being renamed does
    // not clash with itself. 65535 lies beyond both short lists and leaves no entry out.
    QTest::addColumn<int>("flashType");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("except");
    QTest::addColumn<bool>("exists");

    // Networks "News", "Sport", "News"; providers "Sport", "(USER DATA)".
    QTest::newRow("providers: only the entry being changed has the name") << 0 << "Sport" << 0 << false;
    // Entry 1 is left out, so "Sport" at entry 0 still counts.
    QTest::newRow("providers: another entry has the name") << 0 << "Sport" << 1 << true;
    // Names are compared exactly, with case and, as the next row shows, over their whole length.
    QTest::newRow("providers: letters differ in case") << 0 << "sport" << 65535 << false;
    QTest::newRow("providers: part of a name") << 0 << "Spor" << 65535 << false;
    QTest::newRow("providers: the add command's name") << 0 << "(USER DATA)" << 65535 << true;
    // "News" stands at entries 0 and 2. Leaving out 0 still finds 2, so the search may not stop at
    // the entry it skips.
    QTest::newRow("networks: a second entry with the name") << 4 << "News" << 0 << true;
    QTest::newRow("networks: only the entry being changed") << 5 << "Sport" << 1 << false;
    // With flash type 4 only the networks are searched, although a provider has this very name.
    QTest::newRow("networks: the providers are not looked at") << 4 << "(USER DATA)" << 65535 << false;
}

void RecordOperationsTest::networkNameExists()
{
    QFETCH(int, flashType);
    QFETCH(QString, name);
    QFETCH(int, except);
    QFETCH(bool, exists);

    FlashTypeScope flash(flashType);
    // No services and no streams, but three networks and two providers, whose names are replaced
    // below.
    auto doc = MakeDocument("", "", 3, 2);
    doc->Networks.Items[0].Name = "News";
    doc->Networks.Items[1].Name = "Sport";
    doc->Networks.Items[2].Name = "News";
    doc->Providers.Items[0].Name = "Sport";
    doc->Providers.Items[1].Name = "(USER DATA)";

    QCOMPARE(NetworkNameExists(*doc, name.toStdString(), except), exists);

    // An empty list holds no name.
    doc->Networks.Count = 0;
    // The names are still in Items; only Count says how many entries are in use, so the search has
    // to stop there.
    doc->Providers.Count = 0;
    QVERIFY(!NetworkNameExists(*doc, name.toStdString(), except));
}

// Makes a main without an application object. The moc output is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_APPLESS_MAIN(RecordOperationsTest)
#include "tst_RecordOperations.moc"
