// What a view of the document window lists and shows, without a window:
// the filters of a node, the walk over the services, the rows of every kind
// of view with their numbering, the texts of a row and the network repair,
// and the table that finds the service of a favourite key.
#include <QtTest>

#include <memory>
#include <string>

#include "document/Document.h"
#include "document/ServiceView.h"
#include "settings/SystemInfo.h"
#include "tests/support/DocumentFixtures.h"

namespace {

TViewNode Child(TNodeKind kind, uint32_t index) { return {true, false, NodeData(kind, index)}; }
TViewNode Root(TNodeKind kind) { return {true, true, NodeData(kind, 0)}; }
const TViewNode AllService = Root(nkAllService);

// One column of every row of a view, as the grid shows it.
QStringList ColumnOf(TServiceView& view, int col)
{
    QStringList cells;
    for (int r = 0; r < view.RowCount(); ++r)
        cells.append(QString::fromStdString(view.RowTexts(r)[size_t(col)]));
    return cells;
}

QStringList Texts(std::initializer_list<const char*> texts)
{
    QStringList l;
    for (const char* t : texts) l.append(QString::fromLatin1(t));
    return l;
}

QStringList RowOf(TServiceView& view, int row)
{
    QStringList cells;
    for (const std::string& t : view.RowTexts(row)) cells.append(QString::fromLatin1(t.data(), qsizetype(t.size())));
    return cells;
}

}  // namespace

Q_DECLARE_METATYPE(TViewNode)
Q_DECLARE_METATYPE(TServiceKind)

class TestServiceView : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetSettings(); }
    void cleanupTestCase() { ResetSettings(); }

    void filtersOfNode_data();
    void filtersOfNode();
    void walkCountsOrdinals_data();
    void walkCountsOrdinals();
    void views_data();
    void views();
    void rowTexts();
    void networkRepair_data();
    void networkRepair();
    void favoriteKeyTable_data();
    void favoriteKeyTable();
};

void TestServiceView::filtersOfNode_data()
{
    QTest::addColumn<quint32>("data");
    // The filters antenna, transport stream, network, genre, favourite
    // (-1 for none).
    QTest::addColumn<QList<int>>("filters");

    QTest::newRow("antenna 3") << quint32(NodeData(nkAntenna, 3)) << QList<int>{3, -1, -1, -1, -1};
    QTest::newRow("transport stream 999") << quint32(NodeData(nkTransportStream, 999))
                                          << QList<int>{-1, 999, -1, -1, -1};
    QTest::newRow("network 42") << quint32(NodeData(nkNetwork, 42)) << QList<int>{-1, -1, 42, -1, -1};
    QTest::newRow("genre 15") << quint32(NodeData(nkGenre, 15)) << QList<int>{-1, -1, -1, 15, -1};
    QTest::newRow("favourite D") << quint32(NodeData(nkFavorite, 3)) << QList<int>{-1, -1, -1, -1, 3};
    QTest::newRow("All Service") << quint32(NodeData(nkAllService, 0)) << QList<int>{-1, -1, -1, -1, -1};
    QTest::newRow("no kind") << quint32(NodeData(nkNone, 5)) << QList<int>{-1, -1, -1, -1, -1};
    QTest::newRow("kind above the known ones") << quint32((7u << 24) | 2u) << QList<int>{-1, -1, -1, -1, -1};
    // Only the low 16 bits of the index count.
    QTest::newRow("index above 16 bits") << quint32(NodeData(nkTransportStream, 0x10005))
                                         << QList<int>{-1, 5, -1, -1, -1};
}

void TestServiceView::filtersOfNode()
{
    QFETCH(quint32, data);
    QFETCH(QList<int>, filters);
    const TViewFilters f = FiltersOf(data);
    auto shown = [](uint16_t v) { return v == NoFilter ? -1 : int(v); };
    QCOMPARE((QList<int>{shown(f.Antenna), shown(f.TS), shown(f.Network), shown(f.Genre), shown(f.Favorite)}),
             filters);
}

void TestServiceView::walkCountsOrdinals_data()
{
    QTest::addColumn<TServiceKind>("kind");
    QTest::addColumn<quint32>("node");
    QTest::addColumn<bool>("networkMode");
    QTest::addColumn<QList<int>>("found");     // the positions found, in order
    QTest::addColumn<QList<int>>("counters");  // the counter at each find

    QTest::newRow("every TV service") << skTV << quint32(NodeData(nkAllService, 0)) << false
                                      << QList<int>{0, 2, 3, 5} << QList<int>{1, 2, 3, 4};
    QTest::newRow("every radio service") << skRadio << quint32(NodeData(nkAllService, 0)) << false
                                         << QList<int>{1, 4} << QList<int>{1, 2};
    QTest::newRow("TV of transport stream 0") << skTV << quint32(NodeData(nkTransportStream, 0)) << false
                                              << QList<int>{0, 5} << QList<int>{1, 4};
    QTest::newRow("TV of antenna slot 3") << skTV << quint32(NodeData(nkAntenna, 2)) << false << QList<int>{2, 3}
                                          << QList<int>{2, 3};
    QTest::newRow("TV of provider 1") << skTV << quint32(NodeData(nkNetwork, 1)) << false << QList<int>{2, 5}
                                      << QList<int>{2, 4};
    QTest::newRow("TV of network 1") << skTV << quint32(NodeData(nkNetwork, 1)) << true << QList<int>{0, 5}
                                     << QList<int>{1, 4};
    QTest::newRow("TV of genre 1") << skTV << quint32(NodeData(nkGenre, 1)) << false << QList<int>{0, 3}
                                   << QList<int>{1, 3};
    QTest::newRow("radio of genre 1") << skRadio << quint32(NodeData(nkGenre, 1)) << false << QList<int>{1}
                                      << QList<int>{1};
    QTest::newRow("no TV of genre 9") << skTV << quint32(NodeData(nkGenre, 9)) << false << QList<int>{}
                                      << QList<int>{};
    // The favourite filter picks a list; the walk lets every service pass.
    QTest::newRow("favourite filter") << skTV << quint32(NodeData(nkFavorite, 0)) << false
                                      << QList<int>{0, 2, 3, 5} << QList<int>{1, 2, 3, 4};
}

void TestServiceView::walkCountsOrdinals()
{
    QFETCH(TServiceKind, kind);
    QFETCH(quint32, node);
    QFETCH(bool, networkMode);
    QFETCH(QList<int>, found);
    QFETCH(QList<int>, counters);
    auto doc = ViewsDocument(false);
    const TViewFilters f = FiltersOf(node);
    const int used = doc->Services.Used();
    QList<int> positions;
    QList<int> counts;
    int counter = 0;
    for (int j = FindFirstService(*doc, kind, f, networkMode, counter); j < used;
         j = FindNextService(*doc, kind, f, networkMode, j + 1, counter)) {
        positions.append(j);
        counts.append(counter);
    }
    QCOMPARE(positions, found);
    QCOMPARE(counts, counters);
    // The walk ends at the number of services in use, also from beyond it.
    QCOMPARE(FindNextService(*doc, kind, f, networkMode, used + 3, counter), used);
}

void TestServiceView::views_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<TServiceKind>("kind");
    QTest::addColumn<TViewNode>("node");
    QTest::addColumn<QStringList>("index");
    QTest::addColumn<QStringList>("ri");

    QTest::newRow("all TV") << 0 << false << skTV << AllService << Texts({"1", "2", "3", "4"})
                            << Texts({"0", "2", "3", "5"});
    QTest::newRow("all radio") << 0 << false << skRadio << AllService << Texts({"1", "2"}) << Texts({"1", "4"});
    QTest::newRow("transport stream 0, gaps") << 0 << false << skTV << Child(nkTransportStream, 0)
                                              << Texts({"1", "4"}) << Texts({"0", "5"});
    QTest::newRow("transport stream 1, radio") << 0 << false << skRadio << Child(nkTransportStream, 1)
                                               << Texts({"2"}) << Texts({"4"});
    QTest::newRow("antenna slot 3") << 0 << false << skTV << Child(nkAntenna, 2) << Texts({"2", "3"})
                                    << Texts({"2", "3"});
    QTest::newRow("provider 1") << 0 << false << skTV << Child(nkNetwork, 1) << Texts({"2", "4"})
                                << Texts({"2", "5"});
    QTest::newRow("network 1, network mode") << 4 << false << skTV << Child(nkNetwork, 1) << Texts({"1", "4"})
                                             << Texts({"0", "5"});
    QTest::newRow("genre 1, radio") << 0 << false << skRadio << Child(nkGenre, 1) << Texts({"1"}) << Texts({"1"});
    QTest::newRow("favourite A with duplicate and missing key")
        << 0 << false << skTV << Child(nkFavorite, 0) << Texts({"4", "1", "4", "10"}) << Texts({"5", "0", "5", ""});
    QTest::newRow("favourite B, radio") << 0 << false << skRadio << Child(nkFavorite, 1) << Texts({"2", "1"})
                                        << Texts({"4", "1"});
    QTest::newRow("favourite A, flash changed to 4 after an unnumbered open")
        << 4 << false << skTV << Child(nkFavorite, 0) << Texts({"4", "1", "4", "10"}) << Texts({"5", "0", "5", ""});
    QTest::newRow("empty favourite list") << 0 << false << skTV << Child(nkFavorite, 3) << QStringList{}
                                          << QStringList{};
    QTest::newRow("favourite list beyond the four") << 0 << false << skTV << Child(nkFavorite, 4) << QStringList{}
                                                    << QStringList{};
    QTest::newRow("numbered, flash 4") << 4 << true << skTV << AllService << Texts({"101", "7", "102", "103"})
                                       << Texts({"0", "2", "3", "5"});
    QTest::newRow("numbered, flash 3") << 3 << true << skTV << AllService << Texts({"1000", "7", "1001", "1002"})
                                       << Texts({"0", "2", "3", "5"});
    QTest::newRow("numbered transport stream 1, flash 4")
        << 4 << true << skTV << Child(nkTransportStream, 1) << Texts({"7", "102"}) << Texts({"2", "3"});
    QTest::newRow("numbered favourite C, flash 4")
        << 4 << true << skTV << Child(nkFavorite, 2) << Texts({"101", "7", "102", "101"})
        << Texts({"0", "2", "3", "0"});
    QTest::newRow("numbered favourite C, flash 3")
        << 3 << true << skTV << Child(nkFavorite, 2) << Texts({"101", "7", "102", "101"}) << Texts({"", "2", "", ""});
    QTest::newRow("numbered document after the flash type went to 0")
        << 0 << true << skTV << Child(nkFavorite, 2) << Texts({"101", "7", "102", "101"})
        << Texts({"0", "2", "3", "0"});
    // Of the roots only "All Service" lists services; without a selected node
    // the view is empty.
    QTest::newRow("Antenna root") << 0 << false << skTV << Root(nkAntenna) << QStringList{} << QStringList{};
    QTest::newRow("Transport Stream root") << 0 << false << skTV << Root(nkTransportStream) << QStringList{}
                                           << QStringList{};
    QTest::newRow("Genre root") << 0 << false << skTV << Root(nkNone) << QStringList{} << QStringList{};
    QTest::newRow("no node selected") << 0 << false << skTV << TViewNode{} << QStringList{} << QStringList{};
    QTest::newRow("All Service as a child's word") << 0 << false << skTV << Child(nkAllService, 0)
                                                   << Texts({"1", "2", "3", "4"}) << Texts({"0", "2", "3", "5"});
}

void TestServiceView::views()
{
    QFETCH(int, flashType);
    QFETCH(bool, numbered);
    QFETCH(TServiceKind, kind);
    QFETCH(TViewNode, node);
    QFETCH(QStringList, index);
    QFETCH(QStringList, ri);
    SystemInfo.FlashType = uint8_t(flashType);
    auto doc = ViewsDocument(numbered);
    TServiceView view(*doc, kind, node);
    QCOMPARE(view.RowCount(), index.size());
    QCOMPARE(ColumnOf(view, colINDEX), index);
    QCOMPARE(ColumnOf(view, colRI), ri);
    for (int r = 0; r < view.RowCount(); ++r) {
        const int j = view.Service(r);
        QCOMPARE(QString::number(j), ri[r].isEmpty() ? QStringLiteral("-1") : ri[r]);
        if (j < 0) continue;
        // Every row of a service shows that service; kinds never mix.
        QCOMPARE(view.RowTexts(r)[colNAME], doc->Services.Items[size_t(j)].Name);
        QVERIFY(IsKind(doc->Services.Items[size_t(j)].ServiceType, kind));
    }
    QVERIFY(!doc->Modified);
}

void TestServiceView::rowTexts()
{
    auto doc = NewDocument();
    AddTransportStream(*doc);
    AddProvider(*doc, "PROV ZERO");
    AddProvider(*doc, "PROV \xC9");
    TServiceItem& s = AddService(*doc, skTV, "Caf\xE9 \x80\n");
    s.VideoPID = 65535;
    s.AudioPID = 0;
    s.PCRPID = 513;
    s.ServiceID = 28006;
    s.PMTPID = PmtPidMark | 100;  // the mark is never shown
    s.Genre = 4;
    s.Lock = 1;
    s.ProviderIndex = 1;
    TServiceItem& t = AddService(*doc, skTV);
    t.Genre = 20;  // beyond the genre names
    t.Skip = 2;
    TServiceItem& r = AddService(*doc, skRadio, "RADIO");
    r.Genre = 11;
    r.Lock = 255;

    TServiceView tv(*doc, skTV, AllService);
    QCOMPARE(RowOf(tv, 0), (QStringList{"1", QString::fromLatin1("Caf\xE9 \x80\n"), "65535", "0", "513", "28006",
                                        "100", "SPORTS", "TRUE", "FALSE", QString::fromLatin1("PROV \xC9"), "0"}));
    QCOMPARE(RowOf(tv, 1), (QStringList{"2", "", "0", "0", "0", "0", "0", "", "FALSE", "TRUE", "PROV ZERO", "1"}));
    // The names are the document's bytes, for the window to decode.
    QCOMPARE(tv.RowTexts(0)[colNAME], std::string("Caf\xE9 \x80\n"));
    QCOMPARE(tv.RowTexts(0)[colNETWORK], std::string("PROV \xC9"));
    // A radio view names the radio genres.
    TServiceView radio(*doc, skRadio, AllService);
    QCOMPARE(RowOf(radio, 0), (QStringList{"1", "RADIO", "0", "0", "0", "0", "0", "ENTERTAINMENT", "TRUE", "FALSE",
                                           "PROV ZERO", "2"}));
    // Only the two name columns hold names.
    for (int c = 0; c < ServiceColumnCount; ++c) QCOMPARE(IsNameColumn(c), c == colNAME || c == colNETWORK);
}

void TestServiceView::networkRepair_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<QStringList>("names");     // the "NETWORK" column of the TV view
    QTest::addColumn<QList<int>>("networks");   // NetworkIndex of ts0, ts1 after showing
    QTest::addColumn<QList<int>>("providers");  // ProviderIndex of services 0, 2 after showing

    // ts0 holds network 7 (beyond the count), ts1 600; service 0 has provider
    // 700, service 2 provider 450 (beyond the count); service 3 has a
    // transport stream index beyond the table.
    QTest::newRow("network mode") << 4 << Texts({"BEYOND COUNT", "NET ZERO", "", "BEYOND COUNT"})
                                  << QList<int>{7, 0} << QList<int>{700, 450};
    QTest::newRow("providers") << 0 << Texts({"PROV ZERO", "PROV 450", "PROV ZERO", "PROV ONE"})
                               << QList<int>{7, 600} << QList<int>{0, 450};
}

// Showing a row sets a network or provider index of 500 or more to 0 in the
// document (without marking it modified) and shows entry 0; one below 500
// beyond the count shows what that entry holds.
void TestServiceView::networkRepair()
{
    QFETCH(int, flashType);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, networks);
    QFETCH(QList<int>, providers);
    SystemInfo.FlashType = uint8_t(flashType);
    auto doc = ViewsDocument(false);
    doc->TSList.Items[0].NetworkIndex = 7;
    doc->TSList.Items[1].NetworkIndex = 600;
    doc->Networks.Items[7].Name = "BEYOND COUNT";
    doc->Services.Items[0].ProviderIndex = 700;
    doc->Services.Items[2].ProviderIndex = 450;
    doc->Providers.Items[450].Name = "PROV 450";
    doc->Services.Items[3].TSIndex = 1000;

    TServiceView view(*doc, skTV, AllService);
    // Building the view changes nothing; showing the rows does.
    QCOMPARE(doc->TSList.Items[1].NetworkIndex, 600u);
    QCOMPARE(doc->Services.Items[0].ProviderIndex, 700u);
    QCOMPARE(ColumnOf(view, colNETWORK), names);
    QCOMPARE((QList<int>{int(doc->TSList.Items[0].NetworkIndex), int(doc->TSList.Items[1].NetworkIndex)}), networks);
    QCOMPARE((QList<int>{int(doc->Services.Items[0].ProviderIndex), int(doc->Services.Items[2].ProviderIndex)}),
             providers);
    QVERIFY(!doc->Modified);
}

void TestServiceView::favoriteKeyTable_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<TServiceKind>("kind");

    QTest::newRow("TV ordinals") << 0 << false << skTV;
    QTest::newRow("radio ordinals") << 0 << false << skRadio;
    QTest::newRow("TV numbered from 101") << 4 << true << skTV;
    QTest::newRow("radio numbered from 101") << 5 << true << skRadio;
    QTest::newRow("TV numbered from 1000") << 3 << true << skTV;
}

// The table finds, for every key, the service that a walk over the
// document finds: the first of the kind with that key.
void TestServiceView::favoriteKeyTable()
{
    QFETCH(int, flashType);
    QFETCH(bool, numbered);
    QFETCH(TServiceKind, kind);
    SystemInfo.FlashType = uint8_t(flashType);
    auto doc = ViewsDocument(numbered);
    // Two services that share a number: stored 102, and computed 102 (flash 4
    // and 5) or 1001 (flash 3) before it; a kind byte of 2 counts as radio.
    AddService(*doc, skTV, "stored 102", 102);
    AddService(*doc, skRadio, "stored 101", 101).ServiceType = TServiceKind(2);
    const TFavoriteKeyTable table(*doc, kind, ChannelNumbers(*doc, kind));
    for (int32_t key = -3; key < 1010; ++key)
        QCOMPARE(table.Find(key), FindServiceByFavoriteKey(*doc, kind, key));
    for (int32_t key : {INT32_MIN, INT32_MAX}) QCOMPARE(table.Find(key), -1);
}

QTEST_APPLESS_MAIN(TestServiceView)
#include "tst_ServiceView.moc"
