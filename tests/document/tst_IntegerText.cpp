// The one integer rule, the field splitting of the channel text and the
// system ID value.
#include <QtTest>

#include "document/ChannelText.h"
#include "common/IntegerText.h"
#include "settings/HexToInt.h"

// Checks how text becomes numbers: the strict integer rule, the splitting of a line at its tabs,
// and the lenient hexadecimal reading of the system ID. Each data function feeds the test of the
// same name with samples and expected results. The integer samples go through TryStrToInt(),
// StrToInt() and NextIntField() in turn, because the three share one rule and differ only in how
// they report failure: by a false result, an exception or the value 0. HexToInt() follows its own
// rule and gives a number even for characters that are no hex digits.
class TestIntegerText : public QObject {
    Q_OBJECT
private slots:
    void integerRule_data();
    void integerRule();
    void conversionError();
    void nextField_data();
    void nextField();
    void hexToInt_data();
    void hexToInt();
};

void TestIntegerText::integerRule_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("isInteger");
    // Looked at only for a valid integer; the 0 in the other rows is also what NextIntField() must
    // return for them.
    QTest::addColumn<int>("value");

    // Decimal, with the signed 32-bit range as the limit on either side.
    QTest::newRow("zero") << QByteArray("0") << true << 0;
    QTest::newRow("plain") << QByteArray("11300") << true << 11300;
    QTest::newRow("leading zeros") << QByteArray("007") << true << 7;
    QTest::newRow("plus") << QByteArray("+12") << true << 12;
    QTest::newRow("minus") << QByteArray("-530") << true << -530;
    QTest::newRow("largest") << QByteArray("2147483647") << true << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so -2147483648 would be a
    // wider type.
    QTest::newRow("smallest") << QByteArray("-2147483648") << true << int(-2147483647 - 1);
    QTest::newRow("one above") << QByteArray("2147483648") << false << 0;
    QTest::newRow("one below") << QByteArray("-2147483649") << false << 0;
    // Rejected as a decimal number, while the same 32 bits in hexadecimal, $FFFFFFFF, are accepted
    // and give -1.
    QTest::newRow("unsigned all ones") << QByteArray("4294967295") << false << 0;
    QTest::newRow("many digits") << QByteArray("99999999999999999999999") << false << 0;
    // Spaces: leading ones are skipped, anything after the digits is not a number.
    QTest::newRow("leading spaces") << QByteArray("   12") << true << 12;
    QTest::newRow("trailing space") << QByteArray("12 ") << false << 0;
    QTest::newRow("space after sign") << QByteArray("- 1") << false << 0;
    // Only spaces are skipped at the front, not other white space.
    QTest::newRow("leading LF") << QByteArray("\n1") << false << 0;
    QTest::newRow("empty") << QByteArray("") << false << 0;
    QTest::newRow("only spaces") << QByteArray("  ") << false << 0;
    QTest::newRow("sign alone") << QByteArray("-") << false << 0;
    QTest::newRow("two signs") << QByteArray("+-1") << false << 0;
    QTest::newRow("letters") << QByteArray("UNIVERSAL") << false << 0;
    QTest::newRow("decimal point") << QByteArray("1.5") << false << 0;
    // The length is given so that the NUL is part of the text; without it the array would end
    // after 12.
    QTest::newRow("NUL after digits") << QByteArray("12\0", 3) << false << 0;
    // Hexadecimal with each prefix, a 32-bit pattern.
    QTest::newRow("dollar") << QByteArray("$1F") << true << 31;
    QTest::newRow("x") << QByteArray("x1f") << true << 31;
    QTest::newRow("X") << QByteArray("X1F") << true << 31;
    QTest::newRow("0x") << QByteArray("0x10") << true << 16;
    QTest::newRow("0X") << QByteArray("0XaB") << true << 171;
    QTest::newRow("spaces before hex") << QByteArray("  $10") << true << 16;
    QTest::newRow("all ones is -1") << QByteArray("$FFFFFFFF") << true << -1;
    QTest::newRow("sign bit") << QByteArray("$80000000") << true << int(-2147483647 - 1);
    // Nine digits are fine as long as the value fits 32 bits: the limit is on the value, not on
    // the number of digits.
    QTest::newRow("leading zero digits") << QByteArray("$000000001") << true << 1;
    QTest::newRow("33 bits") << QByteArray("$100000000") << false << 0;
    QTest::newRow("prefix alone") << QByteArray("$") << false << 0;
    QTest::newRow("0x alone") << QByteArray("0x") << false << 0;
    QTest::newRow("sign before prefix") << QByteArray("-$1") << false << 0;
    QTest::newRow("plus before prefix") << QByteArray("+0x1") << false << 0;
    QTest::newRow("not a hex digit") << QByteArray("$1G") << false << 0;
    QTest::newRow("hex trailing space") << QByteArray("$1 ") << false << 0;
    // Without a prefix the text is read as decimal, and the F ends that.
    QTest::newRow("hex digits without prefix") << QByteArray("1F") << false << 0;
}

void TestIntegerText::integerRule()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, isInteger);
    QFETCH(int, value);

    const std::string_view view(text.constData(), size_t(text.size()));
    // A start value that no sample gives, so a write to the result on failure would be noticed.
    int32_t got = 12345;
    QCOMPARE(TryStrToInt(view, got), isInteger);
    if (isInteger) {
        QCOMPARE(got, value);
        // Called only for valid samples, since StrToInt() throws on the others.
        QCOMPARE(StrToInt(view), value);
    } else {
        QCOMPARE(got, 12345);  // untouched on failure
    }

    // The channel text reads a field that is not a number as 0.
    std::string line(view);
    // No sample contains a tab, so the whole sample is the first field. It must be taken off the
    // line even when it is not a number, or the fields after it would be read out of place.
    line += "\tnext";
    QCOMPARE(NextIntField(line), isInteger ? value : 0);
    QCOMPARE(line, std::string("next"));
}

void TestIntegerText::conversionError()
{
    try {
        StrToInt("12 ");
        // Reached only if nothing was thrown; without this line a missing exception would pass
        // unnoticed.
        QFAIL("no conversion error");
    } catch (const EConvertError& e) {
        QCOMPARE(std::string(e.what()), std::string("'12 ' is not a valid integer value"));
    }
    QCOMPARE(InvalidIntegerMessage(""), std::string("'' is not a valid integer value"));
}

void TestIntegerText::nextField_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("rest");

    QTest::newRow("two fields") << QByteArray("a\tb") << QByteArray("a") << QByteArray("b");
    QTest::newRow("first tab only") << QByteArray("a\tb\tc") << QByteArray("a") << QByteArray("b\tc");
    // Without a tab the whole line is the field and the rest is empty, so "a" and "a" with a tab
    // at its end give the same result.
    QTest::newRow("no tab") << QByteArray("abc") << QByteArray("abc") << QByteArray("");
    QTest::newRow("empty") << QByteArray("") << QByteArray("") << QByteArray("");
    QTest::newRow("leading tab") << QByteArray("\tb") << QByteArray("") << QByteArray("b");
    QTest::newRow("trailing tab") << QByteArray("a\t") << QByteArray("a") << QByteArray("");
    // Only one tab is used up per call, so empty fields between tabs are kept and later fields
    // hold their places.
    QTest::newRow("tabs in a row") << QByteArray("\t\t") << QByteArray("") << QByteArray("\t");
    QTest::newRow("NUL kept") << QByteArray("a\0b\tc", 5) << QByteArray("a\0b", 3) << QByteArray("c");
    QTest::newRow("spaces kept") << QByteArray(" a \t b ") << QByteArray(" a ") << QByteArray(" b ");
}

void TestIntegerText::nextField()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, rest);

    std::string l = line.toStdString();
    // Filled beforehand to show that an empty field replaces the old content instead of leaving
    // it.
    std::string f = "old";
    GetNextField(l, f);
    QCOMPARE(f, field.toStdString());
    QCOMPARE(l, rest.toStdString());
}

void TestIntegerText::hexToInt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");

    // 1 * 256 + 10 * 16 + 15 = 431.
    QTest::newRow("mixed case") << QByteArray("1aF") << 431;
    QTest::newRow("eight zeros") << QByteArray("00000000") << 0;
    QTest::newRow("empty") << QByteArray("") << 0;
    QTest::newRow("eight F is -1") << QByteArray("FFFFFFFF") << -1;
    QTest::newRow("lower case") << QByteArray("ffffffff") << -1;
    QTest::newRow("system ID") << QByteArray("51A01010") << int(0x51A01010);
    QTest::newRow("sign bit") << QByteArray("80000000") << int(-2147483647 - 1);
    // Characters past F go on counting: code 71 - 48 - 7 = 16. One place higher, as in the next
    // row, that is 16 * 16 = 256.
    QTest::newRow("G counts 16") << QByteArray("G") << 16;
    QTest::newRow("G in the tens") << QByteArray("G0") << 256;
    QTest::newRow("blank counts 0") << QByteArray(" 1") << 1;
    // The literal is split because \x011 would be read as one escape.
    QTest::newRow("control byte counts 0") << QByteArray("\x01" "1") << 1;
    // Nine characters: the shift of the first wraps to the lowest digit.
    QTest::newRow("nine characters") << QByteArray("100000000") << 1;
    // The digits are added, not combined bit by bit: the first F lands on the lowest digit again,
    // and 0xFFFFFFFF + 15 wraps to 14.
    QTest::newRow("nine F") << QByteArray("FFFFFFFFF") << int(0xFFFFFFFFu + 15u);
    // The first of 17 characters would be shifted by 64 bits, which wraps to 0 again, so the 2
    // counts as the lowest digit.
    QTest::newRow("seventeen characters") << QByteArray("20000000000000000") << 2;
    // A high byte: code 255 - 48 - 7 = 200 at the lowest digit.
    QTest::newRow("high byte") << QByteArray("\xff") << 200;
    // 200 is 0xC8, and of it only the lower four bits stay within 32 bits after the shift, which
    // gives 0x80000000.
    QTest::newRow("high byte in the highest digit") << QByteArray("\xff" "0000000") << int(uint32_t(200u) << 28);
}

void TestIntegerText::hexToInt()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    QCOMPARE(HexToInt(text.toStdString()), value);
}

QTEST_GUILESS_MAIN(TestIntegerText)
#include "tst_IntegerText.moc"
