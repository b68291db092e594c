// The program's side of the converter library against fake libraries:
// a missing library or function is reported and never called, each
// function's arguments and status pass through, and two copies of the
// library (the frame's and a document's) do not disturb each other.
#include <QtTest>

#include <dlfcn.h>

#include "library/ConverterLibrary.h"
#include "common/ProgramPaths.h"
#include "support/ScriptedMessages.h"
#include "tests/library/FakeLibrary.h"

namespace {

// Loads fake shared libraries from paths given by build macros, sends calls through
// TConverterLibrary and compares results, recorded arguments and messages. Call() issues a call by
// name and supplies the text the fake should have recorded. FakeControls then reads that record
// through a second handle on the same loaded copy, so it has to be created after a successful
// Load. Status and call count belong to the loaded library, not to a TConverterLibrary object, so
// tests that leave a reference behind would disturb the next one.
const std::string FullLibrary = FAKE_FULL_LIBRARY;
// Exports just two of the six functions, TnfToV3Tnf and V3TnfToTnf, so the other four can be
// tested as missing.
const std::string DocumentLibrary = FAKE_DOCUMENT_LIBRARY;
// The names become test rows and select the branch in Call(), so a name added here needs a branch
// there.
const char* const Functions[] = {"TnfToV3Tnf", "V3TnfToTnf", "UploadData", "RawToTnf", "TnfToTDF", "DownloadData"};

// QCOMPARE prints QByteArray values when they differ. Passing the size keeps the whole string even
// if it holds a zero byte.
QByteArray Q(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }
std::string Path(const QString& p) { return QFile::encodeName(p).toStdString(); }

// Tells whether some reference still keeps the library loaded, without loading it: RTLD_NOLOAD
// yields null for a library that is not in the process.
bool Resident(const std::string& path)
{
    void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    // A successful dlopen adds a reference even with RTLD_NOLOAD. Without this dlclose the check
    // itself would keep the library loaded and later checks would fail.
    if (h) ::dlclose(h);
    return h != nullptr;
}

// The fake's own controls, reached through a reference of the test's own
// to a library that is already loaded.
class FakeControls {
public:
    // The handle is null if the library is not loaded yet, so tests check Ok() before they use the
    // other methods. While this object lives, its reference keeps the library resident.
    explicit FakeControls(const std::string& path) : handle_(::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD)) {}
    ~FakeControls()
    {
        if (handle_) ::dlclose(handle_);
    }
    bool Ok() const { return handle_ != nullptr; }
    // The symbol is looked up and called at once, so this needs a valid handle and a library that
    // exports the control.
    void SetStatus(int status) { reinterpret_cast<TFakeSetStatus>(::dlsym(handle_, "FakeSetStatus"))(status); }
    // The conversion to QByteArray copies the text, so the result stays valid after further calls
    // and after the library is unloaded.
    QByteArray LastCall() { return reinterpret_cast<TFakeLastCall>(::dlsym(handle_, "FakeLastCall"))(); }
    int CallCount() { return reinterpret_cast<TFakeCallCount>(::dlsym(handle_, "FakeCallCount"))(); }

private:
    void* handle_;
};

// Calls one function by name with fixed arguments; call gets what the fake
// should have recorded.
TLibResult Call(TConverterLibrary& lib, const QByteArray& name, QByteArray* call = nullptr)
{
    QByteArray expected;
    TLibResult r;
    // Within each call the paths differ from each other and so do the numbers, so swapped
    // arguments would show up in the recorded text.
    if (name == "TnfToV3Tnf") {
        r = lib.TnfToV3Tnf("/w/temp.tmp", "/home/u/list.tnf");
        expected = "TnfToV3Tnf|/w/temp.tmp|/home/u/list.tnf";
    } else if (name == "V3TnfToTnf") {
        r = lib.V3TnfToTnf("/home/u/list.tnf", "/w/tmp.tmp");
        expected = "V3TnfToTnf|/home/u/list.tnf|/w/tmp.tmp";
    } else if (name == "UploadData") {
        r = lib.UploadData(2, 4, "/w/temp.dat");
        expected = "UploadData|2|4|/w/temp.dat";
    } else if (name == "RawToTnf") {
        r = lib.RawToTnf("/w/temp.dat", "/w/tmp.tmp", 3, 5);
        expected = "RawToTnf|/w/temp.dat|/w/tmp.tmp|3|5";
    } else if (name == "TnfToTDF") {
        // The last argument is recorded as hexadecimal digits without a prefix, the two numbers
        // before it as decimals.
        r = lib.TnfToTDF("/w/tmp.tmp", "/w/down.tdf", 0, 3, 0x8051A020u);
        expected = "TnfToTDF|/w/tmp.tmp|/w/down.tdf|0|3|8051A020";
    } else if (name == "DownloadData") {
        r = lib.DownloadData(3, 0, "/w/down.tdf");
        expected = "DownloadData|3|0|/w/down.tdf";
    } else {
        // Ends the run, so a misspelt name cannot pass as a default result.
        qFatal("no such function");
    }
    if (call) *call = expected;
    return r;
}

}  // namespace

// Qt Test runs the slots in the order of declaration. A slot ending in _data fills the table for
// the slot it is named after, which then runs once per row, with init() before each row.
class tst_ConverterLibrary : public QObject {
    Q_OBJECT

private slots:
    // Both fakes must be out of the process before a row starts. A leftover reference would carry
    // the old status and call count over, and counts such as 0 or 1 would no longer hold.
    void init() { QVERIFY(!Resident(FullLibrary) && !Resident(DocumentLibrary)); }

    // Load() without a path has to take the library from the program directory. The Resident check
    // proves that the full fake was loaded and not another file, which requires the fake to lie in
    // its folder as QV3DLL.DLL.
    void libraryLiesBesideTheProgram()
    {
        const QFileInfo full(QString::fromStdString(FullLibrary));
        SetProgramDirectory(Path(full.absolutePath()));
        QCOMPARE(Q(TConverterLibrary::DefaultPath()), Q(Path(full.absolutePath())) + "/QV3DLL.DLL");

        TConverterLibrary lib;
        QVERIFY(lib.Load());
        QVERIFY(lib.Loaded());
        QVERIFY(Resident(FullLibrary));
        lib.Release();
        QVERIFY(!lib.Loaded());
    }

    void missingLibrary_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("no file at the path") << "none";
        QTest::newRow("file that is no library") << "text";
        QTest::newRow("never loaded") << "not loaded";
        QTest::newRow("released") << "released";
        QTest::newRow("bare name is not looked for elsewhere") << "bare";
    }

    void missingLibrary()
    {
        QFETCH(QString, what);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Replaces the directory set by the test before, where the default path would lead to a
        // real fake.
        SetProgramDirectory(Path(dir.path()));
        // In the row without any Load the messages are still expected to name this file, since the
        // default path follows the program directory set above.
        std::string path = Path(dir.filePath("QV3DLL.DLL"));
        if (what == "text") {
            QFile f(dir.filePath("QV3DLL.DLL"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("this is no library\n");
        }
        if (what == "bare") path = "libc.so.6";  // a library the system's loader would find

        TConverterLibrary lib;
        if (what == "released") {
            // After Release the message still has to name the path that was loaded last.
            path = FullLibrary;
            QVERIFY(lib.Load(path));
            lib.Release();
        } else if (what != "not loaded") {
            QVERIFY(!lib.Load(path));
        }
        // The expected path gains "./" because dlopen searches the system's folders for a name
        // without a slash. With the prefix the name refers to the current folder alone.
        if (what == "bare") path = "./libc.so.6";
        QVERIFY(!lib.Loaded());

        // Created after the loads, so the log counts just what the calls below report.
        ScriptedMessages messages;
        // Each call reports on its own, so six calls must leave six messages.
        for (const char* f : Functions) QCOMPARE(Call(lib, f).Call, TLibCall::Missing);
        QCOMPARE(messages.Log.size(), std::size(Functions));
        for (const ScriptedMessages::Asked& a : messages.Log) {
            QCOMPARE(a.Type, TMsgType::Error);
            QCOMPARE(Q(a.Text), "The converter library " + Q(path) + " could not be loaded.");
        }
    }

    void missingFunctionIsNotCalled_data()
    {
        QTest::addColumn<QByteArray>("function");
        QTest::addColumn<bool>("present");
        for (const char* f : Functions) {
            const bool present = QByteArray(f) == "TnfToV3Tnf" || QByteArray(f) == "V3TnfToTnf";
            QTest::newRow(f) << QByteArray(f) << present;
        }
    }

    void missingFunctionIsNotCalled()
    {
        QFETCH(QByteArray, function);
        QFETCH(bool, present);

        TConverterLibrary lib;
        QVERIFY(lib.Load(DocumentLibrary));
        // Declared after lib, so it finds the library loaded and gives its reference back before
        // lib goes.
        FakeControls fake(DocumentLibrary);
        QVERIFY(fake.Ok());
        ScriptedMessages messages;

        QByteArray call;
        const TLibResult r = Call(lib, function, &call);
        if (present) {
            QCOMPARE(r.Call, TLibCall::Ok);
            QCOMPARE(fake.LastCall(), call);
            QVERIFY(messages.Log.empty());
        } else {
            QCOMPARE(r.Call, TLibCall::Missing);
            // A count of 0 also rules out that another function of the library was called instead.
            QCOMPARE(fake.CallCount(), 0);
            QCOMPARE(messages.Log.size(), size_t(1));
            QCOMPARE(messages.Log[0].Type, TMsgType::Error);
            QCOMPARE(Q(messages.Log[0].Text),
                     "The function " + function + " was not found in the converter library " + Q(DocumentLibrary) + ".");
        }
    }

    void statusAndArgumentsPassThrough_data()
    {
        QTest::addColumn<QByteArray>("function");
        QTest::addColumn<int>("status");
        // Six functions with four statuses give 24 rows. The -1 shows that a negative status keeps
        // its sign and counts as a failure.
        for (const char* f : Functions)
            for (int status : {0, 3, 7, -1}) QTest::addRow("%s, status %d", f, status) << QByteArray(f) << status;
    }

    void statusAndArgumentsPassThrough()
    {
        QFETCH(QByteArray, function);
        QFETCH(int, status);

        TConverterLibrary lib;
        QVERIFY(lib.Load(FullLibrary));
        FakeControls fake(FullLibrary);
        QVERIFY(fake.Ok());
        fake.SetStatus(status);
        ScriptedMessages messages;

        QByteArray call;
        const TLibResult r = Call(lib, function, &call);
        QCOMPARE(r.Call, status == 0 ? TLibCall::Ok : TLibCall::Failed);
        QCOMPARE(r.Status, status);
        QCOMPARE(r.Ok(), status == 0);
        QCOMPARE(fake.LastCall(), call);
        // A count of 1 shows that the call was made once and that the library was loaded afresh
        // for this row.
        QCOMPARE(fake.CallCount(), 1);
        // A status other than 0 comes back in the result without a message, unlike a missing
        // function.
        QVERIFY(messages.Log.empty());
    }

    void twoCopiesKeepTheirOwnReference_data()
    {
        QTest::addColumn<bool>("documentFirst");
        QTest::newRow("document's copy released first") << true;
        QTest::newRow("frame's copy released first") << false;
    }

    // The system's loader counts references per library, so two loads of one path share a single
    // copy with one call count. Either object may release first, and the library must stay until
    // the second reference is gone.
    void twoCopiesKeepTheirOwnReference()
    {
        QFETCH(bool, documentFirst);
        ScriptedMessages messages;

        TConverterLibrary frame;
        QVERIFY(frame.Load(FullLibrary));
        QCOMPARE(Call(frame, "UploadData").Call, TLibCall::Ok);

        {
            TConverterLibrary document;
            QVERIFY(document.Load(FullLibrary));
            QCOMPARE(Call(document, "V3TnfToTnf").Call, TLibCall::Ok);
            if (documentFirst) {
                document.Release();
            } else {
                frame.Release();
                // The document's copy still works and is the same library:
                // it has seen both calls.
                QCOMPARE(Call(document, "TnfToV3Tnf").Call, TLibCall::Ok);
                FakeControls fake(FullLibrary);
                // One call by the frame and two by the document make 3.
                QCOMPARE(fake.CallCount(), 3);
            }
        }  // a copy that goes away releases its reference

        if (documentFirst) {
            QVERIFY(Resident(FullLibrary));
            QCOMPARE(Call(frame, "DownloadData").Call, TLibCall::Ok);
            // This reference ends with the block, before the final check that the library is
            // unloaded.
            FakeControls fake(FullLibrary);
            QCOMPARE(fake.CallCount(), 3);
            frame.Release();
        }
        QVERIFY(messages.Log.empty());
        // Both references gone: the library is unloaded.
        QVERIFY(!Resident(FullLibrary));
    }

    void loadingAgainDropsTheOldReference()
    {
        TConverterLibrary lib;
        QVERIFY(lib.Load(FullLibrary));
        QVERIFY(lib.Load(DocumentLibrary));
        QVERIFY(!Resident(FullLibrary));
        QVERIFY(lib.Load(FullLibrary));
        // Loading the same path twice must still leave one reference. If Load kept the old one,
        // the single Release below would not unload the library.
        QVERIFY(lib.Load(FullLibrary));
        lib.Release();
        QVERIFY(!Resident(FullLibrary));
        QVERIFY(!Resident(DocumentLibrary));
    }

    void baudCode_data()
    {
        QTest::addColumn<int>("baudIndex");
        QTest::addColumn<int>("code");
        QTest::newRow("9600 bps") << 0 << 4;
        QTest::newRow("19200 bps") << 1 << 3;
        QTest::newRow("38400 bps") << 2 << 2;
        QTest::newRow("57600 bps") << 3 << 1;
        QTest::newRow("115200 bps") << 4 << 0;
        // The code is 4 minus the index in eight bits: 4 - 5 = -1 becomes 255, and 4 - 255 = -251
        // becomes 5.
        QTest::newRow("index 5 wraps") << 5 << 255;
        QTest::newRow("index 255") << 255 << 5;
    }

    void baudCode()
    {
        QFETCH(int, baudIndex);
        QFETCH(int, code);
        // The casts give QCOMPARE two values of the same type, shown as numbers when they differ.
        QCOMPARE(int(BaudCode(uint8_t(baudIndex))), code);
    }
};

QTEST_GUILESS_MAIN(tst_ConverterLibrary)
#include "tst_ConverterLibrary.moc"
