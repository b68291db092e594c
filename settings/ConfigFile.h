// The settings file "RE32.cfg" beside the program: the operation settings
// and the four name sets, read at start and written at exit.
#pragma once

#include <string>

inline constexpr const char* ConfigFileName = "RE32.cfg";

// The program directory followed by "RE32.cfg".
std::string ConfigFilePath();

// Reads the file into the settings; false (and nothing changed) when no
// file exists at path. A named pipe or a device at path is not read: an
// error says so, and the settings keep their values.
bool LoadConfig(const std::string& path = ConfigFilePath());

// Writes the settings into the file key by key, keeping everything else it
// holds. On failure shows "Unable to write to %s" and returns false; the
// file is then left as it was.
bool SaveConfig(const std::string& path = ConfigFilePath());
