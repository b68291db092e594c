// What the user is told when the converter and transfer library fails:
// each status the library returns is named in words, with its number at
// the end for support (a fake library returns the status asked for).
#include <QtTest>

#include <QTemporaryDir>
#include <dlfcn.h>

#include "HeadlessHost.h"
#include "common/ProgramPaths.h"
#include "document/DocumentLifeCycle.h"
#include "document/Document.h"
#include "frame/ReceiverTransfer.h"
#include "library/Qv3dllApi.h"
#include "settings/SystemInfo.h"
#include "support/DocumentFixtures.h"
#include "support/ScriptedMessages.h"
#include "tests/library/FakeLibrary.h"

namespace {

// FAKE_FULL_LIBRARY is a string macro that the build must supply. This one path serves three uses:
// the handle that initTestCase holds, the program directory taken from it, and the explicit load
// in messages().
const std::string FakeLibrary = FAKE_FULL_LIBRARY;

// The last slash is kept: "/a/b/fake.so" gives "/a/b/". The expected text "@dirQV3DLL.cfg" has no
// separator of its own, so the directory has to bring it. A name without a slash gives an empty
// string, because npos + 1 wraps to 0.
std::string FolderOf(const std::string& file) { return file.substr(0, file.rfind('/') + 1); }

}  // namespace

// One data-driven test: a row names a command, the status the fake library is to return and the
// full text the user must see. Nothing really fails here, neither a port nor a disk; the status
// alone picks the wording.
class TestFailureMessages : public QObject {
    Q_OBJECT
private:
    // Stays null when the load in initTestCase fails, which is why cleanupTestCase tests it before
    // closing.
    void* fake_ = nullptr;
    // Holds the path that the "@file" texts name, and is removed together with the test object.
    QTemporaryDir files_;

private slots:
    void initTestCase()
    {
        // Held loaded, so the status set here is the one every later load sees.
        fake_ = ::dlopen(FakeLibrary.c_str(), RTLD_NOW);
        // QVERIFY2 leaves the function at once on failure, so the program directory is set only
        // with the fake library loaded.
        QVERIFY2(fake_, ::dlerror());
        QVERIFY(files_.isValid());
        SetProgramDirectory(FolderOf(FakeLibrary));
    }
    void cleanupTestCase()
    {
        if (fake_) ::dlclose(fake_);
    }

    // The texts are compared whole, so the carriage returns, the full stops and the closing status
    // number are all part of what is tested.
    void messages_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("status");
        // A placeholder is needed because both paths are known only at run time; messages() fills
        // them in.
        QTest::addColumn<QString>("message");  // @file: the file named, @dir: the program's folder
        const QString retryUpload = "Upload failure..\rPlease retry uploading processing.\r";
        const QString retryDownload = "Download failure..\rPlease retry downloading processing.\r";
        QTest::newRow("upload: port") << "upload" << int(qvPortError)
            << "The serial port COM 1 could not be opened.\rPlease check the port in Config and its device in "
               "QV3DLL.cfg. (status 6)";
        QTest::newRow("upload: settings") << "upload" << int(qvBadArgument)
            << "The serial port or the baud rate setting is not valid.\rPlease check Config. (status 1)";
        // The user's own stop is no failure: the text has neither the retry advice nor a status
        // number.
        QTest::newRow("upload: stopped") << "upload" << int(qvStopped) << "Data upload stopped by user.";
        QTest::newRow("upload: aborted") << "upload" << int(qvAborted)
                                         << retryUpload + "The receiver broke off the transfer. (status 8)";
        QTest::newRow("upload: timeout") << "upload" << int(qvTimeout)
                                         << retryUpload + "The receiver stopped answering. (status 9)";
        QTest::newRow("upload: protocol") << "upload" << int(qvProtocolError)
            << retryUpload + "The receiver sent data that the transfer does not allow. (status 10)";
        QTest::newRow("upload: receiver gone") << "upload" << int(qvLineLost)
            << retryUpload + "The connection to the receiver was lost. (status 14)";
        // A storage failure names the working folder and leaves out the retry advice that the line
        // failures carry.
        QTest::newRow("upload: disk full") << "upload" << int(qvNoRoom)
            << "Upload failure..\rThe receiver's data cannot be stored in the program's working folder: there is "
               "no room left on the disk. (status 13)";
        QTest::newRow("upload: folder not writable") << "upload" << int(qvCannotWrite)
            << "Upload failure..\rThe receiver's data cannot be stored in the program's working folder: the "
               "folder is not writable. (status 5)";
        QTest::newRow("upload: port configuration") << "upload" << int(qvConfigUnreadable)
            << "The port configuration @dirQV3DLL.cfg is not a readable regular file.\rPlease replace it by a "
               "text file, or remove it to use the default ports. (status 15)";
        // 99 stands for a number without wording of its own. It must still give a sentence, and
        // the number must still reach the user.
        QTest::newRow("upload: unknown") << "upload" << 99
            << retryUpload + "The converter library reported an unknown failure. (status 99)";

        QTest::newRow("firmware: not a download file") << "firmware" << int(qvBadFormat)
            << "\"@file\" is not a receiver download file.\rNothing was sent. (status 3)";
        // The file does exist when this row runs, since messages() writes it first. The words
        // "does not exist" therefore come from the status and not from a look at the disk.
        QTest::newRow("firmware: gone") << "firmware" << int(qvNotFound)
            << "The download file \"@file\" cannot be read: the file does not exist.\rNothing was sent. (status 11)";
        QTest::newRow("firmware: named pipe") << "firmware" << int(qvNotRegularFile)
            << "The download file \"@file\" cannot be read: it is not a regular file.\rNothing was sent. (status 12)";
        // Failures on the line drop the sentence "Nothing was sent", which the rows about the file
        // itself end with.
        QTest::newRow("firmware: timeout") << "firmware" << int(qvTimeout)
                                           << retryDownload + "The receiver stopped answering. (status 9)";
        QTest::newRow("firmware: receiver gone") << "firmware" << int(qvLineLost)
            << retryDownload + "The connection to the receiver was lost. (status 14)";
        QTest::newRow("firmware: port") << "firmware" << int(qvPortError)
            << "The serial port COM 1 could not be opened.\rPlease check the port in Config and its device in "
               "QV3DLL.cfg. (status 6)";

        QTest::newRow("open: missing") << "open" << int(qvNotFound)
                                       << "Cannot open \"@file\": the file does not exist. (status 11)";
        QTest::newRow("open: unreadable") << "open" << int(qvCannotRead)
                                          << "Cannot open \"@file\": the file cannot be read. (status 2)";
        QTest::newRow("open: not a channel file") << "open" << int(qvBadFormat)
                                                  << "Cannot open \"@file\": it is not a channel file. (status 3)";
        QTest::newRow("open: named pipe") << "open" << int(qvNotRegularFile)
                                          << "Cannot open \"@file\": it is not a regular file. (status 12)";
        QTest::newRow("open: working folder") << "open" << int(qvCannotWrite)
            << "Cannot open \"@file\": the program's working folder is not writable. (status 5)";
        QTest::newRow("open: disk full") << "open" << int(qvNoRoom)
                                         << "Cannot open \"@file\": there is no room left on the disk. (status 13)";

        // The same status as in the "open: working folder" row, but worded for the folder being
        // saved to. The command has to take part in choosing the text.
        QTest::newRow("save: folder not writable") << "save" << int(qvCannotWrite)
                                                   << "Cannot save \"@file\": the folder is not writable. (status 5)";
        QTest::newRow("save: disk full") << "save" << int(qvNoRoom)
                                         << "Cannot save \"@file\": there is no room left on the disk. (status 13)";
        QTest::newRow("save: named pipe") << "save" << int(qvNotRegularFile)
                                          << "Cannot save \"@file\": it is not a regular file. (status 12)";
    }
    void messages()
    {
        QFETCH(QString, command);
        QFETCH(int, status);
        QFETCH(QString, message);
        // The rows that expect "COM 1" depend on the settings being back at their start values.
        ResetSettings();
        // Set through the held handle before any command runs. The dynamic loader shares one
        // instance per library file, so the loads below meet this status.
        reinterpret_cast<TFakeSetStatus>(::dlsym(fake_, "FakeSetStatus"))(status);
        const std::string file = files_.filePath("list.tnf").toStdString();
        message.replace("@file", QString::fromStdString(file));
        message.replace("@dir", QString::fromStdString(ProgramDirectory()));

        // Must exist before the commands run, as it receives their messages. A new one for each
        // row starts with an empty log.
        ScriptedMessages messages;
        // Starts as true, so the check after the commands passes only if the command really
        // reported a failure.
        bool ok = true;
        THost host;
        if (command == "upload" || command == "firmware") {
            TConverterLibrary library;
            QVERIFY(library.Load(FakeLibrary));
            if (command == "upload") {
                ok = UploadChannelText(library);
            } else {
                // Gives the download a file that is there and begins like a download file, so that
                // the library's status decides the outcome.
                QVERIFY(WriteFileBytes(file, "QV3TDF"));
                ok = DownloadFirmware(library, file);
            }
        } else if (command == "open") {
            ok = LoadChannelFile(host, file).Ok;
        } else {
            // A save needs a document whose records are set up; the open branch hands the host
            // over without this step.
            host.InitDocument();
            ok = SaveChannelFile(host, file);
        }
        QVERIFY(!ok);
        // A save of a document without networks warns about the dummy network first.
        std::vector<std::string> texts = messages.Texts();
        // Only a pair of messages is shortened. A lone message stays, so a missing error shows up
        // in the comparison instead of being erased.
        if (command == "save" && texts.size() == 2) texts.erase(texts.begin());
        // Comparing the whole list also proves that no second message followed.
        QCOMPARE(texts, std::vector<std::string>{message.toStdString()});
        QCOMPARE(messages.Log.back().Type, TMsgType::Error);
    }
};

QTEST_MAIN(TestFailureMessages)
#include "tst_failuremessages.moc"
