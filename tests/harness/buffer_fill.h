// Filling an empty edit buffer with lines directly, without a file. The
// test buffers and the benchmarks build theirs through this one; it needs
// nothing of GoogleTest, so the benchmarks can include it too.
#pragma once
#include <cstdint>
#include <string>

#include "text/line_list.h"

namespace zu::test {

// Links count lines, text(i) for line i (ending in its newline), after the
// head sentinel of an empty buffer, and puts the cursor on line 0, column 0.
template <typename TextOfLine>
void fillBuffer(int count, TextOfLine text) {
    LineNode* after = headNode;
    for (int i = 0; i < count; ++i) {
        const std::string line = text(i);
        LineNode* node = newLineNode(line.c_str());
        linkChainAfter(node, 1, after);
        after = node;
    }
    lastLineNo = static_cast<std::int16_t>(count - 1);
    curLine = headNode->next;
    curLineNo = 0;
    curCol = 0;
}

}  // namespace zu::test
