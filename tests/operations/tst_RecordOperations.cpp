// Deleting services, transport streams and networks, inserting services with
// their checks, and the favourite lists of numbered documents following both.
#include <QtTest>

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
    void numberedFavorites_data();
    void numberedFavorites();
    void networkNameExists_data();
    void networkNameExists();
};

// ---- DeleteService ----

void RecordOperationsTest::deleteService_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("tvAfter");
    QTest::addColumn<QString>("radioAfter");

    // Services T R T T; TV lists "0 1 2 1|2", radio "0".
    QTest::newRow("the radio service: TV lists unchanged") << 1 << "s0 s2 s3" << "0 1 2 1|2" << "";
    QTest::newRow("TV ordinal 1: both 1s go, 2 becomes 1") << 2 << "s0 s1 s3" << "0 1|1" << "0";
    QTest::newRow("TV ordinal 0: the zero goes, the rest go down") << 0 << "s1 s2 s3" << "0 1 0|1" << "0";
    QTest::newRow("the last TV service") << 3 << "s0 s1 s2" << "0 1 1" << "0";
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

    DeleteService(*doc, index);

    QCOMPARE(NamesText(*doc), names);
    QVERIFY(CountsAgree(*doc));
    QCOMPARE(ListsText(*doc, skTV), tvAfter);
    QCOMPARE(ListsText(*doc, skRadio), radioAfter);
    QVERIFY(doc->Modified);
}

// ---- DeleteServiceRows ----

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
    QTest::newRow("a row without a service is left out")
        << QStringList{"", "3"} << "s0 s1 s2 s4 s5 s6 s7 s8 s9" << "0 2 5 2 8" << "2 0" << "";
    QTest::newRow("only rows without a service") << QStringList{"", ""} << all << "0 3 6 3 9" << "2 0" << "";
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
        DeleteServiceRows(*doc, CellTexts(riCells));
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
    QTest::newRow("the middle stream") << 1u << "s0 s2 s3 s4 s6" << "0 0 0 1 6" << "100:0 102:2" << "0 1 2"
                                       << "0 1";
    QTest::newRow("the last stream") << 2u << "s0 s1 s2 s3 s5 s6" << "0 1 0 0 1 6" << "100:0 101:1" << "0 1 2"
                                     << "0 1 2";
    QTest::newRow("an index not in use changes nothing")
        << 3u << "s0 s1 s2 s3 s4 s5 s6" << "0 1 0 0 2 1 7" << "100:0 101:1 102:2" << "0 1 2 3" << "0 1 2";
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
    QTest::newRow("networks: N1 and the services of T0 go; T0 stays")
        << 4 << byStream << "1 2" << 1u << "s1 s2 s4 s5" << "2 0 1 0" << "100:1 101:1" << "N0 N2"
        << "P0 P1 P2";
    QTest::newRow("networks: the last network") << 4 << byStream << "1 2" << 2u << "s0 s3 s4 s5" << "2 0 1 0"
                                                << "100:1 101:2" << "N0 N1" << "P0 P1 P2";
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
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("tvAfter");
    QTest::addColumn<QString>("radioAfter");

    // Services T T T R T; TV "0 2 3 4 7", radio "0 1".
    QTest::newRow("TV before the radio service: TV keys from 3 go up")
        << "T" << 3 << true << "s0 s1 s2 new s3 s4" << "0 2 4 5 8" << "0 1";
    QTest::newRow("radio before the radio service: radio keys go up")
        << "R" << 3 << true << "s0 s1 s2 new s3 s4" << "0 2 3 4 7" << "1 2";
    QTest::newRow("TV at the front") << "T" << 0 << true << "new s0 s1 s2 s3 s4" << "1 3 4 5 8" << "0 1";
    QTest::newRow("TV after the last service") << "T" << 5 << true << "s0 s1 s2 s3 s4 new" << "0 2 3 5 8"
                                                << "0 1";
    QTest::newRow("radio after the last service") << "R" << 5 << true << "s0 s1 s2 s3 s4 new" << "0 2 3 4 7"
                                                  << "0 2";
    QTest::newRow("a position below the table") << "T" << -1 << false << "s0 s1 s2 s3 s4" << "0 2 3 4 7"
                                                << "0 1";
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
    QVERIFY(messages.Log.empty());
    QVERIFY(doc->Modified);
}

void RecordOperationsTest::insertServiceChecks_data()
{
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

    const QString tsQuestion = QString("warning okcancel ") + TSNotFoundQuestion;
    const QString noTS = QString("error ok ") + NoTSDataMessage;
    const QString networkQuestion = QString("warning okcancel ") + NetworkNotFoundQuestion;
    const QString noNetwork = QString("error ok ") + NoNetworkDataMessage;

    QTest::newRow("indexes that fit: no question")
        << 0 << "0 1 2" << 3 << 2u << 2u << "" << QStringList{} << true << 2u << 2u;
    QTest::newRow("TSIndex 7 of three streams, OK: the last stream")
        << 0 << "0 1 2" << 3 << 7u << 0u << "ok" << QStringList{tsQuestion} << true << 2u << 0u;
    QTest::newRow("TSIndex 7 of three streams, Cancel: nothing inserted")
        << 0 << "0 1 2" << 3 << 7u << 0u << "cancel" << QStringList{tsQuestion} << false << 0u << 0u;
    QTest::newRow("TSIndex equal to the count") << 0 << "0 1 2" << 3 << 3u << 0u << "ok"
                                                << QStringList{tsQuestion} << true << 2u << 0u;
    QTest::newRow("the largest TSIndex compares unsigned")
        << 0 << "0 1 2" << 3 << 0xFFFFFFFFu << 0u << "ok" << QStringList{tsQuestion} << true << 2u << 0u;
    QTest::newRow("no transport stream: the error") << 0 << "" << 3 << 0u << 0u << ""
                                                    << QStringList{noTS} << false << 0u << 0u;
    QTest::newRow("ProviderIndex 9 of three, OK: the last provider")
        << 0 << "0 1 2" << 3 << 0u << 9u << "ok" << QStringList{networkQuestion} << true << 0u << 2u;
    QTest::newRow("ProviderIndex 9 of three, Cancel")
        << 0 << "0 1 2" << 3 << 0u << 9u << "cancel" << QStringList{networkQuestion} << false << 0u << 0u;
    QTest::newRow("no provider: the error") << 0 << "0 1 2" << 0 << 0u << 0u << ""
                                            << QStringList{noNetwork} << false << 0u << 0u;
    QTest::newRow("both wrong, OK and OK") << 0 << "0 1 2" << 3 << 7u << 9u << "ok ok"
                                           << QStringList{tsQuestion, networkQuestion} << true << 2u << 2u;
    QTest::newRow("both wrong, OK and Cancel") << 0 << "0 1 2" << 3 << 7u << 9u << "ok cancel"
                                               << QStringList{tsQuestion, networkQuestion} << false << 0u << 0u;
    QTest::newRow("both wrong, Cancel stops before the second check")
        << 0 << "0 1 2" << 3 << 7u << 9u << "cancel" << QStringList{tsQuestion} << false << 0u << 0u;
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
    for (const QString& a : answers.split(' ', Qt::SkipEmptyParts))
        messages.Answers.push_back(a == "ok" ? TMsgResult::Ok : TMsgResult::Cancel);
    auto doc = MakeDocument("T T", streamNetworks, 3, providers);
    TServiceItem item = ServiceFromToken("T", "new");
    item.TSIndex = itemTS;
    item.ProviderIndex = itemProvider;

    const TInsertResult result = InsertService(*doc, item, 1);

    QCOMPARE(AskedText(messages), asked);
    QCOMPARE(result == TInsertResult::Inserted, inserted);
    QVERIFY(result != TInsertResult::TableFull);
    QCOMPARE(NamesText(*doc), inserted ? QString("s0 new s1") : QString("s0 s1"));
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
    TServiceItem item = ServiceFromToken("T@99", "new");

    const TInsertResult result = InsertService(*doc, item, 0);

    QVERIFY(result == TInsertResult::TableFull);
    QCOMPARE(AskedText(messages), QStringList{QString("error ok ") + ServiceTableFullMessage});
    QCOMPARE(doc->Services.Used(), MaxServices);
    QCOMPARE(NamesText(*doc), namesBefore);
    QCOMPARE(ListsText(*doc, skTV), QString("0 5"));
    QVERIFY(doc->Modified);
}

// ---- InsertServices: the paste into "All Service" ----

void RecordOperationsTest::insertServices_data()
{
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<QString>("names");
    QTest::addColumn<int>("asked");

    // Services T T T; the paste goes to position 1. Items are named i0, i1, ...
    QTest::newRow("three items end up in reverse order before the service at r")
        << "T R T" << "" << 3 << "s0 i2 i1 i0 s1 s2" << 0;
    QTest::newRow("each item is asked about again; a refused one leaves no gap")
        << "T@9 T@9 T" << "cancel ok" << 2 << "s0 i2 i1 s1 s2" << 2;
    QTest::newRow("nothing to paste") << "" << "" << 0 << "s0 s1 s2" << 0;
}

void RecordOperationsTest::insertServices()
{
    QFETCH(QString, items);
    QFETCH(QString, answers);
    QFETCH(int, inserted);
    QFETCH(QString, names);
    QFETCH(int, asked);

    ScriptedMessages messages;
    for (const QString& a : answers.split(' ', Qt::SkipEmptyParts))
        messages.Answers.push_back(a == "ok" ? TMsgResult::Ok : TMsgResult::Cancel);
    auto doc = MakeDocument("T T T");
    std::vector<TServiceItem> buffer;
    const QStringList tokens = items.split(' ', Qt::SkipEmptyParts);
    for (int i = 0; i < tokens.size(); ++i) buffer.push_back(ServiceFromToken(tokens[i], QString("i%1").arg(i)));

    QCOMPARE(InsertServices(*doc, buffer, 1), inserted);
    QCOMPARE(NamesText(*doc), names);
    QVERIFY(CountsAgree(*doc));
    QCOMPARE(int(messages.Log.size()), asked);
    QVERIFY(doc->Modified);
}

void RecordOperationsTest::pasteStopsAtFullTable()
{
    ScriptedMessages messages;
    auto doc = MakeFullServiceTable();
    DeleteServiceRows(*doc, CellTexts({"0", "1"}));
    doc->Modified = 0;
    const std::vector<TServiceItem> buffer = {ServiceFromToken("T", "i0"), ServiceFromToken("T", "i1"),
                                              ServiceFromToken("T@99", "i2"), ServiceFromToken("T", "i3")};

    QCOMPARE(InsertServices(*doc, buffer, 0), 2);
    QCOMPARE(AskedText(messages), QStringList{QString("error ok ") + ServiceTableFullMessage});
    QCOMPARE(doc->Services.Used(), MaxServices);
    QVERIFY(CountsAgree(*doc));
    QCOMPARE(doc->Services.Items[0].Name, std::string("i1"));
    QCOMPARE(doc->Services.Items[1].Name, std::string("i0"));
    QCOMPARE(doc->Services.Items[2].Name, std::string("s2"));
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
    QTest::newRow("deleting grid rows") << 4 << services << tv << radio << "DeleteServiceRows 3 0"
                                        << "149 100" << radio;
    QTest::newRow("deleting a transport stream") << 4 << services << tv << radio << "DeleteTS 1"
                                                 << "100 149 101" << radio;
    QTest::newRow("flash type 3 numbers from 1000")
        << 3 << services << "999 149 1000 1001" << "999" << "DeleteService 0" << "149 999 1000" << "999";
    QTest::newRow("a key that named no service stays")
        << 4 << services << "100 299 102" << radio << "DeleteService 0" << "299 101" << radio;
    QTest::newRow("a key names the first service with its number")
        << 4 << "T T#102 T" << "100 101" << "" << "DeleteService 0" << "101" << "";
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
    } else if (words[0] == "DeleteServiceRows") {
        DeleteServiceRows(*doc, CellTexts(words.mid(1)));
    } else if (words[0] == "DeleteTS") {
        DeleteTS(*doc, words[1].toUInt());
    } else if (words[0] == "InsertService") {
        QVERIFY(InsertService(*doc, ServiceFromToken(words[2], "new"), words[1].toInt()) ==
                TInsertResult::Inserted);
    }

    QVERIFY(CountsAgree(*doc));
    QCOMPARE(ListsText(*doc, skTV), tvAfter);
    QCOMPARE(ListsText(*doc, skRadio), radioAfter);
    QVERIFY(doc->Modified);
}

// ---- NetworkNameExists ----

void RecordOperationsTest::networkNameExists_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("except");
    QTest::addColumn<bool>("exists");

    // Networks "News", "Sport", "News"; providers "Sport", "(USER DATA)".
    QTest::newRow("providers: only the entry being changed has the name") << 0 << "Sport" << 0 << false;
    QTest::newRow("providers: another entry has the name") << 0 << "Sport" << 1 << true;
    QTest::newRow("providers: letters differ in case") << 0 << "sport" << 65535 << false;
    QTest::newRow("providers: part of a name") << 0 << "Spor" << 65535 << false;
    QTest::newRow("providers: the add command's name") << 0 << "(USER DATA)" << 65535 << true;
    QTest::newRow("networks: a second entry with the name") << 4 << "News" << 0 << true;
    QTest::newRow("networks: only the entry being changed") << 5 << "Sport" << 1 << false;
    QTest::newRow("networks: the providers are not looked at") << 4 << "(USER DATA)" << 65535 << false;
}

void RecordOperationsTest::networkNameExists()
{
    QFETCH(int, flashType);
    QFETCH(QString, name);
    QFETCH(int, except);
    QFETCH(bool, exists);

    FlashTypeScope flash(flashType);
    auto doc = MakeDocument("", "", 3, 2);
    doc->Networks.Items[0].Name = "News";
    doc->Networks.Items[1].Name = "Sport";
    doc->Networks.Items[2].Name = "News";
    doc->Providers.Items[0].Name = "Sport";
    doc->Providers.Items[1].Name = "(USER DATA)";

    QCOMPARE(NetworkNameExists(*doc, name.toStdString(), except), exists);

    // An empty list holds no name.
    doc->Networks.Count = 0;
    doc->Providers.Count = 0;
    QVERIFY(!NetworkNameExists(*doc, name.toStdString(), except));
}

QTEST_APPLESS_MAIN(RecordOperationsTest)
#include "tst_RecordOperations.moc"
