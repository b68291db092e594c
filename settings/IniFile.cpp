/*
 * Holds an INI file in memory as a list of lines, where a line keeps its raw text beside the
 * section or key parsed from it. Reads search that list from the top, and writes replace or insert
 * single lines, so comments, blank lines and unknown keys survive a round trip. Load empties the
 * list first, so it has to come before any write that is to be kept. Nothing reaches the disk
 * until Save, which writes a temporary file and renames it over the target.
 */
#include "settings/IniFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/IntegerText.h"
#include "common/RegularFile.h"

namespace {

constexpr size_t npos = std::string::npos;
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The result points into the caller's text and must not outlive it; a text of blanks only gives an
// empty view.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Only A to Z are folded, whatever the locale, so bytes of UTF-8 letters have to match exactly.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// A value is one line: line breaks inside it become blanks.
std::string OneLine(std::string_view value)
{
    std::string v(value);
    for (char& c : v)
        if (c == '\r' || c == '\n') c = ' ';
    return v;
}

// write may take fewer bytes than asked: if 4 of 10 go out, the next round starts at offset 4 with
// 6 left. A call interrupted by a signal is repeated.
bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

}  // namespace

// A blank line, a ';' comment, a '[' without ']' or a line with no name before '=' is kept as raw
// text only, without Name or Value.
TIniFile::TLine TIniFile::ParseLine(std::string raw, bool first)
{
    TLine line;
    std::string_view text = raw;
    // A file saved by an editor as UTF-8 may start with a byte order mark;
    // it stays in the file but does not hide the first line.
    if (first && text.substr(0, Utf8Bom.size()) == Utf8Bom) text.remove_prefix(Utf8Bom.size());
    text = Trim(text);
    if (!text.empty() && text.front() == '[') {
        size_t close = text.find(']');
        if (close != npos) {
            line.Kind = TKind::Section;
            line.Name = std::string(Trim(text.substr(1, close - 1)));
        }
    } else if (!text.empty() && text.front() != ';') {
        // The first '=' divides the line, so "A = b=c" gives the name "A" and the value "b=c".
        size_t eq = text.find('=');
        if (eq != npos) {
            std::string_view name = Trim(text.substr(0, eq));
            if (!name.empty()) {
                line.Kind = TKind::Key;
                line.Name = std::string(name);
                line.Value = std::string(Trim(text.substr(eq + 1)));
            }
        }
    }
    // Moved last, since text is a view into raw and would dangle after the move.
    line.Raw = std::move(raw);
    return line;
}

// Accepts LF and CRLF line ends. A final line end adds no empty line: "a\r\n" gives one line, as
// does "a".
void TIniFile::Parse(std::string_view bytes)
{
    lines_.clear();
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == npos) end = bytes.size();
        std::string_view raw = bytes.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        lines_.push_back(ParseLine(std::string(raw), lines_.empty()));
        start = end + 1;
    }
}

TIniFile::TLoad TIniFile::Load(const std::string& path)
{
    lines_.clear();
    // Only a regular file is read; a named pipe or a device at the path is
    // never waited on.
    TFileCheck check = TFileCheck::Missing;
    const int fd = OpenRegularFile(path, check);
    if (fd < 0) {
        if (check == TFileCheck::Missing) return TLoad::Missing;
        struct stat st {};
        // A directory at the path is reported as Missing, unlike other things that are not regular
        // files.
        if (check == TFileCheck::NotRegular && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return TLoad::Missing;
        return check == TFileCheck::NotRegular ? TLoad::NotRegular : TLoad::Failed;
    }

    // From here the stream owns the descriptor and fclose closes it; only when fdopen fails must
    // it be closed by hand.
    FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return TLoad::Failed;
    }
    std::string bytes;
    char buffer[8192];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    // fread returns 0 at the end and on an error alike, so the error flag is read, while the
    // stream is still open.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return TLoad::Failed;
    Parse(bytes);
    return TLoad::Loaded;
}

// With duplicate sections the first one wins, for reading and writing; keys in a later one of the
// same name are not seen.
size_t TIniFile::FindSection(std::string_view section) const
{
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].Kind == TKind::Section && SameName(lines_[i].Name, section)) return i;
    return npos;
}

// The search stops at the next section header, so a key of the same name further down is not taken
// by mistake.
size_t TIniFile::FindKey(size_t sectionLine, std::string_view key) const
{
    for (size_t i = sectionLine + 1; i < lines_.size() && lines_[i].Kind != TKind::Section; ++i)
        if (lines_[i].Kind == TKind::Key && SameName(lines_[i].Name, key)) return i;
    return npos;
}

std::optional<std::string> TIniFile::Find(std::string_view section, std::string_view key) const
{
    size_t s = FindSection(section);
    if (s == npos) return std::nullopt;
    size_t k = FindKey(s, key);
    if (k == npos) return std::nullopt;
    return lines_[k].Value;
}

// The default stands in only for an absent key; "KEY=" gives an empty string.
std::string TIniFile::ReadString(std::string_view section, std::string_view key, const std::string& def) const
{
    std::optional<std::string> v = Find(section, key);
    return v ? *v : def;
}

// Text that TryStrToInt refuses gives the default, just like an absent key.
int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const
{
    std::optional<std::string> v = Find(section, key);
    int32_t value = 0;
    if (v && TryStrToInt(*v, value)) return value;
    return def;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // Without this a line break in the value would split it on the next load, and the rest could
    // be taken for a key or section.
    const std::string v = OneLine(value);
    const std::string trimmedKey(Trim(key));

    size_t s = FindSection(section);
    if (s == npos) {
        std::string header = "[" + std::string(section) + "]";
        lines_.push_back(ParseLine(header, lines_.empty()));
        lines_.push_back(ParseLine(trimmedKey + "=" + v, false));
        return;
    }

    size_t k = FindKey(s, trimmedKey);
    if (k != npos) {
        // The key keeps its spelling from the file.
        TLine& line = lines_[k];
        line.Raw = line.Name + "=" + v;
        // Trimmed as ParseLine would do it, so a read before saving gives the same value as one
        // after loading again.
        line.Value = std::string(Trim(v));
        return;
    }

    size_t insertAt = s + 1;
    for (size_t i = s + 1; i < lines_.size() && lines_[i].Kind != TKind::Section; ++i)
        if (lines_[i].Kind == TKind::Key) insertAt = i + 1;
    lines_.insert(lines_.begin() + std::ptrdiff_t(insertAt), ParseLine(trimmedKey + "=" + v, false));
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

// Line ends come out as CRLF whatever the file had; Parse takes them off again, so repeated saves
// do not change the text further.
std::string TIniFile::Text() const
{
    std::string text;
    for (const TLine& line : lines_) {
        text += line.Raw;
        text += "\r\n";
    }
    return text;
}

bool TIniFile::Save(const std::string& path) const
{
    const std::string text = Text();

    // Saving onto a symbolic link writes the file it names: the link stays.
    const std::string target = SaveTarget(path);
    if (target.empty()) return false;
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) return false;  // only a regular file is replaced

    // The temporary file is made new beside the target, with the usual
    // permissions of a new file; it takes the old file's when there is one.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        // O_EXCL makes open fail on a name already in use, and the next number is then tried; any
        // other error ends the save at once.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;

    bool ok = true;
    // Set explicitly, because the mode given to open is reduced by the umask.
    if (exists) ok = ::fchmod(fd, st.st_mode & 07777) == 0;
    ok = ok && WriteAll(fd, text);
    // The contents are forced to disk before the rename, so the target's name does not pass to
    // data still unwritten.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed step; the other order would leak the
    // descriptor.
    ok = (::close(fd) == 0) && ok;
    // Being in the same folder, the temporary file replaces the target in one step: a reader finds
    // the old contents or the new, not a mixture.
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}
