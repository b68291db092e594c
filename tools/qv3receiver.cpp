// qv3receiver: plays the receiver at the other end of the serial line.
//
// It opens a pseudo-terminal, prints the device path of its far end on the
// first line of its output, and answers one transfer of the stand-in
// library's protocol: an upload request gets its dump, a download request
// has the download file stored. Then it reports the outcome on one more
// line and ends; it also ends when no request comes within the idle time.
// On request it misbehaves, so that each failure of a transfer can be shown.
#include "qv3dll/Qv3Formats.h"
#include "qv3dll/Qv3Link.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#ifdef __linux__
#include <signal.h>
#include <sys/prctl.h>
#endif

namespace {

using namespace qv3;

const char Usage[] =
    "usage: qv3receiver [options]\n"
    "  --text FILE      upload: send a dump made from this channel text\n"
    "  --dump FILE      upload: send this file, as it is, as the dump\n"
    "  --store FILE     download: store the received download file here\n"
    "  --short          upload: leave out the last byte of the dump\n"
    "  --abort-after N  abort the transfer after N data blocks\n"
    "  --silent         never answer\n"
    "  --timeout-ms MS  how long to wait for the other side (default 3000)\n"
    "  --idle-ms MS     end when no request comes in this time (default 30000)\n";

struct TOptions {
    std::string Text;
    std::string Dump;
    std::string Store;
    bool Short = false;
    long AbortAfter = -1;
    bool Silent = false;
    int TimeoutMs = 3000;
    int IdleMs = 30000;
};

bool ParseNumber(const char* text, long low, long high, long& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == 0 && value >= low && value <= high;
}

bool ParseOptions(int argc, char** argv, TOptions& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        long n = 0;
        if (a == "--text" && hasValue)
            o.Text = argv[++i];
        else if (a == "--dump" && hasValue)
            o.Dump = argv[++i];
        else if (a == "--store" && hasValue)
            o.Store = argv[++i];
        else if (a == "--short")
            o.Short = true;
        else if (a == "--silent")
            o.Silent = true;
        else if (a == "--abort-after" && hasValue && ParseNumber(argv[++i], 0, 1000000, n))
            o.AbortAfter = n;
        else if (a == "--timeout-ms" && hasValue && ParseNumber(argv[++i], 1, 600000, n))
            o.TimeoutMs = int(n);
        else if (a == "--idle-ms" && hasValue && ParseNumber(argv[++i], 1, 3600000, n))
            o.IdleMs = int(n);
        else
            return false;
    }
    return o.Text.empty() || o.Dump.empty();
}

// The dump an upload sends; false with a message when it cannot be made.
bool LoadDump(const TOptions& o, TBytes& dump)
{
    if (o.Text.empty() && o.Dump.empty())
        return true;  // no dump: an upload request is refused
    TBytes source;
    const std::string& path = o.Text.empty() ? o.Dump : o.Text;
    if (ReadWholeFile(path.c_str(), source) != qvOk) {
        std::fprintf(stderr, "qv3receiver: cannot read %s\n", path.c_str());
        return false;
    }
    if (o.Text.empty()) {
        dump = std::move(source);
    } else if (MakeDump(source, dump) != qvOk) {
        std::fprintf(stderr, "qv3receiver: the channel text of %s does not fit in a dump\n", path.c_str());
        return false;
    }
    if (o.Short && !dump.empty())
        dump.pop_back();
    return true;
}

const char* WordOf(TLinkResult r)
{
    switch (r) {
    case TLinkResult::Ok: return "ok";
    case TLinkResult::Stopped: return "stopped";      // this receiver aborted, as asked
    case TLinkResult::Aborted: return "aborted";      // the program aborted
    case TLinkResult::Timeout: return "timeout";
    case TLinkResult::ProtocolError: return "protocol-error";
    case TLinkResult::PortError: return "port-error";
    }
    return "?";
}

// --silent: takes in whatever comes and never answers, until the line has
// been quiet for the idle time.
void StaySilent(int fd, int idleMs)
{
    for (;;) {
        pollfd p {fd, POLLIN, 0};
        int n = ::poll(&p, 1, idleMs);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        uint8_t buffer[4096];
        if (::read(fd, buffer, sizeof buffer) < 0 && errno != EAGAIN && errno != EINTR)
            return;
    }
}

// Lets go of the line only once the program has closed its end (or the
// timeout passed), so that the last acknowledgement still reaches it.
void WaitForHangUp(int master, int slave, int timeoutMs)
{
    ::close(slave);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return;
        pollfd p {master, POLLIN, 0};
        int n = ::poll(&p, 1, int(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || (p.revents & (POLLHUP | POLLERR | POLLNVAL)))
            return;
        uint8_t buffer[4096];
        if (::read(master, buffer, sizeof buffer) < 0 && errno != EAGAIN && errno != EINTR)
            return;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    TOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(Usage, stderr);
        return 2;
    }
#ifdef __linux__
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives whoever started it
#endif
    TBytes dump;
    if (!LoadDump(options, dump))
        return 2;

    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        std::perror("qv3receiver: pseudo-terminal");
        return 1;
    }
    const char* name = ::ptsname(master);
    // Holding the far end open keeps the line up between the program's
    // opening and closing of it; raw from the start, so nothing is echoed.
    int slave = name ? ::open(name, O_RDWR | O_NOCTTY) : -1;
    if (slave < 0 || !SetRawMode(slave, 115200) || !SetRawMode(master, 115200)) {
        std::perror("qv3receiver: pseudo-terminal");
        return 1;
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    std::printf("%s\n", name);
    std::fflush(stdout);

    if (options.Silent) {
        StaySilent(master, options.IdleMs);
        std::printf("silent done\n");
        return 0;
    }

    TLink link(master, options.TimeoutMs);
    TFrame request;
    TLinkResult result = link.WaitForRequest(request, options.IdleMs);
    if (result != TLinkResult::Ok) {
        std::printf("request %s\n", WordOf(result));
        return result == TLinkResult::Timeout ? 0 : 1;
    }
    if (options.AbortAfter >= 0) {
        const size_t after = size_t(options.AbortAfter);
        link.SetWatcher([after](const TLinkProgress& p) { return p.Blocks < after; });
    }

    if (request.Type == UploadRequest) {
        if (options.Text.empty() && options.Dump.empty()) {
            const uint8_t can = Can;
            (void)!::write(master, &can, 1);
            result = TLinkResult::Stopped;
        } else {
            result = link.SendData(dump);
        }
        std::printf("upload %s %zu\n", WordOf(result), link.Progress().Bytes);
    } else {
        size_t limit = MaxInputFile;
        if (request.Payload.size() == 4)
            limit = GetU32(request.Payload.data());
        TBytes file;
        result = link.ReceiveData(file, limit);
        if (result == TLinkResult::Ok && !options.Store.empty() &&
            WriteFileSafely(options.Store.c_str(), file) != qvOk) {
            std::fprintf(stderr, "qv3receiver: cannot store %s\n", options.Store.c_str());
            result = TLinkResult::PortError;
        }
        std::printf("download %s %zu\n", WordOf(result), file.size());
    }
    std::fflush(stdout);
    WaitForHangUp(master, slave, options.TimeoutMs);
    return result == TLinkResult::Ok ? 0 : 1;
}
