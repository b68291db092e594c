// Helpers of the channel text tests: byte strings with NUL bytes, lines and
// sections of a written text.
#pragma once

#include <QByteArray>
#include <QList>
#include <string>

#include "document/ChannelText.h"

// A literal as bytes, NUL bytes inside it included.
template <size_t N>
QByteArray B(const char (&s)[N])
{
    return QByteArray(s, qsizetype(N - 1));
}

inline std::string Str(const QByteArray& b) { return std::string(b.constData(), size_t(b.size())); }
inline QByteArray Qb(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }

// The lines of a text whose every line ends in CR LF (a remainder without
// a line end is returned as a last line).
inline QList<QByteArray> LinesOf(const std::string& text)
{
    QList<QByteArray> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.append(Qb(text.substr(start)));
            break;
        }
        lines.append(Qb(text.substr(start, end - start)));
        start = end + 2;
    }
    return lines;
}

inline bool IsHeaderLine(const QByteArray& line)
{
    for (const char* h : {HeaderFileLine, HeaderAntenna, HeaderTS, HeaderNetwork, HeaderProvider,
                          HeaderFavorite, HeaderService, HeaderMenu})
        if (line == h) return true;
    return false;
}

// The lines of one section of a written text, without its header line.
inline QList<QByteArray> SectionLines(const std::string& text, const QByteArray& header)
{
    const QList<QByteArray> lines = LinesOf(text);
    QList<QByteArray> section;
    qsizetype i = lines.indexOf(header);
    if (i < 0) return section;
    for (++i; i < lines.size() && !IsHeaderLine(lines[i]); ++i) section.append(lines[i]);
    return section;
}

// A text of lines, each ended with CR LF.
inline QByteArray Text(const QList<QByteArray>& lines)
{
    QByteArray t;
    for (const QByteArray& l : lines) t += l + "\r\n";
    return t;
}
