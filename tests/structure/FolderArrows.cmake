# Checks that the folders use one another in one direction only: a folder
# may include headers of the folders before it in this order, never of a
# folder after it (which would close a cycle).
#   cmake -DSOURCE_DIR=<source folder> -P FolderArrows.cmake
set(order common gui resources settings library document dialogs editor frame)
# The stand-in library and the simulated receiver stand beside the program:
# they may use only the library's call interface and each other.
set(allowed_qv3dll library)
set(allowed_tools qv3dll)

set(failures 0)
set(position 0)
foreach(folder ${order})
  list(SUBLIST order 0 ${position} allowed_${folder})
  math(EXPR position "${position} + 1")
endforeach()

foreach(folder ${order} qv3dll tools)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"/]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"/]+)/.*" "\\1" used "${line}")
      if(used STREQUAL folder)
        continue()
      endif()
      list(FIND allowed_${folder} ${used} found)
      if(found EQUAL -1)
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
        message(SEND_ERROR "${rel}: ${folder}/ must not use ${used}/ (${line})")
        math(EXPR failures "${failures} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) against the folder order")
endif()
message(STATUS "folder arrows: every include points one way")
