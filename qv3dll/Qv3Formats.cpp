/*
 * Builds and checks the three file formats in memory, and reads and writes whole files on disk.
 * Each Make function lays out magic, version, lengths and CRC in the fixed order that its Read
 * partner expects, so the two must change together. The readers check size and magic before they
 * touch a field, and hand out the contents only after the CRC matches. Disk access is separate:
 * ReadWholeFile and WriteFileSafely carry plain bytes and report failures as qv statuses.
 */
#include "qv3dll/Qv3Formats.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv3 {

namespace {

constexpr uint8_t ChannelFileMagic[6] = {'Q', 'V', '3', 'T', 'N', 'F'};
constexpr uint8_t DumpMagic[6] = {'Q', 'V', '3', 'D', 'M', 'P'};
constexpr uint8_t DownloadMagic[6] = {'Q', 'V', '3', 'T', 'D', 'F'};

// Each entry is the CRC step for one byte value, worked out bit by bit. For 128, seven shifts
// bring the bit down to 1 and the eighth step gives 0xEDB88320.
std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

void PutMagic(TBytes& out, const uint8_t (&magic)[6]) { out.insert(out.end(), magic, magic + 6); }

bool HasMagic(const TBytes& file, const uint8_t (&magic)[6])
{
    return file.size() >= 6 && std::memcmp(file.data(), magic, 6) == 0;
}

// write() may take only part of the data or be interrupted by a signal, so the loop goes on from
// where it stopped. On false, errno still holds the cause for the caller.
bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// The mode a newly created file gets: what open() with 0666 would give.
mode_t NewFileMode()
{
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

// The inversions at the start and the end cancel between chained calls, which is what lets a
// previous result be passed in. With no data, crc comes back unchanged.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc)
{
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutU16(TBytes& out, uint16_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void PutU32(TBytes& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(value >> shift));
}

uint16_t GetU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

uint32_t GetU32(const uint8_t* p)
{
    // The bytes are widened before the shift; as an int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

int ReadWholeFile(const char* path, TBytes& out, size_t limit)
{
    out.clear();
    // Opening without waiting: a named pipe or a device at the path is
    // never waited on, and only a regular file is read (fstat on the opened
    // descriptor, so nothing can be swapped in between).
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return qvNotFound;
        return errno == ENXIO ? qvNotRegularFile : qvCannotRead;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return qvCannotRead;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return qvNotRegularFile;
    }
    int status = qvOk;
    uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            status = qvCannotRead;
            break;
        }
        if (n == 0)
            break;
        // The limit is tested against the bytes really read, not the size fstat gave, so a file
        // that grows meanwhile is caught too. Exactly limit bytes are still accepted.
        if (out.size() + size_t(n) > limit) {
            status = qvTooLarge;
            break;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    if (status != qvOk)
        out.clear();
    return status;
}

static int WriteStatusOf(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG ? qvNoRoom : qvCannotWrite;
}

std::string SaveTarget(const std::string& path, int& status)
{
    status = qvOk;
    std::string target = path;
    // As many links as the system itself follows in one path.
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        // A path that does not exist also ends the search here, so a file still to be made is a
        // valid target.
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return target;
        // readlink adds no terminator and cuts silently. The one spare byte reveals a cut: a
        // result that fills the whole buffer is refused. Some file systems report size 0 for a
        // link, hence the 255.
        std::string link(size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n <= 0 || size_t(n) >= link.size()) {
            status = qvCannotWrite;
            return {};
        }
        link.resize(size_t(n));
        if (link.front() == '/') {
            target = link;
        } else {
            // A relative link counts from the folder of the link itself: "/a/x.tnf" naming
            // "b/y.tnf" leads to "/a/b/y.tnf".
            const size_t slash = target.rfind('/');
            target = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + link;
        }
    }
    status = qvCannotWrite;  // a loop of links
    return {};
}

int WriteFileSafely(const char* path, const TBytes& data)
{
    // Saving onto a symbolic link writes the file it names and keeps the link.
    int status = qvOk;
    const std::string target = SaveTarget(path, status);
    if (status != qvOk)
        return status;
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string("./") : target.substr(0, slash + 1);
    const std::string leaf = slash == std::string::npos ? target : target.substr(slash + 1);
    if (leaf.empty())
        return qvCannotWrite;

    // An existing file keeps its permissions; a new one gets the usual ones.
    // Only a regular file is replaced: a named pipe, a device or a folder
    // at the path stays as it is.
    mode_t mode = NewFileMode();
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return qvNotRegularFile;
        mode = st.st_mode & 07777;
    }

    // The temporary file lies beside the target because rename() cannot cross file systems.
    // mkstemp writes the real name into temp, which the rename and the clean-up then use.
    std::string temp = folder + "." + leaf + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return WriteStatusOf(errno);
    int error = 0;
    // mkstemp creates the file for its owner only, so the mode is set here. fsync comes before the
    // rename, so that the target's name does not pass to data that has not reached the disk.
    bool ok = WriteAll(fd, data.data(), data.size()) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // Saved at once, since close() and unlink() may overwrite errno.
    if (!ok)
        error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return WriteStatusOf(error);
    }
    return qvOk;
}

TBytes MakeChannelFile(const TBytes& text)
{
    TBytes file;
    file.reserve(ChannelFileHeaderSize + text.size());
    PutMagic(file, ChannelFileMagic);
    PutU16(file, ChannelFileVersion);
    PutU32(file, uint32_t(text.size()));
    // This CRC covers the text alone, while the dump and the download file also cover their
    // headers.
    PutU32(file, Crc32(text));
    file.insert(file.end(), text.begin(), text.end());
    return file;
}

int ReadChannelFile(const TBytes& file, TBytes& text)
{
    text.clear();
    if (file.size() < ChannelFileHeaderSize || !HasMagic(file, ChannelFileMagic) ||
        GetU16(&file[6]) != ChannelFileVersion)
        return qvBadFormat;
    const uint32_t length = GetU32(&file[8]);
    // The size test above keeps this subtraction from wrapping below zero.
    if (file.size() - ChannelFileHeaderSize != length)
        return qvBadFormat;
    const uint8_t* body = file.data() + ChannelFileHeaderSize;
    if (Crc32(body, length) != GetU32(&file[12]))
        return qvBadFormat;
    text.assign(body, body + length);
    return qvOk;
}

int MakeDump(const TBytes& text, TBytes& dump)
{
    dump.clear();
    if (text.size() > DumpTextCapacity)
        return qvTooLarge;
    dump.reserve(size_t(ReceiverDumpSize));
    PutMagic(dump, DumpMagic);
    PutU16(dump, DumpVersion);
    PutU32(dump, uint32_t(text.size()));
    dump.insert(dump.end(), text.begin(), text.end());
    // Zeros fill up to the last four bytes: a text of 100 bytes ends at 112 and is padded to
    // 401404, and the CRC completes 401408.
    dump.resize(size_t(ReceiverDumpSize) - 4, 0);
    PutU32(dump, Crc32(dump));
    return qvOk;
}

int ReadDump(const TBytes& dump, TBytes& text)
{
    text.clear();
    if (dump.size() != size_t(ReceiverDumpSize) || !HasMagic(dump, DumpMagic) || GetU16(&dump[6]) != DumpVersion)
        return qvBadFormat;
    const size_t crcAt = dump.size() - 4;
    if (Crc32(dump.data(), crcAt) != GetU32(&dump[crcAt]))
        return qvBadFormat;
    const uint32_t length = GetU32(&dump[8]);
    // A matching CRC does not prove that the length is in range, so it is checked before it is
    // used to form the end of the copy.
    if (length > DumpTextCapacity)
        return qvBadFormat;
    text.assign(dump.begin() + DumpHeaderSize, dump.begin() + DumpHeaderSize + length);
    return qvOk;
}

TBytes MakeDownloadFile(const TBytes& payload, const TDownloadHeader& header)
{
    TBytes file;
    file.reserve(DownloadHeaderSize + payload.size() + 4);
    PutMagic(file, DownloadMagic);
    PutU16(file, DownloadVersion);
    file.push_back(header.MenuType);
    file.push_back(header.FlashType);
    // Two zero bytes at 10 and 11 put the system ID at offset 12 and the payload length at 16,
    // where ReadDownloadFile looks for them.
    PutU16(file, 0);
    PutU32(file, header.SystemId);
    PutU32(file, uint32_t(payload.size()));
    file.insert(file.end(), payload.begin(), payload.end());
    PutU32(file, Crc32(file));
    return file;
}

int ReadDownloadFile(const TBytes& file, TDownloadHeader* header, TBytes* payload)
{
    if (file.size() < DownloadHeaderSize + 4 || !HasMagic(file, DownloadMagic) ||
        GetU16(&file[6]) != DownloadVersion)
        return qvBadFormat;
    const uint32_t length = GetU32(&file[16]);
    if (file.size() - DownloadHeaderSize - 4 != length)
        return qvBadFormat;
    const size_t crcAt = file.size() - 4;
    if (Crc32(file.data(), crcAt) != GetU32(&file[crcAt]))
        return qvBadFormat;
    // Reached only after every check, so a bad file leaves the caller's header and payload as they
    // were. With both null the call just validates the file.
    if (header) {
        header->MenuType = file[8];
        header->FlashType = file[9];
        header->SystemId = GetU32(&file[12]);
    }
    if (payload)
        payload->assign(file.begin() + DownloadHeaderSize, file.begin() + DownloadHeaderSize + length);
    return qvOk;
}

}  // namespace qv3
