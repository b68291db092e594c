// The program-wide operation settings and the four name sets, with the
// modes that the flash type and the receiver model select.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The operation settings, fields in the order of the settings file.
struct TSystemInfo {
    uint8_t Port = 0;       // 0..3 = "COM 1".."COM 4"
    uint8_t Baud = 0;       // 0..4 = 9600..115200 bps
    uint8_t Model = 0;      // 0..23 receiver models, 24 the user-defined model
    uint8_t MenuType = 0;   // 0..5, only handed to the converter library
    uint8_t FlashType = 0;  // 0..5, selects numbered and network mode
    std::string SystemID;   // hexadecimal digits, normally 8
};

// One list of names: the names in use are Names[0 .. Count-1].
struct TLanguageSet {
    static constexpr int Capacity = 21;
    int32_t Count = 0;  // 0 or less means an empty set
    std::array<std::string, Capacity> Names;

    // The number of names in use, never more than the set holds.
    int Used() const { return Count <= 0 ? 0 : (Count > Capacity ? Capacity : Count); }
};

extern TSystemInfo SystemInfo;
extern TLanguageSet MenuLanguages;
extern TLanguageSet AudioLanguages;
extern TLanguageSet SubtitleLanguages;
extern TLanguageSet AntennaLanguages;

// Back to the start values: every number 0, an empty system ID, four empty sets.
void ResetSettings();

// The modes, defined once. The first forms take the value to test; the
// second forms read the settings in force.
constexpr bool IsNumberedFlashType(uint8_t flashType) { return flashType >= 3 && flashType <= 5; }
constexpr bool IsNetworkFlashType(uint8_t flashType) { return flashType == 4 || flashType == 5; }
constexpr bool IsCableModel(uint8_t model) { return model == 8 || model == 9; }
constexpr int32_t NumberingBaseOf(uint8_t flashType) { return flashType == 3 ? 1000 : 101; }

inline bool NumberedModeSetting() { return IsNumberedFlashType(SystemInfo.FlashType); }
inline bool NetworkMode() { return IsNetworkFlashType(SystemInfo.FlashType); }
inline bool CableModel() { return IsCableModel(SystemInfo.Model); }
inline int32_t NumberingBase() { return NumberingBaseOf(SystemInfo.FlashType); }
