// How the character view cuts a run of bytes into what it shows: a
// character the terminal draws itself, in the cells the width tables give
// it, with the marks that join it; or bytes that cannot be shown as a
// character (a byte of no character, a control character, a mark with
// nothing to join), each shown as its PC glyph as the byte view shows it.
// The console and the line image both cut text this way, so what is
// painted and what the cursor arithmetic counts agree cell for cell.
#pragma once
#include <cstddef>

#include "platform/screen_cells.h"

namespace zu {

// CELL_TEXT_BYTES (platform/screen_cells.h) bounds a character unit: a mark
// that would not fit starts a unit of its own (shown as glyphs), so no cell
// is ever written past its end.

enum class UnitKind { glyphs, character };

struct CharacterUnit {
    UnitKind kind;
    int length;  // bytes the unit takes
    int cells;   // a character: 1 or 2; glyphs: one for each byte
};

// The unit that starts at s, of the limit bytes from s (limit > 0).
// Bytes below 0x20 are glyph units of one byte: whoever cuts the text shows
// tabs and control characters in its own way before asking. A printable
// ASCII character with no mark joining it is a glyph unit too: it looks the
// same either way.
CharacterUnit characterUnitAt(const char* s, std::size_t limit);
// characterUnitAt for a text that a byte below 0x20 ends (its NUL, a
// line's newline), s not at that byte: no unit reaches past such a byte,
// nor does the decoding look past it, so the text's length is not needed.
CharacterUnit characterUnitOfText(const char* s);

}  // namespace zu
