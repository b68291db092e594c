// Reading channel text into a channel document. The reader is tolerant:
// the header line is optional, sections may come in any order and more than
// once, a field that is no number reads as 0, missing fields read as 0,
// empty or false, and lines outside a section are skipped. It never writes
// past a list: a line that does not fit is skipped and counted.
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <unistd.h>

#include "document/ChannelText.h"
#include "common/IntegerText.h"
#include "common/RegularFile.h"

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
    if (line.empty() || line.front() != '[') return false;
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

// A field as a number by the integer rule, 0 when it is none.
int32_t FieldValue(std::string_view field)
{
    int32_t value = 0;
    return TryStrToInt(field, value) ? value : 0;
}

// The fields of one line, taken off its front one at a time; past the last
// field every field is empty.
class TFields {
public:
    explicit TFields(std::string_view line) : next_(line.data()), end_(line.data() + line.size()) {}

    std::string_view Next()
    {
        // Fields are short: a plain scan costs less than a call of memchr.
        const char* const begin = next_;
        const char* p = begin;
        while (p != end_ && *p != '\t') ++p;
        next_ = p == end_ ? end_ : p + 1;
        return std::string_view(begin, size_t(p - begin));
    }

    // The next field as a number by the integer rule, 0 when it is none.
    int32_t Int()
    {
        // Nearly every field of a text is a few plain decimal digits, which
        // the rule reads as their value: read them while looking for the
        // field's end. Up to nine digits always lie within 32 bits; any
        // other field goes to the rule itself.
        const char* const begin = next_;
        const char* p = begin;
        uint32_t value = 0;
        while (p != end_ && *p >= '0' && *p <= '9') {
            value = value * 10 + uint32_t(*p - '0');
            ++p;
        }
        const bool fieldEnds = p == end_ || *p == '\t';
        if (p == begin || p - begin > 9 || !fieldEnds) return FieldValue(Next());
        next_ = p == end_ ? end_ : p + 1;
        return int32_t(value);
    }

    // A flag is set only by the exact text "TRUE".
    uint8_t Flag() { return NextIs("TRUE") ? 1 : 0; }

    // Whether the next field is exactly text (taking it off either way).
    // The field is first compared where it stands, which settles most
    // fields without looking for their end.
    bool NextIs(std::string_view text)
    {
        const std::string_view rest(next_, size_t(end_ - next_));
        if (rest.starts_with(text)) {
            const char* const after = next_ + text.size();
            if (after == end_ || *after == '\t') {
                next_ = after == end_ ? end_ : after + 1;
                return true;
            }
        }
        Next();
        return false;
    }

private:
    const char* next_;  // the start of the next field
    const char* end_;   // the end of the line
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

    // Hands the next bytes of the text to the reader; false once the text
    // has ended (at a byte 26 or a stop), after which nothing more is read.
    // A line may be split between two calls.
    bool Feed(std::string_view bytes)
    {
        if (ended_) return false;
        // Byte 26 ends the text.
        bool last = false;
        if (const void* eof = bytes.empty() ? nullptr : std::memchr(bytes.data(), 26, bytes.size())) {
            bytes = bytes.substr(0, size_t(static_cast<const char*>(eof) - bytes.data()));
            last = true;
        }
        size_t pos = 0;
        if (skipLF_ && !bytes.empty()) {
            if (bytes[0] == '\n') pos = 1;
            skipLF_ = false;
        }
        while (pos < bytes.size()) {
            // A line ends at CR; an LF right after that CR belongs to the line end.
            const void* cr = std::memchr(bytes.data() + pos, '\r', bytes.size() - pos);
            if (!cr) {
                pending_.append(bytes.substr(pos));
                break;
            }
            const size_t crPos = size_t(static_cast<const char*>(cr) - bytes.data());
            std::string_view line = bytes.substr(pos, crPos - pos);
            if (!pending_.empty()) {
                pending_.append(line);
                line = pending_;
            }
            const bool goOn = Line(line);
            pending_.clear();
            if (!goOn) {
                ended_ = true;
                return false;
            }
            pos = crPos + 1;
            if (pos == bytes.size())
                skipLF_ = true;
            else if (bytes[pos] == '\n')
                ++pos;
        }
        if (last) Finish();
        return !ended_;
    }

    // The end of the text: a last line without a line end is read like the others.
    void Finish()
    {
        if (ended_) return;
        ended_ = true;
        if (!pending_.empty()) Line(pending_);
        pending_.clear();
    }

    const TReadResult& Result() const { return result_; }

private:
    // One line: a header line switches the section, any other line goes to
    // the parser of the current one. False when the read stops here.
    bool Line(std::string_view line)
    {
        if (HeaderSection(line, section_)) return true;
        return ParseLine(section_, line);
    }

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
        a.SatelliteName.assign(f.Next());
        std::erase(a.SatelliteName, '\0');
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
        if (f.NextIs("V")) {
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
    TSection section_ = TSection::None;
    std::string pending_;  // the start of a line whose end has not come yet
    bool skipLF_ = false;  // the last bytes ended with CR: an LF next belongs to it
    bool ended_ = false;
};

// What a read changes in a document besides the entries it appends, kept so
// that a file that cannot be read to its end leaves the document as it was.
class TReadUndo {
public:
    explicit TReadUndo(const TChannelDocument& doc)
        : antennas_(doc.Antennas.Items), menu_(doc.MenuData), ts_(doc.TSList.Count),
          networks_(doc.Networks.Count), providers_(doc.Providers.Count), tv_(doc.Services.TVCount),
          radio_(doc.Services.RadioCount)
    {
        for (int k = 0; k < ServiceKindCount; ++k)
            for (int l = 0; l < FavoriteListCount; ++l) keys_[size_t(k)][size_t(l)] = doc.Favorites[size_t(k)][size_t(l)].Count;
    }

    void Restore(TChannelDocument& doc) const
    {
        doc.Antennas.Items = antennas_;
        doc.MenuData = menu_;
        doc.TSList.Count = ts_;
        doc.Networks.Count = networks_;
        doc.Providers.Count = providers_;
        doc.Services.TVCount = tv_;
        doc.Services.RadioCount = radio_;
        for (int k = 0; k < ServiceKindCount; ++k)
            for (int l = 0; l < FavoriteListCount; ++l) doc.Favorites[size_t(k)][size_t(l)].Count = keys_[size_t(k)][size_t(l)];
    }

private:
    std::array<TAntennaSetting, AntennaSlotCount> antennas_;
    TMenuData menu_;
    int32_t ts_, networks_, providers_;
    uint16_t tv_, radio_;
    std::array<std::array<int32_t, FavoriteListCount>, ServiceKindCount> keys_{};
};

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
    TChannelTextReader reader(doc);
    reader.Feed(text);
    reader.Finish();
    return reader.Result();
}

TReadResult ReadChannelText(TChannelDocument& doc, const std::string& fileName)
{
    TRemoveOnExit remove(fileName);
    // Only a regular file is read: a named pipe is never waited on.
    TFileCheck check = TFileCheck::Missing;
    const int fd = OpenRegularFile(fileName, check);
    if (fd < 0) return TReadResult{};
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        return TReadResult{};
    }

    // The file is read in pieces: memory stays small and warm whatever its size.
    const TReadUndo undo(doc);
    TChannelTextReader reader(doc);
    constexpr size_t pieceSize = 64 * 1024;
    const auto piece = std::make_unique_for_overwrite<char[]>(pieceSize);  // fread fills it
    size_t n = 0;
    while ((n = std::fread(piece.get(), 1, pieceSize, file)) > 0)
        if (!reader.Feed(std::string_view(piece.get(), n))) break;
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError) {
        // A file that cannot be read is read as none.
        undo.Restore(doc);
        return TReadResult{};
    }
    reader.Finish();
    return reader.Result();
}
