// A document written as channel text and read back is the same document,
// and writing it again gives the same bytes; names that the format cannot
// carry as they are come back as names.
#include <QTemporaryDir>
#include <QtTest>

#include <set>

#include "TextHelpers.h"
#include "document/ChannelText.h"
#include "tests/support/DocumentFixtures.h"
#include "tests/support/ScriptedMessages.h"

// fullDocument checks that data and bytes survive the way through a file. mendedNames covers the
// names that the writer has to change, through text in memory.
class TestChannelTextRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void fullDocument_data();
    void fullDocument();
    void mendedNames_data();
    void mendedNames();
};

void TestChannelTextRoundTrip::fullDocument_data()
{
    QTest::addColumn<uint>("seed");
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 2") << 2u;
    QTest::newRow("seed 20061") << 20061u;
}

void TestChannelTextRoundTrip::fullDocument()
{
    QFETCH(uint, seed);
    ScriptedMessages messages;
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/temp.tmp").toStdString();
    auto original = MakeFullDocument(seed);

    // The names carry every byte value a name can have through the text.
    std::set<unsigned char> bytes;
    // Tab, CR and byte 26 cannot be among the collected values: the writer turns them into spaces,
    // and the comparison after the read would then fail.
    for (int i = 0; i < original->Services.Used(); ++i)
        for (char c : original->Services.Items[size_t(i)].Name) bytes.insert(static_cast<unsigned char>(c));
    QCOMPARE(int(bytes.size()), 255 - 3);

    QVERIFY(WriteChannelText(*original, path));
    // The bytes are kept now because reading the channel text deletes the file, and the second
    // write is compared with them.
    const std::string first = ReadFileBytes(path);
    // The service list is full, so the round trip also covers its last place; one service lost or
    // added would show.
    QCOMPARE(SectionLines(first, "[SERVICE]").size(), MaxServices);

    auto read = NewDocument();
    const TReadResult r = ReadChannelText(*read, path);
    QVERIFY(r.Completed);
    QCOMPARE(r.DroppedLines, 0);
    QVERIFY(!QFile::exists(QString::fromStdString(path)));
    std::string where;
    QVERIFY2(SameChannelData(*original, *read, &where), where.c_str());

    QVERIFY(WriteChannelText(*read, path));
    QVERIFY(ReadFileBytes(path) == first);
    QVERIFY(messages.Log.empty());  // the document has networks: no warning
}

void TestChannelTextRoundTrip::mendedNames_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("readBack");

    QTest::newRow("service: tab") << "service" << B("a\tb") << B("a b");
    // Only the CR becomes a space. The LF stays, because without a CR before it it does not end a
    // line.
    QTest::newRow("service: CR LF") << "service" << B("a\r\nb") << B("a \nb");
    QTest::newRow("service: byte 26") << "service" << B("a\x1a" "b") << B("a b");
    // A service name stands behind other fields on its line, so the line never equals a header and
    // the name needs no added space.
    QTest::newRow("service: like a header") << "service" << B("[TS]") << B("[TS]");
    QTest::newRow("service: NUL and LF") << "service" << B("\0\n\0") << B("\0\n\0");
    QTest::newRow("satellite: tab") << "satellite" << B("\tAstra\t") << B(" Astra ");
    QTest::newRow("satellite: CR") << "satellite" << B("Astra\r") << B("Astra ");
    QTest::newRow("network: like the file header") << "network" << B("[QUARLIN V3 FILE]") << B("[QUARLIN V3 FILE] ");
    // The reader compares a line with the headers only up to the first NUL, so the space has to go
    // before the NUL and not at the end of the name.
    QTest::newRow("network: like a header up to NUL") << "network" << B("[PROVIDER]\0x") << B("[PROVIDER] \0x");
    // The tab becomes a space first, and the name is then no longer a header. No second space is
    // added.
    QTest::newRow("network: header and tab") << "network" << B("[TS]\tx") << B("[TS] x");
    QTest::newRow("network: LF first") << "network" << B("\n[TS]") << B("\n[TS]");
    QTest::newRow("network: the dummy name") << "network" << B("(DUMMY NETWORK)") << B("(DUMMY NETWORK)");
    QTest::newRow("network: empty") << "network" << B("") << B("");
    QTest::newRow("provider: like a header") << "provider" << B("[MENU]") << B("[MENU] ");
    QTest::newRow("provider: byte 26") << "provider" << B("\x1a") << B(" ");
}

void TestChannelTextRoundTrip::mendedNames()
{
    QFETCH(QString, where);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, readBack);

    auto doc = NewDocument();
    AddNetwork(*doc, "first");
    AddProvider(*doc, "first");
    AddService(*doc, skTV, "first");
    const std::string n = Str(name);
    // The channel number is the field behind the name. If a tab in the name were written as it is,
    // the 5 would move to another field.
    if (where == "service") AddService(*doc, skRadio, n).ChannelNo = 5;
    if (where == "satellite") doc->Antennas.Items[3].SatelliteName = n;
    if (where == "network") AddNetwork(*doc, n);
    if (where == "provider") AddProvider(*doc, n);
    // Records after the name, which must still read as they were.
    AddNetwork(*doc, "last");
    AddProvider(*doc, "last");
    AddService(*doc, skTV, "last").ChannelNo = 9;
    doc->Antennas.Items[4].LnbFrequency = 9750;
    doc->MenuData.MenuLanguage = 3;

    const std::string text = ChannelTextOf(*doc);
    auto read = NewDocument();
    const TReadResult r = ReadChannelTextFrom(*read, text);
    QVERIFY(r.Completed);
    QCOMPARE(r.DroppedLines, 0);

    // What the name became, and the document otherwise unchanged.
    auto expected = std::make_unique<TChannelDocument>(*doc);
    // The copy takes the mended name at the place where the tested one was added: index 1 behind
    // "first", or antenna slot 3.
    const std::string mended = Str(readBack);
    if (where == "service") expected->Services.Items[1].Name = mended;
    if (where == "satellite") expected->Antennas.Items[3].SatelliteName = mended;
    if (where == "network") expected->Networks.Items[1].Name = mended;
    if (where == "provider") expected->Providers.Items[1].Name = mended;
    // The document left these at 0, but the writer puts its own fixed values there and the reader
    // stores what it finds.
    expected->MenuData.MenuValue20 = 76;  // the values written at these positions
    expected->MenuData.MenuValue21 = 2;
    expected->MenuData.MenuValue22 = 22;
    std::string difference;
    QVERIFY2(SameChannelData(*expected, *read, &difference), difference.c_str());
    // The mended name is a fixed point: written again, the text is the same.
    QCOMPARE(Qb(ChannelTextOf(*read)), Qb(text));
}

QTEST_GUILESS_MAIN(TestChannelTextRoundTrip)
#include "tst_ChannelTextRoundTrip.moc"
