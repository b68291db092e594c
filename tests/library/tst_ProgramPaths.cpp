// Where the program finds its own files, and its private working folder.
#include <QtTest>

#include <cstdlib>
#include <sys/stat.h>

#include "common/ProgramPaths.h"

namespace {

// Checks the program directory and the life of the working folder: where it is made, its
// permissions, and its removal. WorkFolder() keeps one folder for the whole process, so tests
// change TMPDIR through TempDirSetting, which drops the current folder to force a new choice.
// Removal at the end of a program can't be seen from inside it, so that test starts a separate
// probe process and inspects what is left.
QByteArray Q(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }

// A failed stat gives mode 0. An existing file has its type bits set, so 0 can stand for "not
// there".
struct stat Stat(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) st.st_mode = 0;
    return st;
}

// Sets TMPDIR for one test and puts the old value back.
class TempDirSetting {
public:
    // had_ is kept beside old_ because an unset variable and an empty one both read as an empty
    // value.
    explicit TempDirSetting(const QByteArray& value) : old_(qgetenv("TMPDIR")), had_(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", value);
        // Drops a folder made under the old value; otherwise WorkFolder() would go on returning it
        // and ignore the new TMPDIR.
        RemoveWorkFolder();
    }
    ~TempDirSetting()
    {
        // The folder made under the test's value goes too, so the next test does not inherit it.
        RemoveWorkFolder();
        if (had_) qputenv("TMPDIR", old_);
        else qunsetenv("TMPDIR");
    }

private:
    QByteArray old_;
    bool had_;
};

}  // namespace

class tst_ProgramPaths : public QObject {
    Q_OBJECT

private slots:
    // Runs first, before any test moves the program directory.
    void programDirectoryIsTheExecutablesFolder()
    {
        // canonicalPath resolves symbolic links, so the expected directory is the real one. The
        // slash is added because ProgramDirectory() ends with one.
        const QByteArray expected = QFile::encodeName(QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath()) + "/";
        QCOMPARE(Q(ProgramDirectory()), expected);
    }

    void setProgramDirectory_data()
    {
        QTest::addColumn<QByteArray>("dir");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("without slash") << QByteArray("/opt/quarlin") << QByteArray("/opt/quarlin/");
        QTest::newRow("with slash") << QByteArray("/opt/quarlin/") << QByteArray("/opt/quarlin/");
    }

    void setProgramDirectory()
    {
        QFETCH(QByteArray, dir);
        QFETCH(QByteArray, expected);
        SetProgramDirectory(dir.toStdString());
        QCOMPARE(Q(ProgramDirectory()), expected);
    }

    void workFolderIsPrivate()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        // Declared after tmp and so destroyed first: the working folder is removed and TMPDIR
        // restored before the temporary directory is deleted.
        TempDirSetting setting(QFile::encodeName(tmp.path()));

        // A copy, so the old path can still be compared after the folder has been removed.
        const std::string folder = WorkFolder();
        QVERIFY(Q(folder).startsWith(QFile::encodeName(tmp.path()) + "/"));
        QVERIFY(Q(folder).endsWith("/"));
        const struct stat st = Stat(folder);
        QVERIFY(S_ISDIR(st.st_mode));
        // The mask takes in the set-id and sticky bits as well, so the mode must be exactly 0700.
        QCOMPARE(int(st.st_mode & 07777), 0700);
        QCOMPARE(WorkFolder(), folder);  // one folder for the whole run

        // The files stay in place, so RemoveWorkFolder() below has to cope with a folder that is
        // not empty.
        for (const char* leaf : {TextTempLeaf, DumpTempLeaf, SaveTempLeaf, DownloadTempLeaf}) {
            const std::string file = WorkFile(leaf);
            QCOMPARE(Q(file), Q(folder) + leaf);
            QFile f(QString::fromStdString(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }

        RemoveWorkFolder();
        QCOMPARE(int(Stat(folder).st_mode), 0);
        const std::string next = WorkFolder();
        QVERIFY(!next.empty());
        // A new folder gets a new name, so a path kept from before the removal does not lead to
        // it.
        QVERIFY(next != folder);
    }

    void unusableTempDirFallsBackToTmp_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("a regular file") << "file";
        QTest::newRow("a folder that is not there") << "missing";
        QTest::newRow("empty") << "empty";
    }

    void unusableTempDirFallsBackToTmp()
    {
        QFETCH(QString, what);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        // Stays empty for the row "empty", which sets TMPDIR to an empty value instead of
        // unsetting it.
        QByteArray value;
        if (what == "file") {
            QFile f(tmp.filePath("file"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            value = QFile::encodeName(tmp.filePath("file"));
        } else if (what == "missing") {
            value = QFile::encodeName(tmp.filePath("missing"));
        }
        TempDirSetting setting(value);
        const std::string folder = WorkFolder();
        QVERIFY(Q(folder).startsWith("/tmp/quarlin-"));
        QCOMPARE(int(Stat(folder).st_mode & 07777), 0700);
    }

    void workFolderGoesWhenTheProgramEnds_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("firstLine");
        QTest::newRow("plain end") << QStringList() << QByteArray();
        QTest::newRow("a forked child that ends leaves it") << QStringList{"fork"} << QByteArray("kept");
    }

    void workFolderGoesWhenTheProgramEnds()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, firstLine);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());

        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Set for the probe alone; this process keeps its own TMPDIR.
        env.insert("TMPDIR", tmp.path());
        probe.setProcessEnvironment(env);
        probe.start(WORKFOLDER_PROBE, arguments);
        QVERIFY(probe.waitForFinished(60000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);

        QList<QByteArray> lines = probe.readAllStandardOutput().trimmed().split('\n');
        // With "fork" the probe prints "kept" before the path. Once that line is taken off, both
        // rows must leave exactly one line, the folder.
        if (!firstLine.isEmpty()) QCOMPARE(lines.takeFirst(), firstLine);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].startsWith(QFile::encodeName(tmp.path()) + "/quarlin-"));
        QVERIFY(!QFileInfo::exists(QFile::decodeName(lines[0])));
        // Hidden entries are listed too, so anything the probe left behind makes the test fail.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
};

// Creates a QCoreApplication without a GUI, which applicationFilePath() needs.
QTEST_GUILESS_MAIN(tst_ProgramPaths)
#include "tst_ProgramPaths.moc"
