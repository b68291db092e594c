#include <QWidget>
  #  include <qtguiversion.h>
#include "gui/NameCodec.h"
#include "editor/Grid.h"
#include "dialogs/RecordDialog.h"
#include "library/Calls.h"
