// What the terminal receives for painting: the bytes written for a full
// window, for a cursor move inside it and for a one-line scroll, and how
// long building those updates takes.
#include <benchmark/benchmark.h>

#include "bench_buffer.h"

#include <cstring>
#include <string>

#include "console/console.h"
#include "console/message_line.h"
#include "options/option_values.h"
#include "platform/heap.h"
#include "platform/screen_grid.h"
#include "platform/terminal.h"
#include "screen/window.h"
#include "text/line_list.h"
#include "text/memory_guard.h"

namespace {

using namespace zu;

constexpr TerminalSize TERMINAL = {25, 80};

LineNode* lineNode(int n) { return walkNodes(headNode, static_cast<std::int16_t>(n + 1)); }

// A window's worth of ordinary text and more below it.
void setUpEditor() {
    bench::startEditor();
    bench::fillBuffer(200, [](int i) {
        return "line " + std::to_string(i + 1) + ": the quick brown fox jumps over the lazy dog\n";
    });
}

void paintFullWindow() {
    paintLines(curLine, 0, lastTextRow);
    showMessage("\"notes.txt\" 200 lines, 11491 characters");
}

void BM_FullWindow(benchmark::State& state) {
    setUpEditor();
    ScreenGrid blank = screenGrid;
    paintFullWindow();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = renderGridUpdate(blank, screenGrid, TERMINAL, false);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes_written"] = static_cast<double>(bytes);
}

void BM_CursorMoveInsideWindow(benchmark::State& state) {
    setUpEditor();
    paintFullWindow();
    ScreenGrid shown = screenGrid;
    placeCursor(lineNode(5), 5, 10);
    std::size_t bytes = 0;
    std::string out;
    for (auto _ : state) {
        out = renderGridUpdate(shown, screenGrid, TERMINAL, false);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes_written"] = static_cast<double>(bytes);
    // The sequence without its Escape, to be readable in the report.
    state.SetLabel(out.size() > 1 ? out.substr(1) : out);
}

void BM_ScrollOneLine(benchmark::State& state) {
    setUpEditor();
    paintFullWindow();
    placeCursor(lineNode(23), 23, 0);
    ScreenGrid shown = screenGrid;
    placeCursor(lineNode(24), 24, 0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = renderGridUpdate(shown, screenGrid, TERMINAL, false);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes_written"] = static_cast<double>(bytes);
}

BENCHMARK(BM_FullWindow);
BENCHMARK(BM_CursorMoveInsideWindow);
BENCHMARK(BM_ScrollOneLine);

}  // namespace

BENCHMARK_MAIN();
