#include <QFont>
#include "common/Text.h"
#include "editor/Grid.h"
