// What the fake converter libraries of the tests export besides the
// library's own functions: the status every function returns next, and a
// description of the last call ("RawToTnf|dump|text|3|5"), with a count of
// calls so far.
#pragma once

extern "C" {
typedef void (*TFakeSetStatus)(int status);
typedef const char* (*TFakeLastCall)();
typedef int (*TFakeCallCount)();
}
