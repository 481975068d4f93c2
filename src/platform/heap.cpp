#include "platform/heap.h"
#include "platform/platform_state.h"
#include "platform/platform_test_hooks.h"

#include <sys/mman.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace zu {

namespace {

// Two kinds of block, told apart by the four-byte tag that sits right
// before the caller's bytes in both:
//
// - Small blocks (the lines of a file, the nodes, most strings) are carved
//   one after the other out of large chunks: [tag][caller's bytes][guard],
//   rounded up to 8 bytes, with at least one guard byte. A chunk is walked
//   by stepping from block to block, so no block needs links of its own,
//   and no block pays the system allocator's overhead. Slots start four
//   bytes past a multiple of 8, so that the caller's bytes begin on one. A
//   freed block goes on a free list of its slot size and is given out again
//   for a request of that slot size.
// - Large blocks come from the system allocator one by one, with a header
//   that links them into a list and ends in the tag.
//
// A tag holds the kind, the size asked for (small blocks; a free slot keeps
// its slot's size so the walk can step over it) and a check word that ties
// them to the tag's own address (and a large block's size). Every block
// starts on HEAP_BLOCK_ALIGN bytes; a pointer that does not is no block of
// its own: it is a line's text kept inside its node's block
// (text/line_list), and freeing it is left to the node's own free.
//
// Four bytes rather than eight: every line of a file pays for one, and the
// memory a file takes is what the budget and the machine must hold.
using Tag = std::uint32_t;
static_assert(sizeof(Tag) == 4, "the tag is the four bytes before a block");

constexpr int KIND_BITS = 2;
constexpr int SIZE_BITS = 11;
constexpr std::uint32_t KIND_MASK = (1u << KIND_BITS) - 1;
constexpr std::uint32_t SIZE_MASK = (1u << SIZE_BITS) - 1;
constexpr std::uint32_t CHECK_MASK = ~0u << (KIND_BITS + SIZE_BITS);

}  // namespace

// The two block headers are named outside this file only so that the
// heap's state (platform_state.h) can point at them. A large block's tag is
// its header's last four bytes.
struct alignas(16) LargeBlock {
    LargeBlock* prev;
    LargeBlock* next;
    std::size_t size;
    std::uint32_t spare;
    Tag tag;
};
static_assert(sizeof(LargeBlock) == 32, "large header is 32 bytes");

struct Chunk {
    Chunk* next;
    std::size_t end;       // offset of the first byte not yet carved
    std::size_t capacity;
    std::size_t mapping;   // bytes of the chunk's own mapping, header included
};

namespace {

constexpr std::uint32_t KIND_SMALL = 0x1u;
constexpr std::uint32_t KIND_FREE = 0x2u;
constexpr std::uint32_t KIND_LARGE = 0x3u;
constexpr std::uint64_t CHECK_SALT = 0x5DEECE66Dull;
constexpr unsigned char GUARD_BYTE = 0xA5;
constexpr std::size_t LARGE_GUARD = 8;
constexpr std::size_t LARGE_OVERHEAD = sizeof(LargeBlock) + LARGE_GUARD;

auto& heap = platformLayerState.heap;

// Requests up to this size are small blocks; 1 MB chunks hold thousands of
// lines and are mapped lazily by the system, so a chunk's tail that holds
// nothing yet costs no memory.
constexpr std::size_t SMALL_LIMIT = HEAP_SMALL_LIMIT;
// The system's large page. Giving memory a small page at a time is a third
// of what reading a large file costs, so a read that will surely fill whole
// large pages asks for them (heapExpectSmallBlocks): one fault for each
// instead of one for each of its small pages.
constexpr std::size_t LARGE_PAGE = 2 * 1024 * 1024;
constexpr std::size_t SLOT_UNIT = HEAP_BLOCK_ALIGN;
static_assert(INNER_TEXT_OFFSET % HEAP_BLOCK_ALIGN != 0, "an inner text must not look like a block");
constexpr std::size_t CHUNK_BYTES = 1024 * 1024;
// The first tag sits this far into a chunk's bytes, the first block right
// after it.
constexpr std::size_t FIRST_SLOT = HEAP_BLOCK_ALIGN - sizeof(Tag);
constexpr std::size_t SLOT_CLASSES = (sizeof(Tag) + SMALL_LIMIT + 1 + SLOT_UNIT - 1) / SLOT_UNIT + 1;
static_assert(SLOT_CLASSES == HEAP_SLOT_CLASSES, "one free list for each slot size");
static_assert((SLOT_CLASSES * SLOT_UNIT) <= SIZE_MASK, "a free slot's size fits its tag");

// An address sanitizer sees overruns only between blocks of the system
// allocator, so under it every block is a large one.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SMALL_BLOCKS = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SMALL_BLOCKS = false;
#else
constexpr bool SMALL_BLOCKS = true;
#endif
#else
constexpr bool SMALL_BLOCKS = true;
#endif

// The tag a block at this address, of this kind and size, must carry. A
// small block's size is kept in the tag; a large block's is in its header
// and only sealed into the check.
Tag tagValue(const void* tag, std::size_t size, std::uint32_t kind) {
    std::uint64_t h = (reinterpret_cast<std::uintptr_t>(tag) ^ CHECK_SALT) * 0x9E3779B97F4A7C15ull;
    h ^= (static_cast<std::uint64_t>(size) << 2 | kind) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    const std::uint32_t sizeField = kind == KIND_LARGE ? 0 : static_cast<std::uint32_t>(size) & SIZE_MASK;
    return (static_cast<std::uint32_t>(h >> 32) & CHECK_MASK) | sizeField << KIND_BITS | kind;
}

std::uint32_t kindOf(const Tag* tag) { return *tag & KIND_MASK; }
std::size_t tagSize(const Tag* tag) { return *tag >> KIND_BITS & SIZE_MASK; }
bool smallTagValid(const Tag* tag) { return *tag == tagValue(tag, tagSize(tag), kindOf(tag)); }
void sealTag(Tag* tag, std::size_t size, std::uint32_t kind) { *tag = tagValue(tag, size, kind); }

unsigned char* dataOf(Tag* tag) { return reinterpret_cast<unsigned char*>(tag + 1); }
Tag* tagOf(void* block) { return static_cast<Tag*>(block) - 1; }

// A free slot keeps the next free slot's address in its bytes, so even the
// smallest slot holds a pointer behind its tag.
constexpr std::size_t SMALLEST_SLOT = (sizeof(Tag) + sizeof(Tag*) + SLOT_UNIT - 1) / SLOT_UNIT * SLOT_UNIT;

std::size_t slotSize(std::size_t size) {
    const std::size_t slot = (sizeof(Tag) + size + 1 + SLOT_UNIT - 1) / SLOT_UNIT * SLOT_UNIT;
    return slot < SMALLEST_SLOT ? SMALLEST_SLOT : slot;
}

bool fitsBudget(std::size_t extra) { return extra <= heap.budget && heap.used <= heap.budget - extra; }

bool guardFrom(const unsigned char* from, const unsigned char* to) {
    for (; from < to; ++from)
        if (*from != GUARD_BYTE) return false;
    return true;
}

// ---- large blocks ----------------------------------------------------------

LargeBlock* largeOf(Tag* tag) {
    return reinterpret_cast<LargeBlock*>(reinterpret_cast<unsigned char*>(tag) - offsetof(LargeBlock, tag));
}

void sealLarge(LargeBlock* block) {
    sealTag(&block->tag, block->size, KIND_LARGE);
    std::memset(dataOf(&block->tag) + block->size, GUARD_BYTE, LARGE_GUARD);
}

void* allocateLarge(std::size_t size) {
    if (size > heap.budget || !fitsBudget(size + LARGE_OVERHEAD)) return nullptr;
    auto* block = static_cast<LargeBlock*>(std::calloc(1, size + LARGE_OVERHEAD));
    if (!block) return nullptr;
    block->size = size;
    sealLarge(block);
    block->prev = heap.lastLarge;
    block->next = nullptr;
    if (heap.lastLarge) heap.lastLarge->next = block; else heap.firstLarge = block;
    heap.lastLarge = block;
    heap.used += size + LARGE_OVERHEAD;
    return dataOf(&block->tag);
}

LargeBlock* prevOf(LargeBlock* b) { return b->prev; }
LargeBlock* nextOf(LargeBlock* b) { return b->next; }

void freeLarge(LargeBlock* block) {
    if (prevOf(block)) prevOf(block)->next = block->next; else heap.firstLarge = nextOf(block);
    if (nextOf(block)) nextOf(block)->prev = block->prev; else heap.lastLarge = prevOf(block);
    heap.used -= block->size + LARGE_OVERHEAD;
    block->tag = 0;
    std::free(block);
}

// ---- small blocks ----------------------------------------------------------

unsigned char* chunkStart(Chunk* chunk) { return reinterpret_cast<unsigned char*>(chunk + 1); }

// A mapping of its own of bytes, aligned on align: its bytes start zero,
// which every block needs, and a page holds nothing until it is first
// written. Aligned on a large page, it asks for large pages, before its
// first byte is written (a page written before would stand in their way).
Chunk* mapChunk(std::size_t bytes, std::size_t align) {
    const std::size_t extra = align > 1 ? align : 0;
    void* mapping = mmap(nullptr, bytes + extra, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) return nullptr;
    auto* start = static_cast<unsigned char*>(mapping);
    if (extra) {
        // Only the aligned stretch is kept.
        const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(start);
        const std::size_t head = (align - address % align) % align;
        if (head) munmap(start, head);
        munmap(start + head + bytes, extra - head);
        start += head;
    }
#ifdef MADV_HUGEPAGE
    if (align == LARGE_PAGE) madvise(start, bytes, MADV_HUGEPAGE);
#endif
    auto* chunk = reinterpret_cast<Chunk*>(start);
    chunk->capacity = bytes - sizeof(Chunk);
    chunk->mapping = bytes;
    chunk->end = FIRST_SLOT;
    chunk->next = nullptr;
    return chunk;
}

void appendChunk(Chunk* chunk) {
    if (heap.currentChunk) heap.currentChunk->next = chunk; else heap.firstChunk = chunk;
    heap.currentChunk = chunk;
}

Tag* carveSlot(std::size_t slot) {
    if (!heap.currentChunk || heap.currentChunk->capacity - heap.currentChunk->end < slot) {
        Chunk* chunk = mapChunk(sizeof(Chunk) + CHUNK_BYTES, 1);
        if (!chunk) return nullptr;
        appendChunk(chunk);
    }
    auto* tag = reinterpret_cast<Tag*>(chunkStart(heap.currentChunk) + heap.currentChunk->end);
    heap.currentChunk->end += slot;
    return tag;
}

void* allocateSmall(std::size_t size) {
    const std::size_t slot = slotSize(size);
    if (!fitsBudget(slot)) return nullptr;
    Tag*& freeList = heap.freeSlots[slot / SLOT_UNIT];
    Tag* tag = freeList;
    if (tag) {
        // A free slot keeps the next free slot's address in its first bytes.
        std::memcpy(&freeList, dataOf(tag), sizeof freeList);
        std::memset(dataOf(tag), 0, slot - sizeof(Tag));
        heap.freeSlotBytes -= slot;
    } else {
        tag = carveSlot(slot);
        if (!tag) return nullptr;
    }
    sealTag(tag, size, KIND_SMALL);
    std::memset(dataOf(tag) + size, GUARD_BYTE, slot - sizeof(Tag) - size);
    heap.used += slot;
    return dataOf(tag);
}

void freeSmall(Tag* tag) {
    const std::size_t slot = slotSize(tagSize(tag));
    heap.used -= slot;
    heap.freeSlotBytes += slot;
    Tag*& freeList = heap.freeSlots[slot / SLOT_UNIT];
    // The free slot remembers its slot size, so the walk can step over it.
    sealTag(tag, slot - sizeof(Tag) - 1, KIND_FREE);
    std::memcpy(dataOf(tag), &freeList, sizeof freeList);
    freeList = tag;
}

bool isSmallRequest(std::size_t size) { return SMALL_BLOCKS && size <= SMALL_LIMIT; }

bool isInnerText(void* block) { return reinterpret_cast<std::uintptr_t>(block) % HEAP_BLOCK_ALIGN != 0; }

}  // namespace

void* heapAllocate(std::size_t size) {
    if (isSmallRequest(size)) return allocateSmall(size);
    return allocateLarge(size);
}

void heapFree(void* block) {
    if (!block || isInnerText(block)) return;
    Tag* tag = tagOf(block);
    if (kindOf(tag) == KIND_LARGE) freeLarge(largeOf(tag));
    else freeSmall(tag);
}

namespace {

// Calls visit(tag) for every small slot in chunk order; false as soon as a
// slot's tag is damaged (the walk cannot step past it).
template <typename Visit>
bool walkSmall(Visit visit) {
    for (Chunk* chunk = heap.firstChunk; chunk; chunk = chunk->next) {
        unsigned char* at = chunkStart(chunk) + FIRST_SLOT;
        unsigned char* end = chunkStart(chunk) + chunk->end;
        while (at < end) {
            auto* tag = reinterpret_cast<Tag*>(at);
            if (!smallTagValid(tag) || (kindOf(tag) != KIND_SMALL && kindOf(tag) != KIND_FREE)) return false;
            std::size_t slot = slotSize(tagSize(tag));
            if (slot > static_cast<std::size_t>(end - at)) return false;
            visit(tag, slot);
            at += slot;
        }
    }
    return true;
}

}  // namespace

bool heapIsConsistent() {
    const LargeBlock* expectedPrev = nullptr;
    std::size_t total = 0;
    for (LargeBlock* block = heap.firstLarge; block; block = nextOf(block)) {
        if (block->tag != tagValue(&block->tag, block->size, KIND_LARGE)) return false;
        if (prevOf(block) != expectedPrev) return false;
        unsigned char* guard = dataOf(&block->tag) + block->size;
        if (!guardFrom(guard, guard + LARGE_GUARD)) return false;
        total += block->size + LARGE_OVERHEAD;
        expectedPrev = block;
    }
    if (expectedPrev != heap.lastLarge) return false;
    bool guardsIntact = true;
    bool walked = walkSmall([&](Tag* tag, std::size_t slot) {
        if (kindOf(tag) != KIND_SMALL) return;
        unsigned char* data = dataOf(tag);
        if (!guardFrom(data + tagSize(tag), reinterpret_cast<unsigned char*>(tag) + slot)) guardsIntact = false;
        total += slot;
    });
    return walked && guardsIntact && total == heap.used;
}

void heapWalk(void (*visit)(const HeapBlockInfo& block, void* context), void* context) {
    for (LargeBlock* block = heap.firstLarge; block; block = nextOf(block)) visit({block->size, true}, context);
    walkSmall([&](Tag* tag, std::size_t) {
        if (kindOf(tag) == KIND_SMALL) visit({tagSize(tag), true}, context);
    });
}

void heapExpectSmallBlocks(std::size_t bytes) {
    // Free slots may serve that many of the requests, and the current
    // chunk's room more: only what is surely carved beyond them counts.
    // Whole large pages only: a large page is memory in full from its first
    // byte on, so it must not be asked for where the blocks may not come.
    // Nor more than the budget lets the blocks take.
    if (!SMALL_BLOCKS || bytes <= heap.freeSlotBytes) return;
    std::size_t carved = bytes - heap.freeSlotBytes;
    if (heap.used >= heap.budget) return;
    if (carved > heap.budget - heap.used) carved = heap.budget - heap.used;
    const std::size_t room = heap.currentChunk ? heap.currentChunk->capacity - heap.currentChunk->end : 0;
    if (carved < LARGE_PAGE || carved <= room) return;
    const std::size_t pages = carved / LARGE_PAGE;
    Chunk* chunk = mapChunk(pages * LARGE_PAGE, LARGE_PAGE);
    if (!chunk) return;
    // The current chunk's tail stays unused: it was never given pages.
    appendChunk(chunk);
}

std::size_t heapChunkBytes() {
    std::size_t bytes = 0;
    for (Chunk* chunk = heap.firstChunk; chunk; chunk = chunk->next) bytes += chunk->mapping;
    return bytes;
}

std::size_t heapBlockCost(std::size_t size) {
    return isSmallRequest(size) ? slotSize(size) : size + LARGE_OVERHEAD;
}

std::int64_t heapUntouchedBytes() { return heap.used >= heap.budget ? 0 : static_cast<std::int64_t>(heap.budget - heap.used); }

std::size_t heapBudget() { return heap.budget; }

void heapSetBudget(std::size_t bytes) { heap.budget = bytes; }

std::size_t heapBudgetFromText(const char* text) {
    if (!text || !std::isdigit(static_cast<unsigned char>(*text))) return DEFAULT_HEAP_BUDGET;
    char* end = nullptr;
    unsigned long long value = std::strtoull(text, &end, 10);
    unsigned long long scale = 1;
    if (*end == 'k' || *end == 'K') scale = 1024, ++end;
    else if (*end == 'm' || *end == 'M') scale = 1024 * 1024, ++end;
    if (*end != '\0') return DEFAULT_HEAP_BUDGET;
    constexpr unsigned long long LIMIT = static_cast<unsigned long long>(1) << 40;
    if (value > LIMIT / scale) return static_cast<std::size_t>(LIMIT);
    return static_cast<std::size_t>(value * scale);
}

void heapReleaseAll() {
    while (heap.firstLarge) freeLarge(heap.firstLarge);
    while (heap.firstChunk) {
        Chunk* next = heap.firstChunk->next;
        munmap(heap.firstChunk, heap.firstChunk->mapping);
        heap.firstChunk = next;
    }
    heap.currentChunk = nullptr;
    for (Tag*& list : heap.freeSlots) list = nullptr;
    heap.used = 0;
    heap.freeSlotBytes = 0;
}

}  // namespace zu
