#pragma once
// For the end-to-end tests only: when the environment names an open file descriptor in
// PRISMAKOMPAS_TEST_REPORT_FD, every result shown is written to it as one line
// "LSlabOD|LBaseOD|LSlabOS|LBaseOS|LCommentaar". Without it nothing happens.

#include <functional>

class TFMain;

namespace app {

std::function<void(TFMain*)> TestReportHook();

}  // namespace app
