/*
 * Defines the settings shared program-wide; a reset assigns fresh objects, so the member
 * initialisers in the header decide the start values.
 */
#include "settings/SystemInfo.h"

TSystemInfo SystemInfo;
TLanguageSet MenuLanguages;
TLanguageSet AudioLanguages;
TLanguageSet SubtitleLanguages;
TLanguageSet AntennaLanguages;

void ResetSettings()
{
    SystemInfo = TSystemInfo{};
    MenuLanguages = TLanguageSet{};
    AudioLanguages = TLanguageSet{};
    SubtitleLanguages = TLanguageSet{};
    AntennaLanguages = TLanguageSet{};
}
