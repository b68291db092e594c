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

// The library's statuses.
enum TQv3Status : int {
    qvOk = 0,
    qvBadArgument = 1,     // a port above 3, a baud code above 4, a missing path
    qvCannotRead = 2,      // the input file is missing or unreadable
    qvBadFormat = 3,       // a wrong magic, version, length or CRC
    qvTooLarge = 4,        // the channel text does not fit in a receiver dump
    qvCannotWrite = 5,     // the output file could not be written
    qvPortError = 6,       // the serial device could not be opened or set up
    qvStopped = 7,         // the user pressed Stop
    qvAborted = 8,         // the receiver aborted the transfer
    qvTimeout = 9,         // the receiver did not answer in time
    qvProtocolError = 10,  // the receiver sent something the protocol does not allow
};

// A complete receiver dump.
inline constexpr long ReceiverDumpSize = 401408;
