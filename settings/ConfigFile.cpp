#include "settings/ConfigFile.h"

#include <algorithm>

#include "common/MessageSeam.h"
#include "common/ProgramPaths.h"
#include "settings/IniFile.h"
#include "settings/ProgramSettings.h"
#include "settings/SystemInfo.h"

namespace {

struct TSetSection {
    const char* Section;
    TLanguageSet* Set;
};

// The four name sets in the order in which they are read and written.
const TSetSection SetSections[] = {
    {"MAIN LANGUAGE", &MenuLanguages},
    {"AUDIO LANGUAGE", &AudioLanguages},
    {"SUBTITLE LANGUAGE", &SubtitleLanguages},
    {"ANTENNA LANGUAGE", &AntennaLanguages},
};

constexpr const char* SystemInfoSection = "SYSTEMINFO";
constexpr const char* CountKey = "COUNT";
constexpr const char* AbsentSystemID = "00000000";

std::string NameKey(int position)
{
    return "LANGUAGE " + std::to_string(position);
}

// The five numbers of "SYSTEMINFO", in file order.
struct TNumberKey {
    const char* Key;
    uint8_t TSystemInfo::*Field;
};
const TNumberKey NumberKeys[] = {
    {"PORT", &TSystemInfo::Port},
    {"BAUD", &TSystemInfo::Baud},
    {"MODEL", &TSystemInfo::Model},
    {"MENUTYPE", &TSystemInfo::MenuType},
    {"FLASHTYPE", &TSystemInfo::FlashType},
};

// A set holds at most 21 names: a larger count in the file is cut to 21
// and only the first 21 names are read. A count of 0 or less stays.
void ReadSet(const TIniFile& ini, const char* section, TLanguageSet& set)
{
    set.Count = std::min<int32_t>(ini.ReadInteger(section, CountKey, 0), TLanguageSet::Capacity);
    for (int i = 0; i < set.Count; ++i) set.Names[size_t(i)] = ini.ReadString(section, NameKey(i), "");
}

// Writes what the set holds: its count (never more than 21) and its names.
void WriteSet(TIniFile& ini, const char* section, const TLanguageSet& set)
{
    ini.WriteInteger(section, CountKey, std::min<int32_t>(set.Count, TLanguageSet::Capacity));
    for (int i = 0; i < set.Used(); ++i) ini.WriteString(section, NameKey(i), set.Names[size_t(i)]);
}

}  // namespace

std::string ConfigFilePath()
{
    return ProgramDirectory() + ConfigFileName;
}

bool LoadConfig(const std::string& path)
{
    TIniFile ini;
    const TIniFile::TLoad load = ini.Load(path);
    if (load == TIniFile::TLoad::Missing) return false;
    // A file that is there but cannot be read counts as an empty one. A
    // named pipe or a device is not read at all (it would never end).
    if (load == TIniFile::TLoad::NotRegular) {
        ShowMessageBox(TMsgType::Error, "The settings file " + path +
                                            " is not a regular file.\rThe settings are not read from it.");
        return true;  // a file is there: the settings keep their values
    }

    for (const TSetSection& s : SetSections) ReadSet(ini, s.Section, *s.Set);

    for (const TNumberKey& n : NumberKeys)
        SystemInfo.*n.Field = uint8_t(ini.ReadInteger(SystemInfoSection, n.Key, 0));
    SystemInfo.SystemID = ini.ReadString(SystemInfoSection, "SYSTEMID", AbsentSystemID);

    ReadProgramSettings(ini);
    return true;
}

bool SaveConfig(const std::string& path)
{
    // The file as it is now is the base: every line the program does not
    // write stays as it stands. A file that is there but cannot be read is
    // not replaced.
    TIniFile ini;
    const TIniFile::TLoad load = ini.Load(path);
    bool ok = load != TIniFile::TLoad::Failed && load != TIniFile::TLoad::NotRegular;
    if (ok) {
        for (const TSetSection& s : SetSections) WriteSet(ini, s.Section, *s.Set);
        for (const TNumberKey& n : NumberKeys) ini.WriteInteger(SystemInfoSection, n.Key, SystemInfo.*n.Field);
        ini.WriteString(SystemInfoSection, "SYSTEMID", SystemInfo.SystemID);
        ok = ini.Save(path);
    }
    if (!ok)
        ShowMessageBox(TMsgType::Error, "Unable to write to " + path +
                                            (load == TIniFile::TLoad::NotRegular ? ": it is not a regular file" : ""));
    return ok;
}
