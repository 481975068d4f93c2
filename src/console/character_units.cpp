#include "console/character_units.h"

#include "base/utf8.h"
#include "platform/character_set.h"

namespace zu {

CharacterUnit characterUnitAt(const char* s, std::size_t limit) {
    // Printable ASCII looks the same as a glyph and as a character, and the
    // grid and the terminal handle glyph cells fastest: alone, it stays one.
    const auto byte = static_cast<unsigned char>(s[0]);
    if (byte < 0x80 && (limit < 2 || static_cast<unsigned char>(s[1]) < 0x80)) return {UnitKind::glyphs, 1, 1};
    Utf8Char first = decodeUtf8(s, limit);
    int cells = first.length > 0 && first.code >= 0x20 ? characterCells(first.code) : -1;
    if (cells <= 0) {
        // Not a character the terminal can draw on its own: its bytes (one
        // alone for a byte of no character) show as glyphs.
        int length = first.length > 0 ? first.length : 1;
        return {UnitKind::glyphs, length, length};
    }
    // The marks that follow join the character, as far as a cell holds them.
    int length = first.length;
    while (static_cast<std::size_t>(length) < limit) {
        Utf8Char next = decodeUtf8(s + length, limit - static_cast<std::size_t>(length));
        if (next.length == 0 || next.code < 0x20 || characterCells(next.code) != 0) break;
        if (length + next.length > CELL_TEXT_BYTES) break;
        length += next.length;
    }
    if (length == 1) return {UnitKind::glyphs, 1, 1};
    return {UnitKind::character, length, cells};
}

CharacterUnit characterUnitOfText(const char* s) { return characterUnitAt(s, CELL_TEXT_BYTES + UTF8_MAX_BYTES); }

}  // namespace zu
