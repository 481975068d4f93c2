// The matcher over a whole buffer's worth of lines: 32000 lines of about 40
// characters of ordinary text, each searched from column 0 as a search or a
// global command does, with a program compiled once. The lines/s column is
// the figure to read; one iteration is one pass over every line.
//   BM_SearchLiteral     a word that about one line in ten holds ("cursor")
//   BM_SearchLeadingAny  ".*" in front of a literal (required-text hint)
//   BM_SearchSet         a set with a repetition, tried at every position
//   BM_SearchGroups      an alternation inside a repeated group
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "platform/heap.h"
#include "regex/pattern_program.h"
#include "regex/regex_state.h"

namespace {

constexpr int BUFFER_LINES = 32000;

const std::vector<std::string>& bufferLines() {
    static const std::vector<std::string> lines = [] {
        static const char* const words[] = {"the",  "line", "editor", "of",     "text", "buffer", "and", "read",
                                            "file", "a",    "to",     "register", "with", "word",  "mark", "cursor"};
        std::mt19937 random(11);
        std::vector<std::string> built;
        for (int i = 0; i < BUFFER_LINES; ++i) {
            std::string line;
            while (line.size() < 34 + random() % 12) {
                const char* word = words[random() % (sizeof words / sizeof *words)];
                // "cursor" in about one line in ten, not in two of three.
                if (word[0] == 'c' && random() % 3 != 0) word = "column";
                line += word;
                line += ' ';
            }
            line.back() = i % 2 ? '.' : ';';
            built.push_back(line);
        }
        return built;
    }();
    return lines;
}

void searchBuffer(benchmark::State& state, const char* pattern) {
    zu::heapReleaseAll();
    zu::heapSetBudget(zu::DEFAULT_HEAP_BUDGET);
    zu::regexLayerState = {};
    const std::vector<std::string>& lines = bufferLines();
    zu::PatternProgram* program = zu::compileRegex(pattern);
    std::int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const std::string& line : lines) found += zu::execRegex(program, line.c_str());
        benchmark::DoNotOptimize(found);
    }
    zu::freeRegex(program);
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * BUFFER_LINES, benchmark::Counter::kIsRate);
    state.counters["matching"] = static_cast<double>(found);
}

void BM_SearchLiteral(benchmark::State& state) { searchBuffer(state, "cursor"); }
void BM_SearchLeadingAny(benchmark::State& state) { searchBuffer(state, ".*cursor"); }
void BM_SearchSet(benchmark::State& state) { searchBuffer(state, "[mn][aeiou]+r"); }
void BM_SearchGroups(benchmark::State& state) { searchBuffer(state, "((the|a) )+(line|word)"); }

BENCHMARK(BM_SearchLiteral)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchLeadingAny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchGroups)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
