#include "frame/ReceiverTransfer.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "document/ChannelText.h"
#include "common/MessageSeam.h"
#include "common/ProgramPaths.h"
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
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The size of the file, or -1 when it cannot be opened for reading.
long long ReadableSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return -1;
    const std::streamoff size = in.tellg();
    return size < 0 ? -1 : (long long)size;
}

// The message for a transfer that could not start because of the serial
// port settings; nullptr-like empty text for every other status.
std::string SettingsProblem(int status)
{
    if (status == qvPortError)
        return "The serial port COM " + std::to_string(int(SystemInfo.Port) + 1) +
               " could not be opened.\rPlease check the port in Config and its device in QV3DLL.cfg.";
    if (status == qvBadArgument) return "The serial port or the baud rate setting is not valid.\rPlease check Config.";
    return {};
}

// What the user is told when sending a file failed.
void ShowDownloadFailure(const TLibResult& r, const std::string& fileName)
{
    if (r.Call != TLibCall::Failed) return;  // a missing library was already reported
    if (const std::string problem = SettingsProblem(r.Status); !problem.empty()) return Error(problem);
    switch (r.Status) {
    case qvStopped: Error(DownloadStoppedMessage); break;
    case qvBadFormat: Error("\"" + fileName + "\" is not a receiver download file.\rNothing was sent."); break;
    case qvCannotRead: Error("The download file \"" + fileName + "\" cannot be read.\rNothing was sent."); break;
    default: Error(DownloadFailureMessage); break;
    }
}

bool SendDownloadFile(TConverterLibrary& library, const std::string& fileName)
{
    const TLibResult r = library.DownloadData(SystemInfo.Port, BaudCode(SystemInfo.Baud), fileName);
    if (r.Ok()) return true;
    ShowDownloadFailure(r, fileName);
    return false;
}

}  // namespace

bool RemoveWorkFile(const std::string& path)
{
    std::error_code ec;
    fs::remove(path, ec);
    return !fs::exists(path, ec);
}

bool UploadChannelText(TConverterLibrary& library)
{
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
        if (const std::string problem = SettingsProblem(upload.Status); !problem.empty()) return fail(problem);
        return fail(upload.Status == qvStopped ? UploadStoppedMessage : UploadFailureMessage);
    }
    // A transfer that the user stopped leaves no dump.
    if (!IsRegularFile(dump)) return fail(UploadStoppedMessage);
    if (ReadableSize(dump) != ReceiverDumpSize) return fail(UploadFailureMessage);

    const TLibResult convert = library.RawToTnf(dump, text, SystemInfo.MenuType, SystemInfo.FlashType);
    RemoveWorkFile(dump);
    if (convert.Call == TLibCall::Missing) return fail({});
    if (!convert.Ok() || !IsRegularFile(text)) return fail(UploadFailureMessage);
    return true;
}

bool DownloadDocument(TConverterLibrary& library, const TChannelDocument& doc)
{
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
    if (!build.Ok() || !IsRegularFile(download)) {
        if (build.Status == qvTooLarge)
            Error("The channel list does not fit in the receiver.\rNothing was sent.");
        else
            Error("The download file could not be built.\rNothing was sent.");
        return false;
    }
    return SendDownloadFile(library, download);
}

bool DownloadFirmware(TConverterLibrary& library, const std::string& fileName)
{
    const long long size = IsRegularFile(fileName) ? ReadableSize(fileName) : -1;
    if (size < 0) {
        Error("The download file \"" + fileName + "\" cannot be read.\rNothing was sent.");
        return false;
    }
    if (size == 0) {
        Error("The download file \"" + fileName + "\" is empty.\rNothing was sent.");
        return false;
    }
    return SendDownloadFile(library, fileName);
}
