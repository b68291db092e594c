# Runs the folder check on a small tree that breaks each rule once and keeps
# each exception once, and compares what it rejects with the list below:
# every broken include is named, no allowed one is.
#   cmake -DCHECK=<FolderArrows.cmake> -DTREE=<tree> -P CheckBrokenTree.cmake
set(expected
  "common/Text.h: the plain C++ core must not include Qt (#include <QtCore/QString>)"
  "common/Text.h: the plain C++ core must not include Qt (#include <qstring.h>)"
  "settings/Models.cpp: the plain C++ core must not use the settings dialog (#include \"settings/frmPicker.h\")"
  "settings/Models.cpp: the plain C++ core must not use the windows' gui/ (#include \"gui/WindowStyle.h\")"
  "document/Widgets.cpp: the plain C++ core must not include Qt (#include <QWidget>)"
  "document/Widgets.cpp: the plain C++ core must not include Qt (  #  include <qtguiversion.h>)"
  "document/Widgets.cpp: the plain C++ core must not use the windows' gui/ (#include \"gui/NameCodec.h\")"
  "document/Widgets.cpp: the plain C++ core must not use the windows' editor/ (#include \"editor/Grid.h\")"
  "document/Widgets.cpp: the plain C++ core must not use the windows' dialogs/ (#include \"dialogs/RecordDialog.h\")"
  "gui/Style.cpp: gui/ must not use editor/ (#include \"editor/Grid.h\")"
  "editor/Grid.cpp: editor/ must not use frame/ (#include \"frame/Main.h\")")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${TREE} -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX REPLACE "[ \t\r\n]+" " " report "${out} ${err}")

set(failures 0)
if(result EQUAL 0)
  message(SEND_ERROR "the check passed a tree with broken includes")
  math(EXPR failures "${failures} + 1")
endif()
foreach(line ${expected})
  string(REGEX REPLACE "[ \t]+" " " line "${line}")
  string(FIND "${report}" "${line}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "not rejected: ${line}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
# Nothing beyond the list: one rejection a broken include.
string(REGEX MATCHALL "\\.(h|cpp): " rejections "${report}")
list(LENGTH rejections rejected)
list(LENGTH expected wanted)
if(NOT rejected EQUAL wanted)
  message(SEND_ERROR "${rejected} rejections for ${wanted} broken includes:\n${out}${err}")
  math(EXPR failures "${failures} + 1")
endif()
if(failures GREATER 0)
  message(FATAL_ERROR "the folder check does not guard the rules")
endif()
message(STATUS "folder check: every broken include of the tree is rejected, no allowed one")
