# bench_editor: the document window's tree, grid refresh and open, on a
# full-capacity document (offscreen).
if(QV3_GUI)
  add_executable(bench_editor ${CMAKE_CURRENT_SOURCE_DIR}/EditorBench.cpp)
  target_include_directories(bench_editor PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(bench_editor PRIVATE qv3gui qv3fixtures benchmark::benchmark)
  add_dependencies(bench_editor QV3DLL)
endif()
