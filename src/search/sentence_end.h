// Where a sentence ends within one line: what the ( and ) motions and the
// sentence search of searchText (search/text_search.h) look for. A
// sentence ends at a full stop, question or exclamation mark, with any
// closing characters after it, followed by two spaces or by nothing but
// blanks to the end of the line.
#pragma once
#include <cstdint>

namespace zu {

// The nearest sentence end in one line's text, looking from start in
// direction dir (1 or -1): the index of the last closing character after a
// full stop, question or exclamation mark that two spaces or only blanks
// to the line end follow; -1 when there is none. The line ends at its
// newline, or at the NUL of a copy without one.
std::int16_t sentenceEndInLine(int dir, const char* text, std::int16_t start);

}  // namespace zu
