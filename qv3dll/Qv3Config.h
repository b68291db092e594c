// The stand-in library's own small configuration file "QV3DLL.cfg", found in
// the folder of the library file: which serial device each of COM 1 to
// COM 4 is, and how long to wait for the receiver. Lines "KEY=value"; see
// qv3dll/README.md.
#pragma once

#include <array>
#include <string>

namespace qv3 {

inline constexpr const char* LibraryConfigLeaf = "QV3DLL.cfg";
inline constexpr int DefaultTimeoutMs = 3000;
inline constexpr int MaxTimeoutMs = 600000;

struct TLibraryConfig {
    std::array<std::string, 4> Ports{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
    int TimeoutMs = DefaultTimeoutMs;
};

// The settings of a configuration file's text; what it leaves out, or gives
// in a form not understood, keeps its default.
TLibraryConfig ParseLibraryConfig(const std::string& text);

}  // namespace qv3
