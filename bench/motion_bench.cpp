// Motions on the largest buffer (MAX_READ_LINES lines): finding a line's
// node from wherever the cursor stands, jumping to random lines as G does
// (walk plus window repaint), and paging with ^F through the whole text.
#include <benchmark/benchmark.h>

#include "bench_buffer.h"

#include <random>
#include <string>

#include "console/console.h"
#include "motion/line_motions.h"
#include "options/option_values.h"
#include "platform/heap.h"
#include "platform/screen_grid.h"
#include "screen/window.h"
#include "shell/dispatcher.h"
#include "text/file_reader.h"
#include "text/line_list.h"
#include "text/memory_guard.h"

namespace {

using namespace zu;

void setUpBuffer() {
    bench::startEditor();
    bench::fillBuffer(MAX_READ_LINES, [](int i) {
        std::string text = i % 3 == 0 ? "\t" : "";
        text += "line " + std::to_string(i + 1) + " of the text in the largest buffer the editor can hold\n";
        return text;
    });
    paintLines(curLine, 0, lastTextRow);
}

// nodeAtLine alone, from a cursor that stays where it is (the middle).
void BM_NodeAtLineRandom(benchmark::State& state) {
    setUpBuffer();
    gotoLine(MAX_READ_LINES / 2);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> line(0, MAX_READ_LINES - 1);
    for (auto _ : state) benchmark::DoNotOptimize(nodeAtLine(static_cast<std::int16_t>(line(random))));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NodeAtLineRandom);

// gotoLine to random lines: each jump walks from the nearest known line and
// repaints the window around the target.
void BM_GotoRandomLine(benchmark::State& state) {
    setUpBuffer();
    std::mt19937 random(13);
    std::uniform_int_distribution<int> line(0, MAX_READ_LINES - 1);
    for (auto _ : state) benchmark::DoNotOptimize(gotoLine(static_cast<std::int16_t>(line(random))));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GotoRandomLine);

// ^F from the first line until it fails on the last: one iteration pages
// through the whole buffer.
void BM_PageForwardThroughBuffer(benchmark::State& state) {
    setUpBuffer();
    std::int64_t pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gotoLine(0);
        state.ResumeTiming();
        while (dispatchCommand("\x06") != CommandResult::failed) ++pages;
    }
    state.counters["pages"] = benchmark::Counter(static_cast<double>(pages) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(pages);
}
BENCHMARK(BM_PageForwardThroughBuffer)->Unit(benchmark::kMillisecond);

// j with a count over the whole buffer and back with k.
void BM_DownAndUpThroughBuffer(benchmark::State& state) {
    setUpBuffer();
    for (auto _ : state) {
        benchmark::DoNotOptimize(dispatchCommand("31999j"));
        benchmark::DoNotOptimize(dispatchCommand("31999k"));
    }
}
BENCHMARK(BM_DownAndUpThroughBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
