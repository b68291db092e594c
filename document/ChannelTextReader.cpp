// Reading channel text into a channel document. The reader is tolerant:
// the header line is optional, sections may come in any order and more than
// once, a field that is no number reads as 0, missing fields read as 0,
// empty or false, and lines outside a section are skipped. It never writes
// past a list: a line that does not fit is skipped and counted.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "document/ChannelText.h"
#include "document/IntegerText.h"

void GetNextField(std::string& line, std::string& field)
{
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) {
        field = std::move(line);
        line.clear();
    } else {
        field.assign(line, 0, tab);
        line.erase(0, tab + 1);
    }
}

int32_t NextIntField(std::string& line)
{
    std::string field;
    GetNextField(line, field);
    int32_t value = 0;
    return TryStrToInt(field, value) ? value : 0;
}

namespace {

enum class TSection { None, Header, Antenna, TS, Network, Provider, Favorite, Service, Menu };

// The section that a line opens, or false when the line is no header line.
// A line is compared whole, byte for byte, up to its first NUL byte.
bool HeaderSection(std::string_view line, TSection& section)
{
    const size_t nul = line.find('\0');
    if (nul != std::string_view::npos) line = line.substr(0, nul);
    if (line.size() < 4 || line.front() != '[' || line.back() != ']') return false;
    static constexpr struct {
        std::string_view Text;
        TSection Section;
    } headers[] = {
        {"[QUARLIN V3 FILE]", TSection::Header}, {"[ANTENNA]", TSection::Antenna},
        {"[TS]", TSection::TS},                  {"[NETWORK]", TSection::Network},
        {"[PROVIDER]", TSection::Provider},      {"[FAVORITE]", TSection::Favorite},
        {"[SERVICE]", TSection::Service},        {"[MENU]", TSection::Menu},
    };
    for (const auto& h : headers) {
        if (line == h.Text) {
            section = h.Section;
            return true;
        }
    }
    return false;
}

// The fields of one line, taken off its front one at a time; past the last
// field every field is empty.
class TFields {
public:
    explicit TFields(std::string_view line) : rest_(line) {}

    std::string_view Next()
    {
        const size_t tab = rest_.find('\t');
        std::string_view field = rest_.substr(0, tab);
        rest_ = tab == std::string_view::npos ? std::string_view() : rest_.substr(tab + 1);
        return field;
    }

    int32_t Int()
    {
        int32_t value = 0;
        return TryStrToInt(Next(), value) ? value : 0;
    }

    // A flag is set only by the exact text "TRUE".
    uint8_t Flag() { return Next() == "TRUE" ? 1 : 0; }

private:
    std::string_view rest_;
};

// Whether a list holding count entries can take one more.
bool HasRoom(int64_t count, int capacity) { return count >= 0 && count < capacity; }

// A number stored into a field keeps as many low bits as the field is wide.
template <class Field>
void Store(Field& field, int32_t value)
{
    field = static_cast<std::remove_reference_t<Field>>(value);
}

class TChannelTextReader {
public:
    explicit TChannelTextReader(TChannelDocument& doc) : doc_(doc) {}

    TReadResult Read(std::string_view text)
    {
        // Byte 26 ends the text.
        const void* eof = text.empty() ? nullptr : std::memchr(text.data(), 26, text.size());
        if (eof) text = text.substr(0, size_t(static_cast<const char*>(eof) - text.data()));

        TSection section = TSection::None;
        const char* p = text.data();
        const char* const end = p + text.size();
        while (p < end) {
            // A line ends at CR; an LF right after that CR belongs to the line end.
            const char* cr = static_cast<const char*>(std::memchr(p, '\r', size_t(end - p)));
            const char* lineEnd = cr ? cr : end;
            const std::string_view line(p, size_t(lineEnd - p));
            p = cr ? cr + 1 : end;
            if (cr && p < end && *p == '\n') ++p;

            if (HeaderSection(line, section)) continue;
            if (!ParseLine(section, line)) break;
        }
        return result_;
    }

private:
    // False when the read stops at this line.
    bool ParseLine(TSection section, std::string_view line)
    {
        switch (section) {
        case TSection::None:
        case TSection::Header: return true;
        case TSection::Antenna: return ParseAntennaLine(line);
        case TSection::TS: ParseTSLine(line); return true;
        case TSection::Network: ParseNetworkLine(line); return true;
        case TSection::Provider: ParseProviderLine(line); return true;
        case TSection::Favorite: ParseFavoriteLine(line); return true;
        case TSection::Service: ParseServiceLine(line); return true;
        case TSection::Menu: ParseMenuLine(line); return true;
        }
        return true;
    }

    void Drop() { ++result_.DroppedLines; }

    // A slot number that is no number stops the whole read; one outside the
    // 16 slots skips the line.
    bool ParseAntennaLine(std::string_view line)
    {
        TFields f(line);
        const std::string_view slotText = f.Next();
        int32_t slot = 0;
        if (!TryStrToInt(slotText, slot)) {
            result_.Completed = false;
            result_.Error = InvalidIntegerMessage(slotText);
            return false;
        }
        if (slot < 0 || slot >= AntennaSlotCount) {
            Drop();
            return true;
        }
        TAntennaSetting& a = doc_.Antennas.Items[size_t(slot)];
        int32_t lnb = 0;
        a.LnbFrequency = TryStrToInt(f.Next(), lnb) ? uint32_t(lnb) : UniversalLnb;
        Store(a.Extra1, f.Int());
        Store(a.Extra2, f.Int());
        Store(a.SatelliteIndex, f.Int());
        Store(a.SwitchFlags, f.Int());
        Store(a.Extra3, f.Int());
        Store(a.Extra4, f.Int());
        const std::string_view name = f.Next();
        a.SatelliteName.clear();
        for (char c : name)
            if (c != '\0') a.SatelliteName += c;
        return true;
    }

    void ParseTSLine(std::string_view line)
    {
        TTSInfo& list = doc_.TSList;
        if (!HasRoom(list.Count, MaxTransportStreams)) return Drop();
        TFields f(line);
        TTSItem& t = list.Items[size_t(list.Count)];
        Store(t.Antenna, f.Int());
        Store(t.NetworkIndex, f.Int());
        Store(t.Frequency, f.Int());
        Store(t.SymbolRate, f.Int());
        Store(t.Polarization, f.Int());
        Store(t.FEC, f.Int());
        Store(t.NetworkID, f.Int());
        Store(t.TSID, f.Int());
        ++list.Count;
    }

    void ParseNetworkLine(std::string_view line)
    {
        TNetworkInfo& list = doc_.Networks;
        if (!HasRoom(list.Count, MaxNetworks)) return Drop();
        list.Items[size_t(list.Count)].Name.assign(TFields(line).Next());
        ++list.Count;
    }

    void ParseProviderLine(std::string_view line)
    {
        TProviderInfo& list = doc_.Providers;
        if (!HasRoom(list.Count, MaxProviders)) return Drop();
        list.Items[size_t(list.Count)].Name.assign(TFields(line).Next());
        ++list.Count;
    }

    void ParseFavoriteLine(std::string_view line)
    {
        TFields f(line);
        const int32_t kind = f.Int();
        const int32_t listIndex = f.Int();
        const int32_t key = f.Int();
        if (kind < 0 || kind >= ServiceKindCount || listIndex < 0 || listIndex >= FavoriteListCount)
            return Drop();
        TFavoriteList& list = doc_.Favorites[size_t(kind)][size_t(listIndex)];
        if (!HasRoom(list.Count, MaxFavoriteKeys)) return Drop();
        list.Keys[size_t(list.Count)] = key;
        ++list.Count;
    }

    void ParseServiceLine(std::string_view line)
    {
        TServiceInfo& services = doc_.Services;
        if (!HasRoom(services.Used(), MaxServices)) return Drop();
        TServiceItem& s = services.Items[size_t(services.Used())];
        TFields f(line);
        if (f.Next() == "V") {
            s.ServiceType = skTV;
            ++services.TVCount;
        } else {
            s.ServiceType = skRadio;
            ++services.RadioCount;
        }
        Store(s.ServiceID, f.Int());
        Store(s.PMTPID, f.Int());
        Store(s.VideoPID, f.Int());
        Store(s.AudioPID, f.Int());
        Store(s.PCRPID, f.Int());
        Store(s.Genre, f.Int());
        s.Lock = f.Flag();
        s.Skip = f.Flag();
        s.ExtraFlag = f.Flag();
        Store(s.TSIndex, f.Int());
        Store(s.ProviderIndex, f.Int());
        s.Name.assign(f.Next());
        Store(s.ChannelNo, f.Int());
    }

    // Every menu line sets all 44 values again.
    void ParseMenuLine(std::string_view line)
    {
        TFields f(line);
        ForEachMenuValue(doc_.MenuData, [&](int, auto& field) { Store(field, f.Int()); });
    }

    TChannelDocument& doc_;
    TReadResult result_;
};

// The whole file into text; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& fileName, std::string& text)
{
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (!file) return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(fileName, ec);
    size_t got = 0;
    if (!ec && size > 0) {
        text.resize(size_t(size));
        got = std::fread(text.data(), 1, text.size(), file);
    }
    text.resize(got);
    // Anything beyond the size seen at the start, or a file whose size is
    // not known, is read in pieces.
    char chunk[65536];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

// Deletes the file that was read (never a folder of that name).
void RemoveFile(const std::string& fileName)
{
    std::error_code ec;
    const std::filesystem::path path(fileName);
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) return;
    std::filesystem::remove(path, ec);
}

// Deletes the file when it goes out of scope, on every path out of a read.
class TRemoveOnExit {
public:
    explicit TRemoveOnExit(const std::string& fileName) : fileName_(fileName) {}
    ~TRemoveOnExit() { RemoveFile(fileName_); }
    TRemoveOnExit(const TRemoveOnExit&) = delete;
    TRemoveOnExit& operator=(const TRemoveOnExit&) = delete;

private:
    const std::string& fileName_;
};

}  // namespace

TReadResult ReadChannelTextFrom(TChannelDocument& doc, const std::string& text)
{
    return TChannelTextReader(doc).Read(text);
}

TReadResult ReadChannelText(TChannelDocument& doc, const std::string& fileName)
{
    TRemoveOnExit remove(fileName);
    std::string text;
    if (!ReadWholeFile(fileName, text)) return TReadResult{};
    return TChannelTextReader(doc).Read(text);
}
