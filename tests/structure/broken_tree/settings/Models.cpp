#include "settings/Models.h"
#include "settings/frmPicker.h"
#include "gui/WindowStyle.h"
#include "common/Text.h"
