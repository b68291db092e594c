// Data Upload, Data Download and Download Firmware through the frame, end
// to end against the simulated receiver on a pseudo-terminal.
#include "FrameFixture.h"

#include <QProgressDialog>
#include <QTimer>

#include "qv3dll/Qv3Formats.h"
#include "settings/HexToInt.h"
#include "support/DocumentFixtures.h"

namespace {

// Runs the frame's transfer commands against a simulated receiver process and checks both ends:
// what the receiver got or sent, and which windows, messages and working files the frame leaves. A
// test prepares a program folder with settings, starts a receiver, points a COM port at its device
// and then runs the command, which returns when the transfer is over. Messages are recorded
// instead of being answered by a person. Port and baud rate are indexes in the global SystemInfo,
// which some tests change after the frame exists.
std::string SmallChannelText()
{
    auto doc = NewDocument();
    AddTransportStream(*doc, {1, 1, 0, 0, 11778, 27500, 0, 1});
    AddNetwork(*doc, "ASTRA");
    AddProvider(*doc, "ARD");
    TServiceItem& tv = AddService(*doc, skTV, "Das Erste");
    tv.VideoPID = 101;
    AddService(*doc, skRadio, "Bayern 3");
    return ChannelTextOf(*doc);
}

// True only when both working files of an upload, the dump and the text made from it, are absent.
// The upload tests ask this after success and failure alike.
bool WorkFilesGone()
{
    return !QFile::exists(QString::fromStdString(WorkFile(DumpTempLeaf))) &&
           !QFile::exists(QString::fromStdString(WorkFile(TextTempLeaf)));
}

// Passes the length along, so a zero byte inside the string does not cut the data short.
QByteArray Bytes(const std::string& s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

// Presses Stop in the library's progress window as soon as it shows.
class TStopPresser : public QObject {
public:
    // The command under test does not return while the transfer runs, so nothing after it could
    // press Stop. A repeating timer does it from within the events handled during the transfer,
    // and looks again every 20 ms until the window is there.
    TStopPresser()
    {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<QProgressDialog*>(w);
                    p && p->objectName() == QLatin1String("qv3TransferProgress")) {
                    // Cancelling the dialog from code has the same effect as a click on its
                    // button.
                    p->cancel();
                    pressed_ = true;
                }
        });
        timer_.start();
    }
    // Lets a test make sure that the progress window really appeared, so a stop message cannot
    // have come from elsewhere.
    bool Pressed() const { return pressed_; }

private:
    QTimer timer_;
    bool pressed_ = false;
};

}  // namespace

class TestTransfer : public QObject {
    Q_OBJECT
private slots:
    void upload_data()
    {
        QTest::addColumn<QStringList>("receiver");
        QTest::addColumn<bool>("pressStop");
        QTest::addColumn<QString>("message");
        QTest::newRow("full dump") << QStringList{"--text", "@text"} << false << "";
        QTest::newRow("short dump") << QStringList{"--text", "@text", "--short"} << false
                                    << "Upload failure..\rPlease retry uploading processing.";
        QTest::newRow("dump one byte long") << QStringList{"--dump", "@long"} << false
                                            << "Upload failure..\rPlease retry uploading processing.";
        QTest::newRow("receiver aborts") << QStringList{"--text", "@text", "--abort-after", "3"} << false
                                         << "Upload failure..\rPlease retry uploading processing.\r"
                                            "The receiver broke off the transfer. (status 8)";
        QTest::newRow("receiver has no data") << QStringList{} << false
                                              << "Upload failure..\rPlease retry uploading processing.\r"
                                                 "The receiver broke off the transfer. (status 8)";
        QTest::newRow("user presses Stop") << QStringList{"--silent"} << true << "Data upload stopped by user.";
    }
    void upload()
    {
        QFETCH(QStringList, receiver);
        QFETCH(bool, pressStop);
        QFETCH(QString, message);
        TProgramFolder folder;
        folder.WriteSettings(0);
        const std::string text = SmallChannelText();
        folder.Write("upload.txt", Bytes(text));
        {
            qv3::TBytes dump;
            QCOMPARE(qv3::MakeDump(qv3::TBytes(text.begin(), text.end()), dump), int(qvOk));
            dump.push_back(0);
            folder.Write("long.dat", QByteArray(reinterpret_cast<const char*>(dump.data()), qsizetype(dump.size())));
        }
        receiver.replaceInStrings("@text", folder.Path("upload.txt"));
        receiver.replaceInStrings("@long", folder.Path("long.dat"));
        TSimulatedReceiver simulated(receiver);
        QVERIFY(!simulated.Device().isEmpty());
        folder.PointPort(1, simulated.Device());
        THookedMessages messages;
        TfrmMain frame;
        frame.show();
        std::unique_ptr<TStopPresser> stop(pressStop ? new TStopPresser : nullptr);
        frame.DataUpload->trigger();
        if (stop) QVERIFY(stop->Pressed());
        QVERIFY(WorkFilesGone());
        if (!message.isEmpty()) {
            QCOMPARE(messages.Texts(), std::vector<std::string>{message.toStdString()});
            QCOMPARE(messages.Log[0].Type, TMsgType::Error);
            QVERIFY(frame.Children().isEmpty());
            return;
        }
        QVERIFY(messages.Log.empty());
        QCOMPARE(simulated.Outcome(), QStringLiteral("upload ok 401408"));
        QCOMPARE(frame.Children().size(), 1);
        TfrmChild* child = frame.ActiveChild();
        QCOMPARE(child->Caption(), std::string("upload.tnf"));
        QVERIFY(child->isVisible());
        QVERIFY(child->Document().Untitled);
        QVERIFY(child->Document().Modified);
        QCOMPARE(ChannelTextOf(child->Document()), text);
        QCOMPARE(frame.frmChild, child);
    }

    void twoUploadsTwoWindows()
    {
        TProgramFolder folder;
        folder.WriteSettings(0);
        folder.Write("upload.txt", Bytes(SmallChannelText()));
        ScriptedMessages messages;
        TfrmMain frame;
        for (int i = 0; i < 2; ++i) {
            // Every round has its own receiver, so the port is pointed at the new device each
            // time.
            TSimulatedReceiver simulated({"--text", folder.Path("upload.txt")});
            folder.PointPort(1, simulated.Device());
            frame.DataUploadExecute();
            QCOMPARE(simulated.Outcome(), QStringLiteral("upload ok 401408"));
        }
        const QList<TfrmChild*> w = WindowsInCreationOrder(frame);
        QCOMPARE(w.size(), 2);
        // Both windows carry the same caption: a second upload neither gets a number nor replaces
        // the first window.
        QCOMPARE(w[0]->Caption(), std::string("upload.tnf"));
        QCOMPARE(w[1]->Caption(), std::string("upload.tnf"));
        QVERIFY(messages.Log.empty());
    }

    // A dump whose channel text cannot be read opens no window and leaves
    // no working file.
    void uploadOfUnreadableText()
    {
        TProgramFolder folder;
        folder.WriteSettings(0);
        // "x1y" stands where a whole number is expected. The rest has the form of a channel file,
        // so the text fails while it is being read and not earlier.
        folder.Write("bad.txt", "[QUARLIN V3 FILE]\r\n[ANTENNA]\r\nx1y\t0\t0\t0\t0\t0\t0\t0\t\r\n");
        TSimulatedReceiver simulated({"--text", folder.Path("bad.txt")});
        folder.PointPort(1, simulated.Device());
        ScriptedMessages messages;
        TfrmMain frame;
        frame.DataUploadExecute();
        // The transfer itself went well, which shows that the message checked below comes from
        // reading the text.
        QCOMPARE(simulated.Outcome(), QStringLiteral("upload ok 401408"));
        QVERIFY(frame.Children().isEmpty());
        QCOMPARE(messages.Texts().size(), size_t(1));
        QVERIFY(messages.Texts()[0].find("is not a valid integer value") != std::string::npos);
        QVERIFY(WorkFilesGone());
    }

    // The settings are read when the command runs: port, baud rate, menu
    // type, flash type and system ID; the receiver gets the document.
    void download_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("menuType");
        QTest::addColumn<int>("flashType");
        QTest::addColumn<QString>("systemId");
        // Port and baud are indexes, not values: port 0 is COM 1, and baud 0, 2 and 4 stand for
        // 9600, 38400 and 115200.
        QTest::newRow("COM 1, 9600") << 0 << 0 << 3 << 1 << "3151A010";
        QTest::newRow("COM 2, 115200, lower case ID") << 1 << 4 << 5 << 0 << "1a2b3c4d";
        // This ID needs all 32 bits, so it shows whether the top bit survives the way from text to
        // header.
        QTest::newRow("COM 4, 38400, all ones") << 3 << 2 << 0 << 5 << "FFFFFFFF";
    }
    void download()
    {
        QFETCH(int, port);
        QFETCH(int, baud);
        QFETCH(int, menuType);
        QFETCH(int, flashType);
        QFETCH(QString, systemId);
        TProgramFolder folder;
        folder.WriteSettings(0);
        folder.Write("upload.txt", Bytes(SmallChannelText()));
        ScriptedMessages messages;
        TfrmMain frame;
        {
            // This receiver only supplies a document to send. The block ends it before the one
            // that takes the download is started.
            TSimulatedReceiver simulated({"--text", folder.Path("upload.txt")});
            folder.PointPort(1, simulated.Device());
            frame.DataUploadExecute();
        }
        TfrmChild* child = frame.ActiveChild();
        QVERIFY(child);
        const std::string expected = ChannelTextOf(child->Document());
        // The settings change after the frame was built and has already run an upload, so values
        // kept from either moment would fail the checks below.
        SystemInfo.Port = uint8_t(port);
        SystemInfo.Baud = uint8_t(baud);
        SystemInfo.MenuType = uint8_t(menuType);
        SystemInfo.FlashType = uint8_t(flashType);
        SystemInfo.SystemID = systemId.toStdString();
        TSimulatedReceiver simulated({"--store", folder.Path("got.tdf")});
        // Only the newly chosen port leads to the second receiver; for index 3 that is COM 4.
        folder.PointPort(port + 1, simulated.Device());
        frame.DataDownLoad->trigger();
        QVERIFY(simulated.Outcome().startsWith(QStringLiteral("download ok")));
        QVERIFY(messages.Log.empty());
        const QByteArray got = folder.Read("got.tdf");
        qv3::TDownloadHeader header;
        qv3::TBytes payload;
        // The stored file is taken apart again, so header and channel text are checked separately,
        // as the receiver got them.
        QCOMPARE(qv3::ReadDownloadFile(qv3::TBytes(got.begin(), got.end()), &header, &payload), int(qvOk));
        QCOMPARE(int(header.MenuType), menuType);
        QCOMPARE(int(header.FlashType), flashType);
        QCOMPARE(header.SystemId, uint32_t(HexToInt(systemId.toStdString())));
        QCOMPARE(std::string(payload.begin(), payload.end()), expected);
        // The document is not changed, and both files stay in the working folder.
        QVERIFY(child->Document().Modified);
        QVERIFY(child->Document().Untitled);
        // Unlike an upload, a successful download leaves its working files behind.
        QVERIFY(QFile::exists(QString::fromStdString(WorkFile(DownloadTempLeaf))));
        QVERIFY(QFile::exists(QString::fromStdString(WorkFile(TextTempLeaf))));
    }

    // A failed download is reported; success is silent.
    void downloadFailure_data()
    {
        QTest::addColumn<QStringList>("receiver");
        QTest::addColumn<bool>("pressStop");
        QTest::addColumn<QString>("message");
        QTest::newRow("receiver aborts") << QStringList{"--abort-after", "0"} << false
                                         << "Download failure..\rPlease retry downloading processing.\r"
                                            "The receiver broke off the transfer. (status 8)";
        QTest::newRow("user presses Stop") << QStringList{"--silent"} << true << "Data download stopped by user.";
    }
    void downloadFailure()
    {
        QFETCH(QStringList, receiver);
        QFETCH(bool, pressStop);
        QFETCH(QString, message);
        TProgramFolder folder;
        folder.WriteSettings(0);
        TSimulatedReceiver simulated(receiver + QStringList{"--store", folder.Path("got.tdf")});
        folder.PointPort(1, simulated.Device());
        ScriptedMessages messages;
        TfrmMain frame;
        frame.show();
        frame.NewFileExecute();
        std::unique_ptr<TStopPresser> stop(pressStop ? new TStopPresser : nullptr);
        frame.DataDownLoadExecute();
        const std::vector<std::string> texts = messages.Texts();
        QVERIFY(!texts.empty());
        QCOMPARE(texts.back(), message.toStdString());
        QCOMPARE(messages.Log.back().Type, TMsgType::Error);
        QVERIFY(!folder.Exists("got.tdf"));
    }

    // Download Firmware sends only a readable, non-empty download file.
    void firmware_data()
    {
        QTest::addColumn<QString>("file");  // "" cancels the dialog
        QTest::addColumn<QString>("message");
        QTest::newRow("cancelled") << "" << "";
        QTest::newRow("download file") << "@good" << "";
        QTest::newRow("missing file") << "@missing" << "cannot be read";
        // The folder bears the right extension and does exist, so a check for existence alone
        // would let it through.
        QTest::newRow("a folder") << "@folder" << "cannot be read";
        QTest::newRow("empty file") << "@empty" << "is empty";
        QTest::newRow("not a download file") << "@bad" << "is not a receiver download file";
    }
    void firmware()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        TProgramFolder folder;
        folder.WriteSettings(0);
        const qv3::TBytes good = qv3::MakeDownloadFile(qv3::TBytes(5000, 0x5a), {2, 3, 0x12345678u});
        folder.Write("good.tdf", QByteArray(reinterpret_cast<const char*>(good.data()), qsizetype(good.size())));
        folder.Write("empty.tdf", "");
        // It has content and the right extension, so only a look at the data itself can refuse it.
        folder.Write("bad.tdf", QByteArray(3000, 'x'));
        QDir(folder.Path(".")).mkdir("folder.tdf");
        // A row holds one placeholder at most, so a single replacement takes effect. The cancelled
        // row stays empty.
        file.replace("@good", folder.Path("good.tdf"))
            .replace("@missing", folder.Path("missing.tdf"))
            .replace("@folder", folder.Path("folder.tdf"))
            .replace("@empty", folder.Path("empty.tdf"))
            .replace("@bad", folder.Path("bad.tdf"));
        TSimulatedReceiver simulated({"--store", folder.Path("got.tdf")});
        folder.PointPort(1, simulated.Device());
        ScriptedMessages messages;
        // With no file queued, the scripted dialog answers as if the user had cancelled.
        if (!file.isEmpty()) messages.Files = {file.toStdString()};
        TfrmMain frame;
        frame.DownFirm->trigger();
        // The dialog is the first log entry, even when it is cancelled. Texts() does not count it,
        // so it can be empty while the log is not.
        QCOMPARE(messages.Log.at(0).Kind, std::string("open"));
        QCOMPARE(messages.Log.at(0).Text, std::string("Tavix Download Format|*.tdf"));
        if (message.isEmpty()) {
            QCOMPARE(messages.Texts().size(), size_t(0));
        } else {
            QCOMPARE(messages.Texts().size(), size_t(1));
            QVERIFY2(messages.Texts()[0].find(message.toStdString()) != std::string::npos, messages.Texts()[0].c_str());
            QCOMPARE(messages.Log.back().Type, TMsgType::Error);
        }
        if (file.endsWith("good.tdf")) {
            // The size is that of the whole file with its header: the file goes out byte for byte
            // and is not packed a second time.
            QCOMPARE(simulated.Outcome(), QStringLiteral("download ok %1").arg(good.size()));
            QCOMPARE(folder.Read("got.tdf"), folder.Read("good.tdf"));
        } else {
            // The cancelled row ends up here too: without a usable file the receiver must get
            // nothing.
            QVERIFY(!folder.Exists("got.tdf"));
        }
    }

    // A port that cannot be opened, or settings the library refuses, are
    // named as such; nothing else happens.
    void portProblems_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("baud");
        QTest::addColumn<QString>("message");
        // The index is valid but the device is missing, so the message names the port. The other
        // rows have an index out of range and get the general text.
        QTest::newRow("no such device") << 0 << 4 << "The serial port COM 1 could not be opened.";
        QTest::newRow("port index 7") << 7 << 4 << "The serial port or the baud rate setting is not valid.";
        QTest::newRow("baud index 6") << 0 << 6 << "The serial port or the baud rate setting is not valid.";
    }
    void portProblems()
    {
        QFETCH(int, port);
        QFETCH(int, baud);
        QFETCH(QString, message);
        TProgramFolder folder;
        folder.WriteSettings(0);
        // COM 1 now leads to a path that does not exist, so opening it has to fail.
        folder.PointPort(1, folder.Path("no-such-tty"));
        ScriptedMessages messages;
        TfrmMain frame;
        SystemInfo.Port = uint8_t(port);
        SystemInfo.Baud = uint8_t(baud);
        frame.DataUploadExecute();
        QVERIFY(WorkFilesGone());
        // The failed upload opened no window, so the download needs a new document. Its message
        // lands between the two port messages, at texts[1].
        frame.NewFileExecute();
        frame.DataDownLoadExecute();
        const std::vector<std::string> texts = messages.Texts();
        QCOMPARE(texts.size(), size_t(3));  // the upload, the dummy network, the download
        // Position 0 means that the message has to begin with the expected words; more text may
        // follow.
        QVERIFY2(texts[0].find(message.toStdString()) == 0, texts[0].c_str());
        QVERIFY2(texts[2].find(message.toStdString()) == 0, texts[2].c_str());
        // The one window is the new document; neither failed transfer added or closed any.
        QCOMPARE(frame.Children().size(), 1);
    }

    // Without the library the transfer commands say so and do nothing else.
    void libraryMissing()
    {
        // The argument leaves the library out of the program folder, and the frame still has to
        // start without it.
        TProgramFolder folder(false);
        folder.WriteSettings(0);
        ScriptedMessages messages;
        TfrmMain frame;
        QVERIFY(!frame.Library().Loaded());
        frame.DataUploadExecute();
        QCOMPARE(messages.Texts().size(), size_t(1));
        QVERIFY(messages.Texts()[0].find("QV3DLL.DLL") != std::string::npos);
        QVERIFY(frame.Children().isEmpty());
        QVERIFY(WorkFilesGone());
    }
};

QTEST_MAIN(TestTransfer)
#include "tst_transfer.moc"
