// What the terminal receives for painting: the bytes written for a full
// window, for a cursor move inside it, for scrolling by a line and by a
// page, and how long building those updates takes. The scrolls on typical
// text also report the bytes of the text that is new on the screen (the
// least any update must write) and the ratio of the two.
#include <benchmark/benchmark.h>

#include "bench_buffer.h"
#include "bench_text.h"

#include <cstring>
#include <map>
#include <string>

#include "console/console.h"
#include "console/message_line.h"
#include "options/option_values.h"
#include "platform/heap.h"
#include "platform/screen_grid.h"
#include "platform/terminal.h"
#include "motion/scrolling.h"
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

// One row changed where the cursor is (a character deleted from its line),
// against which a cursor move is the yardstick.
void BM_CharacterDeletedInARow(benchmark::State& state) {
    setUpEditor();
    paintFullWindow();
    placeCursor(lineNode(5), 5, 10);
    ScreenGrid shown = screenGrid;
    ScreenGrid wanted = shown;
    for (int col = 10; col + 1 < wanted.cols; ++col) wanted.cells[5][col] = wanted.cells[5][col + 1];
    wanted.cells[5][wanted.cols - 1] = {' ', 0x07};
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = renderGridUpdate(shown, wanted, TERMINAL, false);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes_written"] = static_cast<double>(bytes);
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

// The editor on typical text (lines of 34 to 46 characters, every third
// indented with a tab), the window painted from the first line.
void setUpTypicalText() {
    bench::startEditor();
    std::string text = bench::typicalText(400);
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find('\n', from);
        lines.push_back(text.substr(from, end + 1 - from));
        from = end + 1;
    }
    bench::fillBuffer(static_cast<int>(lines.size()), [&](int i) { return lines[static_cast<std::size_t>(i)]; });
    paintFullWindow();
}

std::string rowText(const ScreenGrid& grid, int row) {
    std::string text;
    for (int col = 0; col < grid.cols; ++col) text += static_cast<char>(grid.cells[row][col].ch ? grid.cells[row][col].ch : ' ');
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The bytes of text on the text rows of `wanted` that `shown` did not show
// (as often as it did not).
std::size_t newTextBytes(const ScreenGrid& shown, const ScreenGrid& wanted) {
    std::map<std::string, int> seen;
    for (int row = 0; row + 1 < shown.rows; ++row) ++seen[rowText(shown, row)];
    std::size_t bytes = 0;
    for (int row = 0; row + 1 < wanted.rows; ++row) {
        std::string text = rowText(wanted, row);
        if (seen[text] > 0) --seen[text];
        else bytes += text.size();
    }
    return bytes;
}

// The update from the screen before `step` to the one after it.
template <typename Step>
void measureStep(benchmark::State& state, Step step) {
    ScreenGrid shown = screenGrid;
    step();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = renderGridUpdate(shown, screenGrid, TERMINAL, false);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    std::size_t yardstick = newTextBytes(shown, screenGrid);
    state.counters["bytes_written"] = static_cast<double>(bytes);
    state.counters["new_text_bytes"] = static_cast<double>(yardstick);
    state.counters["ratio"] = yardstick ? static_cast<double>(bytes) / static_cast<double>(yardstick) : 0.0;
}

// j on the last row of the window.
void BM_ScrollOneLineTypicalText(benchmark::State& state) {
    setUpTypicalText();
    placeCursor(lineNode(23), 23, 0);
    measureStep(state, [] { placeCursor(lineNode(24), 24, 0); });
}

// ^E.
void BM_WindowLineDownTypicalText(benchmark::State& state) {
    setUpTypicalText();
    measureStep(state, [] { windowLinesDown(1); });
}

// ^Y, from the window that starts at the fifth line.
void BM_WindowLineUpTypicalText(benchmark::State& state) {
    setUpTypicalText();
    windowLinesDown(4);
    measureStep(state, [] { windowLinesUp(1); });
}

// ^F.
void BM_PageForwardTypicalText(benchmark::State& state) {
    setUpTypicalText();
    measureStep(state, [] { pageForward(1); });
}

// ^B, after a ^F.
void BM_PageBackwardTypicalText(benchmark::State& state) {
    setUpTypicalText();
    pageForward(1);
    measureStep(state, [] { pageBackward(1); });
}

BENCHMARK(BM_FullWindow);
BENCHMARK(BM_CursorMoveInsideWindow);
BENCHMARK(BM_CharacterDeletedInARow);
BENCHMARK(BM_ScrollOneLine);
BENCHMARK(BM_ScrollOneLineTypicalText);
BENCHMARK(BM_WindowLineDownTypicalText);
BENCHMARK(BM_WindowLineUpTypicalText);
BENCHMARK(BM_PageForwardTypicalText);
BENCHMARK(BM_PageBackwardTypicalText);

}  // namespace

BENCHMARK_MAIN();
