#pragma once
#include <QtCore/QString>
#include <qstring.h>
#include <queue>
