// The stand-in library's conversions: channel text to channel file and back,
// receiver dump to channel text, channel text to download file; bad input
// writes nothing and keeps a good output file; and its configuration file.
#include "StandInLibrary.h"
#include "qv3dll/Qv3Config.h"
#include "qv3dll/Qv3Formats.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Copies between Qt's byte array and the vector type that the qv3 functions take, so neither side
// shares memory with the other.
qv3::TBytes Bytes(const QByteArray& b) { return qv3::TBytes(b.begin(), b.end()); }
QByteArray Array(const qv3::TBytes& b) { return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size())); }

// Reads a field at a byte offset without checking the size, so a test compares the array's size
// first. Otherwise a short file would be read past its end.
uint32_t U32At(const QByteArray& b, int at) { return qv3::GetU32(reinterpret_cast<const uint8_t*>(b.constData()) + at); }
uint16_t U16At(const QByteArray& b, int at) { return qv3::GetU16(reinterpret_cast<const uint8_t*>(b.constData()) + at); }
uint32_t CrcOf(const QByteArray& b, int from, int size)
{
    return qv3::Crc32(reinterpret_cast<const uint8_t*>(b.constData()) + from, size_t(size));
}

// Stores the lowest byte first: 0x4E2A1C07 becomes 07 1C 2A 4E. The four bytes must already exist
// in the array.
void PutU32At(QByteArray& b, int at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(value >> (8 * i));
}

// A dump as the receiver makes it.
QByteArray DumpOf(const QByteArray& text)
{
    // When MakeDump refuses the text, the result is an empty array. textTooLargeForTheReceiver
    // relies on this to see the refusal.
    qv3::TBytes dump;
    return qv3::MakeDump(Bytes(text), dump) == qvOk ? Array(dump) : QByteArray();
}

// A dump whose CRC is right again after a change.
QByteArray Resealed(QByteArray dump)
{
    // The dump's last four bytes hold the CRC of everything before them, padding included.
    // Resealing lets a row damage one field and still pass the CRC check, so the rejection must
    // come from the check of that field.
    PutU32At(dump, int(ReceiverDumpSize) - 4, CrcOf(dump, 0, int(ReceiverDumpSize) - 4));
    return dump;
}

QByteArray AllByteValues()
{
    // Three rounds give 768 bytes, so each value occurs in the middle of the data as well, and 255
    // is followed by 0 twice.
    QByteArray b;
    for (int round = 0; round < 3; ++round)
        for (int v = 0; v < 256; ++v)
            b += char(v);
    return b;
}

}  // namespace

class TestQv3dllConversions : public QObject {
    Q_OBJECT

private:
    // Loaded once for the whole run. It lives in a temporary folder of its own, so the cleaning in
    // init() does not touch it.
    TStandInLibrary lib_;
    QTemporaryDir work_;
    QString Path(const char* leaf) const { return work_.filePath(QString::fromLatin1(leaf)); }
    // The result is a temporary that converts to const char* and lives until the end of the full
    // expression, long enough for a library call written in the same statement.
    static QByteArray Name(const QString& path) { return QFile::encodeName(path); }

    // Calls a conversion by its name, so that one test body can run over several functions from
    // its data rows. The extra type and id arguments are passed as zero.
    int Convert(const QString& function, const QString& input, const QString& output);

private slots:
    void initTestCase();
    void init();

    void crcIsTheCommonCrc32();
    void channelFileRoundTrip_data();
    void channelFileRoundTrip();
    void dumpToText_data();
    void dumpToText();
    void downloadFile_data();
    void downloadFile();
    void textTooLargeForTheReceiver_data();
    void textTooLargeForTheReceiver();
    void corruptInputWritesNothing_data();
    void corruptInputWritesNothing();
    void unwritableTargetLeavesNoTemporaryFile_data();
    void unwritableTargetLeavesNoTemporaryFile();
    void fullDiskIsNamed();
    void missingArgumentsRefused_data();
    void missingArgumentsRefused();
    void outputFilePermissions();
    void libraryConfig_data();
    void libraryConfig();
};

void TestQv3dllConversions::initTestCase()
{
    // A failure here makes Qt Test skip all the test functions, so none of them has to check the
    // function pointers for null.
    QVERIFY(work_.isValid());
    QString error;
    QVERIFY2(lib_.Load(error), qPrintable(error));
}

void TestQv3dllConversions::init()
{
    // Each case starts with an empty working folder.
    for (const QString& entry : FolderEntries(work_.path())) {
        // FolderEntries returned a finished list, so deleting entries during the loop does not
        // disturb it. Folders need the recursive removal because
        // unwritableTargetLeavesNoTemporaryFile creates one.
        const QString path = work_.filePath(entry);
        QVERIFY(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path));
    }
}

int TestQv3dllConversions::Convert(const QString& function, const QString& input, const QString& output)
{
    // Named variables keep the encoded paths alive while the library uses the pointers into them.
    const QByteArray in = Name(input);
    const QByteArray out = Name(output);
    if (function == "TnfToV3Tnf")
        return lib_.TnfToV3Tnf(in.constData(), out.constData());
    if (function == "V3TnfToTnf")
        return lib_.V3TnfToTnf(in.constData(), out.constData());
    if (function == "RawToTnf")
        return lib_.RawToTnf(in.constData(), out.constData(), 0, 0);
    if (function == "TnfToTDF")
        return lib_.TnfToTDF(in.constData(), out.constData(), 0, 0, 0);
    // A name outside the four reaches no library function.
    return -1;
}

void TestQv3dllConversions::crcIsTheCommonCrc32()
{
    const QByteArray check = "123456789";
    // 0xCBF43926 is the well-known check value of the common CRC-32 for the nine digits.
    QCOMPARE(CrcOf(check, 0, check.size()), 0xCBF43926u);
    // Continued over two parts it is the CRC of the whole.
    const uint32_t first = CrcOf(check, 0, 4);
    // The CRC of "1234" goes in as the start value, and the remaining 5 bytes, "56789", complete
    // the nine.
    QCOMPARE(qv3::Crc32(reinterpret_cast<const uint8_t*>(check.constData()) + 4, 5, first), 0xCBF43926u);
}

void TestQv3dllConversions::channelFileRoundTrip_data()
{
    QTest::addColumn<QByteArray>("text");
    // An empty text is valid input: it gives a file of 16 bytes, a header with length 0 and
    // nothing after it.
    QTest::newRow("empty text") << QByteArray();
    QTest::newRow("a channel list") << SampleChannelText(40);
    QTest::newRow("every byte value, NUL and byte 26 too") << AllByteValues();
    // Any translation of line ends on the way would change these nine bytes, and the comparison
    // with the original would fail.
    QTest::newRow("lone CR and LF kept as they are") << QByteArray("a\rb\nc\r\n\n\r");
    QTest::newRow("4000 services") << SampleChannelText(4000);
}

void TestQv3dllConversions::channelFileRoundTrip()
{
    QFETCH(QByteArray, text);
    QVERIFY(WriteBytes(Path("in.txt"), text));
    QCOMPARE(lib_.TnfToV3Tnf(Name(Path("in.txt")), Name(Path("list.tnf"))), int(qvOk));

    const QByteArray tnf = ReadBytes(Path("list.tnf"));
    // The header takes 16 bytes: magic at 0, version at 6, text length at 8 and CRC at 12. The
    // text follows unchanged.
    QCOMPARE(tnf.size(), 16 + text.size());
    QCOMPARE(tnf.left(6), QByteArray("QV3TNF"));
    QCOMPARE(U16At(tnf, 6), uint16_t(1));
    QCOMPARE(U32At(tnf, 8), uint32_t(text.size()));
    // This CRC covers the text alone, not the header, unlike the CRC of the download file.
    QCOMPARE(U32At(tnf, 12), CrcOf(text, 0, int(text.size())));

    QCOMPARE(lib_.V3TnfToTnf(Name(Path("list.tnf")), Name(Path("out.txt"))), int(qvOk));
    QCOMPARE(ReadBytes(Path("out.txt")), text);
    // Comparing the whole listing also shows that no temporary file is left. The expected names
    // must be in sorted order, as FolderEntries returns them.
    QCOMPARE(FolderEntries(work_.path()), (QStringList{"in.txt", "list.tnf", "out.txt"}));
}

void TestQv3dllConversions::dumpToText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("menuType");
    QTest::addColumn<int>("flashType");
    QTest::newRow("a channel list") << SampleChannelText(40) << 0 << 0;
    // The expected text is the same as in the row above: these two arguments must not alter what
    // is read from the dump.
    QTest::newRow("other menu and flash type") << SampleChannelText(40) << 7 << 5;
    QTest::newRow("empty text") << QByteArray() << 0 << 0;
    // With the text at full capacity there is no padding, so this row tests the upper limit of the
    // length field, which is itself allowed.
    QTest::newRow("a text that fills the dump") << QByteArray(int(qv3::DumpTextCapacity), 'x') << 1 << 3;
}

void TestQv3dllConversions::dumpToText()
{
    QFETCH(QByteArray, text);
    QFETCH(int, menuType);
    QFETCH(int, flashType);
    const QByteArray dump = DumpOf(text);
    QCOMPARE(dump.size(), qsizetype(ReceiverDumpSize));
    QVERIFY(WriteBytes(Path("temp.dat"), dump));
    QCOMPARE(lib_.RawToTnf(Name(Path("temp.dat")), Name(Path("tmp.tmp")), uint8_t(menuType), uint8_t(flashType)),
             int(qvOk));
    QCOMPARE(ReadBytes(Path("tmp.tmp")), text);
}

void TestQv3dllConversions::downloadFile_data()
{
    QTest::addColumn<int>("menuType");
    QTest::addColumn<int>("flashType");
    QTest::addColumn<uint>("systemId");
    QTest::newRow("all zero") << 0 << 0 << 0u;
    QTest::newRow("typical") << 2 << 4 << 0x4E2A1C07u;
    // All bits set would show a value that is cut short or sign-extended on its way into the file.
    QTest::newRow("highest values") << 255 << 255 << 0xFFFFFFFFu;
}

void TestQv3dllConversions::downloadFile()
{
    QFETCH(int, menuType);
    QFETCH(int, flashType);
    QFETCH(uint, systemId);
    const QByteArray text = SampleChannelText(25);
    QVERIFY(WriteBytes(Path("tmp.tmp"), text));
    QCOMPARE(lib_.TnfToTDF(Name(Path("tmp.tmp")), Name(Path("down.tdf")), uint8_t(menuType), uint8_t(flashType),
                           systemId),
             int(qvOk));

    const QByteArray tdf = ReadBytes(Path("down.tdf"));
    // 20 bytes of header, the text, then 4 bytes of CRC. The header holds the magic at 0, version
    // at 6, menu type at 8, flash type at 9, two zero bytes at 10, system id at 12 and text length
    // at 16.
    QCOMPARE(tdf.size(), 20 + text.size() + 4);
    QCOMPARE(tdf.left(6), QByteArray("QV3TDF"));
    QCOMPARE(U16At(tdf, 6), uint16_t(1));
    // Plain char may be signed, so 255 would read as -1. The casts make both sides unsigned.
    QCOMPARE(uint8_t(tdf[8]), uint8_t(menuType));
    QCOMPARE(uint8_t(tdf[9]), uint8_t(flashType));
    QCOMPARE(U16At(tdf, 10), uint16_t(0));
    QCOMPARE(U32At(tdf, 12), uint32_t(systemId));
    QCOMPARE(U32At(tdf, 16), uint32_t(text.size()));
    QCOMPARE(tdf.mid(20, text.size()), text);
    // The CRC covers the header as well as the text, up to the four bytes that hold the CRC
    // itself.
    QCOMPARE(U32At(tdf, int(tdf.size()) - 4), CrcOf(tdf, 0, int(tdf.size()) - 4));
}

void TestQv3dllConversions::textTooLargeForTheReceiver_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("status");
    // The limit is inclusive: exactly DumpTextCapacity bytes are accepted, and one more is
    // refused.
    QTest::newRow("fills the receiver's memory") << int(qv3::DumpTextCapacity) << int(qvOk);
    QTest::newRow("one byte more") << int(qv3::DumpTextCapacity) + 1 << int(qvTooLarge);
}

void TestQv3dllConversions::textTooLargeForTheReceiver()
{
    QFETCH(int, size);
    QFETCH(int, status);
    QVERIFY(WriteBytes(Path("tmp.tmp"), QByteArray(size, 'x')));
    // An existing output file shows the difference between the rows: success replaces it, refusal
    // leaves it as it was.
    QVERIFY(WriteBytes(Path("down.tdf"), "previous"));
    QCOMPARE(lib_.TnfToTDF(Name(Path("tmp.tmp")), Name(Path("down.tdf")), 1, 1, 1), status);
    if (status == qvOk) {
        // 24 is the 20 bytes of header plus the 4 bytes of CRC.
        QCOMPARE(ReadBytes(Path("down.tdf")).size(), qsizetype(size) + 24);
    } else {
        QCOMPARE(ReadBytes(Path("down.tdf")), QByteArray("previous"));
        // The receiver cannot make such a dump either.
        QVERIFY(DumpOf(QByteArray(size, 'x')).isEmpty());
    }
    QCOMPARE(FolderEntries(work_.path()), (QStringList{"down.tdf", "tmp.tmp"}));
}

void TestQv3dllConversions::corruptInputWritesNothing_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QByteArray>("input");  // "missing" for no input file
    QTest::addColumn<int>("status");

    const QByteArray text = SampleChannelText(10);
    qv3::TBytes tnfBytes = qv3::MakeChannelFile(Bytes(text));
    const QByteArray tnf = Array(tnfBytes);
    auto changed = [](QByteArray b, int at, char value) {
        b[at] = value;
        return b;
    };
    const QByteArray missing = "missing";

    QTest::newRow("channel file: missing") << "V3TnfToTnf" << missing << int(qvNotFound);
    QTest::newRow("channel file: empty") << "V3TnfToTnf" << QByteArray() << int(qvBadFormat);
    QTest::newRow("channel file: header cut off") << "V3TnfToTnf" << tnf.left(10) << int(qvBadFormat);
    QTest::newRow("channel file: wrong magic") << "V3TnfToTnf" << changed(tnf, 0, 'X') << int(qvBadFormat);
    QTest::newRow("channel file: wrong version") << "V3TnfToTnf" << changed(tnf, 6, 2) << int(qvBadFormat);
    QTest::newRow("channel file: text changed") << "V3TnfToTnf" << changed(tnf, 40, '#') << int(qvBadFormat);
    QTest::newRow("channel file: CRC changed") << "V3TnfToTnf" << changed(tnf, 12, char(tnf[12] ^ 1))
                                              << int(qvBadFormat);
    QTest::newRow("channel file: truncated") << "V3TnfToTnf" << tnf.chopped(1) << int(qvBadFormat);
    QTest::newRow("channel file: a byte too many") << "V3TnfToTnf" << tnf + 'x' << int(qvBadFormat);
    QByteArray longer = tnf;
    PutU32At(longer, 8, uint32_t(text.size() + 1000));
    QTest::newRow("channel file: length beyond the file") << "V3TnfToTnf" << longer << int(qvBadFormat);

    const QByteArray dump = DumpOf(text);
    QTest::newRow("dump: missing") << "RawToTnf" << missing << int(qvNotFound);
    QTest::newRow("dump: wrong magic") << "RawToTnf" << Resealed(changed(dump, 1, 'x')) << int(qvBadFormat);
    QTest::newRow("dump: wrong version") << "RawToTnf" << Resealed(changed(dump, 7, 1)) << int(qvBadFormat);
    QTest::newRow("dump: text changed") << "RawToTnf" << changed(dump, 100, '#') << int(qvBadFormat);
    QTest::newRow("dump: padding changed") << "RawToTnf" << changed(dump, 300000, 1) << int(qvBadFormat);
    QTest::newRow("dump: one byte short") << "RawToTnf" << dump.chopped(1) << int(qvBadFormat);
    QTest::newRow("dump: one byte long") << "RawToTnf" << dump + '\0' << int(qvBadFormat);
    QByteArray overfull = dump;
    PutU32At(overfull, 8, uint32_t(qv3::DumpTextCapacity + 1));
    QTest::newRow("dump: text length above what it holds") << "RawToTnf" << Resealed(overfull) << int(qvBadFormat);

    QTest::newRow("channel text: missing") << "TnfToV3Tnf" << missing << int(qvNotFound);
    QTest::newRow("channel text for a download: missing") << "TnfToTDF" << missing << int(qvNotFound);
}

void TestQv3dllConversions::corruptInputWritesNothing()
{
    QFETCH(QString, function);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    const QByteArray good = "a good file that must survive\r\n";
    QStringList entries{"target"};
    if (input != "missing") {
        QVERIFY(WriteBytes(Path("input"), input));
        // Put in front because "input" sorts before "target" in the listing compared below.
        entries.prepend("input");
    }
    QVERIFY(WriteBytes(Path("target"), good));

    QCOMPARE(Convert(function, Path("input"), Path("target")), status);
    QCOMPARE(ReadBytes(Path("target")), good);
    QCOMPARE(FolderEntries(work_.path()), entries);  // no temporary file left behind
}

// An output that does not fit (here: over the file size limit, which fails
// like a full disk) is qvNoRoom, and the old file stays as it was.
void TestQv3dllConversions::fullDiskIsNamed()
{
    const QByteArray text = SampleChannelText(3);
    QVERIFY(text.size() > 200);
    QVERIFY(WriteBytes(Path("input"), text));
    QVERIFY(WriteBytes(Path("target"), "old"));
    rlimit old {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 100;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int status = Convert("TnfToV3Tnf", Path("input"), Path("target"));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    QCOMPARE(status, int(qvNoRoom));
    QCOMPARE(ReadBytes(Path("target")), QByteArray("old"));
    QCOMPARE(FolderEntries(work_.path()), (QStringList{"input", "target"}));
}

void TestQv3dllConversions::unwritableTargetLeavesNoTemporaryFile_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("status");
    for (const char* f : {"TnfToV3Tnf", "V3TnfToTnf", "RawToTnf", "TnfToTDF"}) {
        QTest::addRow("%s: folder missing", f) << f << "no such folder/out" << int(qvCannotWrite);
        QTest::addRow("%s: target is a folder", f) << f << "folder" << int(qvNotRegularFile);
        QTest::addRow("%s: target is a named pipe", f) << f << "pipe" << int(qvNotRegularFile);
    }
}

void TestQv3dllConversions::unwritableTargetLeavesNoTemporaryFile()
{
    QFETCH(QString, function);
    QFETCH(QString, target);
    const QByteArray text = SampleChannelText(3);
    QByteArray input = text;
    if (function == "V3TnfToTnf")
        input = Array(qv3::MakeChannelFile(Bytes(text)));
    else if (function == "RawToTnf")
        input = DumpOf(text);
    QVERIFY(WriteBytes(Path("input"), input));
    QFETCH(int, status);
    QVERIFY(QDir(work_.path()).mkdir("folder"));
    QCOMPARE(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);

    QCOMPARE(Convert(function, Path("input"), work_.filePath(target)), status);
    QCOMPARE(FolderEntries(work_.path()), (QStringList{"folder", "input", "pipe"}));
    QVERIFY(FolderEntries(work_.filePath("folder")).isEmpty());
    struct stat st {};
    QVERIFY(::lstat(QFile::encodeName(Path("pipe")).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
}

void TestQv3dllConversions::missingArgumentsRefused_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("inputGiven");
    QTest::addColumn<bool>("nullPath");  // else an empty path
    for (const char* f : {"TnfToV3Tnf", "V3TnfToTnf", "RawToTnf", "TnfToTDF"}) {
        QTest::addRow("%s: no input", f) << f << false << true;
        QTest::addRow("%s: no output", f) << f << true << true;
        QTest::addRow("%s: empty output path", f) << f << true << false;
    }
}

void TestQv3dllConversions::missingArgumentsRefused()
{
    QFETCH(QString, function);
    QFETCH(bool, inputGiven);
    QFETCH(bool, nullPath);
    QVERIFY(WriteBytes(Path("input"), SampleChannelText(1)));
    // Both pointers below may point into this array, so it has to outlive the call. Convert() is
    // of no use here, as it cannot pass a null pointer.
    const QByteArray given = Name(Path("input"));
    const char* missing = nullPath ? nullptr : "";
    const char* in = inputGiven ? given.constData() : missing;
    // When the input is the missing one, the valid file stands as the output. The last comparison
    // then shows that the refused call did not overwrite it.
    const char* out = inputGiven ? missing : given.constData();
    int status = -1;
    if (function == "TnfToV3Tnf")
        status = lib_.TnfToV3Tnf(in, out);
    else if (function == "V3TnfToTnf")
        status = lib_.V3TnfToTnf(in, out);
    else if (function == "RawToTnf")
        status = lib_.RawToTnf(in, out, 0, 0);
    else
        status = lib_.TnfToTDF(in, out, 0, 0, 0);
    QCOMPARE(status, int(qvBadArgument));
    QCOMPARE(ReadBytes(Path("input")), SampleChannelText(1));
}

void TestQv3dllConversions::outputFilePermissions()
{
    // A new file gets the permissions of any new file, not those of a
    // private temporary file; a replaced file keeps its own.
    const mode_t mask = ::umask(022);
    QVERIFY(WriteBytes(Path("in.txt"), SampleChannelText(2)));
    QCOMPARE(lib_.TnfToV3Tnf(Name(Path("in.txt")), Name(Path("new.tnf"))), int(qvOk));
    struct stat st {};
    QCOMPARE(::stat(Name(Path("new.tnf")).constData(), &st), 0);
    // A new file normally asks for 0666, and the umask 022 takes away the write bits of group and
    // others, leaving 0644. The 0777 mask drops the file type bits of st_mode.
    QCOMPARE(st.st_mode & 0777, mode_t(0644));

    // 0640 differs from the 0644 a new file would get, so the second conversion shows whether the
    // old permissions were carried over.
    QCOMPARE(::chmod(Name(Path("new.tnf")).constData(), 0640), 0);
    QCOMPARE(lib_.TnfToV3Tnf(Name(Path("in.txt")), Name(Path("new.tnf"))), int(qvOk));
    QCOMPARE(::stat(Name(Path("new.tnf")).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0640));
    ::umask(mask);
}

void TestQv3dllConversions::libraryConfig_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<int>("timeout");
    // Keys that are absent or refused leave these values in place, so a row names just the ports
    // it changes.
    const QStringList defaults{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
    QTest::newRow("empty file: defaults") << QByteArray() << defaults << 3000;
    QTest::newRow("all four ports and the timeout")
        << QByteArray("COM1=/dev/ttyUSB0\nCOM2=/dev/ttyUSB1\nCOM3=/dev/pts/3\nCOM4=/dev/pts/4\nTIMEOUT=250\n")
        << QStringList{"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/pts/3", "/dev/pts/4"} << 250;
    // Spaces are ignored even inside a key, so "com 2" means COM2. Around the value, the spaces
    // and the CR are stripped.
    QTest::newRow("keys in any case, spaces and CR LF")
        << QByteArray("  com 2 = /dev/ttyACM0 \r\nTimeOut = 120\r\n")
        << QStringList{"/dev/ttyS0", "/dev/ttyACM0", "/dev/ttyS2", "/dev/ttyS3"} << 120;
    // COM5 is beyond the four ports, COM3 has no equals sign and COM4 has an empty value. Each
    // such line is skipped without an error.
    QTest::newRow("comments, unknown keys and lines without a value")
        << QByteArray("# COM1=/dev/a\n; COM2=/dev/b\nCOM5=/dev/c\nBAUD=9600\nCOM3\nCOM4=\n") << defaults << 3000;
    QTest::newRow("last of two wins") << QByteArray("COM1=/dev/a\nCOM1=/dev/b\n")
                                      << QStringList{"/dev/b", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"} << 3000;
    QTest::newRow("timeout not a number") << QByteArray("TIMEOUT=fast\n") << defaults << 3000;
    QTest::newRow("timeout zero") << QByteArray("TIMEOUT=0\n") << defaults << 3000;
    QTest::newRow("timeout negative") << QByteArray("TIMEOUT=-5\n") << defaults << 3000;
    // A timeout out of range falls back to 3000 and is not cut down to the limit. The next row
    // shows that 600000 itself is accepted.
    QTest::newRow("timeout above ten minutes") << QByteArray("TIMEOUT=600001\n") << defaults << 3000;
    QTest::newRow("timeout of ten minutes") << QByteArray("TIMEOUT=600000\n") << defaults << 600000;
    // Spaces inside a value are kept, unlike those inside a key.
    QTest::newRow("a path with spaces") << QByteArray("COM1=/dev/serial/by-id/usb My Box\n")
                                        << QStringList{"/dev/serial/by-id/usb My Box", "/dev/ttyS1", "/dev/ttyS2",
                                                       "/dev/ttyS3"}
                                        << 3000;
}

void TestQv3dllConversions::libraryConfig()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, ports);
    QFETCH(int, timeout);
    // Parses the text directly, without a file or the loaded library, so these rows do not depend
    // on lib_.
    const qv3::TLibraryConfig config = qv3::ParseLibraryConfig(text.toStdString());
    QStringList got;
    for (const std::string& p : config.Ports)
        got << QString::fromStdString(p);
    // Comparing whole lists checks the number and the order of the ports along with their names.
    QCOMPARE(got, ports);
    QCOMPARE(config.TimeoutMs, timeout);
}

// Supplies main(). The moc include after it is needed because the Q_OBJECT class is declared in
// this source file and not in a header.
QTEST_MAIN(TestQv3dllConversions)
#include "tst_qv3dll_conversions.moc"
