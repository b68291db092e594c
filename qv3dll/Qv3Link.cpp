/*
 * Carries data over a serial descriptor as checksummed frames, sending the next frame once the
 * current one is acknowledged. Request and SendData go through SendAcknowledged, which writes a
 * frame and waits for an ACK, NAK or CAN; on the other side WaitForRequest and ReceiveData take
 * frames from ReadFrame and answer them. Underneath, ReadByte and Write try the descriptor first
 * and call WaitFor when it has nothing to give or no room. The receive buffer outlives a call, so
 * bytes read ahead stay for the next one.
 */
#include "qv3dll/Qv3Link.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace qv3 {

namespace {

// How long the link waits in one go before it looks at its watcher again.
constexpr int SliceMs = 20;
// A damaged frame is followed by a quiet line before it is asked for again.
constexpr int QuietMs = 100;

speed_t SpeedOf(int bps)
{
    switch (bps) {
    case 115200: return B115200;
    case 57600: return B57600;
    case 38400: return B38400;
    case 19200: return B19200;
    case 9600: return B9600;
    default: return B0;
    }
}

}  // namespace

int BaudOfCode(unsigned code)
{
    // Code 0 gives 115200 and code 4 gives 9600. Code 5 and above give 0, which SpeedOf turns into
    // B0 and SetRawMode refuses.
    static const int rates[] = {115200, 57600, 38400, 19200, 9600};
    return code < 5 ? rates[code] : 0;
}

bool SetRawMode(int fd, int bps)
{
    const speed_t speed = SpeedOf(bps);
    termios tio {};
    // B0 is SpeedOf's answer for an unsupported rate. It must not get as far as tcsetattr, where
    // it means hanging up the line.
    if (speed == B0 || ::tcgetattr(fd, &tio) != 0)
        return false;
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With both values at 0 a read does not wait for input and may return 0 bytes on an idle line,
    // a case ReadByte has to tell from a hang-up.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0)
        return false;
    return ::tcsetattr(fd, TCSANOW, &tio) == 0;
}

int OpenSerialDevice(const std::string& path, int bps)
{
    // O_NONBLOCK keeps open from waiting for a carrier and leaves the waiting to WaitFor; O_NOCTTY
    // keeps the device from becoming the controlling terminal. The caller owns the returned
    // descriptor.
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (!::isatty(fd) || !SetRawMode(fd, bps)) {
        ::close(fd);
        return -1;
    }
    ::tcflush(fd, TCIOFLUSH);
    return fd;
}

TBytes EncodeFrame(const TFrame& frame)
{
    TBytes bytes;
    // The ten bytes around the payload are 1 for the start, 1 for the type, 2 for the number, 2
    // for the length and 4 for the CRC.
    bytes.reserve(frame.Payload.size() + 10);
    bytes.push_back(Stx);
    bytes.push_back(frame.Type);
    PutU16(bytes, frame.Seq);
    PutU16(bytes, uint16_t(frame.Payload.size()));
    bytes.insert(bytes.end(), frame.Payload.begin(), frame.Payload.end());
    // The start byte is left out of the CRC, because ReadFrame does not keep it in the body it
    // checks.
    PutU32(bytes, Crc32(bytes.data() + 1, bytes.size() - 1));
    return bytes;
}

TLink::TWait TLink::WaitFor(short events, TClock::time_point deadline)
{
    for (;;) {
        if (!Watch())
            return TWait::Stopped;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
        if (left <= 0)
            return TWait::Timeout;
        pollfd p {fd_, events, 0};
        int n = ::poll(&p, 1, int(std::min<long long>(left, SliceMs)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return TWait::Error;
        if (n == 0)
            continue;
        // Tested before the error case, so data that arrived together with a hang-up is still
        // read.
        if (p.revents & events)
            return TWait::Ready;
        return TWait::Error;  // hang-up or error without data
    }
}

TLink::TWait TLink::ReadByte(uint8_t& byte, TClock::time_point deadline)
{
    bool readable = false;  // the device said it has something to read
    while (bufferPos_ == bufferEnd_) {
        ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
        if (n > 0) {
            bufferPos_ = 0;
            bufferEnd_ = size_t(n);
            break;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A first read of 0 means that nothing has come yet. After poll has reported input it
        // means a hang-up, and waiting again would spin.
        if ((n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) || (n == 0 && readable))
            return TWait::Error;  // failed, or the line hung up
        TWait w = WaitFor(POLLIN, deadline);
        if (w != TWait::Ready)
            return w;
        readable = true;
    }
    byte = buffer_[bufferPos_++];
    return TWait::Ready;
}

TLink::TWait TLink::Write(const TBytes& bytes)
{
    // One deadline covers all the waiting for room. Ready means that the device took the bytes,
    // not that they have left the line.
    const auto deadline = Deadline(timeoutMs_);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return TWait::Error;
        TWait w = WaitFor(POLLOUT, deadline);
        if (w != TWait::Ready)
            return w;
    }
    return TWait::Ready;
}

bool TLink::SendControl(uint8_t byte) { return Write(TBytes{byte}) == TWait::Ready; }

void TLink::SendAbort()
{
    // What is still queued for the other side no longer matters.
    ::tcflush(fd_, TCOFLUSH);
    const uint8_t can = Can;
    while (::write(fd_, &can, 1) < 0 && errno == EINTR) {
    }
}

void TLink::DrainUntilQuiet()
{
    uint8_t byte = 0;
    // A byte that comes in restarts the wait, so the loop ends on silence, a stop or an error.
    // Without it a leftover payload byte equal to Stx could be taken for the start of a frame.
    while (ReadByte(byte, Deadline(std::min(QuietMs, timeoutMs_))) == TWait::Ready) {
    }
}

TLink::TIncoming TLink::ReadFrame(TFrame& frame, TClock::time_point firstByteDeadline)
{
    auto incoming = [](TWait w) {
        return w == TWait::Timeout ? TIncoming::Timeout : w == TWait::Stopped ? TIncoming::Stopped : TIncoming::Error;
    };
    uint8_t byte = 0;
    // Up to the start of a frame; a CAN on the way is the other side's abort.
    for (;;) {
        // One deadline spans the whole search, so noise cannot stretch it. Once a frame has begun,
        // its bytes get a new deadline each.
        TWait w = ReadByte(byte, firstByteDeadline);
        if (w != TWait::Ready)
            return incoming(w);
        if (byte == Can)
            return TIncoming::Abort;
        if (byte == Stx)
            break;
    }
    TBytes body;  // type, sequence number, length, payload
    auto readInto = [&](size_t count) {
        for (size_t i = 0; i < count; ++i) {
            TWait w = ReadByte(byte, Deadline(timeoutMs_));
            if (w != TWait::Ready)
                return w;
            body.push_back(byte);
        }
        return TWait::Ready;
    };
    TWait w = readInto(5);
    if (w != TWait::Ready)
        return incoming(w);
    const uint16_t length = GetU16(&body[3]);
    // The length is needed before the CRC can be checked, so a damaged value is caught here
    // instead of making the link wait for up to 65535 bytes.
    if (length > BlockSize) {
        DrainUntilQuiet();
        return TIncoming::Bad;
    }
    w = readInto(size_t(length) + 4);
    if (w != TWait::Ready)
        return incoming(w);
    // With 8 payload bytes the body holds 5 + 8 + 4 = 17 bytes, so the CRC starts at 13 and covers
    // bytes 0 to 12.
    const size_t crcAt = body.size() - 4;
    if (Crc32(body.data(), crcAt) != GetU32(&body[crcAt])) {
        DrainUntilQuiet();
        return TIncoming::Bad;
    }
    frame.Type = body[0];
    frame.Seq = GetU16(&body[1]);
    frame.Payload.assign(body.begin() + 5, body.begin() + long(crcAt));
    return TIncoming::Frame;
}

TLink::TWait TLink::ReadControl(uint8_t& byte, int extraMs)
{
    // Anything else on the line is skipped; the wait as a whole is bounded.
    const auto deadline = Deadline(timeoutMs_ + extraMs);
    for (;;) {
        TWait w = ReadByte(byte, deadline);
        if (w != TWait::Ready || byte == Ack || byte == Nak || byte == Can)
            return w;
    }
}

TLinkResult TLink::SendAcknowledged(const TFrame& frame)
{
    const TBytes bytes = EncodeFrame(frame);
    // 10 bits a byte on the line (8N1).
    const int sendingMs = bps_ > 0 ? int(bytes.size() * 10 * 1000 / size_t(bps_)) + 1 : 0;
    // A repeat sends the same bytes with the same number, by which ReceiveData recognises a block
    // it already has. Counting from 0 allows MaxRetries + 1 sendings.
    for (int attempt = 0;; ++attempt) {
        TWait w = Write(bytes);
        uint8_t answer = 0;
        // Written bytes may still be queued in the device, so the wait for the answer is longer by
        // their time on the line. A frame of 18 bytes at 9600 bps adds 18 * 10 * 1000 / 9600 = 18,
        // plus 1, so 19 ms.
        if (w == TWait::Ready)
            w = ReadControl(answer, sendingMs);
        if (w == TWait::Stopped) {
            SendAbort();
            return TLinkResult::Stopped;
        }
        if (w == TWait::Error)
            return TLinkResult::PortError;
        if (w == TWait::Ready && answer == Ack)
            return TLinkResult::Ok;
        if (w == TWait::Ready && answer == Can)
            return TLinkResult::Aborted;
        if (attempt >= MaxRetries) {  // a NAK or no answer, too often
            SendAbort();
            return w == TWait::Timeout ? TLinkResult::Timeout : TLinkResult::ProtocolError;
        }
    }
}

TLinkResult TLink::Request(uint8_t type, const TBytes& payload)
{
    return SendAcknowledged(TFrame{type, 0, payload});
}

TLinkResult TLink::WaitForRequest(TFrame& request, int idleMs)
{
    const auto deadline = Deadline(idleMs);
    for (;;) {
        TFrame frame;
        switch (ReadFrame(frame, deadline)) {
        case TIncoming::Frame:
            if (frame.Type == UploadRequest || frame.Type == DownloadRequest) {
                if (!SendControl(Ack))
                    return TLinkResult::PortError;
                request = frame;
                return TLinkResult::Ok;
            }
            break;  // a stray frame of an earlier transfer
        case TIncoming::Bad:
            if (!SendControl(Nak))
                return TLinkResult::PortError;
            break;
        case TIncoming::Abort:
            break;  // the end of an earlier transfer
        case TIncoming::Timeout:
            // ReadFrame also reports a timeout when a frame breaks off, which can happen well
            // before the idle time is over.
            if (TClock::now() >= deadline)
                return TLinkResult::Timeout;
            break;  // a frame cut off: wait for the next
        case TIncoming::Stopped:
            return TLinkResult::Stopped;
        case TIncoming::Error:
            return TLinkResult::PortError;
        }
    }
}

TLinkResult TLink::SendData(const TBytes& data)
{
    uint16_t seq = 0;
    // Two full blocks and one more byte go out as blocks 0, 1 and 2, followed by end frame 3.
    // Empty data sends the end frame alone. After 65535 the number wraps to 0, as expected does in
    // ReceiveData.
    for (size_t at = 0; at < data.size(); at += BlockSize, ++seq) {
        const size_t size = std::min(BlockSize, data.size() - at);
        TFrame block{DataBlock, seq, TBytes(data.begin() + long(at), data.begin() + long(at + size))};
        TLinkResult r = SendAcknowledged(block);
        if (r != TLinkResult::Ok)
            return r;
        ++progress_.Blocks;
        progress_.Bytes += size;
        // An answer that is already there is read without a call to WaitFor, so the watcher is
        // asked here too.
        if (!Watch()) {
            SendAbort();
            return TLinkResult::Stopped;
        }
    }
    TFrame end{EndOfData, seq, {}};
    PutU32(end.Payload, uint32_t(data.size()));
    PutU32(end.Payload, Crc32(data));
    return SendAcknowledged(end);
}

TLinkResult TLink::ReceiveData(TBytes& data, size_t limit)
{
    // On a result other than Ok, data keeps the blocks taken so far.
    data.clear();
    uint16_t expected = 0;
    int failures = 0;
    for (;;) {
        TFrame frame;
        const TIncoming in = ReadFrame(frame, Deadline(timeoutMs_));
        switch (in) {
        case TIncoming::Frame:
            break;
        case TIncoming::Abort:
            return TLinkResult::Aborted;
        case TIncoming::Stopped:
            SendAbort();
            return TLinkResult::Stopped;
        case TIncoming::Error:
            return TLinkResult::PortError;
        case TIncoming::Timeout:
        case TIncoming::Bad:
            // The count runs since the last new block, so scattered faults do not add up over a
            // long transfer. After MaxRetries requests for a repeat, the next failure ends it.
            if (++failures > MaxRetries) {
                SendAbort();
                return in == TIncoming::Timeout ? TLinkResult::Timeout : TLinkResult::ProtocolError;
            }
            if (!SendControl(Nak))
                return TLinkResult::PortError;
            continue;
        }

        bool answered = true;
        // A block that would pass the limit, or an empty one with the expected number, falls
        // through to the last branch and ends the transfer as a protocol error.
        if (frame.Type == DataBlock && frame.Seq == expected && !frame.Payload.empty() &&
            data.size() + frame.Payload.size() <= limit) {
            data.insert(data.end(), frame.Payload.begin(), frame.Payload.end());
            answered = SendControl(Ack);
            ++expected;
            failures = 0;
            ++progress_.Blocks;
            progress_.Bytes = data.size();
            if (answered && !Watch()) {
                SendAbort();
                return TLinkResult::Stopped;
            }
        } else if (frame.Type == DataBlock && progress_.Blocks > 0 && frame.Seq == uint16_t(expected - 1)) {
            // The cast turns the number before 0 into 65535, in step with the sender's wrap. The
            // test on the block count keeps 65535 from passing as a repeat before a block has been
            // taken.
            answered = SendControl(Ack);  // our acknowledgement was lost: the block again
        } else if ((frame.Type == UploadRequest || frame.Type == DownloadRequest) && progress_.Blocks == 0) {
            answered = SendControl(Ack);  // the request again: its acknowledgement was lost
        } else if (frame.Type == EndOfData && frame.Payload.size() == 8 &&
                   GetU32(&frame.Payload[0]) == data.size() && GetU32(&frame.Payload[4]) == Crc32(data)) {
            return SendControl(Ack) ? TLinkResult::Ok : TLinkResult::PortError;
        } else {
            SendAbort();
            return TLinkResult::ProtocolError;
        }
        if (!answered)
            return TLinkResult::PortError;
    }
}

}  // namespace qv3
