/*
 * Turns configuration text into a TLibraryConfig, starting from the defaults and overwriting a
 * setting when its line is understood. Lines are taken in order, so of two valid lines for one key
 * the later wins. Unknown keys and malformed lines are passed over without a report.
 */
#include "qv3dll/Qv3Config.h"

#include <cctype>

namespace qv3 {

namespace {

std::string Trim(const std::string& s)
{
    size_t begin = 0;
    size_t end = s.size();
    // The cast is needed for bytes above 127, which isspace must not get as negative values. A
    // carriage return counts as space, so CRLF line ends work too.
    while (begin < end && std::isspace(static_cast<unsigned char>(s[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(s[end - 1])))
        --end;
    return s.substr(begin, end - begin);
}

// Upper case with the spaces taken out, so "com 1" and "COM1" are one key.
std::string KeyOf(const std::string& s)
{
    std::string key;
    for (char c : s)
        if (c != ' ' && c != '\t')
            key += char(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

bool ParseTimeout(const std::string& value, int& ms)
{
    // Nine digits at most keep n within a 32-bit long. "600000" passes, while "0", "600001" and
    // "-5" are refused and leave ms as it was.
    if (value.empty() || value.size() > 9)
        return false;
    long n = 0;
    for (char c : value) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > MaxTimeoutMs)
        return false;
    ms = int(n);
    return true;
}

}  // namespace

TLibraryConfig ParseLibraryConfig(const std::string& text)
{
    TLibraryConfig config;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = KeyOf(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        // "com 3" has become "COM3" and sets index 2; "COM5" matches nothing.
        if (key.size() == 4 && key.compare(0, 3, "COM") == 0 && key[3] >= '1' && key[3] <= '4') {
            if (!value.empty())
                config.Ports[size_t(key[3] - '1')] = value;
        } else if (key == "TIMEOUT") {
            ParseTimeout(value, config.TimeoutMs);
        }
    }
    return config;
}

}  // namespace qv3
