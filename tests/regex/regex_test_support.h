// Shared set-up of the pattern engine tests: a fresh heap and console on
// the headless screen before every test, programs that free themselves,
// matches read back as column spans, and the error a call threw.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/console.h"
#include "options/option_values.h"
#include "platform/heap.h"
#include "platform/platform_test_hooks.h"
#include "platform/program.h"
#include "platform/screen_grid.h"
#include "regex/pattern_program.h"
#include "regex/regex_state.h"
#include "screen/window.h"
#include "search/pattern_dialect.h"
#include "text/memory_guard.h"

namespace zu::test {

struct ProgramFree {
    void operator()(PatternProgram* program) const { freeRegex(program); }
};
using Program = std::unique_ptr<PatternProgram, ProgramFree>;

// A slot as columns of the text; {-1, -1} when unset.
struct Span {
    int start;
    int end;
    bool operator==(const Span&) const = default;
};
constexpr Span UNSET{-1, -1};

inline std::ostream& operator<<(std::ostream& out, const Span& span) {
    return out << "[" << span.start << "," << span.end << ")";
}

class RegexTest : public ::testing::Test {
protected:
    void SetUp() override {
        heapReleaseAll();
        heapSetBudget(DEFAULT_HEAP_BUDGET);
        optionsLayerState = {};
        consoleLayerState = {};
        screenLayerState = {};
        regexLayerState = {};
        usePatternServices();
        gridSetSink(ScreenSink::headless);
        gridReset(25, 0x07);
        setExitThrows(true);
        consoleStart(static_cast<ColourSetting*>(guardedAlloc(sizeof(ColourSetting), nullptr)),
                     static_cast<ColourSetting*>(guardedAlloc(sizeof(ColourSetting), nullptr)));
    }

    void TearDown() override { heapReleaseAll(); }
};

inline Program compile(const std::string& pattern) { return Program(compileRegex(pattern.c_str())); }

inline Span slot(const PatternProgram& program, int n, const std::string& text) {
    const char* start = program.matchStart[n];
    const char* end = program.matchEnd[n];
    if (!start && !end) return UNSET;
    auto column = [&](const char* p) { return p ? static_cast<int>(p - text.c_str()) : -1; };
    return {column(start), column(end)};
}

// Slot 0 of the first match of pattern in text, or UNSET when none.
inline Span firstMatch(const std::string& pattern, const std::string& text) {
    Program program = compile(pattern);
    if (!execRegex(program.get(), text.c_str())) return UNSET;
    return slot(*program, 0, text);
}

// The message line, trailing blanks removed.
inline std::string messageLine() {
    std::string text;
    for (int col = 0; col < screenGrid.cols; ++col)
        text += static_cast<char>(screenGrid.cells[screenGrid.rows - 1][col].ch);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

inline std::uint8_t messageAttribute(int col) { return screenGrid.cells[screenGrid.rows - 1][col].attr; }

// The message of the error a call abandoned the command with, or
// "<not abandoned>" when it returned.
template <typename Call>
std::string abandonMessage(Call call) {
    try {
        call();
    } catch (const PatternError& error) {
        return error.message;
    }
    return "<not abandoned>";
}

inline std::string compileError(const std::string& pattern) {
    return abandonMessage([&] { compile(pattern); });
}

}  // namespace zu::test
