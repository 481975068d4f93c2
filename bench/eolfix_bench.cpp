// eolfix on a 100 MiB file of random text lines ending in lone CRs, beside
// plain copies of the same file, so the cost of the conversion over a copy
// can be read off the bytes/second column:
//   BM_Eolfix            the real thing (fixLineEnds: open, 4096-byte buffers, convert, close)
//   BM_ByteByByte        the one-byte look-ahead literally, getc_unlocked/putc_unlocked, same buffers
//   BM_CopyStdio4096     fread/fwrite copy with the same 4096-byte buffers
//   BM_CopyFile          std::filesystem::copy_file (kernel copy, like cp)
// The files live in a temporary directory that is removed at exit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "eolfix/eolfix.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t BENCH_INPUT_SIZE = 100u * 1024 * 1024;
constexpr int MAX_LINE_LENGTH = 100;
constexpr int CR_LF_EVERY = 16;  // one line in this many already ends in CR LF

struct BenchFiles {
    fs::path dir;
    fs::path input;
    fs::path output;
    std::size_t size = 0;

    BenchFiles()
    {
        std::string pattern = (fs::temp_directory_path() / "eolfix_bench_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        dir = pattern;
        input = dir / "input.txt";
        output = dir / "output.txt";
        generate();
    }

    ~BenchFiles()
    {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Printable text in lines of random length, each ended by a lone CR
    // (now and then by CR LF), generated once with a fixed seed.
    void generate()
    {
        std::mt19937 random(8101);
        std::uniform_int_distribution<int> lineLength(0, MAX_LINE_LENGTH);
        std::uniform_int_distribution<int> printable(' ', '~');
        std::string text;
        text.reserve(BENCH_INPUT_SIZE + MAX_LINE_LENGTH + 2);
        for (int line = 0; text.size() < BENCH_INPUT_SIZE; ++line) {
            for (int n = lineLength(random); n > 0; --n)
                text += static_cast<char>(printable(random));
            text += '\r';
            if (line % CR_LF_EVERY == 0)
                text += '\n';
        }
        text.resize(BENCH_INPUT_SIZE);
        std::FILE* f = std::fopen(input.c_str(), "wb");
        if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
            std::perror(input.c_str());
            std::exit(1);
        }
        size = text.size();
    }
};

const BenchFiles& benchFiles()
{
    static const BenchFiles files;
    return files;
}

void reportBytes(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(benchFiles().size));
}

void BM_Eolfix(benchmark::State& state)
{
    const BenchFiles& files = benchFiles();
    for (auto _ : state) {
        if (zu::fixLineEnds(files.input.c_str(), files.output.c_str(), stderr) != zu::EOLFIX_EXIT_OK) {
            state.SkipWithError("eolfix failed");
            break;
        }
    }
    reportBytes(state);
}

// Opens both files like fixLineEnds and hands the streams to body.
template <typename Body>
bool withBufferedStreams(Body body)
{
    const BenchFiles& files = benchFiles();
    char inputBuffer[zu::EOLFIX_BUFFER_SIZE];
    char outputBuffer[zu::EOLFIX_BUFFER_SIZE];
    std::FILE* in = std::fopen(files.input.c_str(), "rb");
    std::FILE* out = in ? std::fopen(files.output.c_str(), "wb") : nullptr;
    if (!out) {
        if (in)
            std::fclose(in);
        return false;
    }
    std::setvbuf(in, inputBuffer, _IOFBF, sizeof inputBuffer);
    std::setvbuf(out, outputBuffer, _IOFBF, sizeof outputBuffer);
    body(in, out);
    std::fclose(in);
    return std::fclose(out) == 0;
}

void BM_ByteByByte(benchmark::State& state)
{
    for (auto _ : state) {
        const bool ok = withBufferedStreams([](std::FILE* in, std::FILE* out) {
            int c = getc_unlocked(in);
            while (c != EOF) {
                putc_unlocked(c, out);
                if (c != '\r') {
                    c = getc_unlocked(in);
                    continue;
                }
                c = getc_unlocked(in);
                if (c == '\n') {
                    putc_unlocked(c, out);
                    c = getc_unlocked(in);
                } else {
                    putc_unlocked('\n', out);  // at the end of input too; c is then EOF
                }
            }
        });
        if (!ok) {
            state.SkipWithError("byte-by-byte copy failed");
            break;
        }
    }
    reportBytes(state);
}

void BM_CopyStdio4096(benchmark::State& state)
{
    for (auto _ : state) {
        const bool ok = withBufferedStreams([](std::FILE* in, std::FILE* out) {
            char block[zu::EOLFIX_BUFFER_SIZE];
            std::size_t got;
            while ((got = std::fread(block, 1, sizeof block, in)) > 0)
                std::fwrite(block, 1, got, out);
        });
        if (!ok) {
            state.SkipWithError("stdio copy failed");
            break;
        }
    }
    reportBytes(state);
}

void BM_CopyFile(benchmark::State& state)
{
    const BenchFiles& files = benchFiles();
    for (auto _ : state) {
        std::error_code error;
        fs::copy_file(files.input, files.output, fs::copy_options::overwrite_existing, error);
        if (error) {
            state.SkipWithError("copy_file failed");
            break;
        }
    }
    reportBytes(state);
}

BENCHMARK(BM_Eolfix)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ByteByByte)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyStdio4096)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
