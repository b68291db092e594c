/*
 * Builds channel documents in memory, compares two of them field by field, and moves bytes to and
 * from files. The small documents grow record by record through the Add functions, which check the
 * capacity first, write the next free slot and raise the count. The generated document skips those
 * functions: it writes the tables directly from one seeded generator and sets the counts itself,
 * so the order of its draws is part of its result. The comparison walks the same tables and keeps
 * only the first difference. Only the Add functions and the temporary file constructor throw; the
 * file helpers report failure through their return value.
 */
#include "tests/support/DocumentFixtures.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <unistd.h>

#include "document/ChannelText.h"
#include "document/Document.h"

std::unique_ptr<TChannelDocument> NewDocument()
{
    auto doc = std::make_unique<TChannelDocument>();
    InitDocumentRecords(*doc);
    return doc;
}

// Takes the slot at Used() and must read it before TVCount or RadioCount goes up, since those
// counters are the only lengths changed here. Both kinds share one table in order of arrival, and
// a kind other than skTV is counted as radio.
TServiceItem& AddService(TChannelDocument& doc, TServiceKind kind, const std::string& name, uint16_t channelNo)
{
    TServiceInfo& services = doc.Services;
    if (services.Used() >= MaxServices) throw std::length_error("AddService: service list full");
    TServiceItem& s = services.Items[size_t(services.Used())];
    // Clears whatever an earlier record left in the slot, so fields the caller doesn't set have
    // their defaults.
    s = TServiceItem{};
    s.ServiceType = kind;
    s.Name = name;
    s.ChannelNo = channelNo;
    if (kind == skTV)
        ++services.TVCount;
    else
        ++services.RadioCount;
    return s;
}

TTSItem& AddTransportStream(TChannelDocument& doc, const TTSItem& item)
{
    if (doc.TSList.Count >= MaxTransportStreams) throw std::length_error("AddTransportStream: list full");
    // The post-increment uses the old count as the index: with 2 streams present, the new one goes
    // to Items[2] and Count becomes 3. The check above comes first, so a full list is left
    // unchanged when it throws.
    TTSItem& t = doc.TSList.Items[size_t(doc.TSList.Count++)];
    t = item;
    return t;
}

void AddNetwork(TChannelDocument& doc, const std::string& name)
{
    if (doc.Networks.Count >= MaxNetworks) throw std::length_error("AddNetwork: list full");
    doc.Networks.Items[size_t(doc.Networks.Count++)].Name = name;
}

void AddProvider(TChannelDocument& doc, const std::string& name)
{
    if (doc.Providers.Count >= MaxProviders) throw std::length_error("AddProvider: list full");
    doc.Providers.Items[size_t(doc.Providers.Count++)].Name = name;
}

// Keys are stored as given, without looking for duplicates or for a service that matches, which
// lets a test build lists with repeated or dangling keys. The caller keeps list within 0 to
// FavoriteListCount - 1.
void AddFavorite(TChannelDocument& doc, TServiceKind kind, int list, int32_t key)
{
    TFavoriteList& l = doc.Favorites[size_t(KindIndex(kind))][size_t(list)];
    if (l.Count >= MaxFavoriteKeys) throw std::length_error("AddFavorite: list full");
    l.Keys[size_t(l.Count++)] = key;
}

namespace {

// A small, fast generator whose sequence is the same everywhere.
class TRandom {
public:
    // The seed changes only the low 32 bits of the start value, so two different seeds can't start
    // from the same state.
    explicit TRandom(uint32_t seed) : state_(0x9E3779B97F4A7C15ull ^ seed) {}

    // Moves the state on by a fixed step and returns a scrambled copy of it; the state itself is
    // never scrambled. Unsigned overflow wraps by definition, which keeps the sequence equal on
    // all platforms. Each call uses up one step, so an added or dropped call shifts every later
    // value.
    uint64_t Next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // 0 .. n-1
    uint32_t Below(uint32_t n) { return uint32_t(Next() % n); }
    uint32_t Bits32() { return uint32_t(Next()); }

private:
    uint64_t state_;
};

// Every byte value that a name can carry through the channel text.
std::string NameBytes()
{
    // Gives 252 bytes: 1 to 255 less tab, CR and 26. Line feed (10) stays in.
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        if (b != '\t' && b != '\r' && b != 26) bytes += char(b);
    return bytes;
}

// Only a name equal to a whole header counts; one that merely starts with a header does not.
bool IsHeaderText(const std::string& name)
{
    static const std::string_view headers[] = {HeaderFileLine, HeaderAntenna,  HeaderTS,      HeaderNetwork,
                                               HeaderProvider, HeaderFavorite, HeaderService, HeaderMenu};
    for (std::string_view h : headers)
        if (name == h) return true;
    return false;
}

// A name of 0 to maxLength bytes, mostly readable letters with every other
// byte value mixed in.
std::string MakeName(TRandom& rnd, const std::string& bytes, uint32_t maxLength)
{
    static const std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789+-";
    // The + 1 makes maxLength itself reachable, because Below stops one short of its argument.
    const uint32_t length = rnd.Below(maxLength + 1);
    std::string name;
    name.reserve(length);
    for (uint32_t i = 0; i < length; ++i) {
        // One character in three, on average, comes from the full byte set. Each character costs
        // two draws, one for the choice and one for the byte.
        if (rnd.Below(3) == 0)
            name += bytes[rnd.Below(uint32_t(bytes.size()))];
        else
            name += letters[rnd.Below(uint32_t(letters.size()))];
    }
    // Keeps a name from being identical to a section header of the channel text.
    if (IsHeaderText(name)) name += 'x';
    return name;
}

}  // namespace

std::unique_ptr<TChannelDocument> ViewsDocument(bool numbered)
{
    auto doc = NewDocument();
    // Overrides the mode NewDocument set up, so the view tests don't depend on the flash type in
    // force.
    doc->NumberedMode = numbered ? 1 : 0;
    // The third value is the antenna index and the fourth the network index. The two streams point
    // at networks 1 and 0, crosswise, so code that confuses a stream index with a network index
    // shows the wrong name.
    AddTransportStream(*doc, {0, 0, 0, 1, 11778, 27500, 0, 0});
    AddTransportStream(*doc, {0, 0, 2, 0, 12187, 27500, 1, 1});
    AddNetwork(*doc, "NET ZERO");
    AddNetwork(*doc, "NET ONE");
    AddProvider(*doc, "PROV ZERO");
    AddProvider(*doc, "PROV ONE");
    struct Row {
        TServiceKind kind;
        uint32_t ts;
        uint8_t genre;
        uint32_t provider;
        uint16_t channel;
    };
    const Row rows[] = {
        {skTV, 0, 1, 0, 0}, {skRadio, 0, 1, 1, 0}, {skTV, 1, 2, 1, 7},
        {skTV, 1, 1, 0, 0}, {skRadio, 1, 0, 0, 0}, {skTV, 0, 2, 1, 0},
    };
    int n = 0;
    for (const Row& r : rows) {
        // The names S0 to S5 give each service's position in the table, whatever order a view puts
        // them in.
        TServiceItem& s = AddService(*doc, r.kind, "S" + std::to_string(n++), r.channel);
        s.TSIndex = r.ts;
        s.Genre = r.genre;
        s.ProviderIndex = r.provider;
    }
    // The four TV services have positions 0 to 3 among their kind, so 9 lies past the last.
    for (int32_t k : {3, 0, 3, 9}) AddFavorite(*doc, skTV, 0, k);
    for (int32_t k : {100, 6, 101, 100}) AddFavorite(*doc, skTV, 2, k);
    for (int32_t k : {1, 0}) AddFavorite(*doc, skRadio, 1, k);
    return doc;
}

std::unique_ptr<TChannelDocument> MakeFullDocument(uint32_t seed)
{
    // Every random value below comes from this one generator in statement order. Inserting,
    // removing or moving a draw changes all that follows for the same seed.
    TRandom rnd(seed);
    const std::string bytes = NameBytes();
    auto doc = std::make_unique<TChannelDocument>();
    doc->NumberedMode = 0;
    doc->Antennas.Count = AntennaSlotCount;

    // Every name byte at least once, so that a round trip sees them all.
    std::string everyByte = bytes;

    for (int slot = 0; slot < AntennaSlotCount; ++slot) {
        TAntennaSetting& a = doc->Antennas.Items[size_t(slot)];
        const uint32_t lnbs[] = {UniversalLnb, 9750, 10600, 5150, 11300};
        // The bound must match the number of entries in lnbs.
        a.LnbFrequency = lnbs[rnd.Below(5)];
        a.Extra1 = uint16_t(rnd.Bits32());
        a.Extra2 = uint16_t(rnd.Bits32());
        a.SatelliteIndex = uint8_t(rnd.Below(22));
        // The mask holds bit 0 at zero in every slot while the other seven bits vary: 0xB7 becomes
        // 0xB6.
        a.SwitchFlags = uint8_t(rnd.Bits32() & 0xFE);
        a.Extra3 = uint8_t(rnd.Bits32());
        a.Extra4 = uint8_t(rnd.Bits32());
        a.SatelliteName = MakeName(rnd, bytes, 16);
    }

    doc->TSList.Count = MaxTransportStreams;
    for (TTSItem& t : doc->TSList.Items) {
        t.NetworkID = uint16_t(rnd.Bits32());
        t.TSID = uint16_t(rnd.Bits32());
        t.Antenna = uint16_t(rnd.Below(AntennaSlotCount));
        // In range because all MaxNetworks networks are filled below; the antenna index is bounded
        // by the slot count in the same way.
        t.NetworkIndex = rnd.Below(MaxNetworks);
        // Gives 10700 to 12749.
        t.Frequency = 10700 + rnd.Below(2050);
        t.SymbolRate = 1000 + rnd.Below(44000);
        t.Polarization = uint8_t(rnd.Below(3));
        t.FEC = uint8_t(rnd.Below(6));
    }

    doc->Networks.Count = MaxNetworks;
    for (int i = 0; i < MaxNetworks; ++i)
        doc->Networks.Items[size_t(i)].Name = i == 0 ? everyByte : MakeName(rnd, bytes, 20);
    doc->Providers.Count = MaxProviders;
    for (int i = 0; i < MaxProviders; ++i)
        doc->Providers.Items[size_t(i)].Name = i == 0 ? everyByte : MakeName(rnd, bytes, 20);

    int tvCount = 0;
    int radioCount = 0;
    for (int i = 0; i < MaxServices; ++i) {
        TServiceItem& s = doc->Services.Items[size_t(i)];
        const bool radio = rnd.Below(4) == 0;
        s.ServiceType = radio ? skRadio : skTV;
        (radio ? radioCount : tvCount)++;
        s.ServiceID = uint16_t(rnd.Bits32());
        s.PMTPID = uint16_t(rnd.Bits32());  // bit 15 included
        // A radio service makes no draw here, so the kind of a service also affects the values
        // drawn after it.
        s.VideoPID = radio ? 0 : uint16_t(rnd.Below(8192));
        s.AudioPID = uint16_t(rnd.Below(8192));
        s.PCRPID = uint16_t(rnd.Below(8192));
        s.Genre = uint8_t(rnd.Below(16));
        s.Lock = uint8_t(rnd.Below(2));
        s.Skip = uint8_t(rnd.Below(2));
        s.ExtraFlag = uint8_t(rnd.Below(2));
        // About one service in three gets a number from 1 to 9999; 0 stands for no stored number.
        s.ChannelNo = rnd.Below(3) == 0 ? uint16_t(1 + rnd.Below(9999)) : uint16_t(0);
        s.TSIndex = rnd.Below(MaxTransportStreams);
        s.ProviderIndex = rnd.Below(MaxProviders);
        s.Name = i == 0 ? everyByte : MakeName(rnd, bytes, 24);
    }
    // The two counts add up to MaxServices, since each pass of the loop raised exactly one of
    // them.
    doc->Services.TVCount = uint16_t(tvCount);
    doc->Services.RadioCount = uint16_t(radioCount);

    // Keys of services of the list's own kind.
    for (int kind = 0; kind < ServiceKindCount; ++kind) {
        // Keys are positions among the services of one kind, not table positions, hence the
        // separate totals. The total must be above 0, because Below takes a remainder by it.
        const int ofKind = kind == 0 ? tvCount : radioCount;
        for (int list = 0; list < FavoriteListCount; ++list) {
            TFavoriteList& l = doc->Favorites[size_t(kind)][size_t(list)];
            l.Count = MaxFavoriteKeys;
            for (int32_t& key : l.Keys) key = int32_t(rnd.Below(uint32_t(ofKind)));
        }
    }

    TMenuData& m = doc->MenuData;
    // Narrows 32 random bits to each field's own type. This has to run before the fixed
    // assignments below, which it would otherwise overwrite.
    ForEachMenuValue(m, [&](int, auto& field) { field = static_cast<std::remove_reference_t<decltype(field)>>(rnd.Bits32()); });
    m.TimeOffset = -530;
    m.UHFOffset = -3;
    // The values that the writer puts at these positions.
    m.MenuValue20 = 76;
    m.MenuValue21 = 2;
    m.MenuValue22 = 22;
    m.MenuValue27 = 0;
    return doc;
}

namespace {

// Remembers whether all pairs so far were equal. After the first difference, further calls return
// at once, so the text in where keeps naming that first field. where may be null, and it is left
// untouched when everything matches.
class TCompare {
public:
    explicit TCompare(std::string* where) : where_(where) {}

    template <class T>
    void operator()(const char* what, int index, const T& a, const T& b)
    {
        if (!same_ || a == b) return;
        same_ = false;
        // A negative index marks a single value and is left out: "TS count", but "service Name
        // [12]".
        if (where_) *where_ = std::string(what) + (index >= 0 ? " [" + std::to_string(index) + "]" : "");
    }

    bool Same() const { return same_; }

private:
    std::string* where_;
    bool same_ = true;
};

}  // namespace

bool SameChannelData(const TChannelDocument& a, const TChannelDocument& b, std::string* where)
{
    TCompare eq(where);
    for (int i = 0; i < AntennaSlotCount; ++i) {
        const TAntennaSetting& x = a.Antennas.Items[size_t(i)];
        const TAntennaSetting& y = b.Antennas.Items[size_t(i)];
        eq("antenna LnbFrequency", i, x.LnbFrequency, y.LnbFrequency);
        eq("antenna Extra1", i, x.Extra1, y.Extra1);
        eq("antenna Extra2", i, x.Extra2, y.Extra2);
        eq("antenna SatelliteIndex", i, x.SatelliteIndex, y.SatelliteIndex);
        eq("antenna SwitchFlags", i, x.SwitchFlags, y.SwitchFlags);
        eq("antenna Extra3", i, x.Extra3, y.Extra3);
        eq("antenna Extra4", i, x.Extra4, y.Extra4);
        eq("antenna SatelliteName", i, x.SatelliteName, y.SatelliteName);
    }
    eq("TS count", -1, a.TSList.Count, b.TSList.Count);
    // Entries are compared only while all before them matched, so the counts are known to be equal
    // here. The second bound keeps a count above the capacity from reading past the table.
    for (int i = 0; eq.Same() && i < a.TSList.Count && i < MaxTransportStreams; ++i) {
        const TTSItem& x = a.TSList.Items[size_t(i)];
        const TTSItem& y = b.TSList.Items[size_t(i)];
        eq("TS NetworkID", i, x.NetworkID, y.NetworkID);
        eq("TS TSID", i, x.TSID, y.TSID);
        eq("TS Antenna", i, x.Antenna, y.Antenna);
        eq("TS NetworkIndex", i, x.NetworkIndex, y.NetworkIndex);
        eq("TS Frequency", i, x.Frequency, y.Frequency);
        eq("TS SymbolRate", i, x.SymbolRate, y.SymbolRate);
        eq("TS Polarization", i, x.Polarization, y.Polarization);
        eq("TS FEC", i, x.FEC, y.FEC);
    }
    eq("network count", -1, a.Networks.Count, b.Networks.Count);
    for (int i = 0; eq.Same() && i < a.Networks.Count && i < MaxNetworks; ++i)
        eq("network Name", i, a.Networks.Items[size_t(i)].Name, b.Networks.Items[size_t(i)].Name);
    eq("provider count", -1, a.Providers.Count, b.Providers.Count);
    for (int i = 0; eq.Same() && i < a.Providers.Count && i < MaxProviders; ++i)
        eq("provider Name", i, a.Providers.Items[size_t(i)].Name, b.Providers.Items[size_t(i)].Name);
    eq("TVCount", -1, a.Services.TVCount, b.Services.TVCount);
    eq("RadioCount", -1, a.Services.RadioCount, b.Services.RadioCount);
    for (int i = 0; eq.Same() && i < a.Services.Used() && i < MaxServices; ++i) {
        const TServiceItem& x = a.Services.Items[size_t(i)];
        const TServiceItem& y = b.Services.Items[size_t(i)];
        eq("service ServiceID", i, x.ServiceID, y.ServiceID);
        eq("service PMTPID", i, x.PMTPID, y.PMTPID);
        eq("service VideoPID", i, x.VideoPID, y.VideoPID);
        eq("service AudioPID", i, x.AudioPID, y.AudioPID);
        eq("service PCRPID", i, x.PCRPID, y.PCRPID);
        eq("service ServiceType", i, x.ServiceType, y.ServiceType);
        eq("service Genre", i, x.Genre, y.Genre);
        eq("service Lock", i, x.Lock, y.Lock);
        eq("service Skip", i, x.Skip, y.Skip);
        eq("service ExtraFlag", i, x.ExtraFlag, y.ExtraFlag);
        eq("service ChannelNo", i, x.ChannelNo, y.ChannelNo);
        eq("service TSIndex", i, x.TSIndex, y.TSIndex);
        eq("service ProviderIndex", i, x.ProviderIndex, y.ProviderIndex);
        eq("service Name", i, x.Name, y.Name);
    }
    for (int kind = 0; kind < ServiceKindCount; ++kind) {
        for (int list = 0; list < FavoriteListCount; ++list) {
            const TFavoriteList& x = a.Favorites[size_t(kind)][size_t(list)];
            const TFavoriteList& y = b.Favorites[size_t(kind)][size_t(list)];
            // Folds kind and list into one number for the message: kind 1, list 2 gives 1 * 4 + 2
            // = 6.
            const int index = kind * FavoriteListCount + list;
            eq("favourite count (kind * 4 + list)", index, x.Count, y.Count);
            for (int k = 0; eq.Same() && k < x.Count && k < MaxFavoriteKeys; ++k)
                eq("favourite key", k, x.Keys[size_t(k)], y.Keys[size_t(k)]);
        }
    }
    // Menu fields of different types are widened to int64_t so that one loop can compare them.
    // Positions start at 1, hence the - 1 when storing and the i + 1 when reporting.
    std::array<int64_t, MenuValueCount> menuA{};
    std::array<int64_t, MenuValueCount> menuB{};
    ForEachMenuValue(a.MenuData, [&](int position, const auto& field) { menuA[size_t(position - 1)] = field; });
    ForEachMenuValue(b.MenuData, [&](int position, const auto& field) { menuB[size_t(position - 1)] = field; });
    for (int i = 0; i < MenuValueCount; ++i) eq("menu value at position", i + 1, menuA[size_t(i)], menuB[size_t(i)]);
    return eq.Same();
}

std::string ReadFileBytes(const std::string& path)
{
    std::string bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    std::error_code ec;
    // The size only serves to reserve room for the first read. If it can't be had, bytes stays
    // empty and the chunk loop below reads the whole file.
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec) bytes.resize(size_t(size));
    // Cuts the buffer to what was really read, in case the file is shorter than its reported size.
    // The loop after it picks up anything beyond that size.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    char chunk[65536];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
    std::fclose(f);
    return bytes;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed even after a failed write. It also flushes
    // buffered data, so its failure means the bytes may not have arrived.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

TTempFile::TTempFile(const std::string& tag)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (tag + "-XXXXXX")).string();
    // mkstemp replaces the six X characters in pattern with the chosen ones and creates the file,
    // which reserves the name. Only the path is kept, so the descriptor is closed at once and the
    // file starts out empty.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw std::runtime_error("cannot create a temporary file");
    ::close(fd);
    path_ = pattern;
}

TTempFile::~TTempFile()
{
    // With an error code, remove doesn't throw on a file system error, which matters in a
    // destructor; a file the test has already deleted is no error at all.
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}
