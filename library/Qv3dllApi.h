// The calling interface of the converter and transfer library "QV3DLL.DLL":
// six functions with C linkage, each returning a status (0 for success).
// Paths are zero-terminated texts.
#pragma once

#include <cstdint>

extern "C" {
typedef int (*TTnfToV3Tnf)(const char* textFile, const char* channelFile);
typedef int (*TV3TnfToTnf)(const char* channelFile, const char* textFile);
typedef int (*TUploadData)(uint8_t port, uint8_t baudCode, const char* dumpFile);
typedef int (*TRawToTnf)(const char* dumpFile, const char* textFile, uint8_t menuType, uint8_t flashType);
typedef int (*TTnfToTDF)(const char* textFile, const char* downloadFile, uint8_t menuType,
                         uint8_t flashType, uint32_t systemId);
typedef int (*TDownloadData)(uint8_t port, uint8_t baudCode, const char* downloadFile);
}

// The library's statuses. A status names the cause, so that the program can
// tell the user what went wrong; the numbers never change meaning.
enum TQv3Status : int {
    qvOk = 0,
    qvBadArgument = 1,     // a port above 3, a baud code above 4, a missing path
    qvCannotRead = 2,      // the input file is there but cannot be read (no permission, a read error)
    qvBadFormat = 3,       // a wrong magic, version, length or CRC
    qvTooLarge = 4,        // the channel text does not fit in a receiver dump
    qvCannotWrite = 5,     // the output file could not be made: its folder is missing or not writable
    qvPortError = 6,       // the serial device could not be opened or set up
    qvStopped = 7,         // the user pressed Stop
    qvAborted = 8,         // the receiver aborted the transfer
    qvTimeout = 9,         // the receiver did not answer in time
    qvProtocolError = 10,  // the receiver sent something the protocol does not allow
    qvNotFound = 11,       // the input file does not exist
    qvNotRegularFile = 12, // the input or the output is no regular file (a named pipe, a device, a folder)
    qvNoRoom = 13,         // the disk has no room left for the output file
    qvLineLost = 14,       // the serial line failed during the transfer: the receiver went away
    qvConfigUnreadable = 15, // the port configuration "QV3DLL.cfg" is there but is no readable regular file
};

// A complete receiver dump.
inline constexpr long ReceiverDumpSize = 401408;
