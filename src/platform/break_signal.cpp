#include "platform/break_signal.h"

#include <csignal>
#include <cstring>

#include "platform/platform_state.h"
#include "platform/platform_test_hooks.h"
#include "platform/program.h"

namespace zu {

namespace {

// The handler installed once and the shell's action (platform_state.h).
auto& breakSignal = platformProcessState.breakSignal;

void onInterrupt(int) { breakSignal.breakFlag = 1; }

// An unhandled Ctrl-Break ended a DOS program.
void endProgram() { terminateProgram(0, nullptr); }

}  // namespace

void breakSignalStart() {
    if (breakSignal.catching) return;
    breakSignal.catching = true;
    struct sigaction act;
    std::memset(&act, 0, sizeof act);
    act.sa_handler = onInterrupt;
    // No SA_RESTART: a wait for a key must come back so the flag is seen.
    act.sa_flags = 0;
    sigemptyset(&act.sa_mask);
    ::sigaction(SIGINT, &act, nullptr);
}

bool breakPending() { return breakSignal.breakFlag != 0; }

void breakClear() { breakSignal.breakFlag = 0; }

void breakRaise() { breakSignal.breakFlag = 1; }

void setBreakAction(void (*action)()) { breakSignal.breakAction = action; }

void pollBreak() {
    if (!breakSignal.breakFlag) return;
    breakSignal.breakFlag = 0;
    (breakSignal.breakAction ? breakSignal.breakAction : endProgram)();
}

}  // namespace zu
