// The failure memo: one bit per (node, text position), in rows given out to
// nodes as the matcher first asks about them.
#include "regex/match_memo.h"

#include <algorithm>
#include <iterator>
#include <cstring>

#include "regex/pattern_program.h"

namespace zu {

namespace {

// 128K of bits: every node of a 127-character pattern over a 560-character
// line fits many times over. When the rows run out, the nodes left over are
// simply not remembered: slower, never wrong.
constexpr std::size_t MEMO_BYTES = 1u << 17;
constexpr std::int32_t NO_ROW = -1;

constexpr auto& memo = regexLayerState.memo;

// Scratch, not state: memoStart gives every row out afresh, so nothing in
// these tables carries from one execRegex call to the next. They stay out
// of regexLayerState so that a fresh editor does not touch their 256K.
std::uint8_t memoBits[MEMO_BYTES];
std::int32_t memoRowOf[MAX_PROGRAM_SIZE];

// The bit of (node, position), or null when the pair is not remembered.
std::uint8_t* memoByte(const std::uint8_t* node, const char* position, std::uint8_t& mask, bool assign) {
    std::ptrdiff_t offset = node - memo.program;
    std::ptrdiff_t column = position - memo.text;
    if (offset < 0 || offset >= MAX_PROGRAM_SIZE || column < 0 || static_cast<std::size_t>(column) >= memo.positions)
        return nullptr;
    std::int32_t& row = memoRowOf[offset];
    if (row == NO_ROW) {
        if (!assign || memo.rows >= memo.rowLimit) return nullptr;
        row = memo.rows++;
        std::memset(memoBits + static_cast<std::size_t>(row) * memo.rowBytes, 0, memo.rowBytes);
    }
    mask = static_cast<std::uint8_t>(1u << (column & 7));
    return memoBits + static_cast<std::size_t>(row) * memo.rowBytes + static_cast<std::size_t>(column >> 3);
}

}  // namespace

void memoStart(const std::uint8_t* program, const char* text) {
    memoStop();
    memo.program = program;
    memo.text = text;
    memo.positions = std::strlen(text) + 1;
    memo.rowBytes = (memo.positions + 7) / 8;
    memo.rowLimit = static_cast<std::int32_t>(MEMO_BYTES / memo.rowBytes);
    if (memo.rowLimit == 0) return;
    std::fill(std::begin(memoRowOf), std::end(memoRowOf), NO_ROW);
    memo.rows = 0;
    memo.active = true;
}

void memoStop() { memo.active = false; }

bool memoKnownToFail(const std::uint8_t* node, const char* position) {
    std::uint8_t mask = 0;
    const std::uint8_t* byte = memoByte(node, position, mask, false);
    return byte && (*byte & mask);
}

void memoRecordFailure(const std::uint8_t* node, const char* position) {
    std::uint8_t mask = 0;
    std::uint8_t* byte = memoByte(node, position, mask, true);
    if (byte) *byte |= mask;
}

}  // namespace zu
