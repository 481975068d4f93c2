// Reading a text by characters, for the programs compiled to: the character
// at a position, the start of the one before it, and the character sets of
// "[...]" as the compiler writes them and the matcher reads them.
#pragma once
#include <cstdint>

#include "base/utf8.h"

namespace zu {

// A byte that starts no character is read as a character of its own,
// valued past all of Unicode by its byte, so that a set can list it beside
// characters and it never equals one.
constexpr char32_t STRAY_BYTE_BASE = 0x110000;

struct TextCharacter {
    char32_t code;
    int length;
};

// The character at s, which is not the NUL. A NUL never continues a
// character, so decoding stops at the end of the text by itself.
inline TextCharacter characterAt(const char* s) {
    unsigned lead = static_cast<unsigned char>(*s);
    if (lead < 0x80) return {lead, 1};
    Utf8Char c = decodeUtf8(s, UTF8_MAX_BYTES);
    if (c.length == 0) return {STRAY_BYTE_BASE + lead, 1};
    return {c.code, c.length};
}

inline int characterLength(const char* s) {
    if (static_cast<unsigned char>(*s) < 0x80) return 1;
    int length = decodeUtf8(s, UTF8_MAX_BYTES).length;
    return length > 0 ? length : 1;
}

// The first byte of the character that ends at p, in a text read by
// characters from start: a look back of at most one character's bytes,
// never before start. p itself when p is start.
const char* previousCharacter(const char* start, const char* p);

// A character set is a fold byte (nonzero: a character's other case counts
// as listed too), then ranges of two values (first, last; a single member
// is a range of one), each value in SET_VALUE_BYTES high byte first, and
// the value CHARACTER_SET_END after the last range.
constexpr int SET_VALUE_BYTES = 3;
constexpr char32_t CHARACTER_SET_END = 0xFFFFFF;

inline char32_t setValue(const std::uint8_t* p) {
    return (static_cast<char32_t>(p[0]) << 16) | (static_cast<char32_t>(p[1]) << 8) | p[2];
}
inline bool setFoldsCase(const std::uint8_t* set) { return set[0] != 0; }
inline const std::uint8_t* setRanges(const std::uint8_t* set) { return set + 1; }

// Whether the set lists code (a character, or a stray byte's value).
bool inCharacterSet(const std::uint8_t* set, char32_t code);

}  // namespace zu
