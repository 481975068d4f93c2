// Undo for commands that replace or change whole lines: replacing lines by
// the unnamed register through the undo swap itself (U, the filter, the
// fill commands), and saving a range before a command changes it in place.
#include <cstring>

#include "base/scope_guard.h"
#include "console/console.h"
#include "console/message_line.h"
#include "edit/input_mode.h"
#include "edit/registers.h"
#include "edit/undo.h"
#include "keys/key_input.h"
#include "motion/line_motions.h"
#include "platform/heap.h"
#include "screen/window.h"
#include "shell/command_reentry.h"
#include "text/memory_guard.h"

namespace zu {

namespace {

const char* const CAUTION_PROMPT =
    CODE_HIGHLIGHT "Caution: \"undo\" won't reverse this command - proceed? (y or n):" CODE_NORMAL;

// What the heap spends on a block beyond the bytes asked for (its header
// and guard), rounded up; only used to judge whether a copy leaves room.
constexpr std::int32_t BLOCK_OVERHEAD_ESTIMATE = 64;

// The estimate the copy is judged by, and the least the copy will take
// (a node and its text for each line, nothing for the heap's own needs).
struct CopySize {
    std::int32_t estimate = 0;
    std::size_t least = 0;
};

CopySize bytesToCopy(LineNode* first, std::int16_t n) {
    CopySize size;
    LineNode* node = first;
    for (std::int16_t i = 0; i < n && node && node->text; ++i, node = node->next) {
        const std::size_t bytes = std::strlen(node->text) + 1 + sizeof(LineNode);
        size.estimate += static_cast<std::int32_t>(bytes) + 2 * BLOCK_OVERHEAD_ESTIMATE;
        size.least += bytes;
    }
    return size;
}

// The copy is taken only when as much memory again is left for the change
// itself (it rewrites about as much text as the range holds), and the
// heap-low margin on top; otherwise the user is asked before the heap
// runs out in the middle of the change.
LineNode* copyForUndo(std::int16_t first, std::int16_t n) {
    LineNode* node = nodeAtLine(first);
    if (!node || n < 1) return nullptr;
    const CopySize size = bytesToCopy(node, n);
    std::int32_t available = availableHeap();
    if (available < 0 || available < 2 * size.estimate + static_cast<std::int32_t>(HEAP_LOW_THRESHOLD)) return nullptr;
    heapExpectSmallBlocks(size.least);
    return copyChain(node, n, 0, WHOLE_LINE);
}

}  // namespace

Outcome replaceLinesFromRegister(std::int16_t first, std::int16_t last) {
    // A replacement of (nearly) the whole buffer would meet the undo of a
    // whole buffer; one more line at the end keeps it an ordinary swap. The
    // line stays there.
    if (first <= 1 && last >= lastLineNo - 1) {
        if (!roomForLines(1)) {
            forgetUndo();
            return Outcome::failed;
        }
        gotoLine(-1);
        dispatchCommand("$");
        runInput(InputMode::append, KeysFrom::text, "\r\x1b");
    }
    std::int16_t restoreLine = 0;
    std::int16_t restoreCol = 0;
    rangeRestorePosition(first, last, restoreLine, restoreCol);
    setUndo(first, -1, last, WHOLE_LINE, restoreLine, restoreCol);
    gotoLine(first);
    {
        // Normal afterwards on every way out, as the swap leaves it.
        ScopedValue unseen(screenState, SCREEN_SUPPRESSED, SCREEN_NORMAL);
        undoLastChange();
    }
    // The swap ran unseen; the whole window is painted again around the
    // cursor, wherever the swap left it.
    redrawWindow();
    return Outcome::done;
}

RangeSaved saveRangeForUndo(std::int16_t first, std::int16_t last) {
    showWait();
    auto n = static_cast<std::int16_t>(last - first + 1);
    LineNode* copy = copyForUndo(first, n);
    if (copy) {
        setRegister(unnamedRegister, copy, n, RegisterState::owned, TextShape::lines);
        return RangeSaved::copied;
    }
    clearMessageLine();
    showMessage(CAUTION_PROMPT);
    if (readKey() != 'y') return RangeSaved::declined;
    emptyRegister(unnamedRegister);
    emptyRegister(insertRegister);
    forgetUndo();
    return RangeSaved::withoutUndo;
}

}  // namespace zu
