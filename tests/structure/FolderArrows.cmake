# Checks the two tracks of folders and that the folders use one another in
# one direction only:
# - the plain C++ core (common/, library/, document/ and settings/ but its
#   dialog, the files frm*) includes no Qt header (<Q...>, <qt...>, <q....h>)
#   and uses none of the windows' folders (gui/, resources/, dialogs/,
#   editor/, frame/) nor the settings dialog;
# - a folder may include headers of the folders before it in this order,
#   never of a folder after it (which would close a cycle).
#   cmake -DSOURCE_DIR=<source folder> -P FolderArrows.cmake
set(order common gui resources settings library document dialogs editor frame)
set(core_folders common settings library document)
set(window_folders gui resources dialogs editor frame)
# The stand-in library and the simulated receiver stand beside the program:
# they may use only the library's call interface and each other.
set(allowed_qv3dll library)
set(allowed_tools qv3dll)

set(include_line "^[ \t]*#[ \t]*include[ \t]*")
set(qt_header "[<\"](Q[A-Z]|Qt|qt|q[a-z0-9_]*\\.h[>\"])")

set(failures 0)
set(position 0)
foreach(folder ${order})
  list(SUBLIST order 0 ${position} allowed_${folder})
  math(EXPR position "${position} + 1")
endforeach()

macro(reject text)
  message(SEND_ERROR "${rel}: ${text} (${line})")
  math(EXPR failures "${failures} + 1")
endmacro()

foreach(folder ${order} qv3dll tools)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file ${files})
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
    get_filename_component(name ${file} NAME)
    set(core FALSE)
    list(FIND core_folders ${folder} found)
    if(NOT found EQUAL -1 AND NOT (folder STREQUAL "settings" AND name MATCHES "^frm"))
      set(core TRUE)
    endif()

    if(core)
      file(STRINGS ${file} qt_includes REGEX "${include_line}${qt_header}")
      foreach(line ${qt_includes})
        reject("the plain C++ core must not include Qt")
      endforeach()
    endif()

    file(STRINGS ${file} includes REGEX "${include_line}\"[^\"/]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "${include_line}\"([^\"/]+)/.*" "\\1" used "${line}")
      if(core)
        list(FIND window_folders ${used} found)
        if(NOT found EQUAL -1)
          reject("the plain C++ core must not use the windows' ${used}/")
          continue()
        endif()
        if(used STREQUAL "settings" AND line MATCHES "\"settings/frm")
          reject("the plain C++ core must not use the settings dialog")
          continue()
        endif()
      endif()
      if(used STREQUAL folder)
        continue()
      endif()
      list(FIND allowed_${folder} ${used} found)
      if(found EQUAL -1)
        reject("${folder}/ must not use ${used}/")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) against the folder rules")
endif()
message(STATUS "folder arrows: the core is plain C++ and every include points one way")
