/*
 * Translates names between Windows-1252 bytes and QString, one byte to one UTF-16 unit. Both
 * directions share the High table, so they stay exact inverses; EncodeTypedName first blanks
 * control characters and then uses EncodeName.
 */
#include "gui/NameCodec.h"

#include <array>

namespace {

// Windows-1252 at 0x80..0x9F; the five bytes the code page leaves undefined
// map to the C1 control of the same value.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

QString DecodeName(const std::string& bytes)
{
    QString text;
    text.reserve(qsizetype(bytes.size()));
    // The unsigned type keeps bytes from 0x80 up positive for the index: 0x84 takes High[4], the
    // character 0x201E.
    for (unsigned char b : bytes)
        text.append(QChar(b >= 0x80 && b <= 0x9F ? High[b - 0x80] : char16_t(b)));
    return text;
}

std::string EncodeName(const QString& text)
{
    std::string bytes;
    bytes.reserve(size_t(text.size()));
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.push_back(char(u));
            continue;
        }
        char out = '?';
        // The position in the table gives the byte back: 0x201E is found at 4 and becomes 0x84.
        for (size_t i = 0; i < High.size(); ++i)
            if (High[i] == u) out = char(0x80 + i);
        bytes.push_back(out);
    }
    return bytes;
}

std::string EncodeTypedName(QString text)
{
    for (QChar& c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(26)) c = u' ';
    return EncodeName(text);
}
