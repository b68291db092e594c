// The settings file "RE32.cfg": what a load gives for a file's text, what a
// save leaves in the file, and that a failed save loses nothing.
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

#include "common/ProgramPaths.h"
#include "settings/ConfigFile.h"
#include "settings/ProgramSettings.h"
#include "settings/SystemInfo.h"
#include "support/ScriptedMessages.h"

namespace {

// These helpers convert between the program's strings and Qt's with an explicit length, so bytes
// outside ASCII pass through unchanged.
std::string Bytes(const QByteArray& b) { return std::string(b.constData(), size_t(b.size())); }
QByteArray Q(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }
std::string Path(const QString& p) { return Bytes(QFile::encodeName(p)); }

// A file that cannot be opened gives a marker text, which keeps it apart from an empty file in the
// comparisons.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

// True only if all bytes were taken. Old content is cut off first, and the file is closed when `f`
// goes out of scope.
bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Hidden entries are listed too, so a leftover temporary file is noticed whatever its name.
// Sorting by name makes two listings comparable.
QStringList Entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// "port,baud,model,menutype,flashtype,[system id]"
QByteArray SystemText()
{
    const TSystemInfo& s = SystemInfo;
    // The brackets make an empty system ID visible, as "[]". The numbers go through
    // std::to_string, so even a byte-sized field prints as a number and not as a character.
    return Q(std::to_string(s.Port) + "," + std::to_string(s.Baud) + "," + std::to_string(s.Model) + "," +
             std::to_string(s.MenuType) + "," + std::to_string(s.FlashType) + ",[" + s.SystemID + "]");
}

// "count|name|name...", the names in use only.
QByteArray SetText(const TLanguageSet& set)
{
    // The raw count is printed, but Used() decides how many names follow. A count of -2 therefore
    // gives "-2" with no names.
    std::string t = std::to_string(set.Count);
    for (int i = 0; i < set.Used(); ++i) t += "|" + set.Names[size_t(i)];
    return Q(t);
}

// All settings in one text, so a single comparison shows whether anything changed.
QByteArray AllText()
{
    return SystemText() + " " + SetText(MenuLanguages) + " " + SetText(AudioLanguages) + " " +
           SetText(SubtitleLanguages) + " " + SetText(AntennaLanguages) + " " + Q(ProgramSettings.HelpFolder) + " " +
           Q(ProgramSettings.SupportAddress) + " " + Q(ProgramSettings.HomeAddress);
}

// Settings that no load of a file can leave behind by chance.
void FillWithStaleValues()
{
    SystemInfo = {9, 9, 9, 9, 9, "STALE"};
    for (TLanguageSet* set : {&MenuLanguages, &AudioLanguages, &SubtitleLanguages, &AntennaLanguages}) {
        set->Count = 4;
        // Every position is filled, also those past the count. A load that left a name unset would
        // then show "stale" where the rows expect an empty name.
        set->Names.fill("stale");
    }
    ProgramSettings = {"/stale/help", "stale support", "stale home"};
}

// Works on its own copy. The text must have plain LF ends, since an existing CR LF would become CR
// CR LF.
QByteArray Crlf(QByteArray text)
{
    return text.replace("\n", "\r\n");
}

// NumberedNames(2) gives "LANGUAGE 0=n0" and "LANGUAGE 1=n1", each on its own line.
QByteArray NumberedNames(int count)
{
    QByteArray t;
    for (int i = 0; i < count; ++i) t += "LANGUAGE " + QByteArray::number(i) + "=n" + QByteArray::number(i) + "\n";
    return t;
}

// Sections and keys stand in the order in which a save writes a new file. The save tests rely on
// that: they expect this text both from a first save and from saving over the file itself.
const QByteArray FullFile = Crlf(
    "[MAIN LANGUAGE]\n"
    "COUNT=2\n"
    "LANGUAGE 0=English\n"
    "LANGUAGE 1=Deutsch\n"
    "[AUDIO LANGUAGE]\n"
    "COUNT=1\n"
    "LANGUAGE 0=English\n"
    "[SUBTITLE LANGUAGE]\n"
    "COUNT=0\n"
    "[ANTENNA LANGUAGE]\n"
    "COUNT=3\n"
    "LANGUAGE 0=ASTRA 19.2E\n"
    "LANGUAGE 1=HOTBIRD 13E\n"
    "LANGUAGE 2=TURKSAT 42E\n"
    "[SYSTEMINFO]\n"
    "PORT=1\n"
    "BAUD=4\n"
    "MODEL=10\n"
    "MENUTYPE=3\n"
    "FLASHTYPE=4\n"
    "SYSTEMID=51A01080\n");

// What a save writes straight after the reset in init(). SYSTEMID is empty here, whereas a load
// that finds no such key sets it to 00000000.
const QByteArray StartValuesFile = Crlf(
    "[MAIN LANGUAGE]\n"
    "COUNT=0\n"
    "[AUDIO LANGUAGE]\n"
    "COUNT=0\n"
    "[SUBTITLE LANGUAGE]\n"
    "COUNT=0\n"
    "[ANTENNA LANGUAGE]\n"
    "COUNT=0\n"
    "[SYSTEMINFO]\n"
    "PORT=0\n"
    "BAUD=0\n"
    "MODEL=0\n"
    "MENUTYPE=0\n"
    "FLASHTYPE=0\n"
    "SYSTEMID=\n");

}  // namespace

// The settings are global variables, so the tests work by setting them, calling LoadConfig() or
// SaveConfig(), and comparing the variables and the file as text. Load tests first fill the
// variables with stale values; save tests compare whole files and also list the folder, to catch
// anything left behind.
class tst_ConfigFile : public QObject {
    Q_OBJECT

private slots:
    // Runs before every row, so no settings leak from one row into the next.
    void init()
    {
        ResetSettings();
        ResetProgramSettings();
    }

    void configFileLiesBesideTheProgram()
    {
        // The directory is given without a closing slash here and with one in helpFolder(); both
        // have to work.
        SetProgramDirectory("/opt/quarlin");
        QCOMPARE(Q(ConfigFilePath()), QByteArray("/opt/quarlin/RE32.cfg"));
    }

    // The expected columns use the formats of SystemText() and SetText(): "2|English|Deutsch" is a
    // count of 2 and its two names.
    void load_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("system");
        QTest::addColumn<QByteArray>("menu");
        QTest::addColumn<QByteArray>("audio");
        QTest::addColumn<QByteArray>("subtitle");
        QTest::addColumn<QByteArray>("antenna");

        // An empty file still counts as loaded: everything goes to its default, with a system ID
        // of eight zeros.
        QTest::newRow("empty file") << QByteArray() << QByteArray("0,0,0,0,0,[00000000]") << QByteArray("0")
                                    << QByteArray("0") << QByteArray("0") << QByteArray("0");
        QTest::newRow("every key") << FullFile << QByteArray("1,4,10,3,4,[51A01080]")
                                   << QByteArray("2|English|Deutsch") << QByteArray("1|English") << QByteArray("0")
                                   << QByteArray("3|ASTRA 19.2E|HOTBIRD 13E|TURKSAT 42E");
        // Section and key names match in any case, while the value keeps its own: "0051a020" stays
        // in lower case.
        QTest::newRow("names in any case, LF-only lines")
            << QByteArray("[main language]\ncount=1\nLanguage 0=English\n[SystemInfo]\nport=2\nBaud=3\n"
                          "model=5\nMenuType=2\nflashtype=1\nsystemid=0051a020\n")
            << QByteArray("2,3,5,2,1,[0051a020]") << QByteArray("1|English") << QByteArray("0") << QByteArray("0")
            << QByteArray("0");
        // Blanks are dropped inside the section brackets, around keys and at both ends of values.
        // The letter "a" is written as \x61 because a plain "a" after \xE7 would be read as
        // another hexadecimal digit.
        QTest::newRow("blanks around keys and values")
            << QByteArray("[ SYSTEMINFO ]\r\n PORT = 2 \r\n SYSTEMID =  1A2B \r\n[MAIN LANGUAGE]\r\n COUNT = 1\r\n"
                          "LANGUAGE 0 =  Fran\xE7\x61is  \r\n")
            << QByteArray("2,0,0,0,0,[1A2B]") << QByteArray("1|Fran\xE7\x61is") << QByteArray("0") << QByteArray("0")
            << QByteArray("0");
        // 257 is 256 + 1 and gives 1, -1 gives 255, $1FF is 511 and gives 255, and 256 gives 0.
        // Both "$" and "0x" mark hexadecimal numbers.
        QTest::newRow("low 8 bits of the numbers")
            << QByteArray("[SYSTEMINFO]\nPORT=257\nBAUD=-1\nMODEL=$1FF\nMENUTYPE=0x10\nFLASHTYPE=256\n")
            << QByteArray("1,255,255,16,0,[00000000]") << QByteArray("0") << QByteArray("0") << QByteArray("0")
            << QByteArray("0");
        // The whole value has to be a number: "12abc" and "1 2" give 0, not 12 or 1. A count that
        // is no number is 0 as well, so the name after it is not used.
        QTest::newRow("values that are not numbers read as 0")
            << QByteArray("[SYSTEMINFO]\nPORT=abc\nBAUD=\nMODEL=12abc\nMENUTYPE=4294967296\nFLASHTYPE=1 2\n"
                          "[AUDIO LANGUAGE]\nCOUNT=two\nLANGUAGE 0=English\n")
            << QByteArray("0,0,0,0,0,[00000000]") << QByteArray("0") << QByteArray("0") << QByteArray("0")
            << QByteArray("0");
        // An absent key gives eight zeros, but the next row shows that a key with an empty value
        // gives an empty ID.
        QTest::newRow("absent SYSTEMID") << QByteArray("[SYSTEMINFO]\nPORT=1\n") << QByteArray("1,0,0,0,0,[00000000]")
                                         << QByteArray("0") << QByteArray("0") << QByteArray("0") << QByteArray("0");
        QTest::newRow("empty SYSTEMID") << QByteArray("[SYSTEMINFO]\nSYSTEMID=\n") << QByteArray("0,0,0,0,0,[]")
                                        << QByteArray("0") << QByteArray("0") << QByteArray("0") << QByteArray("0");
        // A key counts only in its own section, so this ID is not picked up.
        QTest::newRow("SYSTEMID in another section") << QByteArray("[MAIN LANGUAGE]\nSYSTEMID=12345678\n")
                                                     << QByteArray("0,0,0,0,0,[00000000]") << QByteArray("0")
                                                     << QByteArray("0") << QByteArray("0") << QByteArray("0");
        // The count stands even if names are missing; positions 1 and 2 are then empty, which
        // shows as two bars with nothing after them.
        QTest::newRow("count with missing names")
            << QByteArray("[SUBTITLE LANGUAGE]\nCOUNT=3\nLANGUAGE 0=English\n") << QByteArray("0,0,0,0,0,[00000000]")
            << QByteArray("0") << QByteArray("0") << QByteArray("3|English||") << QByteArray("0");
        // A set holds 21 names, positions 0 to 20, so n21 to n24 are left out.
        QTest::newRow("count above 21 cut to 21")
            << "[ANTENNA LANGUAGE]\nCOUNT=25\n" + NumberedNames(25) << QByteArray("0,0,0,0,0,[00000000]")
            << QByteArray("0") << QByteArray("0") << QByteArray("0")
            << QByteArray("21|n0|n1|n2|n3|n4|n5|n6|n7|n8|n9|n10|n11|n12|n13|n14|n15|n16|n17|n18|n19|n20");
        // The count is cut to 21 before it is used as a number of names. Twenty empty names give
        // twenty bars, and the twenty-first bar stands before "last" at position 20.
        QTest::newRow("huge count") << QByteArray("[MAIN LANGUAGE]\nCOUNT=2147483647\nLANGUAGE 20=last\n")
                                    << QByteArray("0,0,0,0,0,[00000000]")
                                    << "21" + QByteArray(21, '|') + "last" << QByteArray("0") << QByteArray("0")
                                    << QByteArray("0");
        // Only the upper end is limited. A negative count is kept as it is and means that no names
        // are in use.
        QTest::newRow("negative count stays") << QByteArray("[MAIN LANGUAGE]\nCOUNT=-2\nLANGUAGE 0=English\n")
                                              << QByteArray("0,0,0,0,0,[00000000]") << QByteArray("-2")
                                              << QByteArray("0") << QByteArray("0") << QByteArray("0");
        QTest::newRow("names past the count ignored")
            << QByteArray("[AUDIO LANGUAGE]\nCOUNT=1\nLANGUAGE 0=a\nLANGUAGE 1=b\n") << QByteArray("0,0,0,0,0,[00000000]")
            << QByteArray("0") << QByteArray("1|a") << QByteArray("0") << QByteArray("0");
        // The number in a key has to be written exactly as the program writes it. "LANGUAGE 00"
        // and "LANGUAGE 01" match no position, so position 0 stays empty and position 1 takes "c".
        QTest::newRow("positions without leading zeros")
            << QByteArray("[MAIN LANGUAGE]\nCOUNT=2\nLANGUAGE 00=a\nLANGUAGE 01=b\nLANGUAGE 1=c\n")
            << QByteArray("0,0,0,0,0,[00000000]") << QByteArray("2||c") << QByteArray("0") << QByteArray("0")
            << QByteArray("0");
        QTest::newRow("hexadecimal count") << QByteArray("[MAIN LANGUAGE]\nCOUNT=$2\nLANGUAGE 0=a\nLANGUAGE 1=b\n")
                                           << QByteArray("0,0,0,0,0,[00000000]") << QByteArray("2|a|b")
                                           << QByteArray("0") << QByteArray("0") << QByteArray("0");
        // The first name is not valid UTF-8 and the second one is. Both come back byte for byte,
        // so a load must not convert between encodings.
        QTest::newRow("name bytes kept")
            << QByteArray("[MAIN LANGUAGE]\nCOUNT=2\nLANGUAGE 0=T\xFCrk\xE7\x65\nLANGUAGE 1=\xD0\xA0\xD1\x83\xD1\x81\n")
            << QByteArray("0,0,0,0,0,[00000000]") << QByteArray("2|T\xFCrk\xE7\x65|\xD0\xA0\xD1\x83\xD1\x81")
            << QByteArray("0") << QByteArray("0") << QByteArray("0");
    }

    // Loads the row's text over stale settings, so each expected default has to be set by the load
    // itself.
    void load()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, system);
        QFETCH(QByteArray, menu);
        QFETCH(QByteArray, audio);
        QFETCH(QByteArray, subtitle);
        QFETCH(QByteArray, antenna);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("RE32.cfg");
        QVERIFY(WriteAll(path, text));
        FillWithStaleValues();
        ScriptedMessages messages;

        QVERIFY(LoadConfig(Path(path)));
        QCOMPARE(SystemText(), system);
        QCOMPARE(SetText(MenuLanguages), menu);
        QCOMPARE(SetText(AudioLanguages), audio);
        QCOMPARE(SetText(SubtitleLanguages), subtitle);
        QCOMPARE(SetText(AntennaLanguages), antenna);
        // A load is silent, even with bad numbers or counts in the file.
        QVERIFY(messages.Log.empty());
        // Reading must not write: the file still has its original bytes, LF-only lines included.
        QCOMPARE(ReadAll(path), text);
    }

    // Three ways in which the file cannot be read: there is none, a folder has its name, or a part
    // of its path is a regular file.
    void loadWithoutFileChangesNothing_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("no file") << "none";
        QTest::newRow("folder of that name") << "folder";
        QTest::newRow("parent is a file") << "under file";
    }

    // A load that fails returns false and touches no setting, unlike the load of an empty file,
    // which sets the defaults. The stale values make any change visible.
    void loadWithoutFileChangesNothing()
    {
        QFETCH(QString, what);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString path = dir.filePath("RE32.cfg");
        if (what == "folder") QVERIFY(QDir(dir.path()).mkdir("RE32.cfg"));
        if (what == "under file") {
            QVERIFY(WriteAll(dir.filePath("file"), "x"));
            path = dir.filePath("file/RE32.cfg");
        }
        FillWithStaleValues();
        const QByteArray before = AllText();
        ScriptedMessages messages;

        QVERIFY(!LoadConfig(Path(path)));
        QCOMPARE(AllText(), before);
        QVERIFY(messages.Log.empty());
    }

    // A file without this section, as the existing ones in these tests, gives an empty help folder
    // and the built-in addresses.
    void programSection_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("helpFolder");
        QTest::addColumn<QByteArray>("support");
        QTest::addColumn<QByteArray>("home");

        QTest::newRow("absent") << FullFile << QByteArray() << QByteArray("http://www.quarlin.com/CS/Default.asp")
                                << QByteArray("http://www.quarlin.com/");
        QTest::newRow("every key")
            << FullFile + "[PROGRAM]\r\nHELPFOLDER=/usr/share/quarlin\r\nSUPPORTURL=https://help.example/CS/Default.asp\r\n"
                          "HOMEURL=https://help.example/\r\n"
            << QByteArray("/usr/share/quarlin") << QByteArray("https://help.example/CS/Default.asp")
            << QByteArray("https://help.example/");
        QTest::newRow("keys in any case, one of them")
            << QByteArray("[program]\nHelpFolder = help \n") << QByteArray("help")
            << QByteArray("http://www.quarlin.com/CS/Default.asp") << QByteArray("http://www.quarlin.com/");
        // An empty address counts as absent and gives the default. This differs from SYSTEMID,
        // where an empty value is kept.
        QTest::newRow("empty values give the defaults")
            << QByteArray("[PROGRAM]\nHELPFOLDER=\nSUPPORTURL=\nHOMEURL=\n") << QByteArray()
            << QByteArray("http://www.quarlin.com/CS/Default.asp") << QByteArray("http://www.quarlin.com/");
    }

    void programSection()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, helpFolder);
        QFETCH(QByteArray, support);
        QFETCH(QByteArray, home);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(WriteAll(dir.filePath("RE32.cfg"), text));
        // The defaults have to replace settings that were already there, not just fill empty ones.
        FillWithStaleValues();
        QVERIFY(LoadConfig(Path(dir.filePath("RE32.cfg"))));
        QCOMPARE(Q(ProgramSettings.HelpFolder), helpFolder);
        QCOMPARE(Q(ProgramSettings.SupportAddress), support);
        QCOMPARE(Q(ProgramSettings.HomeAddress), home);
    }

    // In each row the result ends with exactly one slash, whether or not the setting has one, so a
    // file name can be added directly.
    void helpFolder_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<QByteArray>("folder");
        QTest::newRow("empty: the program directory") << QByteArray() << QByteArray("/opt/quarlin/");
        QTest::newRow("absolute") << QByteArray("/usr/share/help") << QByteArray("/usr/share/help/");
        QTest::newRow("absolute with slash") << QByteArray("/usr/share/help/") << QByteArray("/usr/share/help/");
        QTest::newRow("relative to the program directory") << QByteArray("doc") << QByteArray("/opt/quarlin/doc/");
    }

    void helpFolder()
    {
        QFETCH(QByteArray, setting);
        QFETCH(QByteArray, folder);
        // Set before the call, because the empty and the relative setting are resolved against
        // this directory.
        SetProgramDirectory("/opt/quarlin/");
        ProgramSettings.HelpFolder = Bytes(setting);
        QCOMPARE(Q(HelpFolder()), folder);
    }

    // The first row saves the settings as init() left them, the second one those of a loaded file.
    void firstSaveCreatesTheFile_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("start values") << false << StartValuesFile;
        QTest::newRow("loaded values") << true << FullFile;
    }

    void firstSaveCreatesTheFile()
    {
        QFETCH(bool, filled);
        QFETCH(QByteArray, expected);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("RE32.cfg");
        // The file is loaded and then removed, so the save has no old lines to go by and must
        // build the text from the settings alone.
        if (filled) {
            QVERIFY(WriteAll(path, FullFile));
            QVERIFY(LoadConfig(Path(path)));
            QVERIFY(QFile::remove(path));
        }
        // Taken before the save, so the comparison at the end would also show a save that altered
        // the settings.
        const QByteArray values = AllText();
        ScriptedMessages messages;

        QVERIFY(SaveConfig(Path(path)));
        QCOMPARE(ReadAll(path), expected);
        QVERIFY(messages.Log.empty());
        // Nothing but the file itself may be in the folder, so a temporary file used for writing
        // must be gone.
        QCOMPARE(Entries(dir.path()), QStringList{"RE32.cfg"});

        // The next start finds the file and reads the same settings.
        FillWithStaleValues();
        QVERIFY(LoadConfig(Path(path)));
        // This also covers the help folder and the addresses, which the saved file does not
        // contain: the defaults of a load have to equal those from the reset.
        QCOMPARE(AllText(), values);
    }

    // Each row gives a file's text before and after a load followed directly by a save.
    void saveAfterLoad_data()
    {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("unchanged file stays byte for byte") << FullFile << FullFile;
        // The saved numbers are the loaded ones in decimal: -1 comes back as 255, 257 as 1, $18 as
        // 24 and "x" as 0. Sections that the file lacks are added at its end.
        QTest::newRow("numbers saved back as loaded")
            << QByteArray("[SYSTEMINFO]\r\nPORT=-1\r\nBAUD=257\r\nMODEL=$18\r\nMENUTYPE=x\r\nFLASHTYPE=5\r\nSYSTEMID=\r\n")
            << Crlf("[SYSTEMINFO]\nPORT=255\nBAUD=1\nMODEL=24\nMENUTYPE=0\nFLASHTYPE=5\nSYSTEMID=\n"
                    "[MAIN LANGUAGE]\nCOUNT=0\n[AUDIO LANGUAGE]\nCOUNT=0\n[SUBTITLE LANGUAGE]\nCOUNT=0\n"
                    "[ANTENNA LANGUAGE]\nCOUNT=0\n");
        // New keys go right after the last key of their section, before the blank line and the
        // comment that follow. With a count of 3, positions 1 and 2 are written out as empty
        // names.
        QTest::newRow("absent SYSTEMID written as 00000000, missing keys at the end of their section")
            << Crlf("[SYSTEMINFO]\nBAUD=2\n\n; end of the settings\n[MAIN LANGUAGE]\nCOUNT=3\nLANGUAGE 0=English\n")
            << Crlf("[SYSTEMINFO]\nBAUD=2\nPORT=0\nMODEL=0\nMENUTYPE=0\nFLASHTYPE=0\nSYSTEMID=00000000\n\n"
                    "; end of the settings\n[MAIN LANGUAGE]\nCOUNT=3\nLANGUAGE 0=English\nLANGUAGE 1=\nLANGUAGE 2=\n"
                    "[AUDIO LANGUAGE]\nCOUNT=0\n[SUBTITLE LANGUAGE]\nCOUNT=0\n[ANTENNA LANGUAGE]\nCOUNT=0\n");
        // The keys for positions 21 and 22 lie past the new count. A save does not write them, and
        // it does not delete them either.
        QTest::newRow("count above 21 written as 21, the rest stays")
            << Crlf("[MAIN LANGUAGE]\nCOUNT=23\n" + NumberedNames(23))
            << Crlf("[MAIN LANGUAGE]\nCOUNT=21\n" + NumberedNames(23) +
                    "[AUDIO LANGUAGE]\nCOUNT=0\n[SUBTITLE LANGUAGE]\nCOUNT=0\n[ANTENNA LANGUAGE]\nCOUNT=0\n"
                    "[SYSTEMINFO]\nPORT=0\nBAUD=0\nMODEL=0\nMENUTYPE=0\nFLASHTYPE=0\nSYSTEMID=00000000\n");
        // With a count of -1 no names are in use, so the save leaves the existing name line alone.
        QTest::newRow("negative count stays, its names too")
            << Crlf("[AUDIO LANGUAGE]\nCOUNT=-1\nLANGUAGE 0=English\n")
            << Crlf("[AUDIO LANGUAGE]\nCOUNT=-1\nLANGUAGE 0=English\n[MAIN LANGUAGE]\nCOUNT=0\n"
                    "[SUBTITLE LANGUAGE]\nCOUNT=0\n[ANTENNA LANGUAGE]\nCOUNT=0\n"
                    "[SYSTEMINFO]\nPORT=0\nBAUD=0\nMODEL=0\nMENUTYPE=0\nFLASHTYPE=0\nSYSTEMID=00000000\n");
        // The expected text equals the original. "HELPFOLDER = ..." keeps its blanks because a
        // save does not write the program section; the line without an equals sign and the byte
        // \xE9 also survive.
        QTest::newRow("comments, unknown sections and the program section kept")
            << "; Quarlin V3 settings\r\n\r\n[PROGRAM]\r\nHELPFOLDER = /usr/share/quarlin\r\nHOMEURL=http://x/\r\n"
               "[Window]\r\nLeft=10\r\n; keep me\r\n\r\n" +
                   FullFile + "[Other]\r\nkey = value with \xE9\r\nno equals sign\r\n"
            << "; Quarlin V3 settings\r\n\r\n[PROGRAM]\r\nHELPFOLDER = /usr/share/quarlin\r\nHOMEURL=http://x/\r\n"
               "[Window]\r\nLeft=10\r\n; keep me\r\n\r\n" +
                   FullFile + "[Other]\r\nkey = value with \xE9\r\nno equals sign\r\n";
        // An existing key is found in any case and updated in place, so "systemid" is not added a
        // second time. Lines that are rewritten lose their blanks: "port = 3" becomes "port=3".
        QTest::newRow("keys in another case keep their spelling, LF-only lines get CR LF")
            << QByteArray("[systeminfo]\nport = 3\nsystemid=abc\n[main language]\ncount=1\nlanguage 0 = English \n")
            << Crlf("[systeminfo]\nport=3\nsystemid=abc\nBAUD=0\nMODEL=0\nMENUTYPE=0\nFLASHTYPE=0\n"
                    "[main language]\ncount=1\nlanguage 0=English\n[AUDIO LANGUAGE]\nCOUNT=0\n"
                    "[SUBTITLE LANGUAGE]\nCOUNT=0\n[ANTENNA LANGUAGE]\nCOUNT=0\n");
    }

    // The load has to come first: a save writes the current settings, and those would otherwise be
    // the start values from init().
    void saveAfterLoad()
    {
        QFETCH(QByteArray, original);
        QFETCH(QByteArray, expected);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("RE32.cfg");
        QVERIFY(WriteAll(path, original));
        QVERIFY(LoadConfig(Path(path)));
        QVERIFY(SaveConfig(Path(path)));
        QCOMPARE(ReadAll(path), expected);
        QCOMPARE(Entries(dir.path()), QStringList{"RE32.cfg"});
    }

    // Shortening a list changes its count and the names still in use. The old keys stay in the
    // file, and the count alone keeps them out of the next load.
    void shrunkListKeepsItsStaleKeys()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("RE32.cfg");
        QVERIFY(WriteAll(path, Crlf("[MAIN LANGUAGE]\n; five names\nCOUNT=5\n" + NumberedNames(5))));
        QVERIFY(LoadConfig(Path(path)));
        QCOMPARE(SetText(MenuLanguages), QByteArray("5|n0|n1|n2|n3|n4"));

        // Only the count and one name are changed; positions 2 to 4 are now past the end and the
        // save skips them.
        MenuLanguages.Count = 2;
        MenuLanguages.Names[1] = "Deutsch";
        QVERIFY(SaveConfig(Path(path)));
        // Only the beginning is compared, since other sections follow. Ending at the next header
        // shows that nothing was added after the stale keys.
        QVERIFY(ReadAll(path).startsWith(
            Crlf("[MAIN LANGUAGE]\n; five names\nCOUNT=2\nLANGUAGE 0=n0\nLANGUAGE 1=Deutsch\nLANGUAGE 2=n2\n"
                 "LANGUAGE 3=n3\nLANGUAGE 4=n4\n[AUDIO LANGUAGE]\n")));

        FillWithStaleValues();
        QVERIFY(LoadConfig(Path(path)));
        // The stale lines for positions 2 to 4 are still in the file but do not come back as
        // names.
        QCOMPARE(SetText(MenuLanguages), QByteArray("2|n0|Deutsch"));
    }

    void failedSaveLosesNothing_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("parent is a regular file") << "under file";
        QTest::newRow("folder of that name") << "folder";
        QTest::newRow("file size limit reached while writing") << "size limit";
    }

    // Makes a save fail in three ways and expects the same each time: a false result, one error
    // message, and the folder and its old content as they were.
    void failedSaveLosesNothing()
    {
        QFETCH(QString, what);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString path = dir.filePath("RE32.cfg");
        // With its CR LF ends this is 38 bytes long, which also serves as the size limit below.
        const QByteArray old = Crlf("; the old file\n[SYSTEMINFO]\nPORT=1\n");
        if (what == "under file") {
            // "file" is a regular file, so nothing can be created beneath it.
            QVERIFY(WriteAll(dir.filePath("file"), old));
            path = dir.filePath("file/RE32.cfg");
        } else if (what == "folder") {
            QVERIFY(QDir(dir.path()).mkdir("RE32.cfg"));
        } else {
            QVERIFY(WriteAll(path, old));
        }
        // Compared after the save: the old file or folder must still be there, with no temporary
        // file beside it.
        const QStringList before = Entries(dir.path());
        // New values, so that a save which got through in part would leave something different
        // from the old text.
        SystemInfo.Port = 2;
        MenuLanguages.Count = 1;
        MenuLanguages.Names[0] = "English";
        ScriptedMessages messages;

        bool saved;
        if (what == "size limit") {
            // The new file is larger than the limit, so writing it fails part way.
            struct rlimit limit {};
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
            struct rlimit small = limit;
            // Only the soft limit is lowered. The hard one stays, so the process can raise the
            // soft limit again afterwards.
            small.rlim_cur = rlim_t(old.size());
            // Going past the limit raises SIGXFSZ, which ends the process by default. With the
            // signal ignored the write just fails, and SaveConfig() gets to handle the error.
            auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
            // The result is only stored here. A failing check returns from the test at once, and
            // the limit and the signal handler have to be put back before that can happen.
            saved = SaveConfig(Path(path));
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, oldHandler);
        } else {
            saved = SaveConfig(Path(path));
        }

        QVERIFY(!saved);
        // The user is told exactly once, with an error that has just an OK button and names the
        // full path.
        QCOMPARE(messages.Log.size(), size_t(1));
        QCOMPARE(messages.Log[0].Type, TMsgType::Error);
        QCOMPARE(messages.Log[0].Buttons, TMsgButtons::Ok);
        QCOMPARE(Q(messages.Log[0].Text), "Unable to write to " + QFile::encodeName(path));
        QCOMPARE(Entries(dir.path()), before);
        // In this case the old text is in the parent "file", not at the path that was to be saved.
        if (what == "under file") QCOMPARE(ReadAll(dir.filePath("file")), old);
        // The old file is still whole, although writing the new one failed part way.
        if (what == "size limit") QCOMPARE(ReadAll(path), old);
    }
};

// No widget is created in these tests, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(tst_ConfigFile)
#include "tst_ConfigFile.moc"
