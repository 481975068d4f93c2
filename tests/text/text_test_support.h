// Shared set-up of the text store tests: a fresh heap and fresh globals
// before every test, a buffer built from strings, the message line read
// back from the screen grid, the heap's use measured to find leaks, and a
// read abandoned by Ctrl-C.
#pragma once
#include <gtest/gtest.h>

#include "harness/test_buffer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/message_line.h"
#include "edit/registers.h"
#include "options/option_values.h"
#include "platform/heap.h"
#include "platform/platform_test_hooks.h"
#include "platform/program.h"
#include "platform/screen_grid.h"
#include "text/file_reader.h"
#include "text/line_list.h"
#include "text/memory_guard.h"
#include "text/text_helpers.h"

namespace zu::test {

// What a break action throws to abandon a read, so that a test sees the
// read given up rather than ended.
struct ReadAbandoned {};
inline void abandonRead() { throw ReadAbandoned{}; }

struct HeapUse {
    std::size_t blocks = 0;
    std::size_t bytes = 0;
    std::int64_t untouched = 0;
    bool operator==(const HeapUse&) const = default;
};

inline void countBlock(const HeapBlockInfo& block, void* context) {
    auto* use = static_cast<HeapUse*>(context);
    if (!block.inUse) return;
    ++use->blocks;
    use->bytes += block.size;
}

inline HeapUse heapUse() {
    HeapUse use;
    heapWalk(countBlock, &use);
    use.untouched = heapUntouchedBytes();
    return use;
}

// The text layer as a fresh editor starts it: an input file a read left
// open is closed before the layer's state is dropped.
inline void freshTextLayer() {
    closeInputFile();
    textLayerState = {};
}

inline void PrintTo(const HeapUse& use, std::ostream* os) {
    *os << use.blocks << " blocks, " << use.bytes << " bytes, " << use.untouched << " untouched";
}

class TextStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        heapReleaseAll();
        heapSetBudget(DEFAULT_HEAP_BUDGET);
        freshTextLayer();
        optionsLayerState = {};
        editLayerState = {};
        consoleLayerState = {};
        gridReset(25, 0x07);
        setExitThrows(true);
    }

    void TearDown() override {
        freshTextLayer();
        heapReleaseAll();
        heapSetBudget(DEFAULT_HEAP_BUDGET);
    }

    // The buffer of the given lines (each without its newline), between
    // fresh sentinels; the cursor on line 0.
    static void buildBuffer(const std::vector<std::string>& lines) { buildTestBuffer(lines); }

    // The texts of n nodes from first, following next.
    static std::vector<std::string> chainTexts(const LineNode* first, int n) {
        std::vector<std::string> texts;
        for (; first && n > 0; first = first->next, --n) texts.emplace_back(first->text);
        return texts;
    }

    static std::vector<std::string> bufferTexts() { return chainTexts(headNode->next, lastLineNo + 1); }

    // The bottom row of the screen, trailing blanks removed.
    static std::string messageLine() {
        std::string row;
        for (int col = 0; col < screenGrid.cols; ++col) row += static_cast<char>(screenGrid.cells[bottomRow][col].ch);
        row.erase(row.find_last_not_of(' ') + 1);
        return row;
    }
};

}  // namespace zu::test
