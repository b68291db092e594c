// Files the program reads as data are read only when they are regular
// files: a named pipe where a channel file, the settings file, the port
// configuration or a firmware file should be gets a clear error and never
// makes the program wait. Saving onto a symbolic link writes the file the
// link names and keeps the link.
#include <QtTest>

#include <sys/stat.h>

#include "FrameFixture.h"
#include "HeadlessHost.h"
#include "document/Document.h"
#include "document/DocumentLifeCycle.h"
#include "frame/ReceiverTransfer.h"
#include "settings/ConfigFile.h"

namespace {

bool MakePipe(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

bool IsPipe(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

}  // namespace

class TestFileSafety : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetSettings(); }

    void namedPipeIsNotRead_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("message");  // @path: the pipe's path
        QTest::newRow("channel file") << "channel file"
                                      << "Cannot open \"@path\": it is not a regular file. (status 12)";
        QTest::newRow("settings file") << "RE32.cfg"
                                       << "The settings file @path is not a regular file.\rThe settings are not "
                                          "read from it.";
        QTest::newRow("port configuration") << "QV3DLL.cfg"
                                            << "The port configuration @path is not a readable regular file.\r"
                                               "Please replace it by a text file, or remove it to use the default "
                                               "ports. (status 15)";
        QTest::newRow("firmware file") << "firmware"
                                       << "The download file \"@path\" cannot be read: it is not a regular file.\r"
                                          "Nothing was sent.";
    }
    void namedPipeIsNotRead()
    {
        QFETCH(QString, place);
        QFETCH(QString, message);
        TProgramFolder folder;
        const QString leaf = place == "channel file" ? "list.tnf" : place == "firmware" ? "soft.tdf" : place;
        const QString pipe = folder.Path(leaf);
        QVERIFY(MakePipe(pipe));
        message.replace("@path", pipe);
        ScriptedMessages messages;
        SystemInfo.Port = 2;

        if (place == "channel file") {
            THost host;
            QVERIFY(!LoadChannelFile(host, pipe.toStdString()).Ok);
        } else if (place == "RE32.cfg") {
            // A file is there: no first-run question, and the settings stay.
            QVERIFY(LoadConfig(pipe.toStdString()));
            QCOMPARE(SystemInfo.Port, 2);
        } else {
            TConverterLibrary library;
            QVERIFY(library.Load(folder.StdPath("QV3DLL.DLL")));
            if (place == "firmware")
                QVERIFY(!DownloadFirmware(library, pipe.toStdString()));
            else
                QVERIFY(!UploadChannelText(library));
        }
        QCOMPARE(messages.Texts(), std::vector<std::string>{message.toStdString()});
        QCOMPARE(messages.Log[0].Type, TMsgType::Error);
        QVERIFY(IsPipe(pipe));
    }

    // The settings are not written into a named pipe either.
    void settingsNotSavedIntoNamedPipe()
    {
        TProgramFolder folder;
        const QString pipe = folder.Path("RE32.cfg");
        QVERIFY(MakePipe(pipe));
        ScriptedMessages messages;
        QVERIFY(!SaveConfig(pipe.toStdString()));
        QCOMPARE(messages.Texts(),
                 std::vector<std::string>{"Unable to write to " + pipe.toStdString() + ": it is not a regular file"});
        QVERIFY(IsPipe(pipe));
    }

    // A channel file or the settings file saved through a symbolic link (a
    // link to a link, too): the file it names gets the contents, the links
    // stay links, and nothing else is left beside either.
    void saveThroughSymbolicLink_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("twoLinks");
        QTest::newRow("channel file") << "channel file" << false;
        QTest::newRow("channel file, link to a link") << "channel file" << true;
        QTest::newRow("settings file") << "RE32.cfg" << false;
    }
    void saveThroughSymbolicLink()
    {
        QFETCH(QString, file);
        QFETCH(bool, twoLinks);
        TProgramFolder folder;
        QVERIFY(QDir(folder.Path(".")).mkdir("shared"));
        const QString targetLeaf = file == "RE32.cfg" ? "shared/settings.cfg" : "shared/list.tnf";
        const QString target = folder.Path(targetLeaf);
        folder.Write(targetLeaf, "old contents\r\n");
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        const QString link = folder.Path(file == "RE32.cfg" ? "RE32.cfg" : "mine.tnf");
        if (twoLinks) {
            QVERIFY(QFile::link("shared/list.tnf", folder.Path("middle.tnf")));
            QVERIFY(QFile::link("middle.tnf", link));
        } else {
            QVERIFY(QFile::link(file == "RE32.cfg" ? "shared/settings.cfg" : "shared/list.tnf", link));
        }
        const QStringList before = QDir(folder.Path(".")).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                                     QDir::NoDotAndDotDot);

        ScriptedMessages messages;
        if (file == "RE32.cfg") {
            SystemInfo.Port = 3;
            QVERIFY(SaveConfig(link.toStdString()));
        } else {
            THost host;
            host.InitDocument();
            QVERIFY(SaveChannelFile(host, link.toStdString()));
            QCOMPARE(host.Caption, link.toStdString());  // the document keeps the name it was saved under
        }
        QVERIFY(QFileInfo(link).isSymLink());
        if (twoLinks) QVERIFY(QFileInfo(folder.Path("middle.tnf")).isSymLink());
        const QByteArray written = folder.Read(targetLeaf);
        if (file == "RE32.cfg") {
            QVERIFY(written.startsWith("old contents\r\n"));
            QVERIFY(written.contains("PORT=3"));
        } else {
            QVERIFY(written.startsWith("QV3TNF"));
        }
        QCOMPARE(QFile::permissions(target) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther),
                 QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(QDir(folder.Path(".")).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                  QDir::NoDotAndDotDot),
                 before);
        QCOMPARE(QDir(folder.Path("shared")).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                       QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(target).fileName()});
    }
};

QTEST_MAIN(TestFileSafety)
#include "tst_filesafety.moc"
