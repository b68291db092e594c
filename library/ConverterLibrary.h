// The program's side of the converter and transfer library: loads
// "QV3DLL.DLL" by its full path and looks each function up by name right
// before each call. A missing library or function is reported through the
// message seam, naming it, and the call is not made.
#pragma once

#include <cstdint>
#include <string>

enum class TLibCall {
    Ok,       // the function ran and returned status 0
    Missing,  // the library or the function was not there (already reported)
    Failed,   // the function returned a non-zero status (see Status)
};

struct TLibResult {
    TLibCall Call = TLibCall::Missing;
    int Status = 0;
    bool Ok() const { return Call == TLibCall::Ok; }
};

class TConverterLibrary {
public:
    TConverterLibrary() = default;
    ~TConverterLibrary();
    TConverterLibrary(const TConverterLibrary&) = delete;
    TConverterLibrary& operator=(const TConverterLibrary&) = delete;

    // The library's path: the program directory followed by "QV3DLL.DLL".
    static std::string DefaultPath();

    // Loads the library; false when it cannot be loaded (nothing is shown:
    // the message comes when a function is asked for).
    bool Load(const std::string& path = DefaultPath());
    void Release();
    bool Loaded() const { return handle_ != nullptr; }

    TLibResult TnfToV3Tnf(const std::string& textFile, const std::string& channelFile);
    TLibResult V3TnfToTnf(const std::string& channelFile, const std::string& textFile);
    TLibResult UploadData(uint8_t port, uint8_t baudCode, const std::string& dumpFile);
    TLibResult RawToTnf(const std::string& dumpFile, const std::string& textFile, uint8_t menuType,
                        uint8_t flashType);
    TLibResult TnfToTDF(const std::string& textFile, const std::string& downloadFile, uint8_t menuType,
                        uint8_t flashType, uint32_t systemId);
    TLibResult DownloadData(uint8_t port, uint8_t baudCode, const std::string& downloadFile);

private:
    void* Lookup(const char* name);  // reports and returns nullptr when missing

    void* handle_ = nullptr;
    std::string path_;
};

// The cause of a failed call in words, for a message ("the file does not
// exist", "the receiver stopped answering", ...), without a full stop.
std::string StatusCause(int status);

// "(status N)": the library's own number, for support, at the end of a message.
std::string StatusNumber(int status);

// The baud code the library takes for a baud-rate index: 4 - index, low 8 bits.
inline uint8_t BaudCode(uint8_t baudIndex) { return uint8_t(4 - baudIndex); }
