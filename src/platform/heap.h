// The editor's heap: every block the editor uses comes from here. Blocks are
// zero-filled and carry a small tag (small ones are carved from large
// chunks, large ones sit on one list), so the heap can be walked and checked
// for damage, and all of them live under one byte budget
// (environment variable ZUHEAP) so that running out of memory is something
// the editor meets, reports and survives, as it did on a 640K machine.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zu {

constexpr std::size_t DEFAULT_HEAP_BUDGET = 64u * 1024u * 1024u;
constexpr std::size_t HEAP_BLOCK_ALIGN = 8;
constexpr std::size_t INNER_TEXT_OFFSET = 1;
// Requests up to this size are small blocks, carved from chunks; a freed
// one waits on the free list of its slot size, one list for each size a
// slot (its four-byte tag, the bytes, a guard byte, rounded up to
// HEAP_BLOCK_ALIGN) can have.
constexpr std::size_t HEAP_SMALL_LIMIT = 1024;
constexpr std::size_t HEAP_SLOT_CLASSES = (4 + HEAP_SMALL_LIMIT + 1 + HEAP_BLOCK_ALIGN - 1) / HEAP_BLOCK_ALIGN + 1;

// A zero-filled block of size bytes, or null when the budget (or the
// machine) cannot supply it.
void* heapAllocate(std::size_t size);
// Frees a block of this heap; null is ignored. So is a pointer that is no
// block's start because it is not aligned as every block is (blocks begin
// on HEAP_BLOCK_ALIGN bytes): a text kept INNER_TEXT_OFFSET bytes behind
// its node inside the node's own block (text/line_list.h), freed with the
// node.
void heapFree(void* block);

// Walks the block list and checks every header and guard; false when the
// heap has been damaged (a write past a block's end, a stray free).
bool heapIsConsistent();

// Tells the heap that small blocks of about bytes in all are coming next
// and will stay (the lines of a file being read): it may ready memory for
// them in the system's large pages, which are much faster to come by.
// bytes must not be more than they will take.
void heapExpectSmallBlocks(std::size_t bytes);

// Bytes of the budget not taken by blocks (headers included).
std::int64_t heapUntouchedBytes();
void heapSetBudget(std::size_t bytes);
// Reads a budget as ZUHEAP writes it: bytes, or a number followed by K or M.
// Returns the default for a missing or unreadable value.
std::size_t heapBudgetFromText(const char* text);
// Frees every block; a fresh editor in the same process starts from here.
void heapReleaseAll();

}  // namespace zu
