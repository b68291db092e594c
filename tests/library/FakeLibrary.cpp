// A fake "QV3DLL.DLL": records each call and returns the status set with
// FakeSetStatus. Built with FAKE_TRANSFER it exports all six functions;
// without it only TnfToV3Tnf and V3TnfToTnf.
#include <cstdio>
#include <type_traits>

#include "library/Qv3dllApi.h"
#include "tests/library/FakeLibrary.h"

// C linkage keeps the exported names unmangled, so dlsym finds them by their plain text. Default
// visibility keeps them exported even where the build hides symbols by default.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// These three belong to the loaded library, not to a handle. Everyone who opens the same file
// shares them, and they start afresh once the library is unloaded and loaded again.
int nextStatus = 0;
int callCount = 0;
char lastCall[1024] = "";

// Every converter function ends here. The text is copied because the caller's buffer is on its
// stack, and it goes through "%s" so that a percent sign in a path is not read as a format.
int Record(const char* text)
{
    std::snprintf(lastCall, sizeof lastCall, "%s", text);
    ++callCount;
    return nextStatus;
}

}  // namespace

// The status stays in force for all later calls until it is set again.
FAKE_EXPORT void FakeSetStatus(int status) { nextStatus = status; }
// The pointer leads into the library's own buffer: the next recorded call overwrites it, and
// unloading the library makes it invalid.
FAKE_EXPORT const char* FakeLastCall() { return lastCall; }
FAKE_EXPORT int FakeCallCount() { return callCount; }

FAKE_EXPORT int TnfToV3Tnf(const char* textFile, const char* channelFile)
{
    char t[1024];
    std::snprintf(t, sizeof t, "TnfToV3Tnf|%s|%s", textFile, channelFile);
    return Record(t);
}

FAKE_EXPORT int V3TnfToTnf(const char* channelFile, const char* textFile)
{
    char t[1024];
    std::snprintf(t, sizeof t, "V3TnfToTnf|%s|%s", channelFile, textFile);
    return Record(t);
}

// dlsym yields untyped pointers, so a wrong signature would otherwise show only at run time. These
// checks stop the build instead.
static_assert(std::is_same_v<decltype(&TnfToV3Tnf), TTnfToV3Tnf>);
static_assert(std::is_same_v<decltype(&V3TnfToTnf), TV3TnfToTnf>);
static_assert(std::is_same_v<decltype(&FakeSetStatus), TFakeSetStatus>);
static_assert(std::is_same_v<decltype(&FakeLastCall), TFakeLastCall>);
static_assert(std::is_same_v<decltype(&FakeCallCount), TFakeCallCount>);

#ifdef FAKE_TRANSFER

FAKE_EXPORT int UploadData(uint8_t port, uint8_t baudCode, const char* dumpFile)
{
    char t[1024];
    std::snprintf(t, sizeof t, "UploadData|%u|%u|%s", unsigned(port), unsigned(baudCode), dumpFile);
    return Record(t);
}

FAKE_EXPORT int RawToTnf(const char* dumpFile, const char* textFile, uint8_t menuType, uint8_t flashType)
{
    char t[1024];
    std::snprintf(t, sizeof t, "RawToTnf|%s|%s|%u|%u", dumpFile, textFile, unsigned(menuType), unsigned(flashType));
    return Record(t);
}

FAKE_EXPORT int TnfToTDF(const char* textFile, const char* downloadFile, uint8_t menuType, uint8_t flashType,
                         uint32_t systemId)
{
    char t[1024];
    // %08X pads the id to eight digits, so 0x1F would be recorded as 0000001F.
    std::snprintf(t, sizeof t, "TnfToTDF|%s|%s|%u|%u|%08X", textFile, downloadFile, unsigned(menuType),
                  unsigned(flashType), unsigned(systemId));
    return Record(t);
}

FAKE_EXPORT int DownloadData(uint8_t port, uint8_t baudCode, const char* downloadFile)
{
    char t[1024];
    std::snprintf(t, sizeof t, "DownloadData|%u|%u|%s", unsigned(port), unsigned(baudCode), downloadFile);
    return Record(t);
}

static_assert(std::is_same_v<decltype(&UploadData), TUploadData>);
static_assert(std::is_same_v<decltype(&RawToTnf), TRawToTnf>);
static_assert(std::is_same_v<decltype(&TnfToTDF), TTnfToTDF>);
static_assert(std::is_same_v<decltype(&DownloadData), TDownloadData>);

#endif
