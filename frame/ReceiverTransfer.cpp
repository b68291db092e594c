#include "frame/ReceiverTransfer.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "document/ChannelText.h"
#include "common/MessageSeam.h"
#include "common/ProgramPaths.h"
#include "common/RegularFile.h"
#include "library/Qv3dllApi.h"
#include "settings/ConfigFile.h"
#include "settings/HexToInt.h"
#include "settings/SystemInfo.h"

namespace fs = std::filesystem;

namespace {

void Error(const std::string& text)
{
    ShowMessageBox(TMsgType::Error, text);
}

bool IsRegularFile(const std::string& path)
{
    return CheckRegularFile(path) == TFileCheck::Regular;
}

// A sentence of its own from a cause in words.
std::string Sentence(const std::string& cause)
{
    std::string s = cause;
    if (!s.empty()) s[0] = char(std::toupper((unsigned char)s[0]));
    return s;
}

// The message for a transfer that could not start because of the serial
// port settings or the library's port configuration; empty for every other
// status.
std::string SettingsProblem(int status)
{
    if (status == qvPortError)
        return "The serial port COM " + std::to_string(int(SystemInfo.Port) + 1) +
               " could not be opened.\rPlease check the port in Config and its device in QV3DLL.cfg. " +
               StatusNumber(status);
    if (status == qvBadArgument)
        return "The serial port or the baud rate setting is not valid.\rPlease check Config. " + StatusNumber(status);
    if (status == qvConfigUnreadable)
        return "The port configuration " + ProgramDirectory() +
               "QV3DLL.cfg is not a readable regular file.\rPlease replace it by a text file, or remove it to use "
               "the default ports. " + StatusNumber(status);
    return {};
}

// What a failed write of the working files is called: no room, or a folder
// that takes no files.
bool StorageProblem(int status)
{
    return status == qvNoRoom || status == qvCannotWrite || status == qvNotRegularFile;
}

// What the user is told when sending a file failed.
void ShowDownloadFailure(const TLibResult& r, const std::string& fileName)
{
    if (r.Call != TLibCall::Failed) return;  // a missing library was already reported
    if (const std::string problem = SettingsProblem(r.Status); !problem.empty()) return Error(problem);
    const std::string number = " " + StatusNumber(r.Status);
    switch (r.Status) {
    case qvStopped: Error(DownloadStoppedMessage); return;
    case qvBadFormat:
        Error("\"" + fileName + "\" is not a receiver download file.\rNothing was sent." + number);
        return;
    case qvCannotRead:
    case qvNotFound:
    case qvNotRegularFile:
        Error("The download file \"" + fileName + "\" cannot be read: " + StatusCause(r.Status) +
              ".\rNothing was sent." + number);
        return;
    default:
        Error(std::string(DownloadFailureMessage) + "\r" + Sentence(StatusCause(r.Status)) + "." + number);
        return;
    }
}

bool SendDownloadFile(TConverterLibrary& library, const std::string& fileName)
{
    const TLibResult r = library.DownloadData(SystemInfo.Port, BaudCode(SystemInfo.Baud), fileName);
    if (r.Ok()) return true;
    ShowDownloadFailure(r, fileName);
    return false;
}

// The message for an upload that failed in the library (not stopped by the
// user, not a missing library).
std::string UploadFailure(int status, const char* what)
{
    if (const std::string problem = SettingsProblem(status); !problem.empty()) return problem;
    const std::string number = " " + StatusNumber(status);
    if (StorageProblem(status))
        return "Upload failure..\r" + std::string(what) + " cannot be stored in the program's working folder: " +
               StatusCause(status) + "." + number;
    if (status == qvBadFormat) return std::string(UploadFailureMessage) + "\rThe receiver's data is damaged." + number;
    return std::string(UploadFailureMessage) + "\r" + Sentence(StatusCause(status)) + "." + number;
}

}  // namespace

bool RemoveWorkFile(const std::string& path)
{
    std::error_code ec;
    fs::remove(path, ec);
    // Judged by whether the path still exists, because remove also returns false for a file that
    // was never there. An absent file therefore counts as success.
    return !fs::exists(path, ec);
}

bool UploadChannelText(TConverterLibrary& library)
{
    if (const std::string problem = WorkFolderProblem(); !problem.empty()) {
        Error("Upload failure..\rThe receiver's data cannot be received: " + problem + ".");
        return false;
    }
    const std::string dump = WorkFile(DumpTempLeaf);
    const std::string text = WorkFile(TextTempLeaf);
    RemoveWorkFile(dump);
    RemoveWorkFile(text);
    auto fail = [&](const std::string& message) {
        RemoveWorkFile(dump);
        RemoveWorkFile(text);
        if (!message.empty()) Error(message);
        return false;
    };

    const TLibResult upload = library.UploadData(SystemInfo.Port, BaudCode(SystemInfo.Baud), dump);
    if (upload.Call == TLibCall::Missing) return fail({});
    if (upload.Call == TLibCall::Failed) {
        if (upload.Status == qvStopped) return fail(UploadStoppedMessage);
        return fail(UploadFailure(upload.Status, "The receiver's data"));
    }
    // A transfer that the user stopped leaves no dump.
    long long dumpSize = -1;
    if (CheckRegularFile(dump, &dumpSize) != TFileCheck::Regular) return fail(UploadStoppedMessage);
    if (dumpSize != ReceiverDumpSize) return fail(UploadFailureMessage);

    const TLibResult convert = library.RawToTnf(dump, text, SystemInfo.MenuType, SystemInfo.FlashType);
    RemoveWorkFile(dump);
    if (convert.Call == TLibCall::Missing) return fail({});
    if (!convert.Ok()) return fail(UploadFailure(convert.Status, "The channel data"));
    if (!IsRegularFile(text)) return fail(UploadFailureMessage);
    return true;
}

bool DownloadDocument(TConverterLibrary& library, const TChannelDocument& doc)
{
    if (const std::string problem = WorkFolderProblem(); !problem.empty()) {
        Error("The download file cannot be built: " + problem + ".\rNothing was sent.");
        return false;
    }
    const std::string text = WorkFile(TextTempLeaf);
    const std::string download = WorkFile(DownloadTempLeaf);
    RemoveWorkFile(text);
    RemoveWorkFile(download);

    if (!WriteChannelText(doc, text)) {
        RemoveWorkFile(text);
        Error("The channel data could not be written for the download.\rNothing was sent.");
        return false;
    }
    const TLibResult build = library.TnfToTDF(text, download, SystemInfo.MenuType, SystemInfo.FlashType,
                                              uint32_t(HexToInt(SystemInfo.SystemID)));
    if (build.Call == TLibCall::Missing) return false;
    if (!build.Ok()) {
        if (build.Status == qvTooLarge)
            Error("The channel list does not fit in the receiver.\rNothing was sent. " + StatusNumber(build.Status));
        else
            Error("The download file could not be built: " + StatusCause(build.Status) + ".\rNothing was sent. " +
                  StatusNumber(build.Status));
        return false;
    }
    if (!IsRegularFile(download)) {
        Error("The download file could not be built.\rNothing was sent.");
        return false;
    }
    return SendDownloadFile(library, download);
}

bool DownloadFirmware(TConverterLibrary& library, const std::string& fileName)
{
    // Only a regular file is sent: a named pipe is never waited on.
    long long size = -1;
    const TFileCheck check = CheckRegularFile(fileName, &size);
    if (check != TFileCheck::Regular || size < 0) {
        Error("The download file \"" + fileName + "\" cannot be read: " +
              FileCheckCause(check == TFileCheck::Regular ? TFileCheck::Unreadable : check) + ".\rNothing was sent.");
        return false;
    }
    if (size == 0) {
        Error("The download file \"" + fileName + "\" is empty.\rNothing was sent.");
        return false;
    }
    return SendDownloadFile(library, fileName);
}
