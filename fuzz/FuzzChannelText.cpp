// Fuzz target of the channel text: any bytes are read as channel text from
// a file; the document is written and read again. Checked: nothing crashes
// or goes past a list, the file is always deleted, the writer's text reads
// back completely, and writing what was read back gives the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

#include "document/ChannelText.h"
#include "document/Document.h"

namespace {

void Fail(const char* what)
{
    std::fprintf(stderr, "channel text fuzz check failed: %s\n", what);
    std::abort();
}

void Check(bool ok, const char* what)
{
    if (!ok) Fail(what);
}

// A folder of this run's own (mkdtemp: mode 0700, a name no one else has),
// removed when the run ends: the inputs are never written under a name
// that another user or run could have put a file or a link at.
std::string privateFolder;

void RemovePrivateFolder()
{
    std::error_code ec;
    if (!privateFolder.empty()) std::filesystem::remove_all(privateFolder, ec);
}

const std::string& TextPath()
{
    static const std::string path = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string pattern = (base / "qv3-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) Fail("cannot make a private folder for the inputs");
        privateFolder = pattern;
        std::atexit(RemovePrivateFolder);
        return pattern + "/input.tmp";
    }();
    return path;
}

bool WriteBytes(const std::string& path, const uint8_t* data, size_t size)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

std::string ReadBytes(const std::string& path)
{
    std::string bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    char chunk[65536];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
    std::fclose(f);
    return bytes;
}

// A document as the reader finds it in a new window: empty lists, zero
// antenna slots and menu data. The documents are kept between inputs (a new
// one per input is slow under the sanitizers); entries beyond the counts
// keep old contents, which nothing reads.
TChannelDocument& FreshDocument(int which)
{
    static std::unique_ptr<TChannelDocument> docs[3];
    std::unique_ptr<TChannelDocument>& doc = docs[which];
    if (!doc) doc = std::make_unique<TChannelDocument>();
    doc->Antennas.Items = {};
    doc->MenuData = {};
    InitDocumentRecords(*doc);
    return *doc;
}

void CheckCounts(const TChannelDocument& doc)
{
    Check(doc.Antennas.Count == AntennaSlotCount, "antenna count");
    Check(doc.TSList.Count >= 0 && doc.TSList.Count <= MaxTransportStreams, "TS count");
    Check(doc.Networks.Count >= 0 && doc.Networks.Count <= MaxNetworks, "network count");
    Check(doc.Providers.Count >= 0 && doc.Providers.Count <= MaxProviders, "provider count");
    Check(doc.Services.Used() <= MaxServices, "service count");
    for (const auto& kind : doc.Favorites)
        for (const TFavoriteList& list : kind)
            Check(list.Count >= 0 && list.Count <= MaxFavoriteKeys, "favourite count");
}

// A decimal of 2147483648 or more does not read back as a number, so a
// 32-bit unsigned field at or above it does not survive a write and a read
// (the universal LNB, all ones, reads back as itself).
bool SurvivesText(uint32_t value) { return value < 0x80000000u; }

bool SurvivesRoundTrip(const TChannelDocument& doc)
{
    for (const TAntennaSetting& a : doc.Antennas.Items)
        if (!SurvivesText(a.LnbFrequency) && a.LnbFrequency != UniversalLnb) return false;
    const bool dummyNetwork = doc.Networks.Count == 0;
    for (int i = 0; i < doc.TSList.Count; ++i) {
        const TTSItem& t = doc.TSList.Items[size_t(i)];
        if (!dummyNetwork && !SurvivesText(t.NetworkIndex)) return false;
        if (!SurvivesText(t.Frequency) || !SurvivesText(t.SymbolRate)) return false;
    }
    for (int i = 0; i < doc.Services.Used(); ++i) {
        const TServiceItem& s = doc.Services.Items[size_t(i)];
        if (!SurvivesText(s.TSIndex) || !SurvivesText(s.ProviderIndex)) return false;
    }
    return true;
}

// Reads the text file into a fresh document; the file must be gone after.
TChannelDocument& ReadFile(int which, const std::string& path, TReadResult& result)
{
    TChannelDocument& doc = FreshDocument(which);
    result = ReadChannelText(doc, path);
    Check(!std::filesystem::exists(path), "the text file is deleted");
    CheckCounts(doc);
    return doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = TextPath();
    if (!WriteBytes(path, data, size)) Fail("cannot write the input file");

    TReadResult result;
    TChannelDocument& first = ReadFile(0, path, result);
    if (!result.Completed) Check(!result.Error.empty(), "a stopped read names its field");

    Check(WriteChannelText(first, path), "the text is completely written");
    const std::string written = ReadBytes(path);
    Check(written == ChannelTextOf(first), "the file holds the text");

    TChannelDocument& second = ReadFile(1, path, result);
    Check(result.Completed && result.DroppedLines == 0, "the writer's text reads completely");
    const std::string rewritten = ChannelTextOf(second);
    if (SurvivesRoundTrip(first)) Check(rewritten == written, "the text read back writes the same bytes");

    // Whatever the first document held, its text is a fixed point.
    TChannelDocument& third = FreshDocument(2);
    result = ReadChannelTextFrom(third, rewritten);
    Check(result.Completed && result.DroppedLines == 0, "the rewritten text reads completely");
    Check(ChannelTextOf(third) == rewritten, "the rewritten text writes the same bytes");
    return 0;
}
