#include <QDialog>
#include "gui/WindowStyle.h"
#include "settings/Models.h"
