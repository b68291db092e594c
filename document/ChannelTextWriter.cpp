// Writing a channel document as channel text: one header line, then the
// seven sections in their fixed order, every line ending in CR LF, fields
// separated by one tab, numbers in their shortest decimal form.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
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
constexpr bool BreaksName(char c) { return c == '\t' || c == '\r' || c == '\x1a'; }

// The text being written, into one buffer that is allocated once for the
// longest text the document can give (TextBound) and is not filled before
// it is written: each line asks Begin for room for its longest form, writes
// through the pointer and hands its end back to End.
class TTextBuffer {
public:
    explicit TTextBuffer(size_t capacity)
        : data_(std::make_unique_for_overwrite<char[]>(capacity)), capacity_(capacity)
    {
    }

    char* Begin(size_t room)
    {
        if (capacity_ - used_ < room) Grow(used_ + room);
        return data_.get() + used_;
    }
    void End(char* p) { used_ = size_t(p - data_.get()); }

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

    std::string_view Text() const { return {data_.get(), used_}; }
    void Clear() { used_ = 0; }

private:
    // Only when a line outgrows the bound the buffer was made for.
    void Grow(size_t needed)
    {
        const size_t capacity = std::max(capacity_ * 2, needed);
        auto data = std::make_unique_for_overwrite<char[]>(capacity);
        std::memcpy(data.get(), data_.get(), used_);
        data_ = std::move(data);
        capacity_ = capacity;
    }

    std::unique_ptr<char[]> data_;
    size_t capacity_;
    size_t used_ = 0;
};

// The longest number field with its tab (a signed 32-bit value: a sign and
// ten digits) and the line end.
constexpr size_t NumberRoom = 12;
constexpr size_t LineEndRoom = 2;

// "00" to "99": the digits of a value below 100, two at a time.
constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[size_t(2 * i)] = char('0' + i / 10);
        pairs[size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return pairs;
}();

// The digits of a value below 100 (two of them, with a leading zero).
inline char* TwoDigits(char* p, uint32_t v)
{
    std::memcpy(p, &DigitPairs[2 * v], 2);
    return p + 2;
}

// The shortest decimal forms of values below 100, 10^4 and 10^8: each
// splits off its upper half and writes the lower half as a full set of
// digits, so that no digit is counted before and no loop runs.
inline char* Below100(char* p, uint32_t v)
{
    if (v < 10) {
        *p = char('0' + v);
        return p + 1;
    }
    return TwoDigits(p, v);
}

inline char* Below10000(char* p, uint32_t v)
{
    if (v < 100) return Below100(p, v);
    const uint32_t high = v / 100;
    return TwoDigits(Below100(p, high), v - high * 100);
}

inline char* Below100000000(char* p, uint32_t v)
{
    if (v < 10000) return Below10000(p, v);
    const uint32_t high = v / 10000;
    const uint32_t low = v - high * 10000;
    const uint32_t lowHigh = low / 100;
    return TwoDigits(TwoDigits(Below10000(p, high), lowHigh), low - lowHigh * 100);
}

// The shortest decimal form of any 32-bit unsigned value, inlined into each
// field that writes one.
[[gnu::always_inline]] inline char* Decimal(char* p, uint32_t v)
{
    if (v < 100000000) return Below100000000(p, v);
    const uint32_t high = v / 100000000;  // at most 42
    uint32_t low = v - high * 100000000;
    p = Below100(p, high);
    const uint32_t lowHigh = low / 10000;
    low -= lowHigh * 10000;
    const uint32_t a = lowHigh / 100, b = low / 100;
    p = TwoDigits(TwoDigits(p, a), lowHigh - a * 100);
    return TwoDigits(TwoDigits(p, b), low - b * 100);
}

// The shortest decimal form of a magnitude that fits in Bytes bytes: the
// narrower fields skip the tests for lengths they cannot reach.
template <size_t Bytes>
char* Magnitude(char* p, uint32_t v)
{
    if constexpr (Bytes == 1) return Below10000(p, v);
    else if constexpr (Bytes == 2) return Below100000000(p, v);
    else return Decimal(p, v);
}

// Every number of the format is at most 32 bits wide: unsigned fields as
// their unsigned value, signed fields with a "-" when negative (the
// magnitude of the lowest value still fits the unsigned type of the width).
template <class T>
char* Number(char* p, T value)
{
    static_assert(std::is_integral_v<T> && sizeof(T) <= 4);
    if constexpr (std::is_signed_v<T>) {
        if (value < 0) {
            *p++ = '-';
            return Magnitude<sizeof(T)>(p, 0u - uint32_t(value));
        }
    }
    return Magnitude<sizeof(T)>(p, uint32_t(value));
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

// Each byte as it is written inside a name: a byte that would break the
// name becomes a space.
constexpr std::array<char, 256> NameBytes = [] {
    std::array<char, 256> bytes{};
    for (int b = 0; b < 256; ++b) bytes[size_t(b)] = BreaksName(char(b)) ? ' ' : char(b);
    return bytes;
}();

// A name as a field: a tab, CR or byte 26 inside it becomes a space so that
// the name reads back as one field of its own line.
char* Name(char* p, std::string_view name)
{
    for (char c : name) *p++ = NameBytes[uint8_t(c)];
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
    // Every header line starts with '['.
    if (written.empty() || written.front() != '[') return p;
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

// The room that the lines of the document ask for in all: the text is never
// longer, so the buffer is allocated once.
size_t TextBound(const TChannelDocument& doc)
{
    size_t bound = 0;
    for (std::string_view header : HeaderLines) bound += header.size() + LineEndRoom;
    bound += std::string_view(DummyNetworkName).size() + LineEndRoom;
    for (const TAntennaSetting& a : doc.Antennas.Items)
        bound += 8 * NumberRoom + a.SatelliteName.size() + LineEndRoom;
    bound += size_t(InUse(doc.TSList.Count, MaxTransportStreams)) * (8 * NumberRoom + LineEndRoom);
    const int networkCount = NetworkCount(doc);
    for (int i = 0; i < networkCount; ++i) bound += doc.Networks.Items[size_t(i)].Name.size() + 1 + LineEndRoom;
    const int providerCount = InUse(doc.Providers.Count, MaxProviders);
    for (int i = 0; i < providerCount; ++i) bound += doc.Providers.Items[size_t(i)].Name.size() + 1 + LineEndRoom;
    for (const auto& lists : doc.Favorites)
        for (const TFavoriteList& l : lists)
            bound += size_t(InUse(l.Count, MaxFavoriteKeys)) * (3 * NumberRoom + LineEndRoom);
    const int serviceCount = InUse(doc.Services.Used(), MaxServices);
    for (int i = 0; i < serviceCount; ++i)
        bound += 14 * NumberRoom + doc.Services.Items[size_t(i)].Name.size() + LineEndRoom;
    bound += MenuValueCount * NumberRoom + LineEndRoom;
    return bound;
}

bool WriteAll(std::FILE* file, std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

}  // namespace

std::string ChannelTextOf(const TChannelDocument& doc)
{
    TTextBuffer out(TextBound(doc));
    AppendHead(doc, out);
    AppendRest(doc, NetworkCount(doc) == 0, out);
    return std::string(out.Text());
}

bool WriteChannelText(const TChannelDocument& doc, const std::string& fileName)
{
    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (!file) return false;

    TTextBuffer out(TextBound(doc));
    AppendHead(doc, out);
    bool complete = WriteAll(file, out.Text());

    // The dummy-network decision, taken once, after the antenna section.
    const bool dummyNetwork = NetworkCount(doc) == 0;
    if (dummyNetwork) ShowMessageBox(TMsgType::Warning, DummyNetworkWarning, TMsgButtons::Ok);

    out.Clear();
    AppendRest(doc, dummyNetwork, out);
    complete = WriteAll(file, out.Text()) && complete;
    // Closing flushes what is still buffered; a failure there is a failed write too.
    complete = std::fclose(file) == 0 && complete;
    return complete;
}
