// Text that looks like what people edit, for the benchmarks that read and
// write whole buffers: lines of 34 to 46 characters of words, every third
// one indented with a tab, the same text every run.
#pragma once
#include <random>
#include <string>

namespace zu::bench {

inline std::string typicalText(int lines, const char* lineEnd = "\n") {
    static const char* const words[] = {"the",  "line", "editor", "of", "text", "buffer",   "and",
                                        "read", "file", "cursor", "a",  "to",   "register", "with"};
    std::mt19937 random(7);
    std::string content;
    for (int i = 0; i < lines; ++i) {
        std::string line;
        if (i % 3 == 0) line += '\t';
        while (line.size() < 34 + random() % 12) {
            line += words[random() % (sizeof words / sizeof *words)];
            line += ' ';
        }
        line.back() = i % 2 ? '.' : ';';
        content += line + lineEnd;
    }
    return content;
}

}  // namespace zu::bench
