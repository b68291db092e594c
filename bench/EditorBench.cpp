// Speed of the document window on a full-capacity document: building the
// tree, one node added, deleted or renamed and a branch expanded with the
// long branches open, refreshing the grid of "All Service" and of a
// numbered favourite view, and opening a channel file to a filled grid.
#include <QApplication>
#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>

#include <string>

#include "document/ChannelText.h"
#include "common/MessageSeam.h"
#include "editor/StringGrid.h"
#include "editor/ViewTree.h"
#include "editor/frmChild.h"
#include "library/ConverterLibrary.h"
#include "settings/SystemInfo.h"
#include "support/DocumentFixtures.h"
#include "bench/BenchDocuments.h"

namespace {

// 1000 transport streams, 500 networks and providers, 4000 services of one
// kind, and full favourite lists.
void FillFullDocument(TChannelDocument& doc, TServiceKind kind)
{
    FillTransportStreamsAndNetworks(doc);
    for (int i = 0; i < MaxServices; ++i) {
        TServiceItem& s = doc.Services.Items[size_t(i)];
        s.ServiceType = kind;
        s.Name = "Service name " + std::to_string(i);
        s.VideoPID = uint16_t(100 + i);
        s.AudioPID = uint16_t(200 + i);
        s.PCRPID = uint16_t(100 + i);
        s.ServiceID = uint16_t(i);
        s.PMTPID = uint16_t(300 + i);
        s.Genre = uint8_t(i % 16);
        s.Lock = uint8_t(i % 2);
        s.TSIndex = uint32_t(i % MaxTransportStreams);
        s.ProviderIndex = uint32_t(i % MaxProviders);
        s.ChannelNo = i % 10 == 0 ? uint16_t(i + 1) : 0;
    }
    doc.Services.TVCount = kind == skTV ? MaxServices : 0;
    doc.Services.RadioCount = kind == skTV ? 0 : MaxServices;
    for (auto& lists : doc.Favorites)
        for (TFavoriteList& l : lists) {
            l.Count = MaxFavoriteKeys;
            for (int k = 0; k < MaxFavoriteKeys; ++k) l.Keys[size_t(k)] = 100 + k * 37;
        }
}

// The window is created, filled and shown before the loop, so the time covers rebuilding the tree
// and handling the events this causes, not the set-up.
void BM_BuildTree(benchmark::State& state)
{
    ResetSettings();
    // SystemInfo is shared by the benchmarks of this program, so the flash type is set after the
    // reset and before the window exists.
    SystemInfo.FlashType = 4;  // network mode: the 500 networks under "Network"
    TfrmChild w;
    w.InitDocument();
    FillFullDocument(w.Document(), skTV);
    w.show();
    for (auto _ : state) {
        w.BuildTree();
        // Handling the events inside the timed loop counts the layout and paint work that the
        // rebuild queued, and keeps it from piling up over the rounds.
        QApplication::processEvents();
    }
    // The figure adds the top-level nodes to the direct children of two of them; children of other
    // nodes are not counted.
    state.counters["nodes"] = double(w.Tree1->topLevelItemCount() + Root(w, "Transport Stream")->childCount() +
                                     Root(w, "Network")->childCount());
}
BENCHMARK(BM_BuildTree)->Unit(benchmark::kMillisecond);

// A shown window with a full document in network mode, its tree built and
// "Transport Stream" (1000 nodes) and "Network" (500) expanded.
struct TOpenBranches {
    TfrmChild w;
    QTreeWidgetItem* ts = nullptr;
    QTreeWidgetItem* network = nullptr;

    TOpenBranches()
    {
        ResetSettings();
        SystemInfo.FlashType = 4;
        w.InitDocument();
        FillFullDocument(w.Document(), skTV);
        w.BuildTree();
        w.show();
        ts = Root(w, "Transport Stream");
        network = Root(w, "Network");
        ts->setExpanded(true);
        network->setExpanded(true);
        w.Tree1->setCurrentItem(network->child(250));
        QApplication::processEvents();
    }
};

QTreeWidgetItem* NewNode(const QString& text, uint32_t data)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, NodeDataRole, quint32(data));
    return item;
}

// One node appended under the open "Network", as "Add Information" does,
// and the tree painted.
void BM_TreeAddNode(benchmark::State& state)
{
    TOpenBranches b;
    const int n = b.network->childCount();
    for (auto _ : state) {
        b.network->addChild(NewNode(QStringLiteral("(USER DATA)"), NodeData(nkNetwork, uint32_t(n))));
        QApplication::processEvents();
        state.PauseTiming();
        delete b.network->takeChild(n);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["nodes"] = double(b.ts->childCount() + b.network->childCount());
}
BENCHMARK(BM_TreeAddNode)->Unit(benchmark::kMillisecond);

// The middle node of the open "Transport Stream" deleted, as "Delete
// Information" does: the later 499 children lowered by one, then the
// tree painted.
void BM_TreeDeleteNode(benchmark::State& state)
{
    TOpenBranches b;
    const int at = 500;
    for (auto _ : state) {
        delete b.ts->takeChild(at);
        for (int i = at; i < b.ts->childCount(); ++i)
            b.ts->child(i)->setData(0, NodeDataRole, quint32(NodeData(nkTransportStream, uint32_t(i))));
        QApplication::processEvents();
        state.PauseTiming();
        b.ts->insertChild(at, NewNode(b.w.TSCaption(at), NodeData(nkTransportStream, uint32_t(at))));
        for (int i = at + 1; i < b.ts->childCount(); ++i)
            b.ts->child(i)->setData(0, NodeDataRole, quint32(NodeData(nkTransportStream, uint32_t(i))));
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["nodes"] = double(b.ts->childCount() + b.network->childCount());
}
BENCHMARK(BM_TreeDeleteNode)->Unit(benchmark::kMillisecond);

// A caption made longer than any other, as an edit of the record does,
// and the tree painted.
void BM_TreeRenameNode(benchmark::State& state)
{
    TOpenBranches b;
    QTreeWidgetItem* node = b.network->child(100);
    const QString before = node->text(0);
    const QString longer = QStringLiteral("A network name longer than any other in the list");
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        node->setText(0, flip ? longer : before);
        QApplication::processEvents();
    }
    state.counters["nodes"] = double(b.ts->childCount() + b.network->childCount());
}
BENCHMARK(BM_TreeRenameNode)->Unit(benchmark::kMillisecond);

// "Transport Stream" expanded (1000 children) while "Network" is open,
// and the tree painted.
void BM_TreeExpandBranch(benchmark::State& state)
{
    TOpenBranches b;
    for (auto _ : state) {
        state.PauseTiming();
        b.ts->setExpanded(false);
        QApplication::processEvents();
        state.ResumeTiming();
        b.ts->setExpanded(true);
        QApplication::processEvents();
    }
    state.counters["nodes"] = double(b.ts->childCount() + b.network->childCount());
}
BENCHMARK(BM_TreeExpandBranch)->Unit(benchmark::kMillisecond);

void BM_RefreshAllService(benchmark::State& state)
{
    ResetSettings();
    TfrmChild w;
    w.InitDocument();
    FillFullDocument(w.Document(), skTV);
    w.BuildTree();
    w.show();
    // The selected node decides which view the grid shows. Selecting it before the loop keeps that
    // first fill out of the measured time.
    w.Tree1->setCurrentItem(Root(w, "All Service"));
    for (auto _ : state) {
        w.RefreshGrid();
        QApplication::processEvents();  // and paint it
    }
    // One row is taken off for the heading, so the counter gives the services shown.
    state.counters["rows"] = double(w.SG->RowCount() - 1);
}
BENCHMARK(BM_RefreshAllService)->Unit(benchmark::kMillisecond);

void BM_RefreshNumberedFavorite(benchmark::State& state)
{
    ResetSettings();
    SystemInfo.FlashType = 4;  // numbered mode
    TfrmChild w;
    w.InitDocument();
    FillFullDocument(w.Document(), skTV);
    w.BuildTree();
    w.show();
    // The first child exists only once BuildTree has run, so the tree is built before the
    // selection.
    w.Tree1->setCurrentItem(Root(w, "Favorite")->child(0));
    for (auto _ : state) {
        w.RefreshGrid();
        QApplication::processEvents();
    }
    state.counters["rows"] = double(w.SG->RowCount() - 1);
}
BENCHMARK(BM_RefreshNumberedFavorite)->Unit(benchmark::kMillisecond);

// Open a full channel file (through the stand-in library beside the
// program) into a new window, select "All Service" and paint the grid.
void BM_OpenToFilledGrid(benchmark::State& state)
{
    ResetSettings();
    // Both files are declared outside the loop because every round opens the same channel file
    // again.
    const TTempFile text("bench-open-text");
    const TTempFile channelFile("bench-open-tnf");
    {
        // This inner block ends before the loop, so the document and this library object are gone
        // before the first open is timed.
        std::unique_ptr<TChannelDocument> doc = MakeFullDocument(1);
        if (!WriteChannelText(*doc, text.Path())) {
            // SkipWithError marks the run as failed but does not leave the function, so a return
            // has to follow it.
            state.SkipWithError("cannot write the channel text");
            return;
        }
        TConverterLibrary library;
        // The conversion is tried only after the library has loaded; either failure ends the run
        // with the same message.
        if (!library.Load() || !library.TnfToV3Tnf(text.Path(), channelFile.Path()).Ok()) {
            state.SkipWithError("the converter library beside the program is missing or failed");
            return;
        }
    }
    // Kept outside the loop because the window, and its grid with it, is destroyed at the end of
    // each round.
    int rows = 0;
    for (auto _ : state) {
        // A new window each round makes its construction and its destruction part of the measured
        // time.
        TfrmChild w;
        if (!w.OpenDocument(channelFile.Path(), false).Ok) {
            state.SkipWithError("open failed");
            return;
        }
        w.show();
        // RefreshGrid is not called here: the change of selection is what fills the grid.
        w.Tree1->setCurrentItem(Root(w, "All Service"));
        QApplication::processEvents();
        rows = w.SG->RowCount() - 1;
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_OpenToFilledGrid)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is created, so the default is set before
    // that; a value already in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // This takes the benchmark options out of argv, so QApplication is handed only what remains.
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
