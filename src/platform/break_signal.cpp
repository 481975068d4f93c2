#include "platform/break_signal.h"

#include <csignal>
#include <cstring>

#include "platform/platform_test_hooks.h"
#include "platform/program.h"

namespace zu {

namespace {

volatile std::sig_atomic_t breakFlag = 0;
void (*breakAction)() = nullptr;
bool catching = false;

void onInterrupt(int) { breakFlag = 1; }

// An unhandled Ctrl-Break ended a DOS program.
void endProgram() { terminateProgram(0, nullptr); }

}  // namespace

void breakSignalStart() {
    if (catching) return;
    catching = true;
    struct sigaction act;
    std::memset(&act, 0, sizeof act);
    act.sa_handler = onInterrupt;
    // No SA_RESTART: a wait for a key must come back so the flag is seen.
    act.sa_flags = 0;
    sigemptyset(&act.sa_mask);
    ::sigaction(SIGINT, &act, nullptr);
}

bool breakPending() { return breakFlag != 0; }

void breakClear() { breakFlag = 0; }

void breakRaise() { breakFlag = 1; }

void setBreakAction(void (*action)()) { breakAction = action; }

void pollBreak() {
    if (!breakFlag) return;
    breakFlag = 0;
    (breakAction ? breakAction : endProgram)();
}

}  // namespace zu
