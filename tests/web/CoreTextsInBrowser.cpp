// The core's line writer (tests/calc/CoreTexts.cpp) for WebAssembly, run inside Chromium by
// test_exactness.py and compared with the native program's lines.
#include "tests/calc/CoreTexts.cpp"
