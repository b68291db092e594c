// The frame's speed: from program start to the frame on screen, and a full
// channel file opened through the frame to a filled "All Service" grid.
// Offscreen; the program folder is a temporary one with the stand-in
// library copied in.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "document/ChannelText.h"
#include "editor/StringGrid.h"
#include "editor/ViewTree.h"
#include "editor/frmChild.h"
#include "frame/frmMain.h"
#include "library/ConverterLibrary.h"
#include "common/ProgramPaths.h"
#include "settings/SystemInfo.h"
#include "support/DocumentFixtures.h"
#include "support/ScriptedMessages.h"

namespace {

// Made in PrepareProgramFolder and deleted at the end of main; deleting it removes the directory
// with its contents, fullFile included.
QTemporaryDir* programFolder = nullptr;
std::string fullFile;

// Returns false at the first step that fails. The QApplication must already exist, because
// applicationDirPath needs it.
bool PrepareProgramFolder()
{
    programFolder = new QTemporaryDir;
    SetProgramDirectory(programFolder->path().toStdString());
    if (!QFile::copy(QCoreApplication::applicationDirPath() + "/QV3DLL.DLL", programFolder->filePath("QV3DLL.DLL")))
        return false;
    QFile cfg(programFolder->filePath("RE32.cfg"));
    if (!cfg.open(QIODevice::WriteOnly)) return false;
    cfg.write("[SYSTEMINFO]\r\nPORT=0\r\nBAUD=4\r\nMODEL=0\r\nMENUTYPE=3\r\nFLASHTYPE=1\r\nSYSTEMID=3151A010\r\n");
    cfg.close();

    // A channel file with every list full.
    const std::string text = programFolder->filePath("full.txt").toStdString();
    fullFile = programFolder->filePath("full.tnf").toStdString();
    auto doc = MakeFullDocument(1);
    if (!WriteFileBytes(text, ChannelTextOf(*doc))) return false;
    TConverterLibrary library;
    // The conversion runs only once the library has loaded; it reads the text file and writes
    // fullFile.
    return library.Load() && library.TnfToV3Tnf(text, fullFile).Ok();
}

// A widget counts as visible once show has been called, before the platform has put it up, so the
// exposed state is awaited too; windowHandle is null until the native window exists.
void WaitShown(QWidget& w)
{
    while (!(w.isVisible() && w.windowHandle() && w.windowHandle()->isExposed()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void BM_StartToFrameShown(benchmark::State& state)
{
    ScriptedMessages messages;
    for (auto _ : state) {
        ResetSettings();
        auto frame = std::make_unique<TfrmMain>();
        frame->showMaximized();
        WaitShown(*frame);
        // Destroying the frame stays out of the measured time, which covers the settings reset,
        // construction and the wait for exposure.
        state.PauseTiming();
        frame.reset();
        // Objects handed to deleteLater are destroyed here, because no event loop started by exec
        // is running to do it between rounds.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_OpenFullFileToFilledGrid(benchmark::State& state)
{
    ScriptedMessages messages;
    // One frame serves all rounds, so its start is not part of the time.
    TfrmMain frame;
    frame.showMaximized();
    WaitShown(frame);
    int rows = 0;
    for (auto _ : state) {
        messages.Files = {fullFile};
        frame.FileOpenExecute();
        TfrmChild* child = frame.ActiveChild();
        child->Tree1->setCurrentItem(child->Tree1->topLevelItem(0));  // "All Service"
        QCoreApplication::processEvents();
        rows = child->SG->RowCount() - 1;
        state.PauseTiming();
        // The document's window is removed untimed, so that windows do not pile up from round to
        // round.
        delete frame.SubWindowOf(child);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

BENCHMARK(BM_StartToFrameShown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFullFileToFilledGrid)->Unit(benchmark::kMillisecond);

}  // namespace

// The offscreen platform's note on size hints would be printed for every window.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (text.contains(QLatin1String("propagateSizeHints"))) return;
    std::fprintf(stderr, "%s\n", qPrintable(text));
    // A fatal message still ends the program, after its text has been printed.
    if (type == QtFatalMsg) std::abort();
}

int main(int argc, char** argv)
{
    // QApplication picks its platform plugin while it is constructed, so the variable must be set
    // before that; a non-empty value from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietOffscreenNotes);
    QApplication app(argc, argv);
    InitializeApplication();
    if (!PrepareProgramFolder()) {
        std::fprintf(stderr, "bench_frame: cannot prepare the program folder (is QV3DLL.DLL built?)\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete programFolder;
    RemoveWorkFolder();
    return 0;
}
