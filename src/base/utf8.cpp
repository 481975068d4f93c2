// Decoding and encoding UTF-8, with the well-formedness rules that make a
// byte's role (first byte or continuation) certain in a valid text.
#include "base/utf8.h"

#include <cstdint>
#include <cstring>

namespace zu {

namespace {

unsigned byteAt(const char* p, std::size_t i) { return static_cast<unsigned char>(p[i]); }

}  // namespace

Utf8Char decodeUtf8(const char* p, std::size_t limit) {
    if (limit == 0) return {0, 0};
    unsigned lead = byteAt(p, 0);
    const int length = utf8SequenceLength(static_cast<unsigned char>(lead));
    if (length == 1) return {lead, 1};
    if (length == 0) return {0, 0};
    // The value bits of the first byte, and the smallest value each length
    // may carry, so that an overlong form (a character written with more
    // bytes than it needs) is refused.
    char32_t code = lead & (0x7F >> length);
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (limit < static_cast<std::size_t>(length)) return {0, 0};
    for (int i = 1; i < length; ++i) {
        unsigned next = byteAt(p, i);
        if ((next & 0xC0) != 0x80) return {0, 0};
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {0, 0};
    return {code, length};
}

bool isValidUtf8(const char* data, std::size_t length) {
    std::size_t i = 0;
    while (i < length) {
        // Most text is ASCII: eight bytes at a time while no high bit is set.
        if (i + 8 <= length) {
            std::uint64_t word;
            std::memcpy(&word, data + i, sizeof word);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned lead = byteAt(data, i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The rules of decodeUtf8 without the value: the range of the
        // second byte is what refuses an overlong form, a surrogate and a
        // value past U+10FFFF.
        const auto bytes = static_cast<std::size_t>(utf8SequenceLength(static_cast<unsigned char>(lead)));
        if (bytes == 0) return false;
        const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        if (length - i < bytes) return false;
        const unsigned second = byteAt(data, i + 1);
        if (second < low || second > high) return false;
        for (std::size_t k = 2; k < bytes; ++k)
            if ((byteAt(data, i + k) & 0xC0) != 0x80) return false;
        i += bytes;
    }
    return true;
}

std::size_t utf8CharStart(const char* text, std::size_t index) {
    // A well-formed character has at most three continuation bytes; looking
    // no further keeps a stray run of them from being taken as one.
    std::size_t start = index;
    for (int back = 0; back < UTF8_MAX_BYTES - 1 && start > 0 && isUtf8Continuation(text[start]); ++back) --start;
    if (start == index) return index;
    Utf8Char c = decodeUtf8(text + start, index - start + 1 + UTF8_MAX_BYTES);
    return c.length > 0 && start + static_cast<std::size_t>(c.length) > index ? start : index;
}

std::size_t utf8NextChar(const char* text, std::size_t length, std::size_t index) {
    if (index >= length) return length;
    Utf8Char c = decodeUtf8(text + index, length - index);
    return index + static_cast<std::size_t>(c.length > 0 ? c.length : 1);
}

int encodeUtf8(char32_t code, char* out) {
    auto put = [out](int i, char32_t bits) { out[i] = static_cast<char>(bits); };
    if (code < 0x80) {
        put(0, code);
        return 1;
    }
    if (code < 0x800) {
        put(0, 0xC0 | (code >> 6));
        put(1, 0x80 | (code & 0x3F));
        return 2;
    }
    if (code >= 0xD800 && code <= 0xDFFF) return 0;
    if (code < 0x10000) {
        put(0, 0xE0 | (code >> 12));
        put(1, 0x80 | ((code >> 6) & 0x3F));
        put(2, 0x80 | (code & 0x3F));
        return 3;
    }
    if (code > 0x10FFFF) return 0;
    put(0, 0xF0 | (code >> 18));
    put(1, 0x80 | ((code >> 12) & 0x3F));
    put(2, 0x80 | ((code >> 6) & 0x3F));
    put(3, 0x80 | (code & 0x3F));
    return 4;
}

}  // namespace zu
