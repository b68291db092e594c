// Transfers of the stand-in library end to end: the simulated receiver runs
// as a child process on a pseudo-terminal, and the library's private copy
// is pointed at it through its "QV3DLL.cfg".
#include "StandInLibrary.h"
#include "qv3dll/Qv3Formats.h"

#include <QApplication>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// One simulated receiver for one transfer. It is killed, if it still runs,
// when this object goes.
class TReceiver {
public:
    // Starts the child and returns true only once it has printed a whole first line, which names
    // its pseudo-terminal. That name is needed for Configure(), so each test starts the receiver
    // before it configures the library.
    bool Start(const QStringList& args)
    {
        process_.setProgram(QStringLiteral(QV3RECEIVER_FILE));
        process_.setArguments(args);
        // The child's error output goes straight to the test's own, so standard output holds just
        // the device line and the report.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        if (!process_.waitForStarted(10000))
            return false;
        // One read may bring only part of a line, so this waits until a line end has arrived. The
        // 10 seconds apply to each wait, not to the loop as a whole.
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(10000))
                return false;
        // readLine() keeps the line end, which trimmed() takes off; otherwise it would become part
        // of the device name.
        device_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
        return !device_.isEmpty();
    }
    QString Device() const { return device_; }

    // Waits for the receiver's end and returns its report line.
    QString Outcome()
    {
        // Start() has already taken the device line, so what remains on standard output is the
        // report. Reading it empties the buffer, so a test asks for it once per receiver.
        if (!process_.waitForFinished(10000))
            return QStringLiteral("(still running)");
        return QString::fromLocal8Bit(process_.readAllStandardOutput()).trimmed();
    }

private:
    QProcess process_;
    QString device_;
};

}  // namespace

// The tests share one loaded library and one working folder, both prepared in initTestCase(). Each
// test starts its own receiver, writes a configuration that names its device, runs a transfer and
// then compares three things: the returned status, the receiver's report and the files left
// behind. As the folder is shared, tests remove or overwrite the files whose presence they check.
class TestQv3dllTransfer : public QObject {
    Q_OBJECT

private:
    // Loaded once for all tests; the configuration is written anew for each transfer.
    TStandInLibrary lib_;
    QTemporaryDir work_;
    QByteArray text_;      // the receiver's channel list
    QByteArray download_;  // a download file made from it
    QString Path(const char* leaf) const { return work_.filePath(QString::fromLatin1(leaf)); }
    // Turns a path into the bytes the file system uses, the form in which the tests hand file
    // names to the library.
    static QByteArray Name(const QString& path) { return QFile::encodeName(path); }

    // "@name" in receiver arguments stands for a file of the working folder.
    QStringList Expanded(const QStringList& args) const;
    // `port` counts from 0, so the default is the entry "COM1".
    bool Configure(const QString& device, int port = 0, int timeoutMs = 3000);

private slots:
    void initTestCase();

    void upload_data();
    void upload();
    void download_data();
    void download();
    void stopInTheProgressWindow_data();
    void stopInTheProgressWindow();
    void argumentsOutOfRangeRefused_data();
    void argumentsOutOfRangeRefused();
    void deviceThatCannotBeUsed_data();
    void deviceThatCannotBeUsed();
    void invalidDownloadFileIsNotSent_data();
    void invalidDownloadFileIsNotSent();
};

// Runs once, before any data function, so the rows built from download_ see its final content. If
// a check fails here, QtTest runs none of the test functions.
void TestQv3dllTransfer::initTestCase()
{
    QVERIFY(work_.isValid());
    QString error;
    QVERIFY2(lib_.Load(error), qPrintable(error));
    text_ = SampleChannelText(300);
    QVERIFY(WriteBytes(Path("list.txt"), text_));
    // The library makes the download file itself, so the transfers below start from a file that it
    // accepts.
    QCOMPARE(lib_.TnfToTDF(Name(Path("list.txt")), Name(Path("down.tdf")), 2, 4, 0x1234ABCD), int(qvOk));
    download_ = ReadBytes(Path("down.tdf"));
    QVERIFY(download_.size() > 8 * 1024);  // several blocks
    // One byte more than ReceiverDumpSize, for the upload row that expects 401409 bytes.
    QVERIFY(WriteBytes(Path("long.dat"), QByteArray(int(ReceiverDumpSize) + 1, 'L')));
}

// "@list.txt" becomes the full path of list.txt in the working folder, while "--text" passes
// through as it is. The rows need this because the folder's name is known only at run time.
QStringList TestQv3dllTransfer::Expanded(const QStringList& args) const
{
    QStringList out;
    for (const QString& a : args)
        out << (a.startsWith('@') ? work_.filePath(a.mid(1)) : a);
    return out;
}

// Names the device for one port and a path that does not exist for the other three. A transfer
// that opened the wrong port would therefore fail instead of reaching the receiver.
bool TestQv3dllTransfer::Configure(const QString& device, int port, int timeoutMs)
{
    QByteArray cfg = "# the test's receiver\n";
    // The keys count from 1 and the library's port argument from 0: with port 3 the device stands
    // at "COM4".
    for (int p = 0; p < 4; ++p)
        cfg += "COM" + QByteArray::number(p + 1) + "=" +
               (p == port ? QFile::encodeName(device) : QByteArray("/nonexistent/tty")) + "\n";
    cfg += "TIMEOUT=" + QByteArray::number(timeoutMs) + "\n";
    return lib_.Configure(cfg);
}

// The three dumps that arrive differ by one byte around the full size. In the other rows the
// transfer fails and no file may be left.
void TestQv3dllTransfer::upload_data()
{
    QTest::addColumn<QStringList>("receiver");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("dumpSize");  // -1: no dump file
    QTest::addColumn<QString>("outcome");  // the receiver's report

    QTest::newRow("full dump") << QStringList{"--text", "@list.txt"} << 3000 << int(qvOk) << qint64(401408)
                               << "upload ok 401408";
    QTest::newRow("short dump") << QStringList{"--text", "@list.txt", "--short"} << 3000 << int(qvOk)
                                << qint64(401407) << "upload ok 401407";
    QTest::newRow("long dump") << QStringList{"--dump", "@long.dat"} << 3000 << int(qvOk) << qint64(401409)
                               << "upload ok 401409";
    // The receiver gives up after 3 blocks, and its report counts 3 x 1024 = 3072 bytes.
    QTest::newRow("receiver aborts midway") << QStringList{"--text", "@list.txt", "--abort-after", "3"} << 3000
                                            << int(qvAborted) << qint64(-1) << "upload stopped 3072";
    // Without a dump to send the receiver refuses the upload, which the library reports as an
    // abort and not as a timeout.
    QTest::newRow("receiver has nothing to send") << QStringList{} << 3000 << int(qvAborted) << qint64(-1)
                                                  << "upload stopped 0";
    // The library's timeout is cut from 3000 to 100 ms, because this row has to wait it out.
    QTest::newRow("silent receiver") << QStringList{"--silent", "--idle-ms", "300"} << 100 << int(qvTimeout)
                                     << qint64(-1) << "silent done";
}

// Checks the status, the receiver's report and the dump file, then converts the dump to see
// whether its content is right as well.
void TestQv3dllTransfer::upload()
{
    QFETCH(QStringList, receiver);
    QFETCH(int, timeoutMs);
    QFETCH(int, status);
    QFETCH(qint64, dumpSize);
    QFETCH(QString, outcome);

    TReceiver rx;
    QVERIFY(rx.Start(Expanded(receiver)));
    QVERIFY(Configure(rx.Device(), 0, timeoutMs));
    // A dump left over from an earlier upload must not survive this one.
    QVERIFY(WriteBytes(Path("temp.dat"), "stale dump"));

    QCOMPARE(lib_.UploadData(0, 0, Name(Path("temp.dat"))), status);
    QCOMPARE(rx.Outcome(), outcome);
    if (dumpSize < 0) {
        // After a failed upload the target is gone altogether: neither a partial dump nor the
        // stale one stays.
        QVERIFY(!QFile::exists(Path("temp.dat")));
    } else {
        QCOMPARE(QFileInfo(Path("temp.dat")).size(), dumpSize);
        // The upload stores whatever length the receiver sends; only the conversion insists on the
        // exact size. So 401407 and 401409 bytes arrive with qvOk, yet converting them gives
        // qvBadFormat.
        const int converted = lib_.RawToTnf(Name(Path("temp.dat")), Name(Path("tmp.tmp")), 0, 0);
        QCOMPARE(converted, dumpSize == ReceiverDumpSize ? int(qvOk) : int(qvBadFormat));
        // The full dump has to convert back to the very channel list the receiver was started
        // with.
        if (converted == qvOk)
            QCOMPARE(ReadBytes(Path("tmp.tmp")), text_);
        QFile::remove(Path("tmp.tmp"));
    }
    QFile::remove(Path("temp.dat"));
    // Joining the names lets one search cover the whole folder. No entry with ".temp.dat." inside
    // its name may stay behind.
    QVERIFY(!FolderEntries(work_.path()).join(' ').contains(".temp.dat."));
}

// Ports and baud codes count from 0: port 3 is COM 4, and codes 0, 2 and 4 go with the rows at
// 115200, 38400 and 9600 bps.
void TestQv3dllTransfer::download_data()
{
    QTest::addColumn<QStringList>("receiver");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("baudCode");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("outcome");  // its beginning

    QTest::newRow("COM 1 at 115200 bps") << QStringList{"--store", "@stored.tdf"} << 0 << 0 << 3000 << int(qvOk)
                                         << "download ok";
    QTest::newRow("COM 4 at 9600 bps") << QStringList{"--store", "@stored.tdf"} << 3 << 4 << 3000 << int(qvOk)
                                       << "download ok";
    QTest::newRow("COM 2 at 38400 bps") << QStringList{"--store", "@stored.tdf"} << 1 << 2 << 3000 << int(qvOk)
                                        << "download ok";
    // Stopping after 2 blocks needs a longer file, which the size check in initTestCase() ensures.
    QTest::newRow("receiver aborts midway") << QStringList{"--store", "@stored.tdf", "--abort-after", "2"} << 0 << 0
                                            << 3000 << int(qvAborted) << "download stopped";
    QTest::newRow("silent receiver") << QStringList{"--silent", "--idle-ms", "300"} << 0 << 0 << 100
                                     << int(qvTimeout) << "silent done";
}

void TestQv3dllTransfer::download()
{
    QFETCH(QStringList, receiver);
    QFETCH(int, port);
    QFETCH(int, baudCode);
    QFETCH(int, timeoutMs);
    QFETCH(int, status);
    QFETCH(QString, outcome);

    // A file stored by an earlier row could pass for this row's result, or break the check that a
    // failed transfer stores nothing.
    QFile::remove(Path("stored.tdf"));
    TReceiver rx;
    QVERIFY(rx.Start(Expanded(receiver)));
    QVERIFY(Configure(rx.Device(), port, timeoutMs));

    QCOMPARE(lib_.DownloadData(uint8_t(port), uint8_t(baudCode), Name(Path("down.tdf"))), status);
    // Only the beginning is compared, as the rows do not give the rest of the report.
    QVERIFY(rx.Outcome().startsWith(outcome));
    QCOMPARE(ReadBytes(Path("down.tdf")), download_);  // sent, not changed
    // A finished download is stored byte for byte; one that failed leaves no file on the
    // receiver's side.
    if (status == qvOk)
        QCOMPARE(ReadBytes(Path("stored.tdf")), download_);
    else
        QVERIFY(!QFile::exists(Path("stored.tdf")));
}

void TestQv3dllTransfer::stopInTheProgressWindow_data()
{
    QTest::addColumn<bool>("upload");
    QTest::newRow("upload") << true;
    QTest::newRow("download") << false;
}

// The library call does not return until the transfer ends, so the button has to be pressed from a
// timer that fires while the call is running.
void TestQv3dllTransfer::stopInTheProgressWindow()
{
    QFETCH(bool, upload);
    TReceiver rx;
    // The receiver gets both a dump to send and a file to store, so the same arguments serve
    // either direction.
    QVERIFY(rx.Start(Expanded({"--text", "@list.txt", "--store", "@stored.tdf"})));
    QVERIFY(Configure(rx.Device()));
    QFile::remove(Path("stored.tdf"));
    // The upload row starts with an old dump, which has to be gone after the stop too.
    if (upload)
        QVERIFY(WriteBytes(Path("temp.dat"), "stale dump"));

    // The program's window, active while the transfer runs.
    QWidget frame;
    frame.resize(400, 300);
    frame.show();
    QApplication::setActiveWindow(&frame);

    // Once the transfer has moved some data, press Stop in its window.
    bool pressed = false;
    bool modalToFrame = false;
    QString stopText;
    QTimer presser;
    // With an interval of 0 the timer fires whenever events are processed, so the window is polled
    // throughout the transfer.
    presser.setInterval(0);
    QObject::connect(&presser, &QTimer::timeout, [&] {
        auto* window = frame.findChild<QProgressDialog*>(QStringLiteral("qv3TransferProgress"));
        // The window may not exist yet, or may still stand at its minimum; the timer then simply
        // tries again.
        if (!window || window->value() <= window->minimum())
            return;
        // The state is noted here, before the click ends the transfer, and checked later. QVERIFY
        // inside the lambda would return from the lambda only.
        modalToFrame = window->isVisible() && window->windowModality() == Qt::WindowModal &&
                       QApplication::activeModalWidget() == window;
        auto* stop = window->findChild<QPushButton*>();
        if (stop) {
            stopText = stop->text();
            stop->click();
            pressed = true;
        }
        // Polling ends even if no button was found. `pressed` then stays false and fails the test
        // after the transfer has run its course.
        presser.stop();
    });
    presser.start();

    const int status = upload ? lib_.UploadData(0, 0, Name(Path("temp.dat")))
                              : lib_.DownloadData(0, 0, Name(Path("down.tdf")));
    // If the window never showed progress, the timer is still running at this point.
    presser.stop();
    QVERIFY(pressed);
    QVERIFY(modalToFrame);
    QCOMPARE(stopText, QStringLiteral("Stop"));
    QCOMPARE(status, int(qvStopped));
    // "aborted" is the report when the library's side ends the transfer; a receiver that gives up
    // by itself reports "stopped", as in the upload and download rows.
    QVERIFY(rx.Outcome().startsWith(upload ? "upload aborted" : "download aborted"));
    QVERIFY(!QFile::exists(Path("temp.dat")));
    QVERIFY(!QFile::exists(Path("stored.tdf")));
    // The window is gone with the transfer.
    QVERIFY(!frame.findChild<QProgressDialog*>(QStringLiteral("qv3TransferProgress")));
}

// Port 3 and baud code 4 are used with success in download_data(), so 4 and 5 are the first values
// past the range. 255 is the largest that fits the uint8_t arguments.
void TestQv3dllTransfer::argumentsOutOfRangeRefused_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("baudCode");
    QTest::newRow("upload on port 4 (\"COM 5\")") << true << 4 << 0;
    QTest::newRow("upload on port 255") << true << 255 << 0;
    QTest::newRow("upload with baud code 5") << true << 0 << 5;
    QTest::newRow("upload with baud code 255") << true << 3 << 255;
    QTest::newRow("download on port 4 (\"COM 5\")") << false << 4 << 0;
    QTest::newRow("download with baud code 5") << false << 0 << 5;
}

void TestQv3dllTransfer::argumentsOutOfRangeRefused()
{
    QFETCH(bool, upload);
    QFETCH(int, port);
    QFETCH(int, baudCode);
    // Every port would be this pseudo-terminal: nothing may reach it.
    TReceiver rx;
    // The receiver waits for a request that should not come; the idle time of 200 ms keeps that
    // wait short.
    QVERIFY(rx.Start(Expanded({"--text", "@list.txt", "--store", "@stored.tdf", "--idle-ms", "200"})));
    QByteArray cfg;
    // All four ports lead to the receiver, so a wrong port number that was cut down to a legal one
    // would show up in its report.
    for (int p = 1; p <= 4; ++p)
        cfg += "COM" + QByteArray::number(p) + "=" + QFile::encodeName(rx.Device()) + "\n";
    QVERIFY(lib_.Configure(cfg));
    QFile::remove(Path("stored.tdf"));
    QVERIFY(WriteBytes(Path("temp.dat"), "stale dump"));

    const int status = upload ? lib_.UploadData(uint8_t(port), uint8_t(baudCode), Name(Path("temp.dat")))
                              : lib_.DownloadData(uint8_t(port), uint8_t(baudCode), Name(Path("down.tdf")));
    QCOMPARE(status, int(qvBadArgument));
    // This report means that the receiver saw no request at all before its wait ran out.
    QCOMPARE(rx.Outcome(), QStringLiteral("request timeout"));
    // Even a refused upload removes the old dump, so a caller cannot take it for a new one. A
    // refused download leaves that file alone.
    QCOMPARE(QFile::exists(Path("temp.dat")), !upload);
    QVERIFY(!QFile::exists(Path("stored.tdf")));
}

// One device cannot be opened, the other is a regular file that opens but is no terminal. Both
// have to end in the same status.
void TestQv3dllTransfer::deviceThatCannotBeUsed_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<QString>("device");
    QTest::newRow("upload, no such device") << true << "/nonexistent/tty";
    QTest::newRow("upload, not a terminal") << true << "@list.txt";
    QTest::newRow("download, no such device") << false << "/nonexistent/tty";
    QTest::newRow("download, not a terminal") << false << "@list.txt";
}

void TestQv3dllTransfer::deviceThatCannotBeUsed()
{
    QFETCH(bool, upload);
    QFETCH(QString, device);
    // Expanded() works on lists, so the single name is wrapped and taken out again.
    QVERIFY(Configure(Expanded({device}).first()));
    QVERIFY(WriteBytes(Path("temp.dat"), "stale dump"));
    const int status = upload ? lib_.UploadData(0, 0, Name(Path("temp.dat")))
                              : lib_.DownloadData(0, 0, Name(Path("down.tdf")));
    QCOMPARE(status, int(qvPortError));
    QCOMPARE(QFile::exists(Path("temp.dat")), !upload);
    // In two rows the channel list itself stood in as the device, and not a byte of it may have
    // changed.
    QCOMPARE(ReadBytes(Path("list.txt")), text_);
    // The download rows leave the stale dump in place, so it is cleared here.
    QFile::remove(Path("temp.dat"));
}

// Each row spoils a good download file in one way. The rows can use download_ because
// initTestCase() has filled it by then.
void TestQv3dllTransfer::invalidDownloadFileIsNotSent_data()
{
    QTest::addColumn<QByteArray>("file");  // "missing": no file
    QTest::addColumn<int>("status");
    // Flips one bit of one byte in a copy, so the file's length stays the same and only its
    // content is wrong.
    auto changed = [this](int at) {
        QByteArray b = download_;
        b[at] = char(b[at] ^ 0x40);
        return b;
    };
    QTest::newRow("missing") << QByteArray("missing") << int(qvNotFound);
    QTest::newRow("empty") << QByteArray() << int(qvBadFormat);
    QTest::newRow("wrong magic") << changed(0) << int(qvBadFormat);
    QTest::newRow("wrong version") << changed(6) << int(qvBadFormat);
    QTest::newRow("system ID changed") << changed(12) << int(qvBadFormat);
    QTest::newRow("payload changed") << changed(100) << int(qvBadFormat);
    QTest::newRow("truncated") << download_.chopped(1) << int(qvBadFormat);
    // A channel list with a foreign mark put before it, to show that a readable file of another
    // kind is refused too.
    QTest::newRow("a channel file instead")
        << QByteArray(ReadBytes(Path("list.txt")).prepend("QV3TNF")) << int(qvBadFormat);
}

void TestQv3dllTransfer::invalidDownloadFileIsNotSent()
{
    QFETCH(QByteArray, file);
    QFETCH(int, status);
    QFile::remove(Path("bad.tdf"));
    QFile::remove(Path("stored.tdf"));
    // For "missing" no file is written. The empty row does write one, of 0 bytes, and expects a
    // different status.
    if (file != "missing")
        QVERIFY(WriteBytes(Path("bad.tdf"), file));
    TReceiver rx;
    // One receiver serves one transfer. If the refused file had started anything on the line, the
    // good download after it would find the receiver already used up.
    QVERIFY(rx.Start(Expanded({"--store", "@stored.tdf"})));
    QVERIFY(Configure(rx.Device()));

    QCOMPARE(lib_.DownloadData(0, 0, Name(Path("bad.tdf"))), status);
    // Nothing reached the receiver: it still takes a whole transfer.
    QCOMPARE(lib_.DownloadData(0, 0, Name(Path("down.tdf"))), int(qvOk));
    QVERIFY(rx.Outcome().startsWith("download ok"));
    QCOMPARE(ReadBytes(Path("stored.tdf")), download_);
}

QTEST_MAIN(TestQv3dllTransfer)
#include "tst_qv3dll_transfer.moc"
