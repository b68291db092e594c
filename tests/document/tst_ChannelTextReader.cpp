// Reading channel text: line rules, field rules, sections, the stop at a
// bad antenna slot number, lists that would overflow, and the file.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "TextHelpers.h"
#include "document/ChannelText.h"
#include "tests/support/DocumentFixtures.h"
#include "tests/support/ScriptedMessages.h"

namespace {

// Reads text into a new document.
std::unique_ptr<TChannelDocument> Read(const QByteArray& text, TReadResult* result = nullptr)
{
    // The document comes back whatever the read gave, also after a stop, so a test can look at the
    // part that was read. A caller that needs Completed, Error or DroppedLines passes a result
    // pointer; the others leave it null.
    auto doc = NewDocument();
    TReadResult r = ReadChannelTextFrom(*doc, Str(text));
    if (result) *result = r;
    return doc;
}

QList<QByteArray> NetworkNames(const TChannelDocument& doc)
{
    // The loop runs to Count, so an empty name that was read shows as an entry of its own and can
    // be told from no name at all.
    QList<QByteArray> names;
    for (int i = 0; i < doc.Networks.Count; ++i) names.append(Qb(doc.Networks.Items[size_t(i)].Name));
    return names;
}

// The lines that a read gives in one section, as the writer writes them
// back. Antenna slots that no line set are left out.
QList<QByteArray> WrittenBack(const TChannelDocument& doc, const QByteArray& section)
{
    QList<QByteArray> lines = SectionLines(ChannelTextOf(doc), section);
    // The writer gives a line for every slot in slot order, so the position in the list is the
    // slot number. A line with that number and only zeros counts as untouched; a test line that
    // sets a slot to zeros therefore disappears here as well.
    if (section == "[ANTENNA]") {
        QList<QByteArray> changed;
        for (int slot = 0; slot < lines.size(); ++slot)
            if (lines[slot] != QByteArray::number(slot) + "\t0\t0\t0\t0\t0\t0\t0\t") changed.append(lines[slot]);
        return changed;
    }
    return lines;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot with the same name and _data behind it is not a
// test: it runs first and fills the rows, and the test then runs once for each row and takes the
// values with QFETCH by column name, so the names and types in both must agree.
class TestChannelTextReader : public QObject {
    Q_OBJECT
private slots:
    void lineRules_data();
    void lineRules();
    void fieldRules_data();
    void fieldRules();
    void menuKeepsItsFixedPositions();
    void sections_data();
    void sections();
    void antennaStop_data();
    void antennaStop();
    void overflowIsDropped_data();
    void overflowIsDropped();
    void fileReadsLikeText_data();
    void fileReadsLikeText();
    void fileIsDeleted_data();
    void fileIsDeleted();
    void dummyNetworkReadsAsANetwork();
};

// The [NETWORK] section shows the line rules: each line is one name.
void TestChannelTextReader::lineRules_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QByteArray>>("names");

    QTest::newRow("CR LF") << B("[NETWORK]\r\nA\r\nB\r\n") << QList<QByteArray>{"A", "B"};
    QTest::newRow("CR alone") << B("[NETWORK]\rA\rB\r") << QList<QByteArray>{"A", "B"};
    // A CR ends a line with or without an LF after it, and the end of the text ends the last line:
    // A stops at the CR, B at the end.
    QTest::newRow("last line without an end") << B("[NETWORK]\r\nA\rB") << QList<QByteArray>{"A", "B"};
    // After the header come a CR LF and a lone CR, each ending an empty line, so two empty names
    // stand before A. Blank lines are records here, not padding.
    QTest::newRow("blank lines") << B("[NETWORK]\r\n\r\n\rA\r\n") << QList<QByteArray>{"", "", "A"};
    QTest::newRow("LF inside a line") << B("[NETWORK]\r\nA\nB\r\n") << QList<QByteArray>{"A\nB"};
    // The line end takes at most one LF after its CR. The second LF begins the next line, so the
    // names are LF plus A, and then a lone LF that ends with the text.
    QTest::newRow("only one LF after CR") << B("[NETWORK]\r\n\nA\r\n\n") << QList<QByteArray>{"\nA", "\n"};
    // An LF never ends a line by itself, so the whole text is one line that equals no header. No
    // section is opened and the text gives no name.
    QTest::newRow("LF-only file is one line") << B("[NETWORK]\nA\nB\n") << QList<QByteArray>{};
    // The text before byte 26 still counts as a last line, so B is kept, and nothing behind the
    // byte is read. The literal is split because C is a hex digit and would otherwise become part
    // of the escape.
    QTest::newRow("byte 26 ends the text") << B("[NETWORK]\r\nA\r\nB\x1a" "C\r\nD\r\n") << QList<QByteArray>{"A", "B"};
    // The CR has already ended A when byte 26 comes, so the read adds no empty name for the
    // nothing between them.
    QTest::newRow("byte 26 after CR") << B("[NETWORK]\r\nA\r\x1a\nB\r\n") << QList<QByteArray>{"A"};
    QTest::newRow("byte 26 first") << B("\x1a[NETWORK]\r\nA\r\n") << QList<QByteArray>{};
    // For the header test a line counts only up to its first NUL, so this one opens the section.
    // The next row shows the same with a header that ends a section, where B goes to the transport
    // streams.
    QTest::newRow("NUL cuts a header line") << B("[NETWORK]\0junk\r\nA\r\n") << QList<QByteArray>{"A"};
    QTest::newRow("NUL cuts a header inside") << B("[NETWORK]\r\nA\r\n[TS]\0\r\nB\r\n") << QList<QByteArray>{"A"};
    // Up to the NUL this line is empty, so it is no header, and the name keeps the NUL and all
    // that follows.
    QTest::newRow("NUL before a header text") << B("[NETWORK]\r\n\0[TS]\r\n") << QList<QByteArray>{B("\0[TS]")};
    QTest::newRow("NUL kept in a name") << B("[NETWORK]\r\nA\0B\r\n") << QList<QByteArray>{B("A\0B")};
    QTest::newRow("tab ends a name") << B("[NETWORK]\r\nA\tB\r\n") << QList<QByteArray>{"A"};
    // A header must fill the line exactly. One space before or behind it makes the line a name,
    // which is what the writer relies on when it adds a space to a name that looks like a header.
    QTest::newRow("header with a space") << B("[NETWORK]\r\n[TS] \r\n [TS]\r\n") << QList<QByteArray>{"[TS] ", " [TS]"};
    QTest::newRow("header in lower case") << B("[NETWORK]\r\n[ts]\r\n[Menu]\r\n") << QList<QByteArray>{"[ts]", "[Menu]"};
    // Brackets alone do not make a header; only the known section names do. Other bracketed lines
    // are records of the section they stand in.
    QTest::newRow("bracketed line") << B("[NETWORK]\r\n[FOO]\r\n[]\r\n") << QList<QByteArray>{"[FOO]", "[]"};
    QTest::newRow("empty text") << B("") << QList<QByteArray>{};
    QTest::newRow("lines before any section") << B("A\r\n\r\n[NETWORK]\r\nB\r\n") << QList<QByteArray>{"B"};
    QTest::newRow("lines under the file header") << B("[QUARLIN V3 FILE]\r\nX\r\n[NETWORK]\r\nB\r\n") << QList<QByteArray>{"B"};
    // The file header is a header like the others: it closes the open section, and lines under it
    // belong to no section and are skipped.
    QTest::newRow("file header ends a section") << B("[NETWORK]\r\nA\r\n[QUARLIN V3 FILE]\r\nB\r\n") << QList<QByteArray>{"A"};
    QTest::newRow("a network named like a header") << B("[NETWORK]\r\nA\r\n[PROVIDER]\r\nB\r\n") << QList<QByteArray>{"A"};
    // The whole name must come back, so the reader may not cut a line at a fixed length below
    // 200000 bytes.
    QTest::newRow("a long line") << Text({QByteArray("[NETWORK]"), QByteArray(200000, 'n')})
                                 << QList<QByteArray>{QByteArray(200000, 'n')};
}

void TestChannelTextReader::lineRules()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<QByteArray>, names);
    TReadResult r;
    auto doc = Read(text, &r);
    // No line in this section can stop the read, so every row has to complete, also one that ends
    // early at byte 26.
    QVERIFY(r.Completed);
    QCOMPARE(NetworkNames(*doc), names);
}

// One line in a section, and what the writer writes back for it.
void TestChannelTextReader::fieldRules_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QList<QByteArray>>("written");

    const QByteArray A = "[ANTENNA]", T = "[TS]", N = "[NETWORK]", P = "[PROVIDER]", F = "[FAVORITE]",
                     S = "[SERVICE]", M = "[MENU]";
    using L = QList<QByteArray>;
    // A missing or unreadable LNB field becomes 4294967295, the value of the universal LNB, while
    // the other missing number fields become 0.
    QTest::newRow("antenna: slot only") << A << B("3") << L{"3\t4294967295\t0\t0\t0\t0\t0\t0\t"};
    QTest::newRow("antenna: LNB 11300") << A << B("2\t11300") << L{"2\t11300\t0\t0\t0\t0\t0\t0\t"};
    QTest::newRow("antenna: LNB 4294967295") << A << B("2\t4294967295") << L{"2\t4294967295\t0\t0\t0\t0\t0\t0\t"};
    QTest::newRow("antenna: LNB -1") << A << B("2\t-1") << L{"2\t4294967295\t0\t0\t0\t0\t0\t0\t"};
    QTest::newRow("antenna: LNB UNIVERSAL") << A << B("2\tUNIVERSAL") << L{"2\t4294967295\t0\t0\t0\t0\t0\t0\t"};
    QTest::newRow("antenna: LNB empty") << A << B("2\t\t1") << L{"2\t4294967295\t1\t0\t0\t0\t0\t0\t"};
    // A zero that is written out stays 0 and does not turn into 4294967295. The slot then looks
    // untouched, so WrittenBack leaves it out and the expected list is empty.
    QTest::newRow("antenna: LNB 0") << A << B("2\t0") << L{};
    // In decimal a number must fit a signed 32-bit value. 2147483648 is one too many, so it counts
    // as unreadable and the field takes its default. In hex all 32 bits may be used, as the next
    // row shows.
    QTest::newRow("antenna: LNB 2147483648") << A << B("2\t2147483648") << L{"2\t4294967295\t0\t0\t0\t0\t0\t0\t"};
    QTest::newRow("antenna: LNB hex") << A << B("2\t$FFFFFFFE") << L{"2\t4294967294\t0\t0\t0\t0\t0\t0\t"};
    // A number that is too wide keeps its low bits. In the 16-bit fields 65536 gives 0 and -1
    // gives 65535; in the 8-bit fields 256 gives 0, and -1 and 511 both give 255.
    QTest::newRow("antenna: widths") << A << B("1\t9750\t65536\t-1\t256\t-1\t511\t1\tAstra")
                                     << L{"1\t9750\t0\t65535\t0\t255\t255\t1\tAstra"};
    // NUL bytes are taken out of a satellite name only. Network, provider and service names keep
    // theirs, as the rows further down show.
    QTest::newRow("antenna: NUL bytes leave a satellite name") << A << B("4\t0\t0\t0\t0\t0\t0\t0\t\0A\0B\0")
                                                               << L{"4\t0\t0\t0\t0\t0\t0\t0\tAB"};
    QTest::newRow("antenna: fields after the name") << A << B("4\t0\t0\t0\t0\t0\t0\t0\t Sat \tmore")
                                                    << L{"4\t0\t0\t0\t0\t0\t0\t0\t Sat "};
    QTest::newRow("antenna: slot after spaces") << A << B("  5\t1") << L{"5\t1\t0\t0\t0\t0\t0\t0\t"};
    QTest::newRow("antenna: slot in hex") << A << B("$F\t1") << L{"15\t1\t0\t0\t0\t0\t0\t0\t"};
    // A blank line is a full record of zeros and not a gap, so it takes a place in the list.
    QTest::newRow("TS: blank") << T << B("") << L{"0\t0\t0\t0\t0\t0\t0\t0"};
    QTest::newRow("TS: every field") << T << B("3\t7\t11778\t27500\t1\t5\t1\t1051")
                                     << L{"3\t7\t11778\t27500\t1\t5\t1\t1051"};
    // The 32-bit fields turn -1 into 4294967295, but 2147483648 cannot be read as a number and
    // gives the default 0. The narrow fields wrap: 65536 gives 0 in 16 bits, 256 gives 0 and -1
    // gives 255 in 8 bits.
    QTest::newRow("TS: widths") << T << B("65536\t-1\t-1\t2147483648\t256\t-1\t65535\t65536")
                                << L{"0\t4294967295\t4294967295\t0\t0\t255\t65535\t0"};
    // Spaces before a number are allowed, spaces behind it are not, so the second field gives 0. A
    // dollar sign, x and 0X all start a hex number: 1F gives 31 and x10 gives 16. An exponent is
    // not read, so 1e3 gives 0.
    QTest::newRow("TS: number forms") << T << B(" 12\t12 \t$1F\tx10\t+1\t0X2\t-0\t1e3")
                                      << L{"12\t0\t31\t16\t1\t2\t0\t0"};
    QTest::newRow("TS: short line") << T << B("3\t7") << L{"3\t7\t0\t0\t0\t0\t0\t0"};
    // The lengths cover short and long digit runs, also with leading zeros. Only the first field
    // is 16 bits wide, and 1234567 - 18 * 65536 = 54919; the next three fit their 32-bit fields
    // unchanged.
    QTest::newRow("TS: 7 to 11 digits") << T << B("1234567\t12345678\t123456789\t1234567890\t0000000001\t00000000012")
                                        << L{"54919\t12345678\t123456789\t1234567890\t1\t12\t0\t0"};
    // The slash and the colon stand directly before 0 and directly after 9 in ASCII, so a digit
    // test that is off by one would let them through. One wrong byte anywhere makes the whole
    // field 0; the digits before it are not used.
    QTest::newRow("TS: digits and a byte beside the digits") << T << B("12:\t3/\t7\xfa\t9\xff\t5\0\t1 \t/1\t:")
                                                             << L{"0\t0\t0\t0\t0\t0\t0\t0"};
    // The N comes from the network that the test itself puts before the section; the blank line
    // adds the second, empty name.
    QTest::newRow("network: blank") << N << B("") << L{"N", ""};
    QTest::newRow("provider: blank") << P << B("") << L{""};
    QTest::newRow("provider: name kept") << P << B(" \xe9 A\0 ") << L{B(" \xe9 A\0 ")};
    QTest::newRow("favourite: blank is TV list A key 0") << F << B("") << L{"0\t0\t0"};
    QTest::newRow("favourite: radio list D") << F << B("1\t3\t-7\textra") << L{"1\t3\t-7"};
    QTest::newRow("favourite: key missing") << F << B("1\t2") << L{"1\t2\t0"};
    QTest::newRow("favourite: hex kind") << F << B("$1\t$3\t$7FFFFFFF") << L{"1\t3\t2147483647"};
    // Only a kind field that is exactly V gives a TV service. Anything else gives radio, also a
    // blank line, a small v, or V with a space behind it.
    QTest::newRow("service: blank is radio") << S << B("") << L{"A\t0\t0\t0\t0\t0\t0\tFALSE\tFALSE\tFALSE\t0\t0\t\t0"};
    QTest::newRow("service: every field") << S << B("V\t1\t256\t512\t650\t512\t3\tTRUE\tFALSE\tTRUE\t4\t2\tABC\t17")
                                          << L{"V\t1\t256\t512\t650\t512\t3\tTRUE\tFALSE\tTRUE\t4\t2\tABC\t17"};
    QTest::newRow("service: v is radio") << S << B("v") << L{"A\t0\t0\t0\t0\t0\t0\tFALSE\tFALSE\tFALSE\t0\t0\t\t0"};
    QTest::newRow("service: TV is radio") << S << B("TV") << L{"A\t0\t0\t0\t0\t0\t0\tFALSE\tFALSE\tFALSE\t0\t0\t\t0"};
    QTest::newRow("service: V and a space is radio") << S << B("V ") << L{"A\t0\t0\t0\t0\t0\t0\tFALSE\tFALSE\tFALSE\t0\t0\t\t0"};
    // A flag is set by the exact text TRUE alone. Other letter cases, the number 1 and a space on
    // either side leave it unset, without an error.
    QTest::newRow("service: only TRUE sets a flag") << S << B("V\t0\t0\t0\t0\t0\t0\ttrue\tTrue\t1")
                                                     << L{"V\t0\t0\t0\t0\t0\t0\tFALSE\tFALSE\tFALSE\t0\t0\t\t0"};
    QTest::newRow("service: TRUE and a space") << S << B("V\t0\t0\t0\t0\t0\t0\tTRUE \t TRUE\tTRUE")
                                                << L{"V\t0\t0\t0\t0\t0\t0\tFALSE\tFALSE\tTRUE\t0\t0\t\t0"};
    // The two 32-bit fields take -1 and -2 as 4294967295 and 4294967294. The 16-bit fields wrap,
    // so 65537 in the last one gives 1, while 32768 fits and keeps its top bit.
    QTest::newRow("service: widths") << S << B("V\t65536\t-1\t32768\t0\t0\t256\tFALSE\tFALSE\tFALSE\t-1\t-2\t\t65537")
                                     << L{"V\t0\t65535\t32768\t0\t0\t0\tFALSE\tFALSE\tFALSE\t4294967295\t4294967294\t\t1"};
    // A header text inside a line is only text, because the whole line is compared. NUL, LF and
    // the outer spaces stay in the name, since a tab is what ends the field.
    QTest::newRow("service: name kept as it is") << S << B("V\t0\t0\t0\t0\t0\t0\tFALSE\tFALSE\tFALSE\t0\t0\t [TS]\0\n \t5")
                                                  << L{B("V\t0\t0\t0\t0\t0\t0\tFALSE\tFALSE\tFALSE\t0\t0\t [TS]\0\n \t5")};
    QTest::newRow("service: a bracketed line") << S << B("[FOO]") << L{"A\t0\t0\t0\t0\t0\t0\tFALSE\tFALSE\tFALSE\t0\t0\t\t0"};
    // The writer puts 76, 2 and 22 at positions 20 to 22 and 0 at position 27 whatever the
    // document holds. The values read there cannot be seen in this table;
    // menuKeepsItsFixedPositions looks at them directly.
    QTest::newRow("menu: blank sets zeros")
        << M << B("") << L{"0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t76\t2\t22\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0"};
    // Position 1 holds 8 bits, so 257 gives 1; -1 gives 255 at position 40 and 65535 at position
    // 44. Signed positions keep their minus, and a field behind position 44 is ignored.
    QTest::newRow("menu: widths and signs")
        << M << B("257\t2\t3\t4\t-530\t-2147483648\t7\t8\t9\t32\t11\t12\t13\t14\t15\t16\t17\t18\t19\t20\t21\t22\t23\t24\t-3\t26\t27\t28\t29\t30\t31\t32\t33\t$7FFFFFFF\t35\t36\t37\t38\t39\t-1\t41\t42\t43\t-1\textra")
        << L{"1\t2\t3\t4\t-530\t-2147483648\t7\t8\t9\t32\t11\t12\t13\t14\t15\t16\t17\t18\t19\t76\t2\t22\t23\t24\t-3\t26\t0\t28\t29\t30\t31\t32\t33\t2147483647\t35\t36\t37\t38\t39\t255\t41\t42\t43\t65535"};
    // Position 25 is a signed 16-bit value, so 32768 wraps to -32768.
    QTest::newRow("menu: 16-bit offset") << M << B("0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t32768")
        << L{"0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t76\t2\t22\t0\t0\t-32768\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0"};
}

void TestChannelTextReader::fieldRules()
{
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, line);
    QFETCH(QList<QByteArray>, written);
    // A network first, so that the transport streams keep their network index.
    TReadResult r;
    // When the document has no network the writer puts 0 for every network index, and the
    // transport stream rows would then lose the 7 they expect.
    auto doc = Read("[NETWORK]\r\nN\r\n" + section + "\r\n" + line + "\r\n", &r);
    QVERIFY(r.Completed);
    // A field that cannot be read or wraps does not cost its line: the record is kept and nothing
    // counts as dropped.
    QCOMPARE(r.DroppedLines, 0);
    QCOMPARE(WrittenBack(*doc, section), written);
}

void TestChannelTextReader::menuKeepsItsFixedPositions()
{
    QByteArray line;
    // Position p gets p + 100, so the line runs from 101 to 144. Every value fits 8 bits and is
    // different, so a value that lands in the wrong field shows up.
    for (int p = 1; p <= 44; ++p) line += (p > 1 ? "\t" : "") + QByteArray::number(p + 100);
    auto doc = Read("[MENU]\r\n" + line + "\r\n");
    QCOMPARE(doc->MenuData.MenuValue20, uint8_t(120));
    QCOMPARE(doc->MenuData.MenuValue21, uint8_t(121));
    QCOMPARE(doc->MenuData.MenuValue22, uint8_t(122));
    QCOMPARE(doc->MenuData.MenuValue27, uint16_t(127));
    QCOMPARE(doc->MenuData.MenuValue44, uint16_t(144));

    // A second menu line sets all 44 values again; a blank one sets them to 0.
    doc = Read("[MENU]\r\n" + line + "\r\n[MENU]\r\n\r\n");
    QCOMPARE(doc->MenuData.MenuValue27, uint16_t(0));
    QCOMPARE(doc->MenuData.MenuLanguage, uint8_t(0));
}

// Texts that must read the same as the writer's form of the same data.
void TestChannelTextReader::sections_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("same");

    const QByteArray H = "[QUARLIN V3 FILE]\r\n";
    const QByteArray A = "[ANTENNA]\r\n1\t9750\t1\t2\t3\t4\t5\t6\tAstra\r\n";
    const QByteArray A2 = "[ANTENNA]\r\n1\t10600\r\n";
    const QByteArray T = "[TS]\r\n1\t0\t11778\t27500\t1\t5\t1\t1051\r\n2\t0\t12000\t22000\t0\t2\t1\t7\r\n";
    const QByteArray N = "[NETWORK]\r\nAstra\r\n";
    const QByteArray P = "[PROVIDER]\r\nBBC\r\nZDF\r\n";
    const QByteArray F = "[FAVORITE]\r\n0\t1\t3\r\n1\t0\t0\r\n";
    const QByteArray S = "[SERVICE]\r\nV\t1\t2\t3\t4\t5\t6\tTRUE\tFALSE\tFALSE\t1\t1\tOne\t0\r\n"
                         "A\t2\t3\t4\t5\t6\t7\tFALSE\tTRUE\tFALSE\t0\t0\tTwo\t9\r\n";
    const QByteArray M = "[MENU]\r\n1\t2\t3\t4\t-530\r\n";
    const QByteArray M2 = "[MENU]\r\n5\r\n";
    const QByteArray all = H + A + T + N + P + F + S + M;

    QTest::newRow("the writer's order") << all << all;
    // A service or transport stream may come before the lists that its indexes point into, so the
    // reader has to store the indexes as they are read and not look them up.
    QTest::newRow("reversed order") << M + S + F + P + N + T + A + H << all;
    QTest::newRow("services before transport streams") << H + S + T + A + M + F + N + P << all;
    QTest::newRow("no header line") << A + T + N + P + F + S + M << all;
    QTest::newRow("header line last") << A + T + N + P + F + S + M + H << all;
    QTest::newRow("lines before the first section") << "junk\r\n1\t2\r\n\r\n" + all << all;
    QTest::newRow("lines under the header line") << H + "x\r\n[X]\r\n" + A + T + N + P + F + S + M << all;
    QTest::newRow("transport streams twice")
        << H + A + T + N + P + F + S + M + T
        << H + A + T + T.mid(6) + N + P + F + S + M;
    QTest::newRow("every list twice")
        << all + N + P + F + S << H + A + T + N + N.mid(11) + P + P.mid(12) + F + F.mid(12) + S + S.mid(11) + M;
    QTest::newRow("a section split in two")
        << H + "[SERVICE]\r\nV\t1\t2\t3\t4\t5\t6\tTRUE\tFALSE\tFALSE\t1\t1\tOne\t0\r\n" + A + T + N + P + F +
               "[SERVICE]\r\nA\t2\t3\t4\t5\t6\t7\tFALSE\tTRUE\tFALSE\t0\t0\tTwo\t9\r\n" + M
        << all;
    // The second line for slot 1 gives only the LNB, yet the result equals a document that never
    // saw the first line. So a line sets the whole slot: the fields it does not give go to 0 and
    // the satellite name becomes empty.
    QTest::newRow("an antenna line overwrites its slot") << all + A2 << H + A2 + T + N + P + F + S + M;
    QTest::newRow("a second menu line overwrites") << all + M2 << H + A + T + N + P + F + S + M2;
    QTest::newRow("CR line ends") << QByteArray(all).replace("\r\n", "\r") << all;
    // The final CR LF is cut off, so the last byte of the text is the 7 of a number field. The
    // number must end there just as it would at a tab or a line end.
    QTest::newRow("a number ends the text") << A + N + P + F + S + M + T.chopped(2) << all;
    // Only the line end before each header becomes a lone CR; the record lines keep CR LF. The
    // header must be found after either of them.
    QTest::newRow("mixed line ends, no last one") << QByteArray(all).replace("\r\n[", "\r[").chopped(2) << all;
}

void TestChannelTextReader::sections()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, same);
    TReadResult r1, r2;
    auto got = Read(text, &r1);
    auto expected = Read(same, &r2);
    QVERIFY(r1.Completed && r2.Completed);
    QCOMPARE(r1.DroppedLines, 0);
    std::string where;
    QVERIFY2(SameChannelData(*got, *expected, &where), where.c_str());
    // The text is compared as well as the data, which also ties the case to what the writer gives.
    QCOMPARE(Qb(ChannelTextOf(*got)), Qb(ChannelTextOf(*expected)));
    // Two documents that both stayed empty would compare equal. Every row holds services, so this
    // makes sure that something was read.
    QVERIFY(got->Services.Used() > 0);
}

void TestChannelTextReader::antennaStop_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("error");  // empty: the line is skipped and the read goes on

    // The slot number is the one field where unreadable text ends the read instead of giving a
    // default. A lone x is no number, although x10 would be read as 16.
    QTest::newRow("letters") << B("x\t9750") << "'x' is not a valid integer value";
    QTest::newRow("blank line") << B("") << "'' is not a valid integer value";
    QTest::newRow("trailing space") << B("3 \t9750") << "'3 ' is not a valid integer value";
    // One more than the largest signed 32-bit value is not a number and stops the read. The
    // largest one itself, 0x7FFFFFFF in the last row, can be read and is merely no slot, so only
    // its line is skipped.
    QTest::newRow("beyond 32 bits") << B("2147483648") << "'2147483648' is not a valid integer value";
    QTest::newRow("tab first") << B("\t1") << "'' is not a valid integer value";
    QTest::newRow("slot 16 skipped") << B("16\t9750") << "";
    QTest::newRow("slot -1 skipped") << B("-1\t9750") << "";
    QTest::newRow("slot $10 skipped") << B("$10\t9750") << "";
    QTest::newRow("slot 0x7FFFFFFF skipped") << B("0x7FFFFFFF") << "";
}

void TestChannelTextReader::antennaStop()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, error);
    ScriptedMessages messages;
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/tmp.tmp").toStdString();
    // The tested line stands between two good antenna lines, with a second transport stream and a
    // menu line after them. What is left in the document shows whether the read went past it.
    QVERIFY(WriteFileBytes(path, Str("[TS]\r\n1\r\n[ANTENNA]\r\n0\t10600\r\n" + line +
                                     "\r\n2\t11300\r\n[TS]\r\n2\r\n[MENU]\r\n9\r\n")));
    auto doc = NewDocument();
    const TReadResult r = ReadChannelText(*doc, path);

    const bool stops = !error.isEmpty();
    QCOMPARE(r.Completed, !stops);
    QCOMPARE(QString::fromStdString(r.Error), error);
    // A line that stops the read is reported through Error and does not count as dropped; a slot
    // number outside 0 to 15 counts as one dropped line and gives no error.
    QCOMPARE(r.DroppedLines, stops ? 0 : 1);
    // The lines before stay; after a stop no later line is read.
    QCOMPARE(doc->TSList.Count, stops ? 1 : 2);
    QCOMPARE(doc->Antennas.Items[0].LnbFrequency, 10600u);
    QCOMPARE(doc->Antennas.Items[2].LnbFrequency, stops ? 0u : 11300u);
    QCOMPARE(doc->MenuData.MenuLanguage, uint8_t(stops ? 0 : 9));
    // No slot from 3 on may be touched, so a skipped number such as 16 must not end up in another
    // slot.
    for (int slot = 3; slot < AntennaSlotCount; ++slot) QCOMPARE(doc->Antennas.Items[size_t(slot)].LnbFrequency, 0u);
    // The file goes away after a stopped read too, not only after a complete one.
    QVERIFY(!QFile::exists(QString::fromStdString(path)));
    QVERIFY(messages.Log.empty());
}

// Lines that would go beyond a list, or name a slot, kind or list that does
// not exist, are skipped; everything else is read.
void TestChannelTextReader::overflowIsDropped_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("dropped");
    QTest::addColumn<QList<int>>("counts");  // TS, networks, providers, TV, radio, keys in all 8 lists

    auto lines = [](const QByteArray& header, int n, auto line) {
        QByteArray t = header + "\r\n";
        for (int i = 0; i < n; ++i) t += line(i) + "\r\n";
        return t;
    };
    auto number = [](int i) { return QByteArray::number(i); };
    // Every third service, beginning with number 0, is a TV service. Numbers 0 to 3999 then give
    // 1334 TV and 2666 radio services.
    auto service = [](int i) { return QByteArray(i % 3 ? "A\t" : "V\t") + QByteArray::number(i); };

    QTest::newRow("transport streams") << lines("[TS]", 1003, number) << 3 << QList<int>{1000, 0, 0, 0, 0, 0};
    QTest::newRow("networks") << lines("[NETWORK]", 501, number) << 1 << QList<int>{0, 500, 0, 0, 0, 0};
    QTest::newRow("providers") << lines("[PROVIDER]", 600, number) << 100 << QList<int>{0, 0, 500, 0, 0, 0};
    QTest::newRow("services") << lines("[SERVICE]", 4002, service) << 2 << QList<int>{0, 0, 0, 1334, 2666, 0};
    QTest::newRow("keys of one list")
        << lines("[FAVORITE]", 101, [](int i) { return "1\t3\t" + QByteArray::number(i); }) << 1
        << QList<int>{0, 0, 0, 0, 0, 100};
    // Five lines name a kind other than 0 and 1 or a list outside 0 to 3. The hex kind is one of
    // them. The last line is valid and shows that the count goes on from there.
    QTest::newRow("kinds and lists outside")
        << B("[FAVORITE]\r\n2\t0\t1\r\n-1\t0\t1\r\n0\t4\t1\r\n0\t-1\t1\r\n$80000000\t0\t1\r\n1\t0\t1\r\n") << 5
        << QList<int>{0, 0, 0, 0, 0, 1};
    QTest::newRow("antenna slots outside")
        << B("[ANTENNA]\r\n16\t1\r\n-1\t1\r\n15\t1\r\n") << 2 << QList<int>{0, 0, 0, 0, 0, 0};
    QTest::newRow("every list over")
        << lines("[TS]", 1001, number) + lines("[NETWORK]", 501, number) + lines("[PROVIDER]", 501, number) +
               lines("[SERVICE]", 4001, service) + lines("[FAVORITE]", 801, [](int i) {
                   return QByteArray::number(i % 2) + "\t" + QByteArray::number((i / 2) % 4) + "\t" + QByteArray::number(i);
               })
        << 5 << QList<int>{1000, 500, 500, 1334, 2666, 800};
}

void TestChannelTextReader::overflowIsDropped()
{
    QFETCH(QByteArray, text);
    QFETCH(int, dropped);
    QFETCH(QList<int>, counts);

    TReadResult r;
    // The menu line and the antenna line at the end lie behind every dropped line, so their values
    // prove that the read did not stop there.
    auto doc = Read(text + "[MENU]\r\n7\r\n[ANTENNA]\r\n15\t1\r\n", &r);
    QVERIFY(r.Completed);
    QCOMPARE(r.DroppedLines, dropped);
    int keys = 0;
    for (const auto& kind : doc->Favorites)
        for (const TFavoriteList& l : kind) {
            // The count must stay within its limits in each list; a right total alone could hide
            // one list that ran over and another that is short.
            QVERIFY(l.Count >= 0 && l.Count <= MaxFavoriteKeys);
            keys += l.Count;
        }
    const QList<int> got = {doc->TSList.Count, doc->Networks.Count, doc->Providers.Count, int(doc->Services.TVCount),
                            int(doc->Services.RadioCount), keys};
    QCOMPARE(got, counts);
    // The read goes on after a dropped line.
    QCOMPARE(doc->MenuData.MenuLanguage, uint8_t(7));
    QCOMPARE(doc->Antennas.Items[15].LnbFrequency, 1u);
    // The slots are fixed, so antenna lines set them without changing the count.
    QCOMPARE(doc->Antennas.Count, AntennaSlotCount);
}

// A file is read in pieces; a line end, a line or byte 26 that falls across
// two pieces reads as it does in one text.
void TestChannelTextReader::fileReadsLikeText_data()
{
    QTest::addColumn<QByteArray>("text");
    const QByteArray head = "[NETWORK]\r\n";
    for (int boundary : {1 << 16, 1 << 17}) {
        for (int shift = -3; shift <= 2; ++shift) {
            // A long name whose line end lands at the boundary + shift.
            const QByteArray name(boundary + shift - int(head.size()), 'n');
            QTest::addRow("CR LF at %d%+d", boundary, shift) << head + name + "\r\nB\r\nC";
            QTest::addRow("CR at %d%+d", boundary, shift) << head + name + "\r\nB\rC\r";
            // The first LF belongs to the line end and the second one to the next name, also when
            // a boundary falls between them.
            QTest::addRow("CR and LF name at %d%+d", boundary, shift) << head + name + "\r\n\nB\r\n";
            QTest::addRow("byte 26 at %d%+d", boundary, shift) << head + name + "\x1a" "B\r\n";
            QTest::addRow("header at %d%+d", boundary, shift) << head + name + "\r\n[PROVIDER]\r\nP\r\n";
        }
    }
}

void TestChannelTextReader::fileReadsLikeText()
{
    QFETCH(QByteArray, text);
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/tmp.tmp").toStdString();
    QVERIFY(WriteFileBytes(path, Str(text)));
    auto fromFile = NewDocument();
    QVERIFY(ReadChannelText(*fromFile, path).Completed);
    auto fromText = Read(text);
    std::string where;
    QVERIFY2(SameChannelData(*fromFile, *fromText, &where), where.c_str());
    // This guards against a row that passes because both reads gave nothing.
    QVERIFY(fromFile->Networks.Count >= 1);
}

void TestChannelTextReader::fileIsDeleted_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("services");

    QTest::newRow("a complete read") << B("[SERVICE]\r\nV\r\n") << true << 1;
    QTest::newRow("an empty file") << B("") << true << 0;
    // The service read before the bad slot number stays in the document, and the file is deleted
    // all the same.
    QTest::newRow("a stopped read") << B("[SERVICE]\r\nV\r\n[ANTENNA]\r\nx\r\n") << true << 1;
    // A missing file reads as an empty one: no service, no dropped line and no message.
    QTest::newRow("no file") << B("") << false << 0;
}

void TestChannelTextReader::fileIsDeleted()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QFETCH(int, services);
    ScriptedMessages messages;
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/tmp.tmp").toStdString();
    if (exists) QVERIFY(WriteFileBytes(path, Str(content)));

    auto doc = NewDocument();
    const TReadResult r = ReadChannelText(*doc, path);
    QCOMPARE(doc->Services.Used(), services);
    QCOMPARE(r.DroppedLines, 0);
    QVERIFY(!QFile::exists(QString::fromStdString(path)));
    QVERIFY(messages.Log.empty());

    // A folder in the file's place is neither read nor deleted.
    QVERIFY(QDir(dir.path()).mkdir("tmp.tmp"));
    // The folder can take the name because the read above removed the file. The read completes,
    // and the document keeps the services it had.
    QVERIFY(ReadChannelText(*doc, path).Completed);
    QVERIFY(QFileInfo(QString::fromStdString(path)).isDir());
    QCOMPARE(doc->Services.Used(), services);
}

void TestChannelTextReader::dummyNetworkReadsAsANetwork()
{
    ScriptedMessages messages;
    auto empty = NewDocument();
    // The fourth value is network index 7. Without a network the writer puts 0 there and adds the
    // dummy name, so the text read back gives a document that differs from this one.
    AddTransportStream(*empty, {0, 0, 0, 7, 0, 0, 0, 0});
    auto doc = Read(Qb(ChannelTextOf(*empty)));
    QCOMPARE(NetworkNames(*doc), QList<QByteArray>{"(DUMMY NETWORK)"});
    QCOMPARE(doc->TSList.Items[0].NetworkIndex, 0u);

    QTemporaryDir dir;
    const std::string path = (dir.path() + "/temp.tmp").toStdString();
    QVERIFY(WriteChannelText(*doc, path));
    // The dummy is an ordinary network by now, so the writer finds one and gives no warning.
    QVERIFY(messages.Log.empty());
    // Both ways give the same bytes: the empty document with the dummy added while writing, and
    // the read document that holds it as a record.
    QCOMPARE(ReadFileBytes(path), ChannelTextOf(*empty));
}

// This main makes an application object without a GUI. The moc file is included below because the
// class with Q_OBJECT is declared in a .cpp file and not in a header.
QTEST_GUILESS_MAIN(TestChannelTextReader)
#include "tst_ChannelTextReader.moc"
