// Deleting all 4000 services of a full document as one selection of grid
// rows, and pasting into "All Service", in and outside numbered mode: 4000
// items into an empty document, and 2000 items into the middle of a
// document of 2000 services whose favourite lists name services on both
// sides of the paste. A paste is one pass (the tail of the table moved once,
// the keys of each kind brought up to date once), so all of these should
// stay far below a millisecond or two; item by item, with the whole tail
// moved and every key resolved again for each item, the 4000-item paste took
// about 30 ms (numbered: about 85 ms).
//
//   build/bin/bench_record_operations
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "document/Document.h"
#include "document/RecordOperations.h"
#include "settings/SystemInfo.h"

namespace {

// Flash type 4 numbers the services; 0 does not.
void UseFlashType(bool numbered)
{
    // This changes a global setting, so it is called before a document is built and put back at
    // the end of each benchmark.
    SystemInfo.FlashType = numbered ? 4 : 0;
}

// The result depends on i alone, so each run works on the same data.
TServiceItem MakeService(int i)
{
    TServiceItem s;
    // Every fourth service is radio (3, 7, 11), which makes 3000 TV and 1000 radio services out of
    // 4000.
    s.ServiceType = i % 4 == 3 ? skRadio : skTV;
    s.ServiceID = uint16_t(i);
    s.VideoPID = uint16_t(100 + i % 50);
    s.AudioPID = uint16_t(200 + i % 50);
    // Service 5 gets 2005 and service 3995 gets 5995, which still fits in 16 bits; the others hold
    // 0.
    s.ChannelNo = i % 10 == 5 ? uint16_t(2000 + i) : 0;  // every tenth has a stored number
    s.TSIndex = uint32_t(i % 20);
    s.ProviderIndex = uint32_t(i % 10);
    s.Name = "Service number " + std::to_string(i);
    return s;
}

// 20 transport streams, 10 networks and providers, eight full favourite
// lists; services as given.
std::unique_ptr<TChannelDocument> MakeDocument(int services)
{
    auto doc = std::make_unique<TChannelDocument>();
    InitDocumentRecords(*doc);
    for (int t = 0; t < 20; ++t) doc->TSList.Items[size_t(t)].NetworkIndex = uint32_t(t % 10);
    doc->TSList.Count = 20;
    for (int n = 0; n < 10; ++n) {
        doc->Networks.Items[size_t(n)].Name = "Network " + std::to_string(n);
        doc->Providers.Items[size_t(n)].Name = "Provider " + std::to_string(n);
    }
    doc->Networks.Count = doc->Providers.Count = 10;
    for (int i = 0; i < services; ++i) {
        doc->Services.Items[size_t(i)] = MakeService(i);
        // The counts are raised along with the slots because together they tell how many services
        // are in use.
        if (doc->Services.Items[size_t(i)].ServiceType == skTV) ++doc->Services.TVCount;
        else ++doc->Services.RadioCount;
    }
    for (int kind = 0; kind < ServiceKindCount; ++kind) {
        for (int l = 0; l < FavoriteListCount; ++l) {
            TFavoriteList& list = doc->Favorites[size_t(kind)][size_t(l)];
            // Keys step by 7 and each list is shifted by its index: entry 3 of list 1 is 22, or
            // 122 in numbered mode.
            for (int e = 0; e < MaxFavoriteKeys; ++e)
                list.Keys[size_t(e)] = doc->NumberedMode ? 100 + e * 7 + l : e * 7 + l;
            list.Count = MaxFavoriteKeys;
        }
    }
    return doc;
}

void DeleteAllServiceRows(benchmark::State& state)
{
    UseFlashType(state.range(0) != 0);
    const auto full = MakeDocument(MaxServices);
    std::vector<std::string> riCells;
    for (int i = 0; i < MaxServices; ++i) riCells.push_back(std::to_string(i));
    auto doc = std::make_unique<TChannelDocument>();
    for (auto _ : state) {
        state.PauseTiming();
        *doc = *full;
        state.ResumeTiming();
        DeleteServicesOfRows(*doc, riCells);
        benchmark::DoNotOptimize(doc->Services.TVCount);
    }
    if (doc->Services.Used() != 0) state.SkipWithError("services left over");
    UseFlashType(false);
}

void PasteServices(benchmark::State& state)
{
    UseFlashType(state.range(0) != 0);
    const auto empty = MakeDocument(0);
    std::vector<TServiceItem> clipboard;
    for (int i = 0; i < MaxServices; ++i) clipboard.push_back(MakeService(i));
    auto doc = std::make_unique<TChannelDocument>();
    for (auto _ : state) {
        state.PauseTiming();
        *doc = *empty;
        state.ResumeTiming();
        InsertServices(*doc, clipboard, 0);
        benchmark::DoNotOptimize(doc->Services.TVCount);
    }
    if (doc->Services.Used() != MaxServices) state.SkipWithError("not every service was inserted");
    state.SetItemsProcessed(int64_t(state.iterations()) * MaxServices);
    UseFlashType(false);
}

void PasteIntoTheMiddle(benchmark::State& state)
{
    UseFlashType(state.range(0) != 0);
    constexpr int Half = MaxServices / 2;
    const auto half = MakeDocument(Half);
    std::vector<TServiceItem> clipboard;
    for (int i = 0; i < Half; ++i) clipboard.push_back(MakeService(Half + i));
    auto doc = std::make_unique<TChannelDocument>();
    for (auto _ : state) {
        state.PauseTiming();
        *doc = *half;
        state.ResumeTiming();
        InsertServices(*doc, clipboard, Half / 2);
        benchmark::DoNotOptimize(doc->Services.TVCount);
    }
    if (doc->Services.Used() != MaxServices) state.SkipWithError("not every service was inserted");
    state.SetItemsProcessed(int64_t(state.iterations()) * Half);
    UseFlashType(false);
}

}  // namespace

BENCHMARK(DeleteAllServiceRows)->ArgName("numbered")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteServices)->ArgName("numbered")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteIntoTheMiddle)->ArgName("numbered")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
