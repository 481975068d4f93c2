// The one gate through which the editor allocates memory, the heap-low
// probe, the line-list check and the measure of free heap.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zu {

constexpr std::size_t HEAP_LOW_THRESHOLD = 5000;
// Blocks are at most this large, as the 16-bit allocator had them.
constexpr std::size_t MAX_BLOCK_SIZE = 65535;

extern const char* const HEAP_EXHAUSTED_MESSAGE;
extern const char* const HEAP_LOW_WARNING;
extern const char* const CORRUPTED_LIST_MESSAGE;

// A zero-filled block. On failure: with a null message the program ends
// with "Heap memory exhuasted"; with a message, it is shown and null is
// returned. A size above MAX_BLOCK_SIZE fails the same way.
void* guardedAlloc(std::size_t size, const char* message);
// Heap copy of text; never returns null.
char* dupString(const char* text);
// Frees a block obtained through guardedAlloc or dupString; null is ignored.
void guardedFree(void* block);

void checkHeapLow();
// Null when the line list is intact, else CORRUPTED_LIST_MESSAGE. A short
// list is walked whole; a long one is checked in part each time, so that
// damage far from the cursor is found within a bounded number of checks.
const char* checkLineList();
// Bytes still allocatable, or -1 when the heap is damaged.
std::int32_t availableHeap();

}  // namespace zu
