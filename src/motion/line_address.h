// Line addresses and ranges: the way a line command names its lines, and
// the way the shift operators name their target line. The delimited
// fields (patterns, replacements, flags) taken out of its text are cut by
// extractDelimited (search/pattern_dialect.h).
#pragma once
#include <cstdint>

#include "search/pattern_dialect.h"

namespace zu {

// A text is taken as beginning with a range only when its first character
// is one of these. "}" and "0" are left out on purpose: both work as second
// addresses and inside the destinations of t and m, never first.
inline constexpr const char* ADDRESS_START_CHARS = ".+-'$/?%g123456789";

// One address and the offset after it: the number of characters used, or
// -1 when the address is invalid. line is 0-based.
int parseAddress(const char* text, std::int16_t& line);
// A "+" or "-" with up to four digits, or a run of "+" and "-" each
// counting 1: the characters used (0 when text begins with neither sign),
// or -1 for five digits or more.
int parseOffset(const char* text, std::int16_t& offset);
// An address, or two joined by ",", or "%" or "g" for the whole buffer,
// and the blanks after it: the characters used, or -1 when the range is
// invalid ("First address exceeds second" is shown for a reversed one).
int parseRange(const char* text, std::int16_t& first, std::int16_t& last);

// The address "/pat/" or "?pat?" at the
// start of text (the closing delimiter may be missing). Sets line to the
// line of the first match searched forward for "/" and backward for "?"
// from the cursor, with option ws deciding wrap-around; an empty pattern
// takes the last search pattern (none: -1). The remembered pattern is not
// changed.
// Returns the characters used (the pattern and its delimiters), or -1 when
// nothing matches.
int searchAddress(const char* text, std::int16_t& line);

}  // namespace zu
