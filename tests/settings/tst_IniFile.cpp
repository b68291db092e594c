// The ini reader and writer: how lines are read, where writes land, and
// that a save never leaves a half-written file.
#include <QtTest>

#include <sys/stat.h>

#include "settings/IniFile.h"

namespace {

// The size is passed along, so a zero byte inside the data doesn't cut the text short, and no text
// decoding takes place on the way.
std::string Bytes(const QByteArray& b) { return std::string(b.constData(), size_t(b.size())); }
// Makes a deep copy, so the result may outlive s. The tests compare through it because QCOMPARE
// wants both sides of one type.
QByteArray Q(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }

// A file that can't be opened gives "<missing>" instead of empty bytes, so a comparison can tell
// it from an empty file and shows the reason when it fails.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

// Writes bytes as the whole file at path; false when it could not.
[[nodiscard]] bool WriteAll(const QString& path, const QByteArray& bytes)
{
    // Closed and flushed as f leaves scope, so the bytes are handed to the system before the
    // caller loads the same path.
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of that name, which then runs once per row. A failing QCOMPARE or QVERIFY returns from
// the slot it stands in, so later lines may rely on earlier checks having held. The tests share no
// members: each builds its own TIniFile and, where it needs the disk, its own temporary folder.
class tst_IniFile : public QObject {
    Q_OBJECT

private slots:
    void find_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QByteArray>("value");

        QTest::newRow("names in any case") << QByteArray("[Main Language]\r\nCount=3\r\n") << QByteArray("MAIN LANGUAGE")
                                           << QByteArray("COUNT") << true << QByteArray("3");
        // Blanks are dropped in four places: around the brackets, inside them, around the key and
        // around the value.
        QTest::newRow("blanks and tabs around names and value")
            << QByteArray("  [ SYSTEMINFO ]  \n \tPORT  = \t2 \t\n") << QByteArray("SYSTEMINFO") << QByteArray("PORT")
            << true << QByteArray("2");
        QTest::newRow("key holding a blank") << QByteArray("[S]\nLANGUAGE 0=English\n") << QByteArray("S")
                                             << QByteArray("LANGUAGE 0") << true << QByteArray("English");
        // Blanks inside a name are compared as they stand, not folded: the file holds two between
        // LANGUAGE and 0, the lookup asks with one.
        QTest::newRow("two blanks make another key") << QByteArray("[S]\nLANGUAGE  0=English\n") << QByteArray("S")
                                                     << QByteArray("LANGUAGE 0") << false << QByteArray();
        QTest::newRow("blanks inside a value stay") << QByteArray("[S]\nk= ASTRA  19.2E \n") << QByteArray("S")
                                                    << QByteArray("k") << true << QByteArray("ASTRA  19.2E");
        // The line splits at its first equals sign, giving k and "a=b"; a split at the last one
        // would give the key "k=a".
        QTest::newRow("equals sign in the value") << QByteArray("[S]\nk=a=b\n") << QByteArray("S") << QByteArray("k")
                                                  << true << QByteArray("a=b");
        // Found with no bytes is not the same as absent: ReadString must give the empty value
        // here, not its default.
        QTest::newRow("empty value is there") << QByteArray("[S]\nk=\n") << QByteArray("S") << QByteArray("k") << true
                                              << QByteArray();
        // Byte E7 alone is not valid UTF-8 while C3 A9 is, so any decoding step would spoil one of
        // them. The closing 01 shows that trimming takes off blanks, not control bytes in general.
        // The letter a is written \x61 because a hex escape swallows every hex digit after it, and
        // "\xE7a" would be one number too large for a char.
        QTest::newRow("bytes kept as they are") << QByteArray("[S]\nk=Fran\xE7\x61is \xC3\xA9\x01\n") << QByteArray("S")
                                                << QByteArray("k") << true << QByteArray("Fran\xE7\x61is \xC3\xA9\x01");
        // [s] has the same name as [S] but is not merged into it: the search stays in the first
        // section, which ends at [T], so b is not found.
        QTest::newRow("first section of a name counts") << QByteArray("[S]\na=1\n[T]\n[s]\na=2\nb=3\n") << QByteArray("S")
                                                        << QByteArray("b") << false << QByteArray();
        QTest::newRow("first key of a name counts") << QByteArray("[S]\na=1\nA=2\n") << QByteArray("S") << QByteArray("a")
                                                    << true << QByteArray("1");
        QTest::newRow("key before any section") << QByteArray("a=1\n[S]\n") << QByteArray("S") << QByteArray("a")
                                                << false << QByteArray();
        QTest::newRow("key of the next section") << QByteArray("[S]\n[T]\na=1\n") << QByteArray("S") << QByteArray("a")
                                                 << false << QByteArray();
        QTest::newRow("comment is no key") << QByteArray("[S]\n;a=1\n") << QByteArray("S") << QByteArray(";a") << false
                                           << QByteArray();
        QTest::newRow("line without equals sign") << QByteArray("[S]\njunk\na=1\n") << QByteArray("S")
                                                  << QByteArray("a") << true << QByteArray("1");
        QTest::newRow("no line break at the end") << QByteArray("[S]\r\na=1") << QByteArray("S") << QByteArray("a")
                                                  << true << QByteArray("1");
        QTest::newRow("byte order mark before the first section")
            << QByteArray("\xEF\xBB\xBF[S]\na=1\n") << QByteArray("S") << QByteArray("a") << true << QByteArray("1");
        // "[S" opens no section, so a=1 belongs to none and can't be found under S.
        QTest::newRow("section without closing bracket") << QByteArray("[S\na=1\n") << QByteArray("S")
                                                         << QByteArray("a") << false << QByteArray();
        QTest::newRow("empty text") << QByteArray() << QByteArray("S") << QByteArray("a") << false << QByteArray();
    }

    void find()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QFETCH(bool, found);
        QFETCH(QByteArray, value);

        TIniFile ini;
        ini.Parse(Bytes(text));
        std::optional<std::string> v = ini.Find(Bytes(section), Bytes(key));
        // Compared before v is read: a mismatch leaves the test here, so *v below is reached only
        // when there is a value.
        QCOMPARE(v.has_value(), found);
        if (found) QCOMPARE(Q(*v), value);
        // The default stands in only for a key that is absent. The expected value may be a null
        // QByteArray, which compares equal to an empty one.
        QCOMPARE(Q(ini.ReadString(Bytes(section), Bytes(key), "default")), found ? value : QByteArray("default"));
    }

    void readInteger_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("expected");

        // The default is 7 throughout.
        QTest::newRow("decimal") << QByteArray("42") << 42;
        QTest::newRow("minus") << QByteArray("-1") << -1;
        QTest::newRow("plus") << QByteArray("+5") << 5;
        QTest::newRow("lowest") << QByteArray("-2147483648") << int(INT32_MIN);
        QTest::newRow("highest") << QByteArray("2147483647") << int(INT32_MAX);
        QTest::newRow("dollar hexadecimal") << QByteArray("$1F") << 31;
        QTest::newRow("0x hexadecimal") << QByteArray("0x1f") << 31;
        QTest::newRow("0X hexadecimal") << QByteArray("0X1F") << 31;
        // Eight hex digits are taken as a 32-bit pattern, so FFFFFFFF reads as -1, although the
        // decimal 2147483648 further down is out of range and gives the default.
        QTest::newRow("32-bit pattern") << QByteArray("$FFFFFFFF") << -1;
        QTest::newRow("blanks around") << QByteArray("  12 ") << 12;
        QTest::newRow("not a number") << QByteArray("abc") << 7;
        QTest::newRow("trailing letters") << QByteArray("12abc") << 7;
        QTest::newRow("blank inside") << QByteArray("1 2") << 7;
        // The key is there but holds no number, so the default applies; ReadString would give the
        // empty text for the same line.
        QTest::newRow("empty") << QByteArray("") << 7;
        QTest::newRow("above the 32-bit range") << QByteArray("2147483648") << 7;
        // One digit more than 32 bits can hold. Keeping just the low 32 bits would give 0 instead
        // of the default.
        QTest::newRow("hexadecimal above 32 bits") << QByteArray("$100000000") << 7;
        QTest::newRow("prefix without digits") << QByteArray("0x") << 7;
        QTest::newRow("sign alone") << QByteArray("-") << 7;
    }

    void readInteger()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, expected);

        TIniFile ini;
        // The value goes through Parse like a line from a file, so the blanks in "  12 " may
        // already be gone before the number is read.
        ini.Parse("[S]\r\nk=" + Bytes(value) + "\r\n");
        QCOMPARE(ini.ReadInteger("S", "k", 7), expected);
        QCOMPARE(ini.ReadInteger("S", "missing", 7), 7);
    }

    void write_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("key replaced where it stands")
            << QByteArray("[S]\r\na=1\r\nb=2\r\n") << QByteArray("S") << QByteArray("a") << QByteArray("9")
            << QByteArray("[S]\r\na=9\r\nb=2\r\n");
        // The line is rebuilt from the key as the file spells it, Port, not as the caller does,
        // PORT, and the blanks around key and value go: "  Port = 1 " becomes "Port=2".
        QTest::newRow("replaced key keeps its spelling")
            << QByteArray("[S]\r\n  Port = 1 \r\n") << QByteArray("s") << QByteArray("PORT") << QByteArray("2")
            << QByteArray("[S]\r\nPort=2\r\n");
        // The new line goes right after a=1, not just before [T], so the blank line and the
        // comment stay next to the section they introduce.
        QTest::newRow("new key after the last key of its section")
            << QByteArray("[S]\r\na=1\r\n\r\n; next\r\n[T]\r\nx=1\r\n") << QByteArray("S") << QByteArray("b")
            << QByteArray("2") << QByteArray("[S]\r\na=1\r\nb=2\r\n\r\n; next\r\n[T]\r\nx=1\r\n");
        QTest::newRow("new key in an empty section") << QByteArray("[S]\r\n[T]\r\n") << QByteArray("S")
                                                     << QByteArray("b") << QByteArray("2")
                                                     << QByteArray("[S]\r\nb=2\r\n[T]\r\n");
        QTest::newRow("new section at the end")
            << QByteArray("; top\r\n[T]\r\nx=1\r\n") << QByteArray("S") << QByteArray("a") << QByteArray("1")
            << QByteArray("; top\r\n[T]\r\nx=1\r\n[S]\r\na=1\r\n");
        QTest::newRow("empty file") << QByteArray() << QByteArray("S") << QByteArray("a") << QByteArray("1")
                                    << QByteArray("[S]\r\na=1\r\n");
        // Lines that were not written to get CR LF as well, and so does the last one, which had no
        // line break at all.
        QTest::newRow("LF-only lines written with CR LF")
            << QByteArray("[S]\na=1\nb=2") << QByteArray("S") << QByteArray("b") << QByteArray("3")
            << QByteArray("[S]\r\na=1\r\nb=3\r\n");
        // The odd lines keep their blanks, unlike a replaced key line, and ;a=0 is not mistaken
        // for the key a.
        QTest::newRow("unknown lines kept byte for byte")
            << QByteArray("junk \xE9 line\r\n[S]\r\n  odd  \r\n;a=0\r\na=1\r\n") << QByteArray("S") << QByteArray("a")
            << QByteArray("2") << QByteArray("junk \xE9 line\r\n[S]\r\n  odd  \r\n;a=0\r\na=2\r\n");
        // CR and LF each turn into one blank, hence two between x and y. Left in, the break would
        // make y=1 a key of its own at the next load.
        QTest::newRow("line break in a value stays on its line")
            << QByteArray("[S]\r\na=1\r\n") << QByteArray("S") << QByteArray("a") << QByteArray("x\r\ny=1")
            << QByteArray("[S]\r\na=x  y=1\r\n");
        QTest::newRow("value bytes kept") << QByteArray("[S]\r\n") << QByteArray("S") << QByteArray("LANGUAGE 0")
                                          << QByteArray("T\xFCrk\xC3\xA7") << QByteArray("[S]\r\nLANGUAGE 0=T\xFCrk\xC3\xA7\r\n");
        QTest::newRow("byte order mark kept") << QByteArray("\xEF\xBB\xBF[S]\r\na=1\r\n") << QByteArray("S")
                                              << QByteArray("a") << QByteArray("2")
                                              << QByteArray("\xEF\xBB\xBF[S]\r\na=2\r\n");
        // Writing picks the same section as reading, the first of the name. If the second were
        // changed, the new value could not be read back.
        QTest::newRow("first of two sections of a name") << QByteArray("[S]\r\n[T]\r\n[S]\r\na=1\r\n")
                                                         << QByteArray("S") << QByteArray("a") << QByteArray("2")
                                                         << QByteArray("[S]\r\na=2\r\n[T]\r\n[S]\r\na=1\r\n");
    }

    void write()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, expected);

        TIniFile ini;
        ini.Parse(Bytes(text));
        ini.WriteString(Bytes(section), Bytes(key), Bytes(value));
        QCOMPARE(Q(ini.Text()), expected);

        // What was written reads back (the value on one line, blanks around dropped).
        TIniFile again;
        again.Parse(ini.Text());
        QByteArray oneLine = value;
        // QByteArray::replace changes the array in place and returns it, so the two calls chain.
        // Doing one byte at a time gives two blanks for CR LF, as the writer does.
        oneLine.replace('\r', ' ').replace('\n', ' ');
        QCOMPARE(Q(again.ReadString(Bytes(section), Bytes(key), "<none>")), oneLine.trimmed());
    }

    void saveReplacesTheFileWhole()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("RE32.cfg");
        QVERIFY(WriteAll(path, "[S]\na=1\n"));
        // 0640 is neither of the modes a new file gets under umask 022 or 077, so finding it after
        // the save shows that the old file's mode was carried over. chmod itself is not subject to
        // the umask.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);

        TIniFile ini;
        QCOMPARE(ini.Load(Bytes(QFile::encodeName(path))), TIniFile::TLoad::Loaded);
        ini.WriteString("S", "a", "2");
        QVERIFY(ini.Save(Bytes(QFile::encodeName(path))));

        QCOMPARE(ReadAll(path), QByteArray("[S]\r\na=2\r\n"));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        // The mask drops the file type bits that st_mode also holds and keeps the permissions with
        // the setuid, setgid and sticky bits.
        QCOMPARE(int(st.st_mode & 07777), 0640);
        // Hidden entries are listed too, so a temporary file left behind under a dotted name would
        // fail the test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"RE32.cfg"});
    }

    void newFileHasTheUsualPermissions_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        // Octal numbers: a new file gets 0666 without the bits of the mask, so 022 leaves 0644 and
        // 077 leaves 0600.
        QTest::newRow("umask 022") << 022 << 0644;
        QTest::newRow("umask 077") << 077 << 0600;
    }

    void newFileHasTheUsualPermissions()
    {
        QFETCH(int, mask);
        QFETCH(int, mode);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("RE32.cfg");

        TIniFile ini;
        ini.WriteString("S", "a", "1");
        // The umask belongs to the whole process. It is put back straight after Save, and the
        // result is checked only then, because a failing QVERIFY returns at once and would leave
        // the changed mask to the tests that follow.
        const mode_t oldMask = ::umask(mode_t(mask));
        const bool saved = ini.Save(Bytes(QFile::encodeName(path)));
        ::umask(oldMask);
        QVERIFY(saved);

        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), mode);
        QCOMPARE(ReadAll(path), QByteArray("[S]\r\na=1\r\n"));
    }

    void loadTellsMissingFromThere_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("expected");
        // The enum travels as an int, so its type need not be known to Qt's meta-type system.
        QTest::newRow("no file") << "none" << int(TIniFile::TLoad::Missing);
        // On Linux a folder can be opened for reading and fails only at the read, so a successful
        // open alone does not prove that there is a file.
        QTest::newRow("folder in the way") << "folder" << int(TIniFile::TLoad::Missing);
        // Here the system reports ENOTDIR instead of ENOENT, and both must count as missing.
        QTest::newRow("parent is a file") << "under file" << int(TIniFile::TLoad::Missing);
        QTest::newRow("empty file") << "empty" << int(TIniFile::TLoad::Loaded);
    }

    void loadTellsMissingFromThere()
    {
        QFETCH(QString, what);
        QFETCH(int, expected);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString path = dir.filePath("RE32.cfg");
        if (what == "folder") QVERIFY(QDir(dir.path()).mkdir("RE32.cfg"));
        if (what == "empty") QVERIFY(WriteAll(path, ""));
        if (what == "under file") {
            QVERIFY(WriteAll(dir.filePath("file"), "x"));
            path = dir.filePath("file/RE32.cfg");
        }
        TIniFile ini;
        // Filled beforehand so that the last check means something: Load must drop the earlier
        // content in every row, also when it finds no file.
        ini.Parse("[S]\r\na=1\r\n");
        QCOMPARE(int(ini.Load(Bytes(QFile::encodeName(path)))), expected);
        QVERIFY(!ini.Find("S", "a"));
    }

    void saveFailureCreatesNothing()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(WriteAll(dir.filePath("file"), "x"));
        TIniFile ini;
        ini.WriteString("S", "a", "1");
        // "file" is a regular file, so nothing can be created beneath it and Save has to return
        // false.
        QVERIFY(!ini.Save(Bytes(QFile::encodeName(dir.filePath("file/RE32.cfg")))));
        // The failed save must leave no temporary file in the folder, and the check after it shows
        // that the file in the way kept its byte.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"file"});
        QCOMPARE(ReadAll(dir.filePath("file")), QByteArray("x"));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_IniFile)
#include "tst_IniFile.moc"
