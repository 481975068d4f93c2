// The characters a match of a program can begin with. The matcher passes
// over start positions whose character is not among them: an attempt there
// would fail at its first character. Whatever the search hints already
// decide (a first character, an anchor, a required literal) stays theirs;
// this only thins out the positions of the "try everywhere" case.
#pragma once
#include <cstdint>

#include "regex/pattern_program.h"

namespace zu {

// 256 bits, one a byte value.
struct CharTable {
    std::uint8_t bits[32];
    bool has(char c) const {
        auto b = static_cast<unsigned char>(c);
        return bits[b >> 3] & (1u << (b & 7));
    }
    void add(unsigned char b) { bits[b >> 3] = static_cast<std::uint8_t>(bits[b >> 3] | (1u << (b & 7))); }
    void addAllBut(const std::uint8_t* members);
};

// Fills table (which starts empty) and returns true when every match must
// begin with a character of it; false when a match may begin anywhere,
// also with no character at all (at the end of the text).
bool leadingChars(const PatternProgram* program, CharTable& table);
// The same for a program that reads by characters: the table holds the
// first bytes of the characters a match can begin with.
bool leadingCharacters(const PatternProgram* program, CharTable& table);

}  // namespace zu
