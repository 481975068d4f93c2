// Texts and keys that many tests build: the text of a file from its lines,
// and the keys that put the cursor on a line and column.
#pragma once
#include <string>
#include <vector>

namespace zu::test {

// Each line followed by its newline, as a file holds them.
inline std::string textOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Keys that put the cursor on 0-based line, column col.
inline std::string cursorTo(int line, int col) {
    std::string keys = std::to_string(line + 1) + "G";
    if (col > 0) keys += std::to_string(col) + "l";
    return keys;
}

}  // namespace zu::test
