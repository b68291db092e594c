// Writing a channel document as channel text: one header line, then the
// seven sections in their fixed order, every line ending in CR LF, fields
// separated by one tab, numbers in their shortest decimal form.
#include <array>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <type_traits>

#include "document/ChannelText.h"
#include "document/MessageSeam.h"

namespace {

const std::array<std::string_view, 8> HeaderLines = {
    HeaderFileLine, HeaderAntenna, HeaderTS,      HeaderNetwork,
    HeaderProvider, HeaderFavorite, HeaderService, HeaderMenu,
};

// A count as the number of entries that may be written: never below 0 and
// never beyond the list.
int UsedOf(int64_t count, int capacity)
{
    return count < 0 ? 0 : (count > capacity ? capacity : int(count));
}

int NetworkCount(const TChannelDocument& doc) { return UsedOf(doc.Networks.Count, MaxNetworks); }

// Bytes that would end a field, a line or the whole text inside a name.
bool BreaksName(char c) { return c == '\t' || c == '\r' || c == '\x1a'; }

class TextOut {
public:
    explicit TextOut(std::string& text) : text_(text) {}

    template <class T>
    void Number(T value)
    {
        static_assert(std::is_integral_v<T>);
        char buf[24];
        std::to_chars_result r;
        if constexpr (std::is_signed_v<T>)
            r = std::to_chars(buf, buf + sizeof buf, int64_t(value));
        else
            r = std::to_chars(buf, buf + sizeof buf, uint64_t(value));
        text_.append(buf, r.ptr);
    }

    void Flag(uint8_t value) { text_ += value ? "TRUE" : "FALSE"; }
    void Tab() { text_ += '\t'; }
    void EndLine() { text_ += "\r\n"; }
    void Line(std::string_view line)
    {
        text_ += line;
        EndLine();
    }

    // A name as a field: a tab, CR or byte 26 inside it becomes a space so
    // that the name reads back as one field of its own line.
    void Name(std::string_view name)
    {
        const size_t start = text_.size();
        text_ += name;
        for (size_t i = start; i < text_.size(); ++i)
            if (BreaksName(text_[i])) text_[i] = ' ';
    }

    // A network or provider name, which is a whole line: besides Name's
    // replacements, a name that the reader would take for a header line (it
    // compares a line up to its first NUL byte) gets a space after that part.
    void ListName(std::string_view name)
    {
        const size_t start = text_.size();
        Name(name);
        std::string_view written(text_.data() + start, text_.size() - start);
        const size_t cut = written.find('\0');
        const std::string_view compared = written.substr(0, cut);
        for (std::string_view header : HeaderLines) {
            if (compared == header) {
                text_.insert(start + compared.size(), 1, ' ');
                break;
            }
        }
    }

private:
    std::string& text_;
};

// The header line and the [ANTENNA] section.
void AppendHead(const TChannelDocument& doc, std::string& text)
{
    TextOut out(text);
    out.Line(HeaderFileLine);
    out.Line(HeaderAntenna);
    for (int slot = 0; slot < AntennaSlotCount; ++slot) {
        const TAntennaSetting& a = doc.Antennas.Items[size_t(slot)];
        out.Number(slot);
        out.Tab();
        out.Number(a.LnbFrequency);
        out.Tab();
        out.Number(a.Extra1);
        out.Tab();
        out.Number(a.Extra2);
        out.Tab();
        out.Number(a.SatelliteIndex);
        out.Tab();
        out.Number(a.SwitchFlags);
        out.Tab();
        out.Number(a.Extra3);
        out.Tab();
        out.Number(a.Extra4);
        out.Tab();
        out.Name(a.SatelliteName);
        out.EndLine();
    }
}

// The sections after [ANTENNA]. Under the dummy-network rule every
// transport stream is written with network 0 and the network section holds
// the one dummy network; the document itself is not changed.
void AppendRest(const TChannelDocument& doc, bool dummyNetwork, std::string& text)
{
    TextOut out(text);

    out.Line(HeaderTS);
    const int tsCount = UsedOf(doc.TSList.Count, MaxTransportStreams);
    for (int i = 0; i < tsCount; ++i) {
        const TTSItem& t = doc.TSList.Items[size_t(i)];
        out.Number(t.Antenna);
        out.Tab();
        out.Number(dummyNetwork ? 0u : t.NetworkIndex);
        out.Tab();
        out.Number(t.Frequency);
        out.Tab();
        out.Number(t.SymbolRate);
        out.Tab();
        out.Number(t.Polarization);
        out.Tab();
        out.Number(t.FEC);
        out.Tab();
        out.Number(t.NetworkID);
        out.Tab();
        out.Number(t.TSID);
        out.EndLine();
    }

    out.Line(HeaderNetwork);
    if (dummyNetwork) {
        out.Line(DummyNetworkName);
    } else {
        const int count = NetworkCount(doc);
        for (int i = 0; i < count; ++i) {
            out.ListName(doc.Networks.Items[size_t(i)].Name);
            out.EndLine();
        }
    }

    out.Line(HeaderProvider);
    const int providerCount = UsedOf(doc.Providers.Count, MaxProviders);
    for (int i = 0; i < providerCount; ++i) {
        out.ListName(doc.Providers.Items[size_t(i)].Name);
        out.EndLine();
    }

    out.Line(HeaderFavorite);
    for (int kind = 0; kind < ServiceKindCount; ++kind) {
        for (int list = 0; list < FavoriteListCount; ++list) {
            const TFavoriteList& l = doc.Favorites[size_t(kind)][size_t(list)];
            const int count = UsedOf(l.Count, MaxFavoriteKeys);
            for (int k = 0; k < count; ++k) {
                out.Number(kind);
                out.Tab();
                out.Number(list);
                out.Tab();
                out.Number(l.Keys[size_t(k)]);
                out.EndLine();
            }
        }
    }

    out.Line(HeaderService);
    const int serviceCount = UsedOf(doc.Services.Used(), MaxServices);
    for (int i = 0; i < serviceCount; ++i) {
        const TServiceItem& s = doc.Services.Items[size_t(i)];
        text += s.ServiceType == skTV ? 'V' : 'A';
        out.Tab();
        out.Number(s.ServiceID);
        out.Tab();
        out.Number(s.PMTPID);
        out.Tab();
        out.Number(s.VideoPID);
        out.Tab();
        out.Number(s.AudioPID);
        out.Tab();
        out.Number(s.PCRPID);
        out.Tab();
        out.Number(s.Genre);
        out.Tab();
        out.Flag(s.Lock);
        out.Tab();
        out.Flag(s.Skip);
        out.Tab();
        out.Flag(s.ExtraFlag);
        out.Tab();
        out.Number(s.TSIndex);
        out.Tab();
        out.Number(s.ProviderIndex);
        out.Tab();
        out.Name(s.Name);
        out.Tab();
        out.Number(s.ChannelNo);
        out.EndLine();
    }

    out.Line(HeaderMenu);
    ForEachMenuValue(doc.MenuData, [&](int position, const auto& field) {
        if (position > 1) out.Tab();
        // The receiver expects fixed values at these four positions.
        switch (position) {
        case 20: out.Number(76); break;
        case 21: out.Number(2); break;
        case 22: out.Number(22); break;
        case 27: out.Number(0); break;
        default: out.Number(field); break;
        }
    });
    out.EndLine();
}

size_t EstimatedSize(const TChannelDocument& doc)
{
    return 2048 + size_t(UsedOf(doc.TSList.Count, MaxTransportStreams)) * 48 +
           size_t(NetworkCount(doc) + UsedOf(doc.Providers.Count, MaxProviders)) * 24 +
           size_t(UsedOf(doc.Services.Used(), MaxServices)) * 96 +
           size_t(ServiceKindCount * FavoriteListCount * MaxFavoriteKeys) * 12;
}

}  // namespace

std::string ChannelTextOf(const TChannelDocument& doc)
{
    std::string text;
    text.reserve(EstimatedSize(doc));
    AppendHead(doc, text);
    AppendRest(doc, NetworkCount(doc) == 0, text);
    return text;
}

bool WriteChannelText(const TChannelDocument& doc, const std::string& fileName)
{
    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (!file) return false;

    std::string text;
    text.reserve(EstimatedSize(doc));
    AppendHead(doc, text);
    bool complete = std::fwrite(text.data(), 1, text.size(), file) == text.size();

    // The dummy-network decision, taken once, after the antenna section.
    const bool dummyNetwork = NetworkCount(doc) == 0;
    if (dummyNetwork) ShowMessageBox(TMsgType::Warning, DummyNetworkWarning, TMsgButtons::Ok);

    text.clear();
    AppendRest(doc, dummyNetwork, text);
    complete = std::fwrite(text.data(), 1, text.size(), file) == text.size() && complete;
    // Closing flushes what is still buffered; a failure there is a failed write too.
    complete = std::fclose(file) == 0 && complete;
    return complete;
}
