// Speed of the document window's commands on large documents: the grid's
// pop-up press (both "Change ..." sub-menus rebuilt from 1000 transport
// streams and 500 networks), a copy of 1000 rows pasted into a list of
// 3000 services, the grid rebuilt, and "Add Information" into a favourite
// list with 1000, 2000 and 4000 services chosen.
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "common/MessageSeam.h"
#include "dialogs/ExchangeAreas.h"
#include "document/Document.h"
#include "editor/ServiceClipboard.h"
#include "editor/StringGrid.h"
#include "editor/ViewTree.h"
#include "editor/frmChild.h"
#include "settings/SystemInfo.h"
#include "bench/BenchDocuments.h"

namespace {

// 1000 transport streams, 500 networks and providers, and `services` TV
// services spread over them.
void FillDocument(TChannelDocument& doc, int services)
{
    FillTransportStreamsAndNetworks(doc);
    for (int i = 0; i < services; ++i) {
        TServiceItem& s = doc.Services.Items[size_t(i)];
        s = TServiceItem{};
        s.ServiceType = skTV;
        s.Name = "Service name " + std::to_string(i);
        s.ServiceID = uint16_t(i);
        s.TSIndex = uint32_t(i % MaxTransportStreams);
        s.ProviderIndex = uint32_t(i % MaxProviders);
    }
    doc.Services.TVCount = uint16_t(services);
    doc.Services.RadioCount = 0;
}

// A press in the grid of a full document: the menu's items set and both
// sub-menus rebuilt (a left press, so that no menu shows).
void BM_GridPopupPress(benchmark::State& state)
{
    ResetSettings();
    SystemInfo.FlashType = 4;  // the network sub-menu lists the 500 networks
    TfrmChild w;
    w.InitDocument();
    FillDocument(w.Document(), MaxServices);
    w.BuildTree();
    w.show();
    w.Tree1->setCurrentItem(Root(w, "All Service"));
    for (auto _ : state) w.SGMouseDown(Qt::LeftButton, QPoint(10, 10));
    state.counters["entries"] = double(w.TSMenuItem->actions().size() + w.NetworkMenuItem->actions().size());
}
BENCHMARK(BM_GridPopupPress)->Unit(benchmark::kMillisecond);

// Copy of 1000 rows of "All Service" and their paste in front of row 1500
// of a list of 3000 services, with the grid rebuilt for the 4000 rows.
void BM_CopyPaste1000Into3000(benchmark::State& state)
{
    ResetSettings();
    TfrmChild w;
    w.InitDocument();
    FillDocument(w.Document(), 3000);
    const auto start = std::make_unique<TChannelDocument>(w.Document());
    w.BuildTree();
    w.show();
    w.Tree1->setCurrentItem(Root(w, "All Service"));
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.Document() = *start;
        w.RefreshGrid();
        QApplication::processEvents();
        w.SG->SetCurrentCell(1, 1001);
        w.SG->SetSelection({0, 1001, ServiceColumnCount - 1, 2000});
        state.ResumeTiming();

        w.Copy1Click();
        w.SG->SetCurrentCell(1, 1500);
        w.SG->SetSelection({0, 1500, ServiceColumnCount - 1, 1500});
        w.Paste1Click();
        QApplication::processEvents();
        rows = w.SG->RowCount() - 1;
    }
    state.counters["rows"] = double(rows);
    state.counters["copied"] = double(ServiceBuf.Count);
}
BENCHMARK(BM_CopyPaste1000Into3000)->Unit(benchmark::kMillisecond);

// A seam that accepts every modal window unshown, the service selection
// having chosen the first `chosen` services of the table.
class TChooseFirstServices : public TMessageSeam {
public:
    explicit TChooseFirstServices(int chosen) : chosen_(chosen) { SetMessages(this); }
    ~TChooseFirstServices() override { SetMessages(nullptr); }
    TMsgResult Message(TMsgType, const std::string&, TMsgButtons) override { return TMsgResult::Ok; }
    bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
    bool OpenFileName(const TFileDialogSpec&, std::string&) override { return false; }
    bool SaveFileName(const TFileDialogSpec&, std::string&) override { return false; }
    int ExecDialog(TModalDialog&) override
    {
        ServiceSelectResult.Count = chosen_;
        for (int i = 0; i < chosen_; ++i) {
            ServiceSelectResult.Indexes[size_t(i)] = i;
            ServiceSelectResult.Numbers[size_t(i)] = i;
        }
        return QDialog::Accepted;
    }

private:
    int chosen_;
};

// "Add Information" into favourite list A of a table of 4000 TV services,
// the first state.range(0) of them chosen: the dialog filled, a key formed
// for every chosen service, the list filled to its 100 keys and the view
// rebuilt.
void BM_AddToFavorite(benchmark::State& state)
{
    ResetSettings();
    const int chosen = int(state.range(0));
    TChooseFirstServices seam(chosen);
    TfrmChild w;
    w.InitDocument();
    FillDocument(w.Document(), MaxServices);
    w.BuildTree();
    w.show();
    QTreeWidgetItem* favorite = Root(w, "Favorite");
    w.Tree1->setCurrentItem(favorite->child(0));
    TFavoriteList& list = w.Document().Favorites[size_t(KindIndex(skTV))][0];
    for (auto _ : state) {
        state.PauseTiming();
        list.Count = 0;
        state.ResumeTiming();
        w.AddInformation2Click();
    }
    state.counters["chosen"] = double(chosen);
    state.counters["keys"] = double(list.Count);
}
BENCHMARK(BM_AddToFavorite)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
