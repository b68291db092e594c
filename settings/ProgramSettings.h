// Settings of the program itself, read from the optional "PROGRAM" section
// of the settings file: where the help file lies and the maker's two web
// addresses. The program never writes this section.
#pragma once

#include <string>

struct TProgramSettings {
    std::string HelpFolder;      // empty: the program directory
    std::string SupportAddress;  // the maker's support page (path "/CS/Default.asp")
    std::string HomeAddress;     // the maker's home page
};

extern TProgramSettings ProgramSettings;

// Back to the defaults.
void ResetProgramSettings();

// The folder that holds the help file, ending in '/'.
std::string HelpFolder();
