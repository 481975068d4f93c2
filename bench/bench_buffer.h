// Filling the edit buffer directly for benchmarks, without a file.
#pragma once
#include <stdlib.h>

#include <cstdint>
#include <string>

#include "platform/platform_test_hooks.h"
#include "platform/program.h"
#include "platform/screen_grid.h"
#include "shell/startup.h"

// Found beside this folder: the benchmarks do not build against the tests.
#include "../tests/harness/buffer_fill.h"

namespace zu::bench {

// A fresh editor on the headless screen with an empty buffer, as a test
// session starts one, without the user's own setup.
inline void startEditor() {
    setExitThrows(true);
    gridSetSink(ScreenSink::headless);
    gridReset(25, 0x07);
    ::unsetenv("EXINIT");
    startFreshEditor();
}

// Links count lines, text(i) for line i (ending in its newline), into the
// empty buffer and puts the cursor on line 0, column 0: the test buffers'
// builder, so the two fill the buffer alike.
using test::fillBuffer;

}  // namespace zu::bench
