// The serial line and the block protocol between the stand-in library and
// the receiver (the simulated receiver uses the same code for its end).
// One side asks (a request frame), data goes as numbered blocks, each with a
// CRC and acknowledged, and an end frame closes the transfer. The protocol
// is described in qv3dll/README.md.
#pragma once

#include "qv3dll/Qv3Formats.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace qv3 {

// Single control bytes, and the byte that opens a frame.
inline constexpr uint8_t Stx = 0x02;
inline constexpr uint8_t Ack = 0x06;
inline constexpr uint8_t Nak = 0x15;
inline constexpr uint8_t Can = 0x18;

// Frame types.
inline constexpr uint8_t UploadRequest = 'U';
inline constexpr uint8_t DownloadRequest = 'D';
inline constexpr uint8_t DataBlock = 'B';
inline constexpr uint8_t EndOfData = 'E';

inline constexpr size_t BlockSize = 1024;
// How often a frame is sent again, or a missing or damaged frame asked for
// again, before the transfer is given up.
inline constexpr int MaxRetries = 3;

enum class TLinkResult {
    Ok,
    Stopped,        // this side stopped the transfer (an abort went out)
    Aborted,        // the other side sent an abort
    Timeout,        // the other side did not answer in time
    ProtocolError,  // the other side sent what the protocol does not allow
    PortError,      // the device failed during the transfer (the other side went away)
};

// The speed in bps of a baud code (0 = 115200 up to 4 = 9600); 0 for any
// other code.
int BaudOfCode(unsigned code);

// Puts an open terminal into raw 8N1 at `bps` without flow control.
bool SetRawMode(int fd, int bps);
// Opens a serial device for a transfer (raw 8N1 at `bps`, non-blocking,
// pending input discarded); -1 on failure.
int OpenSerialDevice(const std::string& path, int bps);

struct TFrame {
    uint8_t Type = 0;
    uint16_t Seq = 0;
    TBytes Payload;
};
TBytes EncodeFrame(const TFrame& frame);

struct TLinkProgress {
    size_t Blocks = 0;  // data blocks sent and acknowledged, or received
    size_t Bytes = 0;
};

// One end of a transfer over an open, non-blocking device.
class TLink {
public:
    // Called while the link waits and after each block; returning false
    // stops the transfer.
    using TWatcher = std::function<bool(const TLinkProgress&)>;

    // `bps`, when known, lets the wait for an answer start once a frame has
    // left the line rather than when it was handed to the device.
    TLink(int fd, int timeoutMs, int bps = 0) : fd_(fd), timeoutMs_(timeoutMs), bps_(bps) {}
    void SetWatcher(TWatcher watcher) { watcher_ = std::move(watcher); }
    const TLinkProgress& Progress() const { return progress_; }

    // The asking side: sends a request frame until it is acknowledged.
    TLinkResult Request(uint8_t type, const TBytes& payload = {});
    // The answering side: waits up to `idleMs` for a request and acknowledges it.
    TLinkResult WaitForRequest(TFrame& request, int idleMs);
    // Sends `data` as blocks and the end frame.
    TLinkResult SendData(const TBytes& data);
    // Receives blocks up to the end frame, at most `limit` bytes.
    TLinkResult ReceiveData(TBytes& data, size_t limit);

private:
    using TClock = std::chrono::steady_clock;
    enum class TWait { Ready, Timeout, Stopped, Error };
    enum class TIncoming { Frame, Abort, Bad, Timeout, Stopped, Error };

    TClock::time_point Deadline(int ms) const { return TClock::now() + std::chrono::milliseconds(ms); }
    bool Watch() { return !watcher_ || watcher_(progress_); }
    TWait WaitFor(short events, TClock::time_point deadline);
    TWait ReadByte(uint8_t& byte, TClock::time_point deadline);
    TWait Write(const TBytes& bytes);
    bool SendControl(uint8_t byte);
    void SendAbort();
    void DrainUntilQuiet();
    TIncoming ReadFrame(TFrame& frame, TClock::time_point firstByteDeadline);
    TWait ReadControl(uint8_t& byte, int extraMs);
    TLinkResult SendAcknowledged(const TFrame& frame);

    int fd_;
    int timeoutMs_;
    int bps_;
    TWatcher watcher_;
    TLinkProgress progress_;
    uint8_t buffer_[4096];
    size_t bufferPos_ = 0;
    size_t bufferEnd_ = 0;
};

}  // namespace qv3
