#include "text/memory_guard.h"

#include <cstring>
#include <limits>

#include "console/message_line.h"
#include "platform/heap.h"
#include "text/line_list.h"

namespace zu {

const char* const HEAP_EXHAUSTED_MESSAGE = "Heap memory exhuasted";
const char* const HEAP_LOW_WARNING =
    "\x06Warning: heap running low -- program may abort -- save your work and exit!\x01";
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

const char* checkLineList() {
    LineNode* node = headNode;
    if (!node) return CORRUPTED_LIST_MESSAGE;
    for (std::int32_t step = 0; step <= lastLineNo; ++step) {
        node = node->next;
        if (!node || node == tailNode) return CORRUPTED_LIST_MESSAGE;
    }
    if (node == headNode || !node->text || node->next != tailNode) return CORRUPTED_LIST_MESSAGE;
    return nullptr;
}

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
