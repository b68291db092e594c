/*
 * Classifies a path by opening it and examining the descriptor, and follows symbolic links step by
 * step for saves. CheckRegularFile is built on OpenRegularFile, so both judge a file by the same
 * steps.
 */
#include "common/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenRegularFile(const std::string& path, TFileCheck& check)
{
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang here. O_NOCTTY keeps
    // a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR || path.empty())
            check = TFileCheck::Missing;
        else
            check = errno == ENXIO ? TFileCheck::NotRegular : TFileCheck::Unreadable;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        check = TFileCheck::Unreadable;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        check = TFileCheck::NotRegular;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    check = TFileCheck::Regular;
    return fd;
}

TFileCheck CheckRegularFile(const std::string& path, long long* size)
{
    TFileCheck check = TFileCheck::Missing;
    const int fd = OpenRegularFile(path, check);
    if (fd < 0) return check;
    struct stat st {};
    // When the open fails, the function has already returned and size keeps its old value; -1
    // means that only the size is unknown.
    if (size) *size = ::fstat(fd, &st) == 0 ? (long long)st.st_size : -1;
    ::close(fd);
    return check;
}

std::string FileCheckCause(TFileCheck check)
{
    switch (check) {
    case TFileCheck::Regular: return {};
    case TFileCheck::Missing: return "the file does not exist";
    case TFileCheck::NotRegular: return "it is not a regular file";
    case TFileCheck::Unreadable: return "the file cannot be read";
    }
    return {};
}

std::string SaveTarget(const std::string& path)
{
    std::string target = path;
    // As many links as the system itself follows in one path.
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
        // The spare byte reveals truncation: a result that fills the buffer may be cut off, so it
        // is refused below. A reported size of 0 gets room for 255 characters.
        std::string link(size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n <= 0 || size_t(n) >= link.size()) return {};
        link.resize(size_t(n));
        if (link.front() == '/') {
            target = link;
        } else {
            const size_t slash = target.rfind('/');
            // A relative link counts from the link's own folder: /a/b/link naming ../c becomes
            // /a/b/../c.
            target = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + link;
        }
    }
    return {};  // a loop of links
}
