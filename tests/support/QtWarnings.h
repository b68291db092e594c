// Qt warnings in tests: any warning fails the test, the offscreen
// platform's own notices ("This plugin does not support ...") aside.
#pragma once

#include <QRegularExpression>
#include <QtTest>

// Call it from init(): it holds for the test function that follows.
inline void FailOnProgramWarnings()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support).*")));
}
