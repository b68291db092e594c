// The windows' fixed sizes are laid out for the typeface Liberation Sans
// (the metric twin of Arial and MS Sans Serif). Tests that compare the drawn
// font or measure texts against those sizes need it installed: without it
// the system draws a stand-in of other widths and those tests fail for a
// reason that has nothing to do with the program.
#pragma once

#include <QFont>
#include <QFontInfo>

// True when text asked for in Liberation Sans is drawn in it.
inline bool LiberationSansInstalled()
{
    const QString family = QStringLiteral("Liberation Sans");
    return QFontInfo(QFont(family)).family() == family;
}

// What the test says when the typeface is missing.
inline constexpr const char* LiberationSansMissing =
    "the typeface Liberation Sans is not installed; install it (Debian: apt-get install fonts-liberation)";
