// How the buffer's text is shown and stepped through. A terminal that draws
// characters from their UTF-8 sequences shows a file of valid UTF-8 by
// characters: each character (with the marks that join it) in the cells
// the width tables give it, and the cursor, the motions and the edits step
// over whole characters. Any other file, and every file on a terminal that
// does not draw characters, keeps the byte view: one byte a cell, shown as
// its PC glyph. The view is decided when the file is read and kept with the
// buffer, as its line ends are.
#pragma once
#include <cstdint>

#include "console/character_units.h"
#include "text/text_state.h"

namespace zu {

// TextView (text_state.h): bytes or characters.
inline TextView& bufferView = textLayerState.bufferView;

inline bool byCharacters() { return bufferView == TextView::characters; }

// The byte that ends a line's text: its newline, or the NUL of a text
// without one.
inline bool endsText(char c) { return c == '\n' || c == '\0'; }

// What a new or an empty file gets: characters where the terminal draws
// them (what is typed there is UTF-8), else bytes.
TextView newFileView();
// The buffer was loaded from a file with lines: characters where the
// terminal draws them and every line was valid UTF-8, else bytes.
void takeFileView(bool validUtf8);
// What :f says of the view, a blank first ("" where the terminal does not
// draw characters and so there is no choice to tell).
const char* bufferViewLabel();

// The unit of a line's text that starts at index, in the buffer's view: a
// byte in the byte view; in the character view a character with its
// marks, or a byte that is no character, or a character that cannot be
// shown as itself (console/character_units.h). The line's newline (or the
// text's NUL) ends every unit; at the end itself the unit is one byte.
// Every byte of a line is stepped through here while it is painted and
// measured, so the usual cases (the byte view, ASCII) are answered inline.
CharacterUnit characterUnitOfLine(const char* text, int index);
inline CharacterUnit unitAt(const char* text, int index) {
    if (!byCharacters()) return {UnitKind::glyphs, 1, 1};
    // ASCII with ASCII after it (no mark to join); the NUL ends the text.
    const auto byte = static_cast<unsigned char>(text[index]);
    if (byte < 0x80 && (byte == 0 || static_cast<unsigned char>(text[index + 1]) < 0x80))
        return {UnitKind::glyphs, 1, 1};
    return characterUnitOfLine(text, index);
}
// The index just past the unit at index.
std::int16_t nextUnitIndex(const char* text, int index);
// The start of the unit that holds the byte at index (index itself in the
// byte view); 0 for an index at or before the start.
std::int16_t unitStartIndex(const char* text, int index);
// The start of the unit before the one at index (index - 1 in the byte
// view); -1 at the start of the text.
std::int16_t previousUnitIndex(const char* text, int index);
// The index count units on from index (back for a negative count), or -1
// when the text starts or ends first. The end of the text (the index of
// its newline) counts as a place to stop.
std::int16_t unitsFrom(const char* text, int index, int count);

}  // namespace zu
