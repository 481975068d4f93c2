// Small text helpers shared across the editor: number formatting into
// rotating scratch areas, key labels, the copy of a line used for matching,
// case conversion, leading blanks and deleting characters in place.
#pragma once
#include <cstdint>

#include "base/outcome.h"

#include "text/text_state.h"

namespace zu {

// NUMBER_AREA_SIZE, KEY_LABEL_SLOTS and MATCH_BUFFER_SIZE (text_state.h)
// are the room of the rotating areas and of the copy for matching.

// A blank of the text: a space or a tab.
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

char* leadingBlanks(char* buffer);
// Removes n characters at index; failed (nothing changed) for a negative
// count, an empty line or a run past the text's end.
Outcome deleteCharsAt(std::int16_t n, char* text, std::int16_t index);
enum class LetterCase : char { lower, upper };
char* convertCase(char* text, LetterCase to);
const char* formatNumber(std::int16_t n);
const char* formatLong(std::int32_t n);
const char* keyLabel(char c);
char* matchCopy(const char* text);
char* matchCopyFolded(const char* text);

}  // namespace zu
