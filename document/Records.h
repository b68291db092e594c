// The records of one channel list. Every width is exact; a Boolean or a
// kind is one byte, so any stored value survives a round trip. Records refer
// to one another only by zero-based index. Names are held as the bytes that
// the channel text carries (the windows decode them for display).
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Fixed capacities of a document; the lists live inside it and never grow.
inline constexpr int AntennaSlotCount = 16;
inline constexpr int MaxTransportStreams = 1000;
inline constexpr int MaxNetworks = 500;
inline constexpr int MaxProviders = 500;
inline constexpr int MaxServices = 4000;
inline constexpr int MaxFavoriteKeys = 100;
inline constexpr int FavoriteListCount = 4;  // "A" to "D"
inline constexpr int ServiceKindCount = 2;

// The number of entries of a list that are in use, never more than the list
// holds: a count read from a file is never trusted as an array bound.
constexpr int InUse(int64_t count, int capacity)
{
    return count < 0 ? 0 : (count > capacity ? capacity : int(count));
}

// A service's kind. The type is one byte: a value other than 0 and 1 can be
// stored and counts as radio wherever a kind is tested.
enum TServiceKind : uint8_t { skTV = 0, skRadio = 1 };

inline constexpr uint32_t UniversalLnb = 0xFFFFFFFFu;

struct TAntennaSetting {
    uint32_t LnbFrequency = 0;  // MHz, shown from its low 24 bits; all ones = universal LNB
    uint16_t Extra1 = 0;        // carried
    uint16_t Extra2 = 0;        // carried
    uint8_t SatelliteIndex = 0; // into AntennaLanguages; its Count selects SatelliteName
    uint8_t SwitchFlags = 0;    // bit 7 DC switch, bit 6 22 kHz, bit 5 motorised, bits 1-4 DiSEqC
    uint8_t Extra3 = 0;         // carried
    uint8_t Extra4 = 0;         // carried
    std::string SatelliteName;  // the user-defined satellite name
};

struct TAntennaList {
    int32_t Count = 0;  // 16 once the document is initialised
    std::array<TAntennaSetting, AntennaSlotCount> Items;
};

struct TTSItem {
    uint16_t NetworkID = 0;
    uint16_t TSID = 0;
    uint16_t Antenna = 0;        // antenna slot 0..15
    uint32_t NetworkIndex = 0;   // into Networks
    uint32_t Frequency = 0;      // MHz
    uint32_t SymbolRate = 0;     // kS/s
    uint8_t Polarization = 0;    // 0 horizontal, 1 vertical, 2 auto
    uint8_t FEC = 0;             // FEC 0..5; on the cable models the QAM constellation 1..6
};

struct TTSInfo {
    int32_t Count = 0;
    std::array<TTSItem, MaxTransportStreams> Items;
};

struct TNetworkItem {
    std::string Name;
};

struct TNetworkInfo {
    int32_t Count = 0;
    std::array<TNetworkItem, MaxNetworks> Items;
};

struct TProviderItem {
    std::string Name;
};

struct TProviderInfo {
    int32_t Count = 0;
    std::array<TProviderItem, MaxProviders> Items;
};

struct TServiceItem {
    uint16_t ServiceID = 0;
    uint16_t PMTPID = 0;       // bits 0-14 the PID; bit 15 set by every in-grid edit
    uint16_t VideoPID = 0;
    uint16_t AudioPID = 0;
    uint16_t PCRPID = 0;
    TServiceKind ServiceType = skTV;
    uint8_t Genre = 0;         // 0..15
    uint8_t Lock = 0;
    uint8_t Skip = 0;
    uint8_t ExtraFlag = 0;     // carried
    uint16_t ChannelNo = 0;    // stored channel number, 0 for none
    uint32_t TSIndex = 0;      // into TSList
    uint32_t ProviderIndex = 0;// into Providers
    std::string Name;
};

inline constexpr uint16_t PmtPidMark = 0x8000;

// TV and radio services share one array in file order; positions
// 0 .. TVCount + RadioCount - 1 are in use.
struct TServiceInfo {
    uint16_t TVCount = 0;
    uint16_t RadioCount = 0;
    std::array<TServiceItem, MaxServices> Items;

    // Never more than the table holds, whatever the counts say.
    int Used() const
    {
        const int n = int(TVCount) + int(RadioCount);
        return n < MaxServices ? n : MaxServices;
    }
};

struct TFavoriteList {
    int32_t Count = 0;  // 0..100
    std::array<int32_t, MaxFavoriteKeys> Keys{};
};

// Favorites[kind][list]: four lists "A" to "D" for each service kind.
using TFavoriteInfo = std::array<std::array<TFavoriteList, FavoriteListCount>, ServiceKindCount>;

// The receiver's menu settings: the 44 values of the channel text's menu
// line, in that order. Values named MenuValueN are carried unchanged.
struct TMenuData {
    uint8_t MenuLanguage = 0;        // 1
    uint8_t AudioLanguage = 0;       // 2
    uint8_t DolbyDigital = 0;        // 3
    uint8_t SubtitleLanguage = 0;    // 4
    int32_t TimeOffset = 0;          // 5: hours * 100 + minutes, e.g. -530
    int32_t MenuValue6 = 0;          // 6
    uint8_t VideoOutput = 0;         // 7
    uint8_t AudioOutput = 0;         // 8
    uint8_t ScreenMode = 0;          // 9
    uint8_t ScreenFormat = 0;        // 10
    uint8_t OSDTransparency = 0;     // 11
    uint8_t DisplayTime = 0;         // 12
    uint8_t BackgroundImage = 0;     // 13
    uint8_t ChangeReservedMode = 0;  // 14
    uint8_t MenuValue15 = 0;         // 15
    uint8_t MenuValue16 = 0;         // 16
    uint8_t MenuValue17 = 0;         // 17
    uint8_t MenuValue18 = 0;         // 18
    uint8_t MenuValue19 = 0;         // 19
    uint8_t MenuValue20 = 0;         // 20: kept when read, written as 76
    uint8_t MenuValue21 = 0;         // 21: kept when read, written as 2
    uint8_t MenuValue22 = 0;         // 22: kept when read, written as 22
    uint8_t UHFChannel = 0;          // 23
    uint8_t PALSystem = 0;           // 24
    int16_t UHFOffset = 0;           // 25: -4..4
    uint8_t ParentalControl = 0;     // 26
    uint16_t MenuValue27 = 0;        // 27: kept when read, written as 0
    int32_t MenuValue28 = 0;         // 28
    int32_t MenuValue29 = 0;
    int32_t MenuValue30 = 0;
    int32_t MenuValue31 = 0;
    int32_t MenuValue32 = 0;
    int32_t MenuValue33 = 0;
    int32_t MenuValue34 = 0;         // 34
    uint8_t MenuValue35 = 0;         // 35
    uint8_t MenuValue36 = 0;
    uint8_t MenuValue37 = 0;
    uint8_t MenuValue38 = 0;
    uint8_t MenuValue39 = 0;
    uint8_t MenuValue40 = 0;         // 40
    uint16_t MenuValue41 = 0;        // 41
    uint16_t MenuValue42 = 0;
    uint16_t MenuValue43 = 0;
    uint16_t MenuValue44 = 0;        // 44
};

inline constexpr int MenuValueCount = 44;

// Calls f(position, field) for the 44 menu values in line order (1-based).
template <class Menu, class F>
void ForEachMenuValue(Menu& m, F&& f)
{
    int p = 0;
    auto v = [&](auto& field) { f(++p, field); };
    v(m.MenuLanguage); v(m.AudioLanguage); v(m.DolbyDigital); v(m.SubtitleLanguage);
    v(m.TimeOffset); v(m.MenuValue6); v(m.VideoOutput); v(m.AudioOutput);
    v(m.ScreenMode); v(m.ScreenFormat); v(m.OSDTransparency); v(m.DisplayTime);
    v(m.BackgroundImage); v(m.ChangeReservedMode); v(m.MenuValue15); v(m.MenuValue16);
    v(m.MenuValue17); v(m.MenuValue18); v(m.MenuValue19); v(m.MenuValue20);
    v(m.MenuValue21); v(m.MenuValue22); v(m.UHFChannel); v(m.PALSystem);
    v(m.UHFOffset); v(m.ParentalControl); v(m.MenuValue27); v(m.MenuValue28);
    v(m.MenuValue29); v(m.MenuValue30); v(m.MenuValue31); v(m.MenuValue32);
    v(m.MenuValue33); v(m.MenuValue34); v(m.MenuValue35); v(m.MenuValue36);
    v(m.MenuValue37); v(m.MenuValue38); v(m.MenuValue39); v(m.MenuValue40);
    v(m.MenuValue41); v(m.MenuValue42); v(m.MenuValue43); v(m.MenuValue44);
}

// One channel list. A document is zero-filled when it comes into being.
struct TChannelDocument {
    TAntennaList Antennas;
    uint8_t Modified = 0;
    TFavoriteInfo Favorites{};
    TMenuData MenuData;
    uint8_t NumberedMode = 0;
    uint8_t Untitled = 0;
    TNetworkInfo Networks;
    TProviderInfo Providers;
    TTSInfo TSList;
    TServiceInfo Services;
};
