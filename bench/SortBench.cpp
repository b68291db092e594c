// Speed of the grid sort: "Sort" pressed on the 4000-row "All Service" view
// of a full document, by name, by a PID and by an all-equal column, in both
// directions, and on a favourite view of 100 keys; each press with the
// grid's rebuild, whose paint is shown apart (paint_ms). The document is
// put back before every press, so every press sorts the same rows.
#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "editor/StringGrid.h"
#include "editor/ViewTree.h"
#include "editor/frmChild.h"
#include "settings/SystemInfo.h"
#include "support/DocumentFixtures.h"
#include "bench/BenchDocuments.h"

namespace {

// A full document whose 4000 services are all TV services; no service is
// locked, so "LOCK" is one key throughout.
std::unique_ptr<TChannelDocument> AllTVDocument()
{
    std::unique_ptr<TChannelDocument> doc = MakeFullDocument(7);
    for (int i = 0; i < MaxServices; ++i) {
        TServiceItem& s = doc->Services.Items[size_t(i)];
        s.ServiceType = skTV;
        s.Lock = 0;
    }
    doc->Services.TVCount = MaxServices;
    doc->Services.RadioCount = 0;
    return doc;
}

// state.range(0): the sort column; state.range(1): 1 ascending, 0 descending.
void RunSort(benchmark::State& state, bool favoriteView)
{
    ResetSettings();
    const int col = int(state.range(0));
    const bool ascending = state.range(1) != 0;
    const std::unique_ptr<TChannelDocument> original = AllTVDocument();
    TfrmChild w;
    w.InitDocument();
    w.Document() = *original;
    w.BuildTree();
    w.show();
    QTreeWidgetItem* view = favoriteView ? Root(w, "Favorite")->child(0) : Root(w, "All Service");
    w.Tree1->setCurrentItem(view);
    (ascending ? w.FlatRadioButton1 : w.FlatRadioButton2)->click();
    QApplication::processEvents();
    double paintSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.Document() = *original;
        w.RefreshGrid();
        w.SG->setCurrentIndex(w.SG->model()->index(0, col));
        QApplication::processEvents();
        state.ResumeTiming();
        w.FlatButton1->click();  // the sort and the grid's rebuild
        state.PauseTiming();
        // Painting the rebuilt grid, measured on its own.
        const auto start = std::chrono::steady_clock::now();
        QApplication::processEvents();
        paintSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(w.SG->RowCount() - 1);
    state.counters["target_ms"] = favoriteView ? 5 : 50;
    state.counters["paint_ms"] = state.iterations() ? paintSeconds * 1000 / double(state.iterations()) : 0;
}

void BM_SortAllService(benchmark::State& state) { RunSort(state, false); }
void BM_SortFavoriteView(benchmark::State& state) { RunSort(state, true); }

// Columns: 1 "Service Name", 2 "Video PID", 8 "LOCK".
BENCHMARK(BM_SortAllService)
    ->ArgNames({"col", "ascending"})
    ->ArgsProduct({{1, 2, 8}, {1, 0}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortFavoriteView)
    ->ArgNames({"col", "ascending"})
    ->ArgsProduct({{1, 2}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    // The collation of American English, whatever the machine is set to.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
