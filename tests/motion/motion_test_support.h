// Shared pieces of the motion tests: texts to edit, keys that put the
// cursor somewhere, and the state a fresh editor does not reset yet.
#pragma once
#include <string>
#include <vector>

#include "linecmd/search.h"
#include "linecmd/substitute.h"
#include "motion/char_find.h"

namespace zu::test {

// Lines "line 1" .. "line n", one to a row.
inline std::string numberedText(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

inline std::string joinedLines(const std::vector<std::string>& lines) {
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

// Globals of the motion commands that initEditor does not reset yet; a
// fixture holds one ahead of its session.
struct FreshMotionGlobals {
    FreshMotionGlobals() {
        resetCharFind();
        resetSearch();
        resetSubstitute();
    }
};

}  // namespace zu::test
