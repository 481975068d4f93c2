// Shared pieces of the motion tests: texts to edit; the keys that put the
// cursor somewhere are the harness's (cursorTo).
#pragma once
#include <string>
#include <vector>

#include "harness/buffer_text.h"

namespace zu::test {

// Lines "line 1" .. "line n", one to a row.
inline std::string numberedText(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

// The motion tests' name for textOf.
inline std::string joinedLines(const std::vector<std::string>& lines) { return textOf(lines); }

}  // namespace zu::test
