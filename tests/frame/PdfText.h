// Reading a printed PDF back with poppler's pdfinfo and pdftotext.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

inline QString RunTool(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The value of one "Key: value" line of pdfinfo.
inline QString PdfInfo(const QString& pdf, const QString& key)
{
    const QStringList lines = RunTool(QStringLiteral("pdfinfo"), {pdf}).split(u'\n');
    for (const QString& line : lines)
        if (line.startsWith(key + u':')) return line.mid(key.size() + 1).trimmed();
    return {};
}

inline int PdfPages(const QString& pdf)
{
    return PdfInfo(pdf, QStringLiteral("Pages")).toInt();
}

// The text of pages first..last (1-based; 0 for all) in layout mode.
inline QString PdfText(const QString& pdf, int first = 0, int last = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (first > 0) args << QStringLiteral("-f") << QString::number(first);
    if (last > 0) args << QStringLiteral("-l") << QString::number(last);
    args << pdf << QStringLiteral("-");
    return RunTool(QStringLiteral("pdftotext"), args);
}
