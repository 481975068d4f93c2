// readFileLines over a file of MAX_READ_LINES lines of ordinary text (about
// 40 characters a line, some indented with tabs, CR LF line ends): the
// figure that matters when the editor starts on a large file.
#include <benchmark/benchmark.h>

#include "bench_text.h"

#include <stdlib.h>

#include <cstdio>
#include <random>
#include <string>

#include "console/console.h"
#include "console/console_state.h"
#include "edit/edit_state.h"
#include "edit/registers.h"
#include "options/option_values.h"
#include "options/options_state.h"
#include "platform/heap.h"
#include "text/file_reader.h"
#include "text/line_list.h"
#include "text/memory_guard.h"
#include "text/text_helpers.h"
#include "text/text_state.h"

namespace {

void BM_ReadFileLines(benchmark::State& state) {
    zu::heapReleaseAll();
    zu::heapSetBudget(zu::DEFAULT_HEAP_BUDGET);
    zu::closeInputFile();
    zu::textLayerState = {};
    zu::optionsLayerState = {};
    zu::editLayerState = {};
    zu::consoleLayerState = {};

    const std::string content = zu::bench::typicalText(zu::MAX_READ_LINES, "\r\n");
    char path[] = "/tmp/zu_read_bench_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    std::FILE* file = fdopen(fd, "wb");
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);

    zu::LineChain chain{};
    for (auto _ : state) {
        // readFileLines closes the file it reads; each round opens it anew,
        // as the editor does.
        zu::inputFile = std::fopen(path, "rb");
        const char* message = zu::readFileLines(&chain, "typical.txt", 1, 0, 0, zu::releaseUnnamedLines);
        if (message || chain.lineCount != zu::MAX_READ_LINES) {
            state.SkipWithError("the file did not read");
            break;
        }
        zu::freeLines(chain.chain, chain.lineCount);
    }
    std::remove(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(content.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * zu::MAX_READ_LINES);
}
BENCHMARK(BM_ReadFileLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
