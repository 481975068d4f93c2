// UTF-8 by characters: what a buffer shown by characters needs to step,
// delete and match whole characters. Only well-formed sequences count as
// characters (no overlong forms, no surrogates, nothing past U+10FFFF), so
// a file that passes isValidUtf8 decodes the same way everywhere and any
// byte of it can be told to be a character's first byte or not.
#pragma once
#include <cstddef>

namespace zu {

constexpr int UTF8_MAX_BYTES = 4;

// The code point and byte length of the character at p; length 0 when the
// bytes from p (at most limit of them) do not start a well-formed character.
struct Utf8Char {
    char32_t code;
    int length;
};
Utf8Char decodeUtf8(const char* p, std::size_t limit);

// The bytes of the sequence a first byte starts: 1 for ASCII, 2 to 4, or 0
// for a byte that starts no character (a continuation byte, C0, C1, F5 and
// above, which only overlong forms or values past U+10FFFF would use).
inline int utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Whether every byte of the data belongs to a well-formed character.
bool isValidUtf8(const char* data, std::size_t length);

// A byte that only continues a character (10xxxxxx).
inline bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The index of the first byte of the character that holds the byte at
// index (index itself unless it is a continuation byte); never before 0.
std::size_t utf8CharStart(const char* text, std::size_t index);

// The index just past the character that starts at index (one byte on for
// a byte that starts no character), never past length.
std::size_t utf8NextChar(const char* text, std::size_t length, std::size_t index);

// Writes code as UTF-8 into out (room for UTF8_MAX_BYTES); returns the
// bytes written, 0 for a value that is no character.
int encodeUtf8(char32_t code, char* out);

}  // namespace zu
