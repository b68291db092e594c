// The channel text: the plain-text form of a whole channel document, which
// the program writes and reads and the converter library turns into channel
// files, receiver dumps and download files.
#pragma once

#include <cstdint>
#include <string>

#include "document/Records.h"

// The eight header lines of the format, in the order the writer uses them.
inline constexpr const char* HeaderFileLine = "[QUARLIN V3 FILE]";
inline constexpr const char* HeaderAntenna = "[ANTENNA]";
inline constexpr const char* HeaderTS = "[TS]";
inline constexpr const char* HeaderNetwork = "[NETWORK]";
inline constexpr const char* HeaderProvider = "[PROVIDER]";
inline constexpr const char* HeaderFavorite = "[FAVORITE]";
inline constexpr const char* HeaderService = "[SERVICE]";
inline constexpr const char* HeaderMenu = "[MENU]";
inline constexpr const char* DummyNetworkName = "(DUMMY NETWORK)";
inline constexpr const char* DummyNetworkWarning = "Network information not found..\rQuarlin add dummy network";

// Writes the whole document as channel text at fileName. A document without
// networks shows the dummy-network warning first. Returns true only when the
// file was completely written.
bool WriteChannelText(const TChannelDocument& doc, const std::string& fileName);

// The text of WriteChannelText, in memory (no warning is shown).
std::string ChannelTextOf(const TChannelDocument& doc);

struct TReadResult {
    bool Completed = true;   // false: the read stopped at a bad antenna slot number
    std::string Error;       // then "'%s' is not a valid integer value"
    int DroppedLines = 0;    // lines skipped because they would overflow a list or name no slot
};

// Reads the channel text at fileName into doc, appending after the current
// counts (InitDocument runs first), then deletes the file on every path out.
// A missing or unreadable file reads nothing.
TReadResult ReadChannelText(TChannelDocument& doc, const std::string& fileName);

// Reads channel text held in memory.
TReadResult ReadChannelTextFrom(TChannelDocument& doc, const std::string& text);

// Splits the text before the first tab off line into field and keeps the
// rest in line; a line without a tab goes whole into field.
void GetNextField(std::string& line, std::string& field);

// The next field of line as a number by the integer rule, 0 when it is none.
int32_t NextIntField(std::string& line);
