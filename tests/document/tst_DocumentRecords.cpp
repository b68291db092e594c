// The small document operations: preparing a new document, ordinals,
// channel numbers, favourite keys, the value-name lookups and the antenna
// switch byte.
#include <QtTest>

#include "document/AntennaSwitch.h"
#include "document/Document.h"
#include "document/ValueNames.h"
#include "settings/SystemInfo.h"
#include "tests/support/DocumentFixtures.h"

class TestDocumentRecords : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetSettings(); }
    void cleanupTestCase() { ResetSettings(); }

    void newDocument();
    void numberedModeIsFixedAtInit_data();
    void numberedModeIsFixedAtInit();
    void channelNumbers_data();
    void channelNumbers();
    void ordinals();
    void favoriteKeys_data();
    void favoriteKeys();
    void nameLookups_data();
    void nameLookups();
    void switchFlagsDecoded_data();
    void switchFlagsDecoded();
    void switchFlagsEncoded_data();
    void switchFlagsEncoded();
};

void TestDocumentRecords::newDocument()
{
    auto doc = std::make_unique<TChannelDocument>();
    doc->Untitled = 1;  // the life cycle's part
    doc->TSList.Count = 5;
    doc->Favorites[1][3].Count = 7;
    doc->Antennas.Items[2].LnbFrequency = 9750;
    InitDocumentRecords(*doc);

    QCOMPARE(doc->Antennas.Count, AntennaSlotCount);
    QCOMPARE(doc->TSList.Count, 0);
    QCOMPARE(doc->Networks.Count, 0);
    QCOMPARE(doc->Providers.Count, 0);
    QCOMPARE(doc->Services.Used(), 0);
    for (const auto& kind : doc->Favorites)
        for (const TFavoriteList& list : kind) QCOMPARE(list.Count, 0);
    // Slots and menu data keep what they held; the flags are the life cycle's.
    QCOMPARE(doc->Antennas.Items[2].LnbFrequency, 9750u);
    QCOMPARE(doc->Untitled, uint8_t(1));
    QCOMPARE(doc->Modified, uint8_t(0));
    QCOMPARE(doc->NumberedMode, uint8_t(0));
    QVERIFY(!FavoriteContains(*doc, skTV, 0, 0));
}

void TestDocumentRecords::numberedModeIsFixedAtInit_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<bool>("numbered");
    for (int f = 0; f <= 7; ++f)
        QTest::addRow("flash type %d", f) << f << (f >= 3 && f <= 5);
}

void TestDocumentRecords::numberedModeIsFixedAtInit()
{
    QFETCH(int, flashType);
    QFETCH(bool, numbered);
    SystemInfo.FlashType = uint8_t(flashType);
    auto doc = NewDocument();
    QCOMPARE(bool(doc->NumberedMode), numbered);
    // A later change of the settings does not change the document's mode.
    SystemInfo.FlashType = numbered ? 0 : 3;
    QCOMPARE(bool(doc->NumberedMode), numbered);
}

void TestDocumentRecords::channelNumbers_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<int>("viewed");
    QTest::addColumn<QList<int>>("numbers");  // ChannelNumber of positions 0..4

    // TV at 0, 1, 3 (stored 0, 7, 0), radio at 2 (0) and 4 (stored 101).
    QTest::newRow("TV, flash 4") << 4 << int(skTV) << QList<int>{101, 7, 102, 102, 101};
    QTest::newRow("TV, flash 3") << 3 << int(skTV) << QList<int>{1000, 7, 1001, 1001, 101};
    QTest::newRow("TV, flash 0 counts from 101") << 0 << int(skTV) << QList<int>{101, 7, 102, 102, 101};
    QTest::newRow("radio, flash 5") << 5 << int(skRadio) << QList<int>{101, 7, 101, 102, 101};
}

void TestDocumentRecords::channelNumbers()
{
    QFETCH(int, flashType);
    QFETCH(int, viewed);
    QFETCH(QList<int>, numbers);

    auto doc = NewDocument();
    AddService(*doc, skTV);
    AddService(*doc, skTV, "", 7);
    AddService(*doc, skRadio);
    AddService(*doc, skTV);
    AddService(*doc, skRadio, "", 101);  // equal to a computed number: nothing prevents it
    SystemInfo.FlashType = uint8_t(flashType);
    const TServiceKind kind = TServiceKind(viewed);

    const std::vector<int32_t> all = ChannelNumbers(*doc, kind);
    for (int i = 0; i < numbers.size(); ++i) {
        QCOMPARE(ChannelNumber(*doc, kind, i), numbers[i]);
        const bool ofKind = IsKind(doc->Services.Items[size_t(i)].ServiceType, kind);
        QCOMPARE(all[size_t(i)], ofKind ? numbers[i] : -1);
    }
}

void TestDocumentRecords::ordinals()
{
    auto doc = NewDocument();
    const TServiceKind kinds[] = {skTV, skRadio, skTV, skTV, skRadio};
    for (TServiceKind k : kinds) AddService(*doc, k);
    const int used = doc->Services.Used();

    QCOMPARE(OrdinalOf(*doc, skTV, 0), 0);
    QCOMPARE(OrdinalOf(*doc, skRadio, 0), 0);
    QCOMPARE(OrdinalOf(*doc, skTV, -5), 0);
    QCOMPARE(OrdinalOf(*doc, skTV, 3), 2);
    QCOMPARE(OrdinalOf(*doc, skRadio, 3), 1);
    QCOMPARE(OrdinalOf(*doc, skTV, used), int(doc->Services.TVCount));
    QCOMPARE(OrdinalOf(*doc, skRadio, used), int(doc->Services.RadioCount));
    // An index beyond the list counts no further than the list.
    QCOMPARE(OrdinalOf(*doc, skTV, MaxServices + 100), OrdinalOf(*doc, skTV, MaxServices));

    // A stored kind byte of 2 counts as radio.
    doc->Services.Items[1].ServiceType = TServiceKind(2);
    QCOMPARE(OrdinalOf(*doc, skRadio, 2), 1);
    QCOMPARE(OrdinalOf(*doc, skTV, 2), 1);
}

void TestDocumentRecords::favoriteKeys_data()
{
    QTest::addColumn<int>("flashType");
    QTest::addColumn<QList<int>>("keys");     // FavoriteKeyOf positions 0..4
    QTest::addColumn<QList<int>>("tvKeys");   // keys to look up among the TV services
    QTest::addColumn<QList<int>>("tvFound");  // FindServiceByFavoriteKey(TV, each key)

    // TV at 0, 2, 3 (stored 0, 0, 102); radio at 1, 4 (stored 0, 5).
    QTest::newRow("ordinals") << 0 << QList<int>{0, 0, 1, 2, 1} << QList<int>{0, 1, 2, 3, 101}
                              << QList<int>{0, 2, 3, -1, -1};
    // Numbered from 101: keys are channel number - 1; key 101 (number 102) is
    // held by the computed number of position 2 and the stored one of 3: the
    // first in table order wins.
    QTest::newRow("numbered, base 101") << 4 << QList<int>{100, 100, 101, 101, 4} << QList<int>{0, 100, 101, 102}
                                        << QList<int>{-1, 0, 2, -1};
    QTest::newRow("numbered, base 1000") << 3 << QList<int>{999, 999, 1000, 101, 4}
                                         << QList<int>{100, 101, 999, 1000} << QList<int>{-1, 3, 0, 2};
}

void TestDocumentRecords::favoriteKeys()
{
    QFETCH(int, flashType);
    QFETCH(QList<int>, keys);
    QFETCH(QList<int>, tvKeys);
    QFETCH(QList<int>, tvFound);

    SystemInfo.FlashType = uint8_t(flashType);
    auto doc = NewDocument();
    AddService(*doc, skTV);
    AddService(*doc, skRadio);
    AddService(*doc, skTV);
    AddService(*doc, skTV, "", 102);
    AddService(*doc, skRadio, "", 5);

    for (int i = 0; i < keys.size(); ++i) {
        QCOMPARE(FavoriteKeyOf(*doc, i), keys[i]);
        const TServiceKind kind = IsKind(doc->Services.Items[size_t(i)].ServiceType, skTV) ? skTV : skRadio;
        // The search by key finds the first service with that key.
        const int found = FindServiceByFavoriteKey(*doc, kind, keys[i]);
        QVERIFY(found >= 0 && found <= i);
        QCOMPARE(FavoriteKeyOf(*doc, found), keys[i]);
    }
    for (int i = 0; i < tvKeys.size(); ++i)
        QCOMPARE(FindServiceByFavoriteKey(*doc, skTV, tvKeys[i]), tvFound[i]);

    // FavoriteContains looks at the first Count keys of the one list only.
    AddFavorite(*doc, skRadio, 2, 100);
    AddFavorite(*doc, skRadio, 2, 4);
    doc->Favorites[1][2].Keys[2] = 9;  // beyond the count
    QVERIFY(FavoriteContains(*doc, skRadio, 2, 4));
    QVERIFY(FavoriteContains(*doc, skRadio, 2, 100));
    QVERIFY(!FavoriteContains(*doc, skRadio, 2, 9));
    QVERIFY(!FavoriteContains(*doc, skTV, 2, 4));
    QVERIFY(!FavoriteContains(*doc, skRadio, 1, 4));
    QVERIFY(!FavoriteContains(*doc, skRadio, 4, 4));
    QVERIFY(!FavoriteContains(*doc, skRadio, -1, 4));
    doc->Favorites[1][2].Count = 1000;  // a count beyond the list is read no further than the list
    QVERIFY(!FavoriteContains(*doc, skRadio, 2, 123456));
}

void TestDocumentRecords::nameLookups_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<qlonglong>("index");
    QTest::addColumn<QString>("name");

    QTest::newRow("polarisation first") << "pol" << 0ll << "Horizontal";
    QTest::newRow("polarisation last") << "pol" << 2ll << "Auto";
    QTest::newRow("polarisation past") << "pol" << 3ll << "";
    QTest::newRow("FEC last") << "fec" << 5ll << "Auto";
    QTest::newRow("FEC past") << "fec" << 6ll << "";
    QTest::newRow("FEC negative") << "fec" << -1ll << "";
    QTest::newRow("QAM first (constellation 1)") << "qam" << 0ll << "16-QAM";
    QTest::newRow("QAM last (constellation 6)") << "qam" << 5ll << "AUTO";
    QTest::newRow("QAM of constellation 0") << "qam" << -1ll << "";
    QTest::newRow("TV genre 11") << "tv" << 11ll << "ADULT";
    QTest::newRow("TV genre 15") << "tv" << 15ll << "USER D";
    QTest::newRow("TV genre 16") << "tv" << 16ll << "";
    QTest::newRow("radio genre 11") << "radio" << 11ll << "ENTERTAINMENT";
    QTest::newRow("radio genre 255") << "radio" << 255ll << "";
    QTest::newRow("far out") << "tv" << 4294967295ll << "";
}

void TestDocumentRecords::nameLookups()
{
    QFETCH(QString, table);
    QFETCH(qlonglong, index);
    QFETCH(QString, name);
    std::string got;
    if (table == "pol") got = NameAt(PolarizationNames, index);
    else if (table == "fec") got = NameAt(FECNames, index);
    else if (table == "qam") got = NameAt(QAMNames, index);
    else if (table == "tv") got = NameAt(GenreNames[skTV], index);
    else got = NameAt(GenreNames[skRadio], index);
    QCOMPARE(QString::fromStdString(got), name);
}


void TestDocumentRecords::switchFlagsDecoded_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QList<int>>("settings");  // tone, DC switch, DiSEqC input, motorised
    QTest::newRow("none") << 0x00 << QList<int>{0, 0, 0, 0};
    QTest::newRow("unused bit 0") << 0x01 << QList<int>{0, 0, 0, 0};
    QTest::newRow("22 kHz tone") << 0x40 << QList<int>{1, 0, 0, 0};
    QTest::newRow("DC switch") << 0x80 << QList<int>{0, 1, 0, 0};
    QTest::newRow("motorised") << 0x20 << QList<int>{0, 0, 0, 1};
    QTest::newRow("Tone Burst B") << 0x0C << QList<int>{0, 0, 6, 0};
    QTest::newRow("DiSEqC input without a name") << 0x1E << QList<int>{0, 0, 15, 0};
    QTest::newRow("all four") << 0xE2 << QList<int>{1, 1, 1, 1};
    QTest::newRow("every bit") << 0xFF << QList<int>{1, 1, 15, 1};
}

void TestDocumentRecords::switchFlagsDecoded()
{
    QFETCH(int, flags);
    QFETCH(QList<int>, settings);
    const TAntennaSwitch s = DecodeSwitchFlags(uint8_t(flags));
    QCOMPARE((QList<int>{s.Tone22kHz, s.DCSwitch, s.DiseqcInput, s.Motorised}), settings);
    // Back into a byte, only the unused bit is lost.
    QCOMPARE(int(EncodeSwitchFlags(s)), flags & 0xFE);
}

// Settings that no byte decodes to: a list left without a selection (-1)
// and a DiSEqC input beyond its four bits.
void TestDocumentRecords::switchFlagsEncoded_data()
{
    QTest::addColumn<QList<int>>("settings");  // tone, DC switch, DiSEqC input, motorised
    QTest::addColumn<int>("flags");
    QTest::newRow("no tone") << QList<int>{-1, 0, 0, 0} << 0xC0;
    QTest::newRow("no DC switch") << QList<int>{0, -1, 0, 0} << 0x80;
    QTest::newRow("no DiSEqC input") << QList<int>{0, 0, -1, 0} << 0xFE;
    QTest::newRow("no motorised") << QList<int>{0, 0, 0, -1} << 0xE0;
    QTest::newRow("DiSEqC input 16") << QList<int>{0, 0, 16, 0} << 0x20;
    QTest::newRow("DiSEqC input 127") << QList<int>{0, 0, 127, 0} << 0xFE;
}

void TestDocumentRecords::switchFlagsEncoded()
{
    QFETCH(QList<int>, settings);
    const TAntennaSwitch s{settings[0], settings[1], settings[2], settings[3]};
    QTEST(int(EncodeSwitchFlags(s)), "flags");
}

QTEST_GUILESS_MAIN(TestDocumentRecords)
#include "tst_DocumentRecords.moc"
