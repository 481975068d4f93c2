// The line commands :w and :r on a buffer of MAX_READ_LINES lines of
// ordinary text (about 40 characters a line, some indented with tabs): what
// a user waits for when writing or reading a large file. The write
// includes what makes it safe: a new file beside the old one, flushed to
// the disk, then renamed over it.
#include <benchmark/benchmark.h>

#include "bench_text.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "base/outcome.h"
#include "linecmd/file_list.h"
#include "linecmd/line_command.h"
#include "platform/screen_grid.h"
#include "shell/startup.h"
#include "text/file_reader.h"
#include "text/line_list.h"

namespace {

// A scratch directory holding big.txt (the typical text) and tiny.txt (one
// line), made the working directory of an editor on the headless screen.
class Workspace {
public:
    Workspace() {
        char pattern[] = "/tmp/zu_file_bench_XXXXXX";
        if (!mkdtemp(pattern)) return;
        directory_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(directory_);
        content_ = zu::bench::typicalText(zu::MAX_READ_LINES, "\n");
        write("big.txt", content_);
        write("tiny.txt", "one line\n");
        unsetenv("EXINIT");
        zu::gridSetSink(zu::ScreenSink::headless);
        zu::gridReset(25, 0x07);
        zu::startFreshEditor();
        char program[] = "zu";
        char name[] = "tiny.txt";
        char* argv[] = {program, name, nullptr};
        zu::loadFirstFile(2, argv);
    }
    ~Workspace() {
        if (directory_.empty()) return;
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    bool ready() const { return !directory_.empty(); }
    std::int64_t bytes() const { return static_cast<std::int64_t>(content_.size()); }

    static zu::Outcome run(const char* command) { return zu::runLineCommand(command); }

private:
    static void write(const char* name, const std::string& content) {
        std::FILE* file = std::fopen(name, "wb");
        std::fwrite(content.data(), 1, content.size(), file);
        std::fclose(file);
    }
    std::string directory_;
    std::filesystem::path previous_;
    std::string content_;
};

void BM_WriteCommand(benchmark::State& state) {
    Workspace workspace;
    if (!workspace.ready() || Workspace::run("e! big.txt") == zu::Outcome::failed || zu::lastLineNo + 1 != zu::MAX_READ_LINES) {
        state.SkipWithError("the file did not load");
        return;
    }
    for (auto _ : state) {
        if (Workspace::run("w! out.txt") == zu::Outcome::failed) {
            state.SkipWithError("the write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * workspace.bytes());
    state.SetItemsProcessed(state.iterations() * zu::MAX_READ_LINES);
}
BENCHMARK(BM_WriteCommand)->Unit(benchmark::kMillisecond);

void BM_ReadCommand(benchmark::State& state) {
    Workspace workspace;
    if (!workspace.ready()) {
        state.SkipWithError("no workspace");
        return;
    }
    for (auto _ : state) {
        // Each round reads into a buffer of one line again.
        state.PauseTiming();
        Workspace::run("e! tiny.txt");
        state.ResumeTiming();
        if (Workspace::run("r big.txt") == zu::Outcome::failed || zu::lastLineNo != zu::MAX_READ_LINES) {
            state.SkipWithError("the read failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * workspace.bytes());
    state.SetItemsProcessed(state.iterations() * zu::MAX_READ_LINES);
}
BENCHMARK(BM_ReadCommand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
