// Stepping back by characters and looking characters up in sets.
#include "regex/pattern_characters.h"

#include "regex/engine_services.h"

namespace zu {

namespace {

bool inRanges(const std::uint8_t* range, char32_t code) {
    for (;; range += 2 * SET_VALUE_BYTES) {
        char32_t first = setValue(range);
        if (first == CHARACTER_SET_END) return false;
        if (code >= first && code <= setValue(range + SET_VALUE_BYTES)) return true;
    }
}

}  // namespace

const char* previousCharacter(const char* start, const char* p) {
    if (p <= start) return start;
    // Back over the continuation bytes a character could have; the byte
    // reached starts the character only if it really runs to p, else the
    // byte just before p stands alone.
    const char* back = p - 1;
    while (back > start && p - back < UTF8_MAX_BYTES && isUtf8Continuation(*back)) --back;
    return back + characterLength(back) == p ? back : p - 1;
}

bool inCharacterSet(const std::uint8_t* set, char32_t code) {
    const std::uint8_t* ranges = setRanges(set);
    if (inRanges(ranges, code)) return true;
    if (!setFoldsCase(set) || code >= STRAY_BYTE_BASE) return false;
    char32_t lower = patternServices().toLower(code);
    char32_t upper = patternServices().toUpper(code);
    return (lower != code && inRanges(ranges, lower)) || (upper != code && inRanges(ranges, upper));
}

}  // namespace zu
