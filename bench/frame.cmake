# The frame: program start to the frame shown, and a full channel file
# opened through the frame to a filled grid. Run build/bin/bench_frame.
if(QV3_GUI AND TARGET qv3fixtures)
  add_executable(bench_frame ${CMAKE_CURRENT_LIST_DIR}/FrameBench.cpp)
  target_include_directories(bench_frame PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(bench_frame PRIVATE qv3gui qv3fixtures benchmark::benchmark)
  if(TARGET QV3DLL)
    add_dependencies(bench_frame QV3DLL)
  endif()
endif()
