// Writing a channel document as channel text.
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <functional>

#include "TextHelpers.h"
#include "document/ChannelText.h"
#include "tests/support/DocumentFixtures.h"
#include "tests/support/ScriptedMessages.h"

namespace {

// One way of filling a document, with the lines it must give in one section.
struct TWriterCase {
    // Row name in the test output; sections_data() hands it to QTest::newRow().
    const char* Name;
    // Run on a document fresh from NewDocument(), so a case sets just what differs from an empty
    // one.
    std::function<void(TChannelDocument&)> Fill;
    // The header line exactly as written, brackets included, because SectionLines() finds the
    // section by comparing whole lines.
    const char* Section;
    // Expected lines without the header and without their CR LF, which LinesOf() strips.
    QList<QByteArray> Lines;
};

// The rest of an antenna line after its slot number: seven zero fields and an empty satellite
// name, hence the tab at the end. "3" + EmptySlot is the whole line of an unused slot 3.
const QByteArray EmptySlot = "\t0\t0\t0\t0\t0\t0\t0\t";

// The menu line when every stored value is 0. Positions 20, 21 and 22 still read 76, 2 and 22,
// because the writer puts fixed values there whatever the document holds.
const QByteArray ZeroMenu =
    "0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t76\t2\t22\t"
    "0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0";

// Without a network the writer gives 0 for every network index, so a case that checks a stored
// index has to add a network first.
void WithNetwork(TChannelDocument& doc) { AddNetwork(doc, "N"); }

// The table is built once and shared: sections_data() hands out positions in it and sections()
// looks the case up again by position. Its order must therefore stay the same during a run, which
// the static const vector ensures.
const std::vector<TWriterCase>& WriterCases()
{
    static const std::vector<TWriterCase> cases = {
        {"antenna: universal LNB and carried values",
         [](TChannelDocument& d) {
             TAntennaSetting& a = d.Antennas.Items[0];
             a.LnbFrequency = UniversalLnb;
             a.Extra1 = 65535;
             a.Extra2 = 1;
             a.SatelliteIndex = 255;
             a.SwitchFlags = 0xE2;
             a.Extra3 = 3;
             a.Extra4 = 4;
             a.SatelliteName = "Astra 19.2E";
             // The last slot is filled and the ones between stay empty, to show that all 16 slots
             // are written in slot order, used or not.
             d.Antennas.Items[15].LnbFrequency = 9750;
         },
         "[ANTENNA]",
         {"0\t4294967295\t65535\t1\t255\t226\t3\t4\tAstra 19.2E", "1" + EmptySlot, "2" + EmptySlot,
          "3" + EmptySlot, "4" + EmptySlot, "5" + EmptySlot, "6" + EmptySlot, "7" + EmptySlot,
          "8" + EmptySlot, "9" + EmptySlot, "10" + EmptySlot, "11" + EmptySlot, "12" + EmptySlot,
          "13" + EmptySlot, "14" + EmptySlot, "15\t9750\t0\t0\t0\t0\t0\t0\t"}},
        {"TS: every field, in list order",
         [](TChannelDocument& d) {
             WithNetwork(d);
             // The first two members of the record come last in the line: {1, 1051, 3, 7, ...} is
             // written as 3, 7, ..., 1, 1051. Differing values make a swapped field visible.
             AddTransportStream(d, {1, 1051, 3, 7, 11778, 27500, 1, 5});
             // Upper limits of the field widths. The network index 4294967295 goes out unchanged
             // although there is just one network: the writer does not check it against the count.
             AddTransportStream(d, {65535, 0, 15, 4294967295u, 4294967295u, 0, 255, 255});
         },
         "[TS]",
         {"3\t7\t11778\t27500\t1\t5\t1\t1051", "15\t4294967295\t4294967295\t0\t255\t255\t65535\t0"}},
        {"TS: without networks every network index is 0",
         [](TChannelDocument& d) {
             // The stored indexes 7 and 400 both become 0, which is the place of the dummy
             // network, the only one in such a text.
             AddTransportStream(d, {1, 2, 3, 7, 11778, 27500, 0, 2});
             AddTransportStream(d, {1, 2, 3, 400, 12000, 22000, 1, 3});
         },
         "[TS]", {"3\t0\t11778\t27500\t0\t2\t1\t2", "3\t0\t12000\t22000\t1\t3\t1\t2"}},
        {"network: the dummy network when there is none", [](TChannelDocument&) {}, "[NETWORK]",
         {"(DUMMY NETWORK)"}},
        {"network: names as lines, an empty one blank",
         [](TChannelDocument& d) {
             AddNetwork(d, "Eutelsat");
             AddNetwork(d, "");
             // B() keeps the bytes after the NUL, which a plain literal would lose on its way to a
             // std::string. A header or the dummy name in the middle of a name is no reason to
             // change it.
             AddNetwork(d, B("\xe9t\xe9 \0 [ts] (DUMMY NETWORK)").toStdString());
         },
         "[NETWORK]", {"Eutelsat", "", B("\xe9t\xe9 \0 [ts] (DUMMY NETWORK)")}},
        {"provider: names as lines",
         [](TChannelDocument& d) {
             AddProvider(d, "");
             // A lone LF stays in the name. Lines end in CR LF, so this is still one line.
             AddProvider(d, "BBC\nWorld");
         },
         "[PROVIDER]", {"", "BBC\nWorld"}},
        {"favourite: TV lists A to D, then radio, keys as stored",
         [](TChannelDocument& d) {
             // Added out of order on purpose. The text goes by kind, then by list, and only inside
             // one list by the order of adding: TV list 0 gives 9, 2, 9. Each line holds kind,
             // list and key, and negative keys are written as they are.
             AddFavorite(d, skRadio, 1, 5);
             AddFavorite(d, skTV, 3, -1);
             AddFavorite(d, skTV, 0, 9);
             AddFavorite(d, skTV, 0, 2);
             AddFavorite(d, skRadio, 0, INT_MIN);
             AddFavorite(d, skTV, 0, 9);  // a duplicate stays
         },
         "[FAVORITE]",
         {"0\t0\t9", "0\t0\t2", "0\t0\t9", "0\t3\t-1", "1\t0\t-2147483648", "1\t1\t5"}},
        {"service: all fields",
         [](TChannelDocument& d) {
             // The line begins with V for TV, and the three TRUE/FALSE fields stand between the
             // genre and the transport stream index. The channel number comes after the name, at
             // the very end.
             TServiceItem& s = AddService(d, skTV, "ABC");
             s.ServiceID = 1;
             s.PMTPID = 256;
             s.VideoPID = 512;
             s.AudioPID = 650;
             s.PCRPID = 512;
             s.Genre = 3;
             s.Lock = 1;
             s.ProviderIndex = 2;
         },
         "[SERVICE]", {"V\t1\t256\t512\t650\t512\t3\tTRUE\tFALSE\tFALSE\t0\t2\tABC\t0"}},
        {"service: stored bytes beyond 0 and 1, PMT mark, empty name",
         [](TChannelDocument& d) {
             TServiceItem& s = AddService(d, skRadio, "");
             // A kind byte other than TV is written as A, so 2 counts as radio. The flags work
             // alike: 2 and 255 both give TRUE, not just 1.
             s.ServiceType = TServiceKind(2);
             s.Lock = 2;
             s.Skip = 255;
             s.ExtraFlag = 1;
             // The mark in the top bit is written as part of the number: 32768 + 291 = 33059.
             s.PMTPID = 0x8000 | 0x123;
             s.TSIndex = 4294967295u;
             s.ChannelNo = 65535;
             // A TV service added after a radio one also comes after it in the text; services are
             // not grouped by kind as favourites are.
             AddService(d, skTV, "tv");
         },
         "[SERVICE]",
         {"A\t0\t33059\t0\t0\t0\t0\tTRUE\tTRUE\tTRUE\t4294967295\t0\t\t65535",
          "V\t0\t0\t0\t0\t0\t0\tFALSE\tFALSE\tFALSE\t0\t0\ttv\t0"}},
        {"menu: zero", [](TChannelDocument&) {}, "[MENU]", {ZeroMenu}},
        {"menu: signs, widths and the four fixed positions",
         [](TChannelDocument& d) {
             TMenuData& m = d.MenuData;
             // Each field first gets its own position, counted from 1, so two fields written in
             // the wrong order would show. The cast is needed because the fields differ in width
             // and sign.
             ForEachMenuValue(m, [](int position, auto& field) { field = static_cast<std::remove_reference_t<decltype(field)>>(position); });
             m.TimeOffset = -530;
             m.MenuValue6 = INT_MIN;
             m.UHFOffset = -3;
             // The next four assignments must not reach the text: positions 20, 21, 22 and 27 come
             // out as 76, 2, 22 and 0 whatever is stored.
             m.MenuValue20 = 1;
             m.MenuValue21 = 1;
             m.MenuValue22 = 1;
             m.MenuValue27 = 999;
             m.MenuValue34 = INT_MAX;
             m.MenuValue40 = 255;
             m.MenuValue44 = 65535;
         },
         "[MENU]",
         {"1\t2\t3\t4\t-530\t-2147483648\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t17\t18\t19\t76\t2\t22\t"
          "23\t24\t-3\t26\t0\t28\t29\t30\t31\t32\t33\t2147483647\t35\t36\t37\t38\t39\t255\t41\t42\t43\t65535"}},
        // Names that the format could not carry are mended so that they read back as names.
        {"names: tab, CR and byte 26 become spaces",
         [](TChannelDocument& d) {
             // The literal is split before the d, since \x1ad would be read as a single escape.
             // Each bad byte becomes one space, so the name keeps its length, and the LF at the
             // end stays.
             AddService(d, skTV, "a\tb\rc\x1a" "d\n");
         },
         "[SERVICE]", {"V\t0\t0\t0\t0\t0\t0\tFALSE\tFALSE\tFALSE\t0\t0\ta b c d\n\t0"}},
        {"names: a satellite name keeps its slot line whole",
         [](TChannelDocument& d) { d.Antennas.Items[0].SatelliteName = "x\ty\rz"; },
         "[ANTENNA]",
         {"0\t0\t0\t0\t0\t0\t0\t0\tx y z", "1" + EmptySlot, "2" + EmptySlot, "3" + EmptySlot,
          "4" + EmptySlot, "5" + EmptySlot, "6" + EmptySlot, "7" + EmptySlot, "8" + EmptySlot,
          "9" + EmptySlot, "10" + EmptySlot, "11" + EmptySlot, "12" + EmptySlot, "13" + EmptySlot,
          "14" + EmptySlot, "15" + EmptySlot}},
        {"names: a network named like a header line",
         [](TChannelDocument& d) {
             // A name equal to a header line gets a space at its end, or a reader would take it
             // for the start of a section.
             AddNetwork(d, "[TS]");
             AddNetwork(d, "[QUARLIN V3 FILE]");
             // The comparison with the header lines stops at the NUL, so this name counts as
             // [MENU] and the space goes in front of the NUL, not at the end of the name.
             AddNetwork(d, B("[MENU]\0tail").toStdString());
             // Here the tab has already become a space, so the name no longer equals a header and
             // gets no further space.
             AddNetwork(d, "[TS]\t2");
             AddNetwork(d, "[TS] ");
         },
         "[NETWORK]", {"[TS] ", "[QUARLIN V3 FILE] ", B("[MENU] \0tail"), "[TS] 2", "[TS] "}},
        {"names: a provider named like a header line",
         [](TChannelDocument& d) {
             AddProvider(d, "[SERVICE]");
             // Header lines are compared with regard to case, so the lower-case name stays as it
             // is.
             AddProvider(d, "[service]");
         },
         "[PROVIDER]", {"[SERVICE] ", "[service]"}},
        {"favourite: counts outside 0 to 100",
         [](TChannelDocument& d) {
             // A negative count writes nothing, and a count of 1000 stops at the 100 keys a list
             // can hold. Those keys were never set, hence 100 equal lines with key 0.
             d.Favorites[0][0].Count = -1;
             d.Favorites[1][3].Count = 1000;
         },
         "[FAVORITE]", QList<QByteArray>(100, "1\t3\t0")},
    };
    return cases;
}

}  // namespace

// Most tests use ChannelTextOf(), which gives the text in memory and shows no message. Those that
// need a file or the warning call WriteChannelText() with a ScriptedMessages object alive, so that
// the box ends up in its log.
class TestChannelTextWriter : public QObject {
    Q_OBJECT
private slots:
    void emptyDocument();
    void sections_data();
    void sections();
    void counts();
    void dummyNetworkWarning_data();
    void dummyNetworkWarning();
    void replacesAFile();
    void writeFailures_data();
    void writeFailures();
    void numbers_data();
    void numbers();
    void fullDocumentBytes();
};

void TestChannelTextWriter::emptyDocument()
{
    ScriptedMessages messages;
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/temp.tmp").toStdString();
    auto doc = NewDocument();
    QVERIFY(WriteChannelText(*doc, path));

    // The expected text is put together by hand: 2 lines, 16 antenna slots and 8 more lines make
    // 26.
    QList<QByteArray> lines = {"[QUARLIN V3 FILE]", "[ANTENNA]"};
    for (int slot = 0; slot < 16; ++slot) lines.append(QByteArray::number(slot) + EmptySlot);
    lines += {"[TS]", "[NETWORK]", "(DUMMY NETWORK)", "[PROVIDER]", "[FAVORITE]", "[SERVICE]", "[MENU]", ZeroMenu};
    QCOMPARE(lines.size(), 26);
    QCOMPARE(Qb(ReadFileBytes(path)), Text(lines));
    // 43 tabs separate 44 values, so this guards the constant itself against a lost or doubled
    // field.
    QCOMPARE(ZeroMenu.count('\t'), 43);

    QCOMPARE(messages.Log.size(), size_t(1));
    QCOMPARE(messages.Log[0].Kind, std::string("message"));
    QCOMPARE(int(messages.Log[0].Type), int(TMsgType::Warning));
    QCOMPARE(int(messages.Log[0].Buttons), int(TMsgButtons::Ok));
    QCOMPARE(messages.Log[0].Text, std::string("Network information not found..\rQuarlin add dummy network"));

    // The text in memory is the same, without the warning.
    QCOMPARE(Qb(ChannelTextOf(*doc)), Text(lines));
    QCOMPARE(messages.Log.size(), size_t(1));
}

// A row carries only the position of its case, so the fill function does not have to pass through
// the data table of Qt Test.
void TestChannelTextWriter::sections_data()
{
    QTest::addColumn<int>("index");
    const auto& cases = WriterCases();
    for (size_t i = 0; i < cases.size(); ++i) QTest::newRow(cases[i].Name) << int(i);
}

void TestChannelTextWriter::sections()
{
    QFETCH(int, index);
    const TWriterCase& c = WriterCases()[size_t(index)];
    ScriptedMessages messages;
    auto doc = NewDocument();
    c.Fill(*doc);
    // Copied after the filling and before the writing, so that the comparison at the end shows
    // changes made by the writer alone.
    auto before = std::make_unique<TChannelDocument>(*doc);

    const std::string text = ChannelTextOf(*doc);
    QCOMPARE(SectionLines(text, c.Section), c.Lines);

    // The whole text keeps its frame: the header line, the sections in
    // their order, CR LF after every line.
    QVERIFY(text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0);
    // A name that was not mended and equals a header would turn up here as an extra header, even
    // when the section under test looks right.
    QList<QByteArray> headers;
    for (const QByteArray& line : LinesOf(text))
        if (IsHeaderLine(line)) headers.append(line);
    QCOMPARE(headers, (QList<QByteArray>{"[QUARLIN V3 FILE]", "[ANTENNA]", "[TS]", "[NETWORK]", "[PROVIDER]",
                                         "[FAVORITE]", "[SERVICE]", "[MENU]"}));
    QCOMPARE(SectionLines(text, "[ANTENNA]").size(), 16);
    QCOMPARE(SectionLines(text, "[MENU]").size(), 1);
    // Equal counts mean that every CR belongs to a CR LF. LF is not counted, because names may
    // contain it.
    QCOMPARE(QByteArray::fromStdString(text).count("\r"), QByteArray::fromStdString(text).count("\r\n"));

    // Writing changes nothing in the document.
    std::string where;
    QVERIFY2(SameChannelData(*before, *doc, &where), where.c_str());
}

void TestChannelTextWriter::counts()
{
    // Only the counts are changed and no records are added: the writer must limit each count to
    // its table instead of reading past the end. A negative network count is treated like 0 and
    // gives the dummy network, and the 6000 services are limited by their sum, not by kind.
    auto doc = NewDocument();
    doc->TSList.Count = 5000;
    doc->Providers.Count = 501;
    doc->Networks.Count = -3;
    doc->Services.TVCount = 3000;
    doc->Services.RadioCount = 3000;
    const std::string text = ChannelTextOf(*doc);
    QCOMPARE(SectionLines(text, "[TS]").size(), MaxTransportStreams);
    QCOMPARE(SectionLines(text, "[PROVIDER]").size(), MaxProviders);
    QCOMPARE(SectionLines(text, "[NETWORK]"), QList<QByteArray>{"(DUMMY NETWORK)"});
    QCOMPARE(SectionLines(text, "[SERVICE]").size(), MaxServices);
}

void TestChannelTextWriter::dummyNetworkWarning_data()
{
    QTest::addColumn<int>("networks");
    QTest::addColumn<int>("warnings");
    QTest::newRow("no network") << 0 << 1;
    QTest::newRow("one network") << 1 << 0;
    // -1 stands for one network with an empty name. The warning depends on the number of networks,
    // not on their names.
    QTest::newRow("one empty-named network") << -1 << 0;
}

void TestChannelTextWriter::dummyNetworkWarning()
{
    QFETCH(int, networks);
    QFETCH(int, warnings);
    ScriptedMessages messages;
    messages.Answers = {TMsgResult::Cancel};  // the box has only OK; no answer stops the write
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/tmp.tmp").toStdString();
    auto doc = NewDocument();
    if (networks > 0) AddNetwork(*doc, "Astra");
    if (networks < 0) AddNetwork(*doc, "");
    AddTransportStream(*doc, {0, 0, 0, 7, 0, 0, 0, 0});

    // The second round would give no warning if the first write had left the dummy network in the
    // document.
    for (int round = 1; round <= 2; ++round) {
        QVERIFY(WriteChannelText(*doc, path));
        QCOMPARE(int(messages.Texts().size()), warnings * round);  // again at every write
        const QList<QByteArray> ts = SectionLines(ReadFileBytes(path), "[TS]");
        // The second field is the network index: 0 in the text when the dummy stands in, though
        // the document keeps its 7, as the next check shows.
        QCOMPARE(ts, QList<QByteArray>{warnings ? "0\t0\t0\t0\t0\t0\t0\t0" : "0\t7\t0\t0\t0\t0\t0\t0"});
        QCOMPARE(doc->TSList.Items[0].NetworkIndex, 7u);
        QCOMPARE(doc->Networks.Count, networks ? 1 : 0);
    }
}

void TestChannelTextWriter::replacesAFile()
{
    ScriptedMessages messages;
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/temp.tmp").toStdString();
    // The old file is 1 MiB, far longer than the new text, so leftover x bytes would show if the
    // file were not cut to its new length.
    QVERIFY(WriteFileBytes(path, std::string(1 << 20, 'x')));
    auto doc = NewDocument();
    QVERIFY(WriteChannelText(*doc, path));
    QCOMPARE(ReadFileBytes(path), ChannelTextOf(*doc));
}

void TestChannelTextWriter::writeFailures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("warnings");
    // No warning is expected although the document has no network: the file is opened first, and a
    // failure there ends the write before the message.
    QTest::newRow("folder missing") << "/nonexistent-folder-of-qv3/temp.tmp" << 0;
    QTest::newRow("path is a folder") << "." << 0;
    // This device exists on Linux but not on every platform. It can be opened, but writing to it
    // fails as on a full disk, so the error shows up only once the data is written out.
    if (QFileInfo::exists("/dev/full"))
        QTest::newRow("device full") << "/dev/full" << 1;  // opens, warns, then cannot write
}

void TestChannelTextWriter::writeFailures()
{
    QFETCH(QString, path);
    QFETCH(int, warnings);
    ScriptedMessages messages;
    auto doc = NewDocument();
    QVERIFY(!WriteChannelText(*doc, path.toStdString()));
    QCOMPARE(int(messages.Texts().size()), warnings);
}

// Every number field width at the edges of each count of digits, against
// the plain decimal form of the value.
void TestChannelTextWriter::numbers_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<qlonglong>("value");
    const auto edges = [](qlonglong low, qlonglong high) {
        // The remainder keeps the mixed-digit sample inside the width: 123456789 becomes 21 for 8
        // bits and 52501 for 16 bits, and stays whole for 32 bits.
        QList<qlonglong> values = {low, high, 0, 1, 123456789 % (high + 1)};
        // Adds both sides of each change in length; up to 255 these are 9, 10, 99 and 100. The
        // 64-bit type lets ten pass the largest 32-bit value without overflow, so the loop ends.
        for (qlonglong ten = 10; ten <= high; ten *= 10) values += {ten - 1, ten};
        if (low < 0)
            for (qlonglong ten = 10; -ten >= low; ten *= 10) values += {-(ten - 1), -ten};
        return values;
    };
    const struct {
        const char* Field;
        qlonglong Low;
        qlonglong High;
    } widths[] = {
        {"unsigned 32-bit", 0, 4294967295LL},
        {"unsigned 16-bit", 0, 65535},
        {"unsigned 8-bit", 0, 255},
        {"signed 32-bit", -2147483648LL, 2147483647},
        {"signed 16-bit", -32768, 32767},
    };
    for (const auto& w : widths)
        for (qlonglong v : edges(w.Low, w.High))
            QTest::addRow("%s %lld", w.Field, v) << QByteArray(w.Field) << v;
}

// Each width is tested through one field that has it, and the field name chooses the branch.
// value() gives an empty array for a missing line or field, so that case fails in the comparison
// instead of stopping the program.
void TestChannelTextWriter::numbers()
{
    QFETCH(QByteArray, field);
    QFETCH(qlonglong, value);
    auto doc = NewDocument();
    WithNetwork(*doc);
    QByteArray written;
    if (field == "unsigned 32-bit") {
        AddTransportStream(*doc, {0, 0, 0, 0, uint32_t(value), 0, 0, 0});
        // The line starts with the third member of the record, so the fifth member is field 2, the
        // seventh is field 4 and the first is field 6.
        written = SectionLines(ChannelTextOf(*doc), "[TS]").value(0).split('\t').value(2);
    } else if (field == "unsigned 16-bit") {
        AddTransportStream(*doc, {uint16_t(value), 0, 0, 0, 0, 0, 0, 0});
        written = SectionLines(ChannelTextOf(*doc), "[TS]").value(0).split('\t').value(6);
    } else if (field == "unsigned 8-bit") {
        AddTransportStream(*doc, {0, 0, 0, 0, 0, 0, uint8_t(value), 0});
        written = SectionLines(ChannelTextOf(*doc), "[TS]").value(0).split('\t').value(4);
    } else if (field == "signed 32-bit") {
        AddFavorite(*doc, skTV, 0, int32_t(value));
        written = SectionLines(ChannelTextOf(*doc), "[FAVORITE]").value(0).split('\t').value(2);
    } else {
        doc->MenuData.UHFOffset = int16_t(value);
        // Fields are counted from 0 here, so 24 is menu position 25.
        written = SectionLines(ChannelTextOf(*doc), "[MENU]").value(0).split('\t').value(24);
    }
    QCOMPARE(written, QByteArray::number(value));
}

// The full document of the channel text benchmark gives the very bytes that
// the writer has always given it (their count and FNV-1a hash), in memory
// and in the file.
void TestChannelTextWriter::fullDocumentBytes()
{
    const auto doc = MakeFullDocument(1);
    const std::string text = ChannelTextOf(*doc);
    uint64_t hash = 14695981039346656037ull;
    // The multiplication wraps at 64 bits, as the hash requires. The bytes are read as unsigned
    // char, because a negative char would change the upper bits of the hash too.
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    QCOMPARE(text.size(), size_t(339330));
    // An intended change to the format or to MakeFullDocument() needs a new size and hash here.
    // The hash only tells that something differs; the section cases help to find where.
    QCOMPARE(QByteArray::number(qulonglong(hash), 16), QByteArray("efd5590aba7fdfc0"));

    ScriptedMessages messages;
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/temp.tmp").toStdString();
    QVERIFY(WriteChannelText(*doc, path));
    QVERIFY(ReadFileBytes(path) == text);
    QVERIFY(messages.Log.empty());
}

QTEST_GUILESS_MAIN(TestChannelTextWriter)
#include "tst_ChannelTextWriter.moc"
