#include <QTableView>
#include "document/Widgets.h"
#include "frame/Main.h"
