// The six functions of the stand-in library "QV3DLL.DLL". They stand in for
// the receiver maker's closed converter and transfer library; the formats
// and the protocol are our own (qv3dll/README.md). Each returns a status of
// library/Qv3dllApi.h, 0 for success.
#include "library/Qv3dllApi.h"
#include "qv3dll/Qv3Config.h"
#include "qv3dll/Qv3Formats.h"
#include "qv3dll/Qv3Link.h"
#include "qv3dll/TransferProgress.h"

#include <dlfcn.h>
#include <termios.h>
#include <type_traits>
#include <unistd.h>

#define QV3DLL_EXPORT extern "C" __attribute__((visibility("default")))

QV3DLL_EXPORT int TnfToV3Tnf(const char* textFile, const char* channelFile);
QV3DLL_EXPORT int V3TnfToTnf(const char* channelFile, const char* textFile);
QV3DLL_EXPORT int UploadData(uint8_t port, uint8_t baudCode, const char* dumpFile);
QV3DLL_EXPORT int RawToTnf(const char* dumpFile, const char* textFile, uint8_t menuType, uint8_t flashType);
QV3DLL_EXPORT int TnfToTDF(const char* textFile, const char* downloadFile, uint8_t menuType, uint8_t flashType,
                           uint32_t systemId);
QV3DLL_EXPORT int DownloadData(uint8_t port, uint8_t baudCode, const char* downloadFile);

static_assert(std::is_same_v<decltype(&TnfToV3Tnf), TTnfToV3Tnf>);
static_assert(std::is_same_v<decltype(&V3TnfToTnf), TV3TnfToTnf>);
static_assert(std::is_same_v<decltype(&UploadData), TUploadData>);
static_assert(std::is_same_v<decltype(&RawToTnf), TRawToTnf>);
static_assert(std::is_same_v<decltype(&TnfToTDF), TTnfToTDF>);
static_assert(std::is_same_v<decltype(&DownloadData), TDownloadData>);

namespace {

using namespace qv3;

bool Given(const char* path) { return path && *path; }

// "QV3DLL.cfg" in the folder of this library's file. Without it the
// defaults hold; one that is there but cannot be read (a named pipe, a
// folder, no permission, too large) is qvConfigUnreadable.
int LoadLibraryConfig(TLibraryConfig& config)
{
    config = TLibraryConfig{};
    Dl_info info {};
    std::string folder = "./";
    if (::dladdr(reinterpret_cast<void*>(&UploadData), &info) && info.dli_fname) {
        const std::string file(info.dli_fname);
        const size_t slash = file.rfind('/');
        if (slash != std::string::npos)
            folder = file.substr(0, slash + 1);
    }
    TBytes text;
    const int status = ReadWholeFile((folder + LibraryConfigLeaf).c_str(), text, 65536);
    if (status == qvNotFound)
        return qvOk;
    if (status != qvOk)
        return qvConfigUnreadable;
    config = ParseLibraryConfig(std::string(text.begin(), text.end()));
    return qvOk;
}

int StatusOf(TLinkResult result)
{
    switch (result) {
    case TLinkResult::Ok: return qvOk;
    case TLinkResult::Stopped: return qvStopped;
    case TLinkResult::Aborted: return qvAborted;
    case TLinkResult::Timeout: return qvTimeout;
    case TLinkResult::ProtocolError: return qvProtocolError;
    case TLinkResult::PortError: return qvLineLost;  // the device failed during the transfer
    }
    return qvProtocolError;
}

// A transfer over the configured device of `port`, with the progress window.
class TTransfer {
public:
    TTransfer(uint8_t port, uint8_t baudCode, const char* label, size_t total)
    {
        TLibraryConfig config;
        status_ = LoadLibraryConfig(config);
        if (status_ != qvOk)
            return;
        const int bps = BaudOfCode(baudCode);
        fd_ = OpenSerialDevice(config.Ports[port], bps);
        if (fd_ < 0) {
            status_ = qvPortError;
            return;
        }
        progress_ = std::make_unique<TTransferProgress>(label, total);
        link_ = std::make_unique<TLink>(fd_, config.TimeoutMs, bps);
        link_->SetWatcher([this](const TLinkProgress& p) { return progress_->Update(p.Bytes); });
    }
    ~TTransfer()
    {
        link_.reset();
        progress_.reset();
        if (fd_ >= 0) {
            ::tcdrain(fd_);  // the last answer or abort still goes out
            ::close(fd_);
        }
    }
    // qvOk once the device is open; otherwise why it is not.
    int Status() const { return status_; }
    TLink& Link() { return *link_; }

private:
    int status_ = qvOk;
    int fd_ = -1;
    std::unique_ptr<TTransferProgress> progress_;
    std::unique_ptr<TLink> link_;
};

// The most an upload takes in before it counts as a protocol error.
constexpr size_t UploadLimit = 4 * size_t(ReceiverDumpSize);

int Upload(uint8_t port, uint8_t baudCode, const char* dumpFile)
{
    if (port > 3 || baudCode > 4)
        return qvBadArgument;
    TTransfer transfer(port, baudCode, "Receiving the receiver's data...", size_t(ReceiverDumpSize));
    if (transfer.Status() != qvOk)
        return transfer.Status();
    TLinkResult result = transfer.Link().Request(UploadRequest);
    TBytes dump;
    if (result == TLinkResult::Ok)
        result = transfer.Link().ReceiveData(dump, UploadLimit);
    if (result != TLinkResult::Ok)
        return StatusOf(result);
    // The receiver ended the transfer properly: the dump is what it sent,
    // whatever its size (the caller and RawToTnf judge that).
    return WriteFileSafely(dumpFile, dump);
}

}  // namespace

int TnfToV3Tnf(const char* textFile, const char* channelFile)
{
    if (!Given(textFile) || !Given(channelFile))
        return qvBadArgument;
    TBytes text;
    if (int status = ReadWholeFile(textFile, text); status != qvOk)
        return status;
    return WriteFileSafely(channelFile, MakeChannelFile(text));
}

int V3TnfToTnf(const char* channelFile, const char* textFile)
{
    if (!Given(channelFile) || !Given(textFile))
        return qvBadArgument;
    TBytes file;
    TBytes text;
    if (int status = ReadWholeFile(channelFile, file, MaxInputFile + ChannelFileHeaderSize); status != qvOk)
        return status == qvTooLarge ? qvBadFormat : status;
    if (int status = ReadChannelFile(file, text); status != qvOk)
        return status;
    return WriteFileSafely(textFile, text);
}

int RawToTnf(const char* dumpFile, const char* textFile, uint8_t /*menuType*/, uint8_t /*flashType*/)
{
    // Our dump layout is the same for every menu type and flash type.
    if (!Given(dumpFile) || !Given(textFile))
        return qvBadArgument;
    TBytes dump;
    TBytes text;
    if (int status = ReadWholeFile(dumpFile, dump, size_t(ReceiverDumpSize)); status != qvOk)
        return status == qvTooLarge ? qvBadFormat : status;
    if (int status = ReadDump(dump, text); status != qvOk)
        return status;
    return WriteFileSafely(textFile, text);
}

int TnfToTDF(const char* textFile, const char* downloadFile, uint8_t menuType, uint8_t flashType, uint32_t systemId)
{
    if (!Given(textFile) || !Given(downloadFile))
        return qvBadArgument;
    TBytes text;
    if (int status = ReadWholeFile(textFile, text); status != qvOk)
        return status;
    // The receiver keeps its channel list in the memory its dump shows.
    if (text.size() > DumpTextCapacity)
        return qvTooLarge;
    return WriteFileSafely(downloadFile, MakeDownloadFile(text, TDownloadHeader{menuType, flashType, systemId}));
}

int UploadData(uint8_t port, uint8_t baudCode, const char* dumpFile)
{
    if (!Given(dumpFile))
        return qvBadArgument;
    const int status = Upload(port, baudCode, dumpFile);
    // The dump file exists after an upload only when the upload succeeded.
    if (status != qvOk)
        ::unlink(dumpFile);
    return status;
}

int DownloadData(uint8_t port, uint8_t baudCode, const char* downloadFile)
{
    if (!Given(downloadFile) || port > 3 || baudCode > 4)
        return qvBadArgument;
    TBytes file;
    if (int status = ReadWholeFile(downloadFile, file); status != qvOk)
        return status == qvTooLarge ? qvBadFormat : status;
    if (int status = ReadDownloadFile(file); status != qvOk)
        return status;
    TTransfer transfer(port, baudCode, "Sending data to the receiver...", file.size());
    if (transfer.Status() != qvOk)
        return transfer.Status();
    TBytes size;
    PutU32(size, uint32_t(file.size()));
    TLinkResult result = transfer.Link().Request(DownloadRequest, size);
    if (result == TLinkResult::Ok)
        result = transfer.Link().SendData(file);
    return StatusOf(result);
}
