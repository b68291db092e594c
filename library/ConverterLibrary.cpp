/*
 * Turns each converter call into a lookup in the loaded library followed by the call itself, and
 * folds the outcome into a TLibResult. Load comes first; its failure is silent, and the next
 * conversion or transfer shows the error through Lookup. The methods share handle_, where null
 * means that nothing is loaded; Release, which Load and the destructor also use, sets it back to
 * null. StatusCause and StatusNumber put a status into words for a message.
 */
#include "library/ConverterLibrary.h"

#include <dlfcn.h>

#include "common/MessageSeam.h"
#include "common/ProgramPaths.h"
#include "library/Qv3dllApi.h"

namespace {

constexpr const char* LibraryFileName = "QV3DLL.DLL";

// Fills only the first %s, so a text with two of them takes nested calls: the inner call fills the
// first place, the outer one the second. A text without %s comes back unchanged.
std::string Replace(std::string text, const std::string& value)
{
    size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

TLibResult Result(int status)
{
    TLibResult r;
    r.Call = status == qvOk ? TLibCall::Ok : TLibCall::Failed;
    // The number is kept for a failure too: with 9, StatusCause can say that the receiver stopped
    // answering.
    r.Status = status;
    return r;
}

}  // namespace

std::string StatusCause(int status)
{
    switch (status) {
    case qvOk: return "no failure";
    case qvBadArgument: return "a file name is missing, or the port or baud rate setting is not valid";
    case qvCannotRead: return "the file cannot be read";
    case qvBadFormat: return "it is not a channel file";
    case qvTooLarge: return "it is too large";
    case qvCannotWrite: return "the folder is not writable";
    case qvPortError: return "the serial port cannot be opened";
    case qvStopped: return "the transfer was stopped by the user";
    case qvAborted: return "the receiver broke off the transfer";
    case qvTimeout: return "the receiver stopped answering";
    case qvProtocolError: return "the receiver sent data that the transfer does not allow";
    case qvNotFound: return "the file does not exist";
    case qvNotRegularFile: return "it is not a regular file";
    case qvNoRoom: return "there is no room left on the disk";
    case qvLineLost: return "the connection to the receiver was lost";
    case qvConfigUnreadable: return "the port configuration QV3DLL.cfg beside the program cannot be read";
    }
    // Numbers outside the list, such as 16 or -1, end here, so the caller gets a text for any int.
    return "the converter library reported an unknown failure";
}

std::string StatusNumber(int status)
{
    return "(status " + std::to_string(status) + ")";
}

TConverterLibrary::~TConverterLibrary()
{
    Release();
}

std::string TConverterLibrary::DefaultPath()
{
    return ProgramDirectory() + LibraryFileName;
}

bool TConverterLibrary::Load(const std::string& path)
{
    Release();
    // A name without a folder would make the loader search the system's
    // library folders; the library is only ever taken from the given place.
    path_ = path.find('/') == std::string::npos ? "./" + path : path;
    // RTLD_NOW makes a library with unresolved functions fail here and not in the middle of a
    // transfer. path_ is already set, so after a failure Lookup can name the file that was tried.
    handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle_ != nullptr;
}

// Each copy holds its own reference: the loader counts them, so releasing
// one copy leaves another one that is still loaded usable.
void TConverterLibrary::Release()
{
    if (handle_) ::dlclose(handle_);
    handle_ = nullptr;
}

void* TConverterLibrary::Lookup(const char* name)
{
    // path_ is empty until the first Load, and then the default path is named. Release leaves
    // path_ alone, so a message after it still names the last library.
    const std::string& path = path_.empty() ? DefaultPath() : path_;
    if (!handle_) {
        ShowMessageBox(TMsgType::Error, Replace("The converter library %s could not be loaded.", path));
        return nullptr;
    }
    ::dlerror();
    void* function = ::dlsym(handle_, name);
    if (!function) {
        ShowMessageBox(TMsgType::Error,
                       Replace(Replace("The function %s was not found in the converter library %s.", name), path));
        return nullptr;
    }
    return function;
}

TLibResult TConverterLibrary::TnfToV3Tnf(const std::string& textFile, const std::string& channelFile)
{
    auto f = reinterpret_cast<TTnfToV3Tnf>(Lookup("TnfToV3Tnf"));
    // The empty result has Call Missing but Status 0, so callers must test Call or Ok() and not
    // Status alone. The other five calls follow the same pattern.
    if (!f) return {};
    return Result(f(textFile.c_str(), channelFile.c_str()));
}

TLibResult TConverterLibrary::V3TnfToTnf(const std::string& channelFile, const std::string& textFile)
{
    auto f = reinterpret_cast<TV3TnfToTnf>(Lookup("V3TnfToTnf"));
    if (!f) return {};
    return Result(f(channelFile.c_str(), textFile.c_str()));
}

TLibResult TConverterLibrary::UploadData(uint8_t port, uint8_t baudCode, const std::string& dumpFile)
{
    auto f = reinterpret_cast<TUploadData>(Lookup("UploadData"));
    if (!f) return {};
    return Result(f(port, baudCode, dumpFile.c_str()));
}

TLibResult TConverterLibrary::RawToTnf(const std::string& dumpFile, const std::string& textFile, uint8_t menuType,
                                       uint8_t flashType)
{
    auto f = reinterpret_cast<TRawToTnf>(Lookup("RawToTnf"));
    if (!f) return {};
    return Result(f(dumpFile.c_str(), textFile.c_str(), menuType, flashType));
}

TLibResult TConverterLibrary::TnfToTDF(const std::string& textFile, const std::string& downloadFile,
                                       uint8_t menuType, uint8_t flashType, uint32_t systemId)
{
    auto f = reinterpret_cast<TTnfToTDF>(Lookup("TnfToTDF"));
    if (!f) return {};
    return Result(f(textFile.c_str(), downloadFile.c_str(), menuType, flashType, systemId));
}

TLibResult TConverterLibrary::DownloadData(uint8_t port, uint8_t baudCode, const std::string& downloadFile)
{
    auto f = reinterpret_cast<TDownloadData>(Lookup("DownloadData"));
    if (!f) return {};
    return Result(f(port, baudCode, downloadFile.c_str()));
}
