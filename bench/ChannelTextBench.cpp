// Writing and reading the channel text of a full document (4000 services,
// 1000 transport streams, 500 networks, 500 providers, 8 full favourite
// lists), and merely reading the file's bytes into memory. At the end the
// time of a read is printed as a multiple of the raw read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

#include "document/ChannelText.h"
#include "document/Document.h"
#include "tests/support/DocumentFixtures.h"

namespace {

const TChannelDocument& FullDocument()
{
    static const std::unique_ptr<TChannelDocument> doc = MakeFullDocument(1);
    return *doc;
}

const std::string& FullText()
{
    static const std::string text = ChannelTextOf(FullDocument());
    return text;
}

void BM_WriteChannelText(benchmark::State& state)
{
    TTempFile file("qv3-bench");
    for (auto _ : state)
        if (!WriteChannelText(FullDocument(), file.Path())) state.SkipWithError("the text could not be written");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(FullText().size()));
}

void BM_ChannelTextInMemory(benchmark::State& state)
{
    for (auto _ : state) {
        std::string text = ChannelTextOf(FullDocument());
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(FullText().size()));
}

// The reader deletes its file, so each round writes it again (not timed) and
// reads it into the zero-filled document of a new window.
void BM_ReadChannelText(benchmark::State& state)
{
    TTempFile file("qv3-bench");
    for (auto _ : state) {
        state.PauseTiming();
        if (!WriteFileBytes(file.Path(), FullText())) state.SkipWithError("the text could not be written");
        auto doc = std::make_unique<TChannelDocument>();
        InitDocumentRecords(*doc);
        state.ResumeTiming();

        const TReadResult result = ReadChannelText(*doc, file.Path());
        benchmark::DoNotOptimize(result.DroppedLines);

        state.PauseTiming();
        if (doc->Services.Used() != MaxServices) state.SkipWithError("the text did not read back");
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(FullText().size()));
}

// The same read from text held in memory: the reader's own share.
void BM_ReadChannelTextInMemory(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<TChannelDocument>();
        InitDocumentRecords(*doc);
        state.ResumeTiming();

        const TReadResult result = ReadChannelTextFrom(*doc, FullText());
        benchmark::DoNotOptimize(result.DroppedLines);

        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(FullText().size()));
}

void BM_ReadFileBytes(benchmark::State& state)
{
    TTempFile file("qv3-bench");
    if (!WriteFileBytes(file.Path(), FullText())) state.SkipWithError("the text could not be written");
    for (auto _ : state) {
        std::string bytes = ReadFileBytes(file.Path());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(FullText().size()));
}

BENCHMARK(BM_WriteChannelText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChannelTextInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadChannelText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadChannelTextInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMicrosecond);

// The console report, keeping each benchmark's real time for the ratio.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                microseconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    double Time(const std::string& name) const
    {
        auto it = microseconds_.find(name);
        return it == microseconds_.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> microseconds_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double read = reporter.Time("BM_ReadChannelText");
    const double raw = reporter.Time("BM_ReadFileBytes");
    const double write = reporter.Time("BM_WriteChannelText");
    std::printf("\nFull document: %zu bytes of channel text\n", FullText().size());
    if (write > 0) std::printf("write: %.3f ms\n", write / 1000.0);
    if (read > 0) std::printf("read:  %.3f ms\n", read / 1000.0);
    if (read > 0 && raw > 0) std::printf("read / raw read of the bytes: %.1f (target: within 20)\n", read / raw);
    return 0;
}
