// The editing core on the largest buffer a file gives (MAX_READ_LINES
// lines): typing a line through an input run, the delete-put-undo round of
// a whole line, and putting and undoing a thousand lines at once.
#include <benchmark/benchmark.h>

#include "bench_buffer.h"

#include <string>

#include "edit/delete.h"
#include "edit/input_mode.h"
#include "edit/registers.h"
#include "edit/undo.h"
#include "edit/yank_put.h"
#include "motion/line_motions.h"
#include "platform/screen_grid.h"
#include "screen/window.h"
#include "shell/startup.h"
#include "text/file_reader.h"
#include "text/line_list.h"
#include "text/memory_guard.h"

namespace {

using namespace zu;

void setUpEditor() {
    bench::startEditor();
    bench::fillBuffer(MAX_READ_LINES, [](int i) {
        return "line " + std::to_string(i + 1) + " of the text in the largest buffer\n";
    });
    gotoLine(MAX_READ_LINES / 2);
    redrawWindow();
}

// One run typing 60 characters and a line break, then u.
void BM_TypeALine(benchmark::State& state) {
    setUpEditor();
    const std::string keys = std::string(60, 'x') + "\r\x1b";
    for (auto _ : state) {
        runInput(InputMode::insert, KeysFrom::text, keys.c_str());
        undoLastChange();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(BM_TypeALine);

// dd, P (the line goes back), u, u: four changes of one line.
void BM_DeletePutUndoALine(benchmark::State& state) {
    setUpEditor();
    for (auto _ : state) {
        deleteText(1, "d", "");
        putRegister(unnamedRegister, curLineNo, BEFORE_LINE);
        undoLastChange();
        undoLastChange();
        if (lastLineNo != MAX_READ_LINES - 1) {
            state.SkipWithError("the line count changed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_DeletePutUndoALine);

// Five hundred yanked lines put (a fresh copy each time) and undone.
void BM_PutAndUndoManyLines(benchmark::State& state) {
    setUpEditor();
    constexpr std::int16_t LINES = 500;
    yankText(LINES, "y", curLine);
    for (auto _ : state) {
        if (putRegister(unnamedRegister, curLineNo, WHOLE_LINE) == Outcome::failed) {
            state.SkipWithError("the put was refused");
            break;
        }
        undoLastChange();
        // Undo left the put lines in the register; yank again, as p puts a
        // copy only of lines the register refers to.
        yankText(LINES, "y", curLine);
    }
    state.SetItemsProcessed(state.iterations() * LINES);
}
BENCHMARK(BM_PutAndUndoManyLines);

}  // namespace

BENCHMARK_MAIN();
