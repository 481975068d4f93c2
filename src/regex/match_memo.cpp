// The failure memo: one bit per (node, text position), in rows given out to
// nodes as the matcher first asks about them.
#include "regex/match_memo.h"

#include <algorithm>
#include <iterator>
#include <cstring>

#include "regex/pattern_program.h"

namespace zu {

bool memoActive = false;

namespace {

// 128K of bits: every node of a 127-character pattern over a 560-character
// line fits many times over. When the rows run out, the nodes left over are
// simply not remembered: slower, never wrong.
constexpr std::size_t MEMO_BYTES = 1u << 17;
constexpr std::int32_t NO_ROW = -1;

std::uint8_t memoBits[MEMO_BYTES];
std::int32_t memoRowOf[MAX_PROGRAM_SIZE];
const std::uint8_t* memoProgram = nullptr;
const char* memoText = nullptr;
std::size_t memoPositions = 0;  // text length plus the terminating NUL
std::size_t memoRowBytes = 0;
std::int32_t memoRows = 0;      // rows given out
std::int32_t memoRowLimit = 0;

// The bit of (node, position), or null when the pair is not remembered.
std::uint8_t* memoByte(const std::uint8_t* node, const char* position, std::uint8_t& mask, bool assign) {
    std::ptrdiff_t offset = node - memoProgram;
    std::ptrdiff_t column = position - memoText;
    if (offset < 0 || offset >= MAX_PROGRAM_SIZE || column < 0 || static_cast<std::size_t>(column) >= memoPositions)
        return nullptr;
    std::int32_t& row = memoRowOf[offset];
    if (row == NO_ROW) {
        if (!assign || memoRows >= memoRowLimit) return nullptr;
        row = memoRows++;
        std::memset(memoBits + static_cast<std::size_t>(row) * memoRowBytes, 0, memoRowBytes);
    }
    mask = static_cast<std::uint8_t>(1u << (column & 7));
    return memoBits + static_cast<std::size_t>(row) * memoRowBytes + static_cast<std::size_t>(column >> 3);
}

}  // namespace

void memoStart(const std::uint8_t* program, const char* text) {
    memoStop();
    memoProgram = program;
    memoText = text;
    memoPositions = std::strlen(text) + 1;
    memoRowBytes = (memoPositions + 7) / 8;
    memoRowLimit = static_cast<std::int32_t>(MEMO_BYTES / memoRowBytes);
    if (memoRowLimit == 0) return;
    std::fill(std::begin(memoRowOf), std::end(memoRowOf), NO_ROW);
    memoRows = 0;
    memoActive = true;
}

void memoStop() { memoActive = false; }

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

void resetMatchMemo() {
    memoActive = false;
    memoProgram = nullptr;
    memoText = nullptr;
    memoPositions = 0;
    memoRowBytes = 0;
    memoRows = 0;
    memoRowLimit = 0;
}

}  // namespace zu
