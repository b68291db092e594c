// The stand-in library's file formats: the channel file (*.tnf), the
// receiver dump and the download file (*.tdf), with the CRC-32 they share
// and the careful file writing every output goes through. Plain C++; the
// simulated receiver builds its dumps with this code too. The layouts are
// described in qv3dll/README.md.
#pragma once

#include "library/Qv3dllApi.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv3 {

using TBytes = std::vector<uint8_t>;

// CRC-32 (the common reflected form, polynomial 0xEDB88320); pass the
// previous result as `crc` to continue over more data.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
inline uint32_t Crc32(const TBytes& data) { return Crc32(data.data(), data.size()); }

// Little-endian numbers.
void PutU16(TBytes& out, uint16_t value);
void PutU32(TBytes& out, uint32_t value);
uint16_t GetU16(const uint8_t* p);
uint32_t GetU32(const uint8_t* p);

// The largest input file the conversions read.
inline constexpr size_t MaxInputFile = 64u * 1024 * 1024;

// Reads a whole file: qvOk, qvNotFound, qvNotRegularFile (a named pipe, a
// device or a folder: never opened in a way that waits), qvCannotRead, or
// qvTooLarge when it holds more than `limit` bytes.
int ReadWholeFile(const char* path, TBytes& out, size_t limit = MaxInputFile);

// The file that writing to `path` replaces: `path` itself, or, when it is a
// symbolic link, the file the link names, followed through every link (a
// dangling link names a file still to be made). Empty and qvCannotWrite in
// `status` for a loop of links.
std::string SaveTarget(const std::string& path, int& status);

// Writes `data` to a temporary file in the folder of the save target (see
// SaveTarget) and renames it over the target once it is complete: qvOk,
// qvCannotWrite (the folder is missing or not writable), qvNoRoom (the disk
// is full, or the file is larger than allowed) or qvNotRegularFile (no
// regular file stands at the target). On failure the temporary file is
// removed and an existing file at the target is untouched.
int WriteFileSafely(const char* path, const TBytes& data);

// Channel file: magic "QV3TNF", version, text length, text CRC, text.
inline constexpr size_t ChannelFileHeaderSize = 16;
inline constexpr uint16_t ChannelFileVersion = 1;
TBytes MakeChannelFile(const TBytes& text);
int ReadChannelFile(const TBytes& file, TBytes& text);  // qvOk or qvBadFormat

// Receiver dump: exactly ReceiverDumpSize bytes: magic "QV3DMP", version,
// text length, text, zero padding, CRC of everything before it.
inline constexpr size_t DumpHeaderSize = 12;
inline constexpr uint16_t DumpVersion = 1;
inline constexpr size_t DumpTextCapacity = size_t(ReceiverDumpSize) - DumpHeaderSize - 4;
int MakeDump(const TBytes& text, TBytes& dump);  // qvOk or qvTooLarge
int ReadDump(const TBytes& dump, TBytes& text);  // qvOk or qvBadFormat

// Download file: magic "QV3TDF", version, menu type, flash type, system ID,
// payload length, payload, CRC of everything before it.
inline constexpr size_t DownloadHeaderSize = 20;
inline constexpr uint16_t DownloadVersion = 1;
struct TDownloadHeader {
    uint8_t MenuType = 0;
    uint8_t FlashType = 0;
    uint32_t SystemId = 0;
};
TBytes MakeDownloadFile(const TBytes& payload, const TDownloadHeader& header);
// qvOk or qvBadFormat; fills `header` and `payload` when given.
int ReadDownloadFile(const TBytes& file, TDownloadHeader* header = nullptr, TBytes* payload = nullptr);

}  // namespace qv3
