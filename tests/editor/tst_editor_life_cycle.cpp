// The document life cycle through the stand-in converter library: new,
// open, converted text, save, and what a failure leaves behind.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

#include "EditorFixtures.h"
#include "document/ChannelText.h"
#include "library/ConverterLibrary.h"
#include "common/ProgramPaths.h"
#include "support/DocumentFixtures.h"
#include "support/ScriptedMessages.h"

namespace {

// Uses the overload that takes an error_code, so a path that cannot be examined counts as absent
// instead of throwing out of a test.
bool Exists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// The channel text with the first field of the first antenna line replaced.
std::string WithAntennaSlot(const std::string& text, const std::string& slot, bool addLine)
{
    // Text without the antenna header comes back unchanged.
    const std::string header = HeaderAntenna;
    size_t p = text.find(header);
    if (p == std::string::npos) return text;
    p = text.find('\n', p) + 1;
    const size_t end = text.find('\n', p) + 1;
    const std::string line = text.substr(p, end - p);
    // Only the part before the first tab is replaced; the tab and the fields after it stay. A line
    // "5\tX" with slot "q1" becomes "q1\tX".
    const std::string changed = slot + line.substr(line.find('\t'));
    // With addLine the original line stays and the changed copy follows it, so the text gains one
    // line; without it the changed line takes the original's place.
    return text.substr(0, p) + (addLine ? line : std::string()) + changed + text.substr(end);
}

// A small document with something in every list.
void FillSmall(TChannelDocument& doc)
{
    doc.Antennas.Items[3].LnbFrequency = UniversalLnb;
    doc.Antennas.Items[3].SatelliteName = "Own sat";
    PutTS(doc, {1, 2, 3, 0, 11778, 27500, 1, 2});
    PutNetwork(doc, "NET ONE");
    // The byte E9 alone is not valid UTF-8, so the name survives a round trip only if names are
    // carried as single bytes.
    PutProvider(doc, "PROV \xE9");
    TServiceItem s = MakeService(skTV, 0, "Das Erste");
    s.VideoPID = 101;
    // 0x8000 | 100 is 32868: the top bit of the 16-bit field is set beside the value 100.
    s.PMTPID = 0x8000 | 100;
    PutService(doc, s);
    PutService(doc, MakeService(skRadio, 0, "Radio"));
    // A favourite key is the ordinal of a service within its kind, so key 0 in the second TV list
    // names "Das Erste".
    PutFavorites(doc, skTV, 1, {0});
    // A negative value, so that the sign has to survive the text form too.
    doc.MenuData.TimeOffset = -530;
    // The values the writer puts in fixed, so that a round trip keeps the document.
    doc.MenuData.MenuValue20 = 76;
    doc.MenuData.MenuValue21 = 2;
    doc.MenuData.MenuValue22 = 22;
}

}  // namespace

// Runs the document window against real files in temporary folders. The program folder in force
// decides whether the converter library can be found, so a test provokes a library failure just by
// switching folders.
class LifeCycleTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once, and init and cleanup around every test function, or around
    // each row when a function has a _data slot.
    void initTestCase();
    void init();
    void cleanup();

    void newDocument();
    void saveAndReopen();
    void saveFullDocument();
    void saveWithoutNetworks();
    void failedOpen_data();
    void failedOpen();
    void droppedLines();
    void convertedText();
    void convertedTextMissing();
    void failedSave_data();
    void failedSave();

private:
    // Holds a copy of the library; init makes it the program folder before each test.
    QTemporaryDir programDir_;
    // Stays without a library; the "noLibrary" rows switch to it.
    QTemporaryDir emptyDir_;
    // Holds the channel files and source texts of one test; cleanup empties it.
    QTemporaryDir files_;
    // Only joins the path and creates nothing, so it also serves for files and folders that must
    // not exist.
    std::string File(const char* name) const { return QDir(files_.path()).filePath(name).toStdString(); }
    bool NoWorkFilesLeft() const { return !Exists(WorkFile(TextTempLeaf)) && !Exists(WorkFile(SaveTempLeaf)); }
};

void LifeCycleTest::initTestCase()
{
    QVERIFY(programDir_.isValid() && emptyDir_.isValid() && files_.isValid());
    // The copy takes the exact name that failedOpen later looks for in the error message.
    QVERIFY(QFile::copy(QStringLiteral(QV3DLL_FILE), QDir(programDir_.path()).filePath("QV3DLL.DLL")));
}

void LifeCycleTest::init()
{
    // With 4 a new document comes up numbered, which newDocument checks.
    StartWindowTest(4);
    // Set anew each time because failedOpen and failedSave may have left the empty folder in
    // force.
    SetProgramDirectory(programDir_.path().toStdString());
}

void LifeCycleTest::cleanup()
{
    // No file of the working folder outlives an operation.
    QVERIFY(NoWorkFilesLeft());
    // removeRecursively deletes the folder itself as well, so it has to be made again for the next
    // test.
    QDir(files_.path()).removeRecursively();
    QDir().mkpath(files_.path());
}

void LifeCycleTest::newDocument()
{
    // Records the messages shown while it exists, so an empty Log proves that the operation
    // reported nothing.
    ScriptedMessages messages;
    TTestWindow w;
    w.Document().Services.TVCount = 3;  // whatever a window held, New empties it
    const TOpenResult r = w.OpenDocument(UntitledCaption, true);
    QVERIFY(r.Ok);
    QCOMPARE(r.DroppedLines, 0);
    QCOMPARE(w.Caption(), std::string("untitle.tnf"));
    QCOMPARE(w.windowTitle(), QStringLiteral("untitle.tnf"));
    QVERIFY(w.Document().Untitled);
    QVERIFY(!w.Document().Modified);
    QVERIFY(w.Document().NumberedMode);
    QCOMPARE(w.Document().Services.Used(), 0);
    QCOMPARE(w.Document().Antennas.Count, 16);
    QCOMPARE(w.Tree1->topLevelItemCount(), 6);
    QCOMPARE(Node(w, "Transport Stream")->childCount(), 0);
    QCOMPARE(Node(w, "Antenna")->childCount(), 16);
    QVERIFY(messages.Log.empty());
}

void LifeCycleTest::saveAndReopen()
{
    ScriptedMessages messages;
    TTestWindow w;
    QVERIFY(w.OpenDocument(UntitledCaption, true).Ok);
    FillSmall(w.Document());
    // Set by hand, so that the check after the save shows that saving clears it.
    w.Document().Modified = 1;
    const std::string path = File("small.tnf");

    QVERIFY(SaveChannelFile(w, path));
    // FillSmall adds a network, so the warning that saveWithoutNetworks expects must not appear
    // here.
    QVERIFY(messages.Log.empty());
    QVERIFY(Exists(path));
    QCOMPARE(w.Caption(), path);
    QVERIFY(!w.Document().Untitled);
    QVERIFY(!w.Document().Modified);
    // Only the channel file is left in its folder.
    QCOMPARE(QDir(files_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"small.tnf"});

    // A second window, so what it shows can only have come from the file, while the first still
    // holds the data to compare with.
    TTestWindow w2;
    const TOpenResult r = w2.OpenDocument(path, false);
    QVERIFY(r.Ok);
    QCOMPARE(r.DroppedLines, 0);
    QCOMPARE(w2.Caption(), path);
    QVERIFY(!w2.Document().Untitled);
    QVERIFY(!w2.Document().Modified);
    std::string where;
    QVERIFY2(SameChannelData(w.Document(), w2.Document(), &where), where.c_str());
    QCOMPARE(Node(w2, "Transport Stream")->childCount(), 1);
    QCOMPARE(Node(w2, "Network", 0)->text(0), QStringLiteral("NET ONE"));
    QVERIFY(messages.Log.empty());

    // Saving again under the same name replaces the file.
    w2.Document().Services.Items[0].Name = "Renamed";
    w2.Document().Modified = 1;
    QVERIFY(SaveChannelFile(w2, path));
    TTestWindow w3;
    QVERIFY(w3.OpenDocument(path, false).Ok);
    QCOMPARE(w3.Document().Services.Items[0].Name, std::string("Renamed"));
}

void LifeCycleTest::saveFullDocument()
{
    ScriptedMessages messages;
    TTestWindow w;
    QVERIFY(w.OpenDocument(UntitledCaption, true).Ok);
    std::unique_ptr<TChannelDocument> full = MakeFullDocument(7);
    // The assignment below replaces the whole document, its mode included, so the mode of the
    // window's own document is copied over first.
    full->NumberedMode = w.Document().NumberedMode;
    // The window gets a copy; full stays apart as the reference for the comparison after
    // reopening.
    w.Document() = *full;
    const std::string path = File("full.tnf");
    QVERIFY(SaveChannelFile(w, path));
    TTestWindow w2;
    QVERIFY(w2.OpenDocument(path, false).Ok);
    std::string where;
    QVERIFY2(SameChannelData(*full, w2.Document(), &where), where.c_str());
    QCOMPARE(Node(w2, "Transport Stream")->childCount(), MaxTransportStreams);
    QVERIFY(messages.Log.empty());
}

void LifeCycleTest::saveWithoutNetworks()
{
    ScriptedMessages messages;
    TTestWindow w;
    QVERIFY(w.OpenDocument(UntitledCaption, true).Ok);
    w.Document().Modified = 1;
    QVERIFY(SaveChannelFile(w, File("plain.tnf")));
    // The missing network brings exactly one warning, yet the save succeeds and clears Modified.
    QCOMPARE(messages.Texts(), std::vector<std::string>{DummyNetworkWarning});
    QVERIFY(!w.Document().Modified);
}

void LifeCycleTest::failedOpen_data()
{
    QTest::addColumn<QByteArray>("content");  // empty: no file at all
    QTest::addColumn<bool>("noLibrary");

    QTest::newRow("no such file") << QByteArray() << false;
    // The length is given because the bytes contain a NUL: 6 + 1 + 1 + 7 = 15. Without it the
    // array would end after 7 bytes.
    QTest::newRow("not a channel file") << QByteArray("QV3TNF\x01\x00garbage", 15) << false;
    // "bad slot", "empty text" and "ok" are not file contents but keywords, for which failedOpen
    // builds a file with the converter.
    QTest::newRow("bad antenna slot number") << QByteArray("bad slot") << false;
    QTest::newRow("no channel text in it") << QByteArray("empty text") << false;
    // The file itself is good, so the absent library is the only possible cause of the failure.
    QTest::newRow("no library") << QByteArray("ok") << true;
}

void LifeCycleTest::failedOpen()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, noLibrary);
    const std::string path = File("bad.tnf");
    if (!content.isEmpty()) {
        // A valid channel file when the row asks for one, else the given bytes.
        if (content == "ok" || content == "bad slot" || content == "empty text") {
            TTestWindow source;
            QVERIFY(source.OpenDocument(UntitledCaption, true).Ok);
            FillSmall(source.Document());
            std::string text = ChannelTextOf(source.Document());
            if (content == "bad slot") text = WithAntennaSlot(text, "q1", false);
            if (content == "empty text") text.clear();
            const std::string textFile = File("source.txt");
            QVERIFY(WriteFileBytes(textFile, text));
            TConverterLibrary library;
            QVERIFY(library.Load());
            // The converter must accept even the bad slot and the empty text, so that the failure
            // arises when the window opens the result.
            QVERIFY(library.TnfToV3Tnf(textFile, path).Ok());
        } else {
            QVERIFY(WriteFileBytes(path, content.toStdString()));
        }
    }
    // Switched only now, because building the file above needs the library.
    if (noLibrary) SetProgramDirectory(emptyDir_.path().toStdString());
    const std::string before = ReadFileBytes(path);

    // Created after the preparation, so the single message counted below belongs to the open under
    // test.
    ScriptedMessages messages;
    TTestWindow w;
    const TOpenResult r = w.OpenDocument(path, false);
    QVERIFY(!r.Ok);
    QVERIFY(!w.isVisible());
    QCOMPARE(messages.Log.size(), size_t(1));
    QCOMPARE(messages.Log[0].Type, TMsgType::Error);
    // A library failure has to name the library, any other failure the channel file.
    if (noLibrary) QVERIFY(messages.Log[0].Text.find("QV3DLL.DLL") != std::string::npos);
    else QVERIFY2(messages.Log[0].Text.find(path) != std::string::npos, messages.Log[0].Text.c_str());
    if (content == "bad slot") QVERIFY(messages.Log[0].Text.find("'q1' is not a valid integer value") != std::string::npos);
    // The channel file is as it was.
    QCOMPARE(ReadFileBytes(path), before);
}

void LifeCycleTest::droppedLines()
{
    TTestWindow source;
    QVERIFY(source.OpenDocument(UntitledCaption, true).Ok);
    FillSmall(source.Document());
    // An antenna line for a slot the receiver does not have.
    const std::string text = WithAntennaSlot(ChannelTextOf(source.Document()), "20", true);
    const std::string textFile = File("source.txt");
    const std::string path = File("dropped.tnf");
    QVERIFY(WriteFileBytes(textFile, text));
    {
        // The inner block destroys this library object before the window opens the file.
        TConverterLibrary library;
        QVERIFY(library.Load());
        QVERIFY(library.TnfToV3Tnf(textFile, path).Ok());
    }

    ScriptedMessages messages;
    TTestWindow w;
    const TOpenResult r = w.OpenDocument(path, false);
    QVERIFY(r.Ok);
    // The original antenna line was kept and one for slot 20 added, so exactly one line is
    // surplus.
    QCOMPARE(r.DroppedLines, 1);
    // The caller warns once; opening itself shows nothing.
    QVERIFY(messages.Log.empty());
    // Both services of FillSmall are still read although a line before them was dropped.
    QCOMPARE(w.Document().Services.Used(), 2);
}

void LifeCycleTest::convertedText()
{
    TTestWindow source;
    QVERIFY(source.OpenDocument(UntitledCaption, true).Ok);
    FillSmall(source.Document());
    // OpenConvertedText takes no path: it reads this work file. It must also remove it, since the
    // test does not and cleanup fails if it is still there.
    QVERIFY(WriteFileBytes(WorkFile(TextTempLeaf), ChannelTextOf(source.Document())));

    ScriptedMessages messages;
    TTestWindow w;
    const TOpenResult r = w.OpenConvertedText(UploadCaption, true);
    QVERIFY(r.Ok);
    QCOMPARE(w.Caption(), std::string("upload.tnf"));
    QVERIFY(w.Document().Untitled);
    // Unlike a new document, converted text starts out modified.
    QVERIFY(w.Document().Modified);
    QVERIFY(SameChannelData(source.Document(), w.Document()));
    QCOMPARE(Node(w, "Transport Stream")->childCount(), 1);
    QVERIFY(messages.Log.empty());
}

void LifeCycleTest::convertedTextMissing()
{
    ScriptedMessages messages;
    TTestWindow w;
    // No work file is written beforehand, so there is nothing to read.
    QVERIFY(!w.OpenConvertedText(UploadCaption, true).Ok);
    QCOMPARE(messages.Log.size(), size_t(1));
    QCOMPARE(messages.Log[0].Type, TMsgType::Error);
}

void LifeCycleTest::failedSave_data()
{
    QTest::addColumn<bool>("noLibrary");
    QTest::addColumn<bool>("missingFolder");

    QTest::newRow("no library, old file kept") << true << false;
    QTest::newRow("folder does not exist") << false << true;
}

void LifeCycleTest::failedSave()
{
    QFETCH(bool, noLibrary);
    QFETCH(bool, missingFolder);
    // The folder "nowhere" is never created, so the save has no place to put its file.
    const std::string path = missingFolder ? File("nowhere/x.tnf") : File("old.tnf");
    // The old file: a good channel file of another document.
    std::string before;
    // The old file has to be written while the library can still be found, before the program
    // folder is switched.
    if (!missingFolder) {
        TTestWindow old;
        QVERIFY(old.OpenDocument(UntitledCaption, true).Ok);
        FillSmall(old.Document());
        QVERIFY(SaveChannelFile(old, path));
        before = ReadFileBytes(path);
        QVERIFY(!before.empty());
    }

    TTestWindow w;
    QVERIFY(w.OpenDocument(UntitledCaption, true).Ok);
    // A network keeps the missing-network warning away, which would otherwise add to the single
    // error expected below.
    PutNetwork(w.Document(), "N");
    w.Document().Modified = 1;
    if (noLibrary) SetProgramDirectory(emptyDir_.path().toStdString());

    ScriptedMessages messages;
    QVERIFY(!SaveChannelFile(w, path));
    QCOMPARE(messages.Log.size(), size_t(1));
    QCOMPARE(messages.Log[0].Type, TMsgType::Error);
    if (!noLibrary) QVERIFY(messages.Log[0].Text.find(path) != std::string::npos);
    // The document stays modified and untitled under its old caption.
    QVERIFY(w.Document().Modified);
    QVERIFY(w.Document().Untitled);
    QCOMPARE(w.Caption(), std::string("untitle.tnf"));
    // A failed save leaves no partial file behind, and an existing file keeps its bytes exactly.
    if (missingFolder) QVERIFY(!Exists(path));
    else QCOMPARE(ReadFileBytes(path), before);
}

// Supplies main with the application object that the windows need. The .moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(LifeCycleTest)
#include "tst_editor_life_cycle.moc"
