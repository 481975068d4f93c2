// Every piece of mutable state of the pattern engine, in one place: a fresh
// editor starts from regexLayerState = {}. Like the rest of the engine it
// stands on the standard library and base/ alone.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "regex/engine_services.h"
#include "regex/pattern_program.h"

namespace zu {

// Ctrl-Break is looked at every this many node steps, so a runaway match
// can always be interrupted.
constexpr int BREAK_POLL_STEPS = 4096;

struct RegexLayerState {
    // What the engine takes from the program around it (setPatternServices).
    PatternServices services = {systemPatternAllocate, std::free, noPatternBreak, keepCase, keepCase};

    // Private to matcher.cpp: the state of one execRegex call, and the
    // countdown to the next look at Ctrl-Break, which runs on from call to
    // call.
    struct MatcherPart {
        PatternProgram* running = nullptr;
        const char* lineStart = nullptr;  // where "^" matches
        const char* input = nullptr;      // the next character to match
        int depth = 0;
        std::int64_t pollCountdown = BREAK_POLL_STEPS;
        std::int64_t stepsPolled = 0;  // steps before the current countdown began
    } matcher;

    // The failure memo of match_memo.cpp, for the execRegex call in
    // progress (its table of bits is scratch of match_memo.cpp's own).
    struct MemoPart {
        bool active = false;  // memoActive
        // Private to match_memo.cpp.
        const std::uint8_t* program = nullptr;
        const char* text = nullptr;
        std::size_t positions = 0;  // text length plus the terminating NUL
        std::size_t rowBytes = 0;
        std::int32_t rows = 0;      // rows given out
        std::int32_t rowLimit = 0;
    } memo;
};

extern RegexLayerState regexLayerState;

}  // namespace zu
