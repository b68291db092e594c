#include "settings/ProgramSettings.h"

#include "common/ProgramPaths.h"
#include "settings/IniFile.h"

namespace {

TProgramSettings Defaults()
{
    TProgramSettings s;
    s.SupportAddress = DefaultSupportAddress;
    s.HomeAddress = DefaultHomeAddress;
    return s;
}

std::string ValueOr(const TIniFile& ini, const char* key, const std::string& def)
{
    std::string v = ini.ReadString(ProgramSection, key, "");
    // An empty string stands for a missing key here, so a key cannot be used to blank out an
    // address.
    return v.empty() ? def : v;
}

}  // namespace

TProgramSettings ProgramSettings = Defaults();

void ResetProgramSettings()
{
    ProgramSettings = Defaults();
}

void ReadProgramSettings(const TIniFile& ini)
{
    const TProgramSettings d = Defaults();
    ProgramSettings.HelpFolder = ValueOr(ini, HelpFolderKey, d.HelpFolder);
    ProgramSettings.SupportAddress = ValueOr(ini, SupportAddressKey, d.SupportAddress);
    ProgramSettings.HomeAddress = ValueOr(ini, HomeAddressKey, d.HomeAddress);
}

std::string HelpFolder()
{
    std::string folder = ProgramSettings.HelpFolder;
    // This test has to come first, since front() and back() need a non-empty string.
    if (folder.empty()) return ProgramDirectory();
    // Joined without a separator, so ProgramDirectory() has to end in '/'.
    if (folder.front() != '/') folder = ProgramDirectory() + folder;
    if (folder.back() != '/') folder += '/';
    return folder;
}
