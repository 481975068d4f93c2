// Every piece of mutable state of the shell layer, in one place: a fresh
// editor starts from shellLayerState = {}, keeping only the tests' stand-in
// for the dispatcher (see startFreshEditor).
#pragma once

#include "shell/shell_test_hooks.h"

namespace zu {

constexpr int COUNT_TEXT_SIZE = 6;

struct ShellLayerState {
    // The cursor line as it was when the cursor came to it, which U puts
    // back; on the heap (command_loop.h).
    char* lineSnapshot = nullptr;
    // The count digits of the command being dispatched (dispatcher.h).
    char countText[COUNT_TEXT_SIZE] = "";

    // Private to dispatcher.cpp.
    struct DispatcherPart {
        // Set only by tests (shell_test_hooks.h).
        DispatchHook hook = nullptr;
        // The ai of the user, kept while "." runs with ai off.
        bool aiBeforeRepeat = false;
    } dispatcher;
};

extern ShellLayerState shellLayerState;

}  // namespace zu
