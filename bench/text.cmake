# The channel text: writing and reading a full document, against merely
# reading the file's bytes. Run: build/bin/bench_channel_text
add_executable(bench_channel_text ${CMAKE_CURRENT_LIST_DIR}/ChannelTextBench.cpp)
target_link_libraries(bench_channel_text PRIVATE qv3core qv3fixtures benchmark::benchmark)
