// Settings of the program itself, read from the optional "PROGRAM" section
// of the settings file: where the help file lies and the maker's two web
// addresses. The program never writes this section.
#pragma once

#include <string>

class TIniFile;

inline constexpr const char* ProgramSection = "PROGRAM";
inline constexpr const char* HelpFolderKey = "HELPFOLDER";
inline constexpr const char* SupportAddressKey = "SUPPORTURL";
inline constexpr const char* HomeAddressKey = "HOMEURL";

inline constexpr const char* DefaultSupportAddress = "http://www.quarlin.com/CS/Default.asp";
inline constexpr const char* DefaultHomeAddress = "http://www.quarlin.com/";

struct TProgramSettings {
    std::string HelpFolder;      // empty: the program directory
    std::string SupportAddress;  // the maker's support page (path "/CS/Default.asp")
    std::string HomeAddress;     // the maker's home page
};

extern TProgramSettings ProgramSettings;

// Back to the defaults.
void ResetProgramSettings();

// Reads the "PROGRAM" section of a loaded settings file; a key that is
// missing or empty gives its default.
void ReadProgramSettings(const TIniFile& ini);

// The folder that holds the help file, ending in '/': the program directory
// when the setting is empty; a relative folder lies in the program directory.
std::string HelpFolder();
