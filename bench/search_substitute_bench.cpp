// Search and substitute over the largest buffer (MAX_READ_LINES lines of
// about 60 characters), and the matcher on a pathological pattern.
//   BM_SubstituteEveryA      :%s/a/b/g over the whole buffer (undo copy,
//                            substitution, redraw); the buffer is rebuilt
//                            outside the timing before each iteration
//   BM_SearchAbsentText      a / search for a text no line holds: every
//                            line is searched once and the search wraps
//                            back to the start line
//   BM_PathologicalPattern   (a|aa)+c and (a+)+b on a line of 535 "a"s
//                            (no match), the worst backtracking of a
//                            longest line
#include <benchmark/benchmark.h>

#include "bench_buffer.h"

#include <string>

#include "console/console.h"
#include "edit/registers.h"
#include "linecmd/search.h"
#include "linecmd/substitute.h"
#include "motion/line_motions.h"
#include "options/option_values.h"
#include "platform/heap.h"
#include "platform/program.h"
#include "platform/screen_grid.h"
#include "regex/pattern_program.h"
#include "screen/window.h"
#include "search/pattern_dialect.h"
#include "shell/dispatcher.h"
#include "text/file_reader.h"
#include "text/line_list.h"
#include "text/memory_guard.h"

namespace {

using namespace zu;

void setUpEditor() { bench::startEditor(); }

void fillBuffer() {
    if (headNode->next != tailNode) freeLines(headNode->next, static_cast<std::int16_t>(lastLineNo + 1));
    setNode(nullptr, headNode, nullptr, tailNode, nullptr);
    setNode(nullptr, tailNode, headNode, nullptr, nullptr);
    bench::fillBuffer(MAX_READ_LINES, [](int i) {
        return "line " + std::to_string(i + 1) + " of a buffer that a substitute has to walk through\n";
    });
    modifiedFlag = false;
    paintLines(curLine, 0, lastTextRow);
}

void BM_SubstituteEveryA(benchmark::State& state) {
    setUpEditor();
    for (auto _ : state) {
        state.PauseTiming();
        fillBuffer();
        state.ResumeTiming();
        substituteCommand(0, lastLineNo, "", "s/a/b/g");
    }
    // Five a's a line become b's.
    std::int64_t substituted = 0;
    for (LineNode* node = headNode->next; node != tailNode; node = node->next)
        for (const char* p = node->text; *p; ++p) substituted += *p == 'b' ? 1 : 0;
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * MAX_READ_LINES, benchmark::Counter::kIsRate);
    state.counters["b in buffer"] = static_cast<double>(substituted);
}
BENCHMARK(BM_SubstituteEveryA)->Unit(benchmark::kMillisecond);

void BM_SearchAbsentText(benchmark::State& state) {
    setUpEditor();
    fillBuffer();
    for (auto _ : state) {
        char pattern[] = "no such text";
        std::int16_t column = 0;
        std::int16_t line = 0;
        benchmark::DoNotOptimize(searchText(1, curLine, curLineNo, curCol, pattern, column, line));
    }
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * MAX_READ_LINES, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchAbsentText)->Unit(benchmark::kMillisecond);

void pathological(benchmark::State& state, const char* pattern) {
    setUpEditor();
    std::string line(535, 'a');
    PatternProgram* program = compileRegex(pattern);
    for (auto _ : state) benchmark::DoNotOptimize(execRegex(program, line.c_str()));
    state.counters["steps"] = static_cast<double>(matchStepCount());
    freeRegex(program);
}
void BM_PathologicalAlternation(benchmark::State& state) { pathological(state, "(a|aa)+c"); }
void BM_PathologicalNestedPlus(benchmark::State& state) { pathological(state, "(a+)+b"); }
BENCHMARK(BM_PathologicalAlternation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathologicalNestedPlus)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
