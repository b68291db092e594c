# Record operations on a full document: deleting every service through the
# grid rows, and pasting a full clipboard.
add_executable(bench_record_operations ${CMAKE_CURRENT_LIST_DIR}/RecordOperationsBench.cpp)
target_link_libraries(bench_record_operations PRIVATE qv3core benchmark::benchmark)
