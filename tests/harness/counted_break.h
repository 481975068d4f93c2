// Ctrl-C as a long loop meets it, polling once a line: the first polls
// find it and let it through (it is raised again for the next one), then
// the break is carried out as the shell does (redraw, abandon the command).
// For a test that calls the loop on the editor's thread.
#pragma once
#include "platform/break_signal.h"
#include "platform/platform_test_hooks.h"
#include "shell/startup.h"

namespace zu::test {

// The polls still to be let through; below 0 once the break was carried
// out.
inline int pollsLetThrough = 0;

inline void countedBreak() {
    if (pollsLetThrough-- > 0) {
        breakRaise();
        return;
    }
    setBreakAction([] { breakHandler(); });
    breakHandler();
}

// Ctrl-C pressed now, carried out at the poll after the first polls.
inline void breakAfterPolls(int polls) {
    pollsLetThrough = polls;
    setBreakAction(countedBreak);
    breakRaise();
}

}  // namespace zu::test
