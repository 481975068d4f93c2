#include "text/memory_guard.h"

#include <cstring>
#include <limits>

#include "console/message_line.h"
#include "platform/heap.h"
#include "text/line_list.h"

namespace zu {

const char* const HEAP_EXHAUSTED_MESSAGE = "Heap memory exhuasted";
const char* const HEAP_LOW_WARNING =
    CODE_HIGHLIGHT_BLINK "Warning: heap running low -- program may abort -- save your work and exit!" CODE_NORMAL;
const char* const CORRUPTED_LIST_MESSAGE = "Corrupted pointer structure - program must abort";

// Blocks stay within the 16-bit sizes the editor was built around; a
// larger request fails like an exhausted heap rather than being cut short.
void* guardedAlloc(std::size_t size, const char* message) {
    void* block = size <= MAX_BLOCK_SIZE ? heapAllocate(size) : nullptr;
    if (block) return block;
    if (!message) abortWithMessage(HEAP_EXHAUSTED_MESSAGE);
    showMessage(message);
    return nullptr;
}

char* dupString(const char* text) {
    std::size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(guardedAlloc(size, nullptr));
    std::memcpy(copy, text, size);
    return copy;
}

void guardedFree(void* block) { heapFree(block); }

// The probe asks for one block of the threshold size: free memory split
// into smaller pieces is as good as none for the next long line.
void checkHeapLow() {
    void* probe = guardedAlloc(HEAP_LOW_THRESHOLD, " ");
    if (!probe) {
        showMessage(HEAP_LOW_WARNING);
        return;
    }
    guardedFree(probe);
}

namespace {

// Up to this many lines the check walks the whole list after every changing
// command. A longer list is checked at the cost of what a command touches:
// what the list keeps up to date (its count and its ends), the lines around
// the cursor, where a command changes the list, and a slice of the rest in
// turn, so that every line is looked at again within a bounded number of
// commands (at most 32000 lines / SLICE_LINES).
constexpr std::int32_t WHOLE_WALK_LINES = 2048;
constexpr int CURSOR_REACH = 16;
constexpr int SLICE_LINES = 128;

// The round of slices under way (text_state.h).
auto& round = textLayerState.memoryGuard;

bool walkWholeList() {
    LineNode* node = headNode;
    for (std::int32_t step = 0; step <= lastLineNo; ++step) {
        node = node->next;
        if (!node || node == tailNode) return false;
    }
    return node != headNode && node->text && node->next == tailNode;
}

// A line of the list: a text, and neighbours that lead back to it.
bool wellLinked(const LineNode* node) {
    return node->text && node->next && node->prev && node->next->prev == node && node->prev->next == node;
}

bool aroundCursorIntact() {
    if (!curLine) return true;
    const LineNode* node = curLine;
    for (int i = 0; i < CURSOR_REACH && node != headNode; ++i, node = node->prev)
        if (!wellLinked(node)) return false;
    node = curLine;
    for (int i = 0; i < CURSOR_REACH && node != tailNode; ++i, node = node->next)
        if (!wellLinked(node)) return false;
    return true;
}

bool nextSliceIntact() {
    LineNode* node = listCheckNext;
    if (!node || node == headNode) {
        node = headNode->next;
        round.roundCount = 0;
        round.roundChanges = listChanges;
    }
    for (int i = 0; i < SLICE_LINES; ++i) {
        if (node == tailNode) {
            bool counted = round.roundChanges != listChanges || round.roundCount == linkedLines;
            listCheckNext = nullptr;
            return counted;
        }
        if (!wellLinked(node)) return false;
        ++round.roundCount;
        node = node->next;
    }
    listCheckNext = node;
    return true;
}

bool listIntact() {
    if (!headNode || !tailNode || lastLineNo < 0) return false;
    if (lastLineNo < WHOLE_WALK_LINES) return walkWholeList();
    if (linkedLines != lastLineNo + 1) return false;
    const LineNode* first = headNode->next;
    const LineNode* last = tailNode->prev;
    if (!first || !last || first == tailNode || first->prev != headNode || last->next != tailNode) return false;
    return aroundCursorIntact() && nextSliceIntact();
}

}  // namespace

const char* checkLineList() { return listIntact() ? nullptr : CORRUPTED_LIST_MESSAGE; }

// The heap gives a freed block's bytes back to its budget at once, so the
// untouched figure already counts the free blocks inside it: no walk to
// add them up again.
std::int32_t availableHeap() {
    if (!heapIsConsistent()) return -1;
    const std::int64_t total = heapUntouchedBytes();
    constexpr std::int64_t MOST = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(total > MOST ? MOST : total);
}

}  // namespace zu
