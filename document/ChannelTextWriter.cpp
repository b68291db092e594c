// Writing a channel document as channel text: one header line, then the
// seven sections in their fixed order, every line ending in CR LF, fields
// separated by one tab, numbers in their shortest decimal form.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "document/ChannelText.h"
#include "common/MessageSeam.h"

namespace {

const std::array<std::string_view, 8> HeaderLines = {
    HeaderFileLine, HeaderAntenna, HeaderTS,      HeaderNetwork,
    HeaderProvider, HeaderFavorite, HeaderService, HeaderMenu,
};

// A count as the number of entries that may be written: never below 0 and
// never beyond the list.
int NetworkCount(const TChannelDocument& doc) { return InUse(doc.Networks.Count, MaxNetworks); }

// Bytes that would end a field, a line or the whole text inside a name.
bool BreaksName(char c) { return c == '\t' || c == '\r' || c == '\x1a'; }

// The text being written, filled line by line through a pointer: each line
// first asks for room for its longest form.
class TTextBuffer {
public:
    explicit TTextBuffer(std::string& text) : text_(text), used_(text.size()) { text_.resize(text_.capacity()); }
    ~TTextBuffer() { text_.resize(used_); }
    TTextBuffer(const TTextBuffer&) = delete;
    TTextBuffer& operator=(const TTextBuffer&) = delete;

    char* Begin(size_t room)
    {
        if (text_.size() - used_ < room) text_.resize(std::max(text_.size() * 2, used_ + room));
        return text_.data() + used_;
    }
    void End(char* p) { used_ = size_t(p - text_.data()); }

    // A whole line of fixed text.
    void Line(std::string_view line)
    {
        char* p = Begin(line.size() + 2);
        std::memcpy(p, line.data(), line.size());
        p += line.size();
        *p++ = '\r';
        *p++ = '\n';
        End(p);
    }

private:
    std::string& text_;
    size_t used_;
};

// The longest number field and the line end.
constexpr size_t NumberRoom = 21;
constexpr size_t LineEndRoom = 2;

template <class T>
char* Number(char* p, T value)
{
    static_assert(std::is_integral_v<T>);
    if constexpr (std::is_signed_v<T>)
        return std::to_chars(p, p + NumberRoom, int64_t(value)).ptr;
    else
        return std::to_chars(p, p + NumberRoom, uint64_t(value)).ptr;
}

// A number followed by a tab.
template <class T>
char* Field(char* p, T value)
{
    p = Number(p, value);
    *p++ = '\t';
    return p;
}

char* Flag(char* p, uint8_t value)
{
    if (value) {
        std::memcpy(p, "TRUE\t", 5);
        return p + 5;
    }
    std::memcpy(p, "FALSE\t", 6);
    return p + 6;
}

char* LineEnd(char* p)
{
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

// A name as a field: a tab, CR or byte 26 inside it becomes a space so that
// the name reads back as one field of its own line.
char* Name(char* p, std::string_view name)
{
    for (char c : name) *p++ = BreaksName(c) ? ' ' : c;
    return p;
}

// A network or provider name, which is a whole line: besides Name's
// replacements, a name that the reader would take for a header line (it
// compares a line up to its first NUL byte) gets a space after that part.
// Needs room for one byte more than the name.
char* ListName(char* p, std::string_view name)
{
    char* const start = p;
    p = Name(p, name);
    const std::string_view written(start, size_t(p - start));
    const std::string_view compared = written.substr(0, written.find('\0'));
    for (std::string_view header : HeaderLines) {
        if (compared == header) {
            char* cut = start + compared.size();
            std::memmove(cut + 1, cut, size_t(p - cut));
            *cut = ' ';
            return p + 1;
        }
    }
    return p;
}

// The header line and the [ANTENNA] section.
void AppendHead(const TChannelDocument& doc, TTextBuffer& out)
{
    out.Line(HeaderFileLine);
    out.Line(HeaderAntenna);
    for (int slot = 0; slot < AntennaSlotCount; ++slot) {
        const TAntennaSetting& a = doc.Antennas.Items[size_t(slot)];
        char* p = out.Begin(8 * NumberRoom + a.SatelliteName.size() + LineEndRoom);
        p = Field(p, slot);
        p = Field(p, a.LnbFrequency);
        p = Field(p, a.Extra1);
        p = Field(p, a.Extra2);
        p = Field(p, a.SatelliteIndex);
        p = Field(p, a.SwitchFlags);
        p = Field(p, a.Extra3);
        p = Field(p, a.Extra4);
        p = Name(p, a.SatelliteName);
        out.End(LineEnd(p));
    }
}

// One network or provider name as a whole line.
void AppendListName(const std::string& name, TTextBuffer& out)
{
    out.End(LineEnd(ListName(out.Begin(name.size() + 1 + LineEndRoom), name)));
}

// The sections after [ANTENNA]. Under the dummy-network rule every
// transport stream is written with network 0 and the network section holds
// the one dummy network; the document itself is not changed.
void AppendRest(const TChannelDocument& doc, bool dummyNetwork, TTextBuffer& out)
{
    out.Line(HeaderTS);
    const int tsCount = InUse(doc.TSList.Count, MaxTransportStreams);
    for (int i = 0; i < tsCount; ++i) {
        const TTSItem& t = doc.TSList.Items[size_t(i)];
        char* p = out.Begin(8 * NumberRoom + LineEndRoom);
        p = Field(p, t.Antenna);
        p = Field(p, dummyNetwork ? 0u : t.NetworkIndex);
        p = Field(p, t.Frequency);
        p = Field(p, t.SymbolRate);
        p = Field(p, t.Polarization);
        p = Field(p, t.FEC);
        p = Field(p, t.NetworkID);
        p = Number(p, t.TSID);
        out.End(LineEnd(p));
    }

    out.Line(HeaderNetwork);
    if (dummyNetwork) {
        out.Line(DummyNetworkName);
    } else {
        const int count = NetworkCount(doc);
        for (int i = 0; i < count; ++i) AppendListName(doc.Networks.Items[size_t(i)].Name, out);
    }

    out.Line(HeaderProvider);
    const int providerCount = InUse(doc.Providers.Count, MaxProviders);
    for (int i = 0; i < providerCount; ++i) AppendListName(doc.Providers.Items[size_t(i)].Name, out);

    out.Line(HeaderFavorite);
    for (int kind = 0; kind < ServiceKindCount; ++kind) {
        for (int list = 0; list < FavoriteListCount; ++list) {
            const TFavoriteList& l = doc.Favorites[size_t(kind)][size_t(list)];
            const int count = InUse(l.Count, MaxFavoriteKeys);
            for (int k = 0; k < count; ++k) {
                char* p = out.Begin(3 * NumberRoom + LineEndRoom);
                p = Field(p, kind);
                p = Field(p, list);
                p = Number(p, l.Keys[size_t(k)]);
                out.End(LineEnd(p));
            }
        }
    }

    out.Line(HeaderService);
    const int serviceCount = InUse(doc.Services.Used(), MaxServices);
    for (int i = 0; i < serviceCount; ++i) {
        const TServiceItem& s = doc.Services.Items[size_t(i)];
        char* p = out.Begin(14 * NumberRoom + s.Name.size() + LineEndRoom);
        *p++ = s.ServiceType == skTV ? 'V' : 'A';
        *p++ = '\t';
        p = Field(p, s.ServiceID);
        p = Field(p, s.PMTPID);
        p = Field(p, s.VideoPID);
        p = Field(p, s.AudioPID);
        p = Field(p, s.PCRPID);
        p = Field(p, s.Genre);
        p = Flag(p, s.Lock);
        p = Flag(p, s.Skip);
        p = Flag(p, s.ExtraFlag);
        p = Field(p, s.TSIndex);
        p = Field(p, s.ProviderIndex);
        p = Name(p, s.Name);
        *p++ = '\t';
        p = Number(p, s.ChannelNo);
        out.End(LineEnd(p));
    }

    out.Line(HeaderMenu);
    char* p = out.Begin(MenuValueCount * NumberRoom + LineEndRoom);
    ForEachMenuValue(doc.MenuData, [&](int position, const auto& field) {
        if (position > 1) *p++ = '\t';
        // The receiver expects fixed values at these four positions.
        switch (position) {
        case 20: p = Number(p, 76); break;
        case 21: p = Number(p, 2); break;
        case 22: p = Number(p, 22); break;
        case 27: p = Number(p, 0); break;
        default: p = Number(p, field); break;
        }
    });
    out.End(LineEnd(p));
}

size_t EstimatedSize(const TChannelDocument& doc)
{
    return 2048 + size_t(InUse(doc.TSList.Count, MaxTransportStreams)) * 48 +
           size_t(NetworkCount(doc) + InUse(doc.Providers.Count, MaxProviders)) * 24 +
           size_t(InUse(doc.Services.Used(), MaxServices)) * 96 +
           size_t(ServiceKindCount * FavoriteListCount * MaxFavoriteKeys) * 12;
}

}  // namespace

std::string ChannelTextOf(const TChannelDocument& doc)
{
    std::string text;
    text.reserve(EstimatedSize(doc));
    {
        TTextBuffer out(text);
        AppendHead(doc, out);
        AppendRest(doc, NetworkCount(doc) == 0, out);
    }
    return text;
}

bool WriteChannelText(const TChannelDocument& doc, const std::string& fileName)
{
    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (!file) return false;

    std::string text;
    text.reserve(EstimatedSize(doc));
    {
        TTextBuffer out(text);
        AppendHead(doc, out);
    }
    bool complete = std::fwrite(text.data(), 1, text.size(), file) == text.size();

    // The dummy-network decision, taken once, after the antenna section.
    const bool dummyNetwork = NetworkCount(doc) == 0;
    if (dummyNetwork) ShowMessageBox(TMsgType::Warning, DummyNetworkWarning, TMsgButtons::Ok);

    text.clear();
    {
        TTextBuffer out(text);
        AppendRest(doc, dummyNetwork, out);
    }
    complete = std::fwrite(text.data(), 1, text.size(), file) == text.size() && complete;
    // Closing flushes what is still buffered; a failure there is a failed write too.
    complete = std::fclose(file) == 0 && complete;
    return complete;
}
