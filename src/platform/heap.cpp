#include "platform/heap.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace zu {

namespace {

// A block is [header][caller's bytes][guard]. The header links every live
// block into one list; its check word ties the header to its own address
// and size, and the guard behind the data catches writes past the end.
struct alignas(16) BlockHeader {
    std::uint64_t magic;
    std::size_t size;
    BlockHeader* prev;
    BlockHeader* next;
    std::uint64_t check;
};

constexpr std::uint64_t BLOCK_MAGIC = 0x7A75686561702121ull;  // "zuheap!!"
constexpr std::uint64_t CHECK_SALT = 0x5DEECE66Dull;
constexpr unsigned char GUARD_BYTE = 0xA5;
constexpr std::size_t GUARD_SIZE = 8;
constexpr std::size_t OVERHEAD = sizeof(BlockHeader) + GUARD_SIZE;

BlockHeader* firstBlock = nullptr;
BlockHeader* lastBlock = nullptr;
std::size_t budget = DEFAULT_HEAP_BUDGET;
std::size_t used = 0;

std::uint64_t checkWord(const BlockHeader* header) {
    return reinterpret_cast<std::uintptr_t>(header) ^ (header->size * 0x9E3779B97F4A7C15ull) ^ CHECK_SALT;
}

unsigned char* dataOf(BlockHeader* header) { return reinterpret_cast<unsigned char*>(header + 1); }

BlockHeader* headerOf(void* block) { return static_cast<BlockHeader*>(block) - 1; }

bool guardIntact(BlockHeader* header) {
    const unsigned char* guard = dataOf(header) + header->size;
    for (std::size_t i = 0; i < GUARD_SIZE; ++i)
        if (guard[i] != GUARD_BYTE) return false;
    return true;
}

void seal(BlockHeader* header) {
    header->magic = BLOCK_MAGIC;
    header->check = checkWord(header);
    std::memset(dataOf(header) + header->size, GUARD_BYTE, GUARD_SIZE);
}

bool fitsBudget(std::size_t extra) { return extra <= budget && used <= budget - extra; }

void linkAtEnd(BlockHeader* header) {
    header->prev = lastBlock;
    header->next = nullptr;
    if (lastBlock) lastBlock->next = header; else firstBlock = header;
    lastBlock = header;
}

void unlink(BlockHeader* header) {
    if (header->prev) header->prev->next = header->next; else firstBlock = header->next;
    if (header->next) header->next->prev = header->prev; else lastBlock = header->prev;
}

}  // namespace

void* heapAllocate(std::size_t size) {
    if (size > budget || !fitsBudget(size + OVERHEAD)) return nullptr;
    auto* header = static_cast<BlockHeader*>(std::calloc(1, size + OVERHEAD));
    if (!header) return nullptr;
    header->size = size;
    seal(header);
    linkAtEnd(header);
    used += size + OVERHEAD;
    return dataOf(header);
}

void* heapResize(void* block, std::size_t size) {
    if (!block) return heapAllocate(size);
    BlockHeader* old = headerOf(block);
    std::size_t oldSize = old->size;
    if (size > oldSize && (size > budget || !fitsBudget(size - oldSize))) return nullptr;
    auto* moved = static_cast<BlockHeader*>(std::realloc(old, size + OVERHEAD));
    if (!moved) return nullptr;  // the old block is still whole and linked
    if (moved->prev) moved->prev->next = moved; else firstBlock = moved;
    if (moved->next) moved->next->prev = moved; else lastBlock = moved;
    if (size > oldSize) std::memset(dataOf(moved) + oldSize, 0, size - oldSize);
    used = used - oldSize + size;
    moved->size = size;
    seal(moved);
    return dataOf(moved);
}

void heapFree(void* block) {
    if (!block) return;
    BlockHeader* header = headerOf(block);
    unlink(header);
    used -= header->size + OVERHEAD;
    header->magic = 0;
    std::free(header);
}

bool heapIsConsistent() {
    const BlockHeader* expectedPrev = nullptr;
    std::size_t total = 0;
    for (BlockHeader* header = firstBlock; header; header = header->next) {
        if (header->magic != BLOCK_MAGIC || header->check != checkWord(header)) return false;
        if (header->prev != expectedPrev || !guardIntact(header)) return false;
        total += header->size + OVERHEAD;
        expectedPrev = header;
    }
    return expectedPrev == lastBlock && total == used;
}

void heapWalk(void (*visit)(const HeapBlockInfo& block, void* context), void* context) {
    for (BlockHeader* header = firstBlock; header; header = header->next) visit({header->size, true}, context);
}

std::int64_t heapUntouchedBytes() { return used >= budget ? 0 : static_cast<std::int64_t>(budget - used); }

std::size_t heapBudget() { return budget; }

void heapSetBudget(std::size_t bytes) { budget = bytes; }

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
    while (firstBlock) heapFree(dataOf(firstBlock));
    used = 0;
}

}  // namespace zu
