// The receiver transfer commands' work through the frame's loaded converter
// and transfer library: reading the receiver's channel data, sending a
// document and sending a firmware (download) file. The operation settings
// are read when a command runs. The working-folder files are deleted before
// the call that should produce them and checked after it.
#pragma once

#include <string>

#include "document/Records.h"
#include "library/ConverterLibrary.h"

inline constexpr const char* UploadStoppedMessage = "Data upload stopped by user.";
inline constexpr const char* UploadFailureMessage = "Upload failure..\rPlease retry uploading processing.";
inline constexpr const char* DownloadStoppedMessage = "Data download stopped by user.";
inline constexpr const char* DownloadFailureMessage = "Download failure..\rPlease retry downloading processing.";
inline constexpr const char* DownloadFileFilter = "Tavix Download Format|*.tdf";
inline constexpr const char* DownloadFileExt = "tdf";

// Reads the receiver's dump into the working folder and, when it is a
// complete dump of exactly ReceiverDumpSize bytes, converts it to channel
// text at WorkFile(TextTempLeaf). True when that text is there to be read
// (the dump is then already deleted); otherwise the user has been told why
// and neither file is left.
bool UploadChannelText(TConverterLibrary& library);

// Writes doc as channel text, has the library build the download file for
// the configured menu type, flash type and system ID, and sends it. A
// failure is shown; success is silent. Both files stay in the working folder.
bool DownloadDocument(TConverterLibrary& library, const TChannelDocument& doc);

// Sends a download file chosen by the user, when it is readable and not
// empty; the library refuses a file that is no download file. A failure is
// shown; success is silent.
bool DownloadFirmware(TConverterLibrary& library, const std::string& fileName);

// Removes a working file; true when it is gone.
bool RemoveWorkFile(const std::string& path);
