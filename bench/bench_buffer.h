// Filling the edit buffer directly for benchmarks, without a file.
#pragma once
#include <stdlib.h>

#include <cstdint>
#include <string>

#include "platform/program.h"
#include "platform/screen_grid.h"
#include "shell/startup.h"
#include "text/line_list.h"
#include "text/memory_guard.h"

namespace zu::bench {

// A fresh editor on the headless screen with an empty buffer, as a test
// session starts one, without the user's own setup.
inline void startEditor() {
    setExitThrows(true);
    gridSetSink(ScreenSink::headless);
    gridReset(25, 0x07);
    ::unsetenv("EXINIT");
    initEditor();
}

// Links count lines, text(i) for line i (ending in its newline), into the
// empty buffer and puts the cursor on line 0, column 0.
template <typename TextOfLine>
void fillBuffer(int count, TextOfLine text) {
    LineNode* after = headNode;
    for (int i = 0; i < count; ++i) {
        const std::string line = text(i);
        auto* node = static_cast<LineNode*>(guardedAlloc(sizeof(LineNode), nullptr));
        auto* buffer = static_cast<char*>(guardedAlloc(line.size() + 1, nullptr));
        setNode(line.c_str(), node, nullptr, nullptr, buffer);
        linkChainAfter(node, 1, after);
        after = node;
    }
    lastLineNo = static_cast<std::int16_t>(count - 1);
    curLine = headNode->next;
    curLineNo = 0;
    curCol = 0;
}

}  // namespace zu::bench
