// Writing and reading the channel text of a full document (4000 services,
// 1000 transport streams, 500 networks, 500 providers, 8 full favourite
// lists), and merely reading the file's bytes into memory. At the end the
// time of a read is printed as a multiple of the raw read, and the
// instructions of one write of the full document are counted.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#ifdef __linux__
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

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

// One write of the full document, apart so that a profiler can count it by
// name: valgrind --tool=callgrind --toggle-collect='*WriteFullDocumentOnce*'
[[gnu::noinline]] bool WriteFullDocumentOnce(const TChannelDocument& doc, const std::string& path)
{
    return WriteChannelText(doc, path);
}

// The user-space instructions of one full write, from the processor's
// counter; none where the system offers no such counter (as in most
// virtual machines and under valgrind), after one write that a profiler
// can count.
std::optional<uint64_t> WriteInstructions()
{
    const TChannelDocument& doc = FullDocument();
    TTempFile file("qv3-bench");
#ifdef __linux__
    perf_event_attr attr{};
    attr.type = PERF_TYPE_HARDWARE;
    attr.size = sizeof attr;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.disabled = 1;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    const int fd = int(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    if (fd >= 0) {
        bool written = WriteFullDocumentOnce(doc, file.Path());  // the file made before counting
        ioctl(fd, PERF_EVENT_IOC_RESET, 0);
        ioctl(fd, PERF_EVENT_IOC_ENABLE, 0);
        written = WriteFullDocumentOnce(doc, file.Path()) && written;
        ioctl(fd, PERF_EVENT_IOC_DISABLE, 0);
        uint64_t count = 0;
        const bool read = ::read(fd, &count, sizeof count) == ssize_t(sizeof count);
        close(fd);
        if (written && read) return count;
        return std::nullopt;
    }
#endif
    WriteFullDocumentOnce(doc, file.Path());
    return std::nullopt;
}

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
    if (const std::optional<uint64_t> instructions = WriteInstructions())
        std::printf("write: %.2f M instructions (target: at most 2.2 M)\n", double(*instructions) / 1e6);
    else
        std::printf("write: instructions not counted (no processor counter here); count them with\n"
                    "  valgrind --tool=callgrind --toggle-collect='*WriteFullDocumentOnce*' %s --benchmark_filter=^$\n"
                    "  (target: at most 2.2 M)\n",
                    argc > 0 ? argv[0] : "bench_channel_text");
    return 0;
}
