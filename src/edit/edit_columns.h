// Columns as the edits count them. A command counts characters, and in
// the character view a character (a unit, text/text_view.h) takes one to
// twelve bytes; the buffer, the registers and the undo record count bytes.
// These turn the one into the other. In the byte view every unit is one
// byte, and each of them gives what the plain byte arithmetic gave.
#pragma once
#include <cstdint>

namespace zu {

// The last byte of a line's text before its newline (0 for an empty line):
// the inclusive end of a range that runs to the end of the line.
std::int16_t lastByteOf(const char* text);
// The last byte of the unit that holds the byte at col: an operator's
// range names its last character by the character's first byte, and the
// bytes it takes run to that character's end. A column outside the text
// (negative, or at or past its newline) is kept as it is.
std::int16_t unitEndOf(const char* text, std::int16_t col);
// The first byte of the count-th character from from (from's own is the
// first); when the line ends first, a column past its last character
// (never below the newline's index), as a count of characters past the
// end of the line is past it.
std::int16_t countedUnitFrom(const char* text, std::int16_t from, std::int16_t count);
// The characters of a text, each newline counted as one.
int unitsIn(const char* text);

// What a line takes against the limits of the lines the edits make (typed,
// put, joined): the cells it shows, or its width as the reader counts it
// (text/file_reader.h) where that is more. The two are one in the byte
// view; in the character view a line of a few hundred cells can hold
// several times as many bytes, and a line the editor makes must stay one
// it can read back, its columns clear of LAST_REAL_COLUMN.
std::int32_t lineSpan(const char* text);

}  // namespace zu
