// Small text helpers shared across the editor: number formatting into
// rotating scratch areas, key labels, the copy of a line used for matching,
// case conversion, leading blanks and deleting characters in place.
#pragma once
#include <cstdint>

namespace zu {

constexpr int NUMBER_AREA_SIZE = 50;
constexpr int KEY_LABEL_SLOTS = 10;
constexpr int MATCH_BUFFER_SIZE = 561;

// Resets the rotating positions (a fresh editor starts at 0).
void resetTextHelpers();

// A blank of the text: a space or a tab.
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

char* leadingBlanks(char* buffer);
int deleteCharsAt(std::int16_t n, char* text, std::int16_t index);
enum class LetterCase : char { lower, upper };
char* convertCase(char* text, LetterCase to);
const char* formatNumber(std::int16_t n);
const char* formatLong(std::int32_t n);
const char* keyLabel(char c);
char* matchCopy(const char* text);
char* matchCopyFolded(const char* text);

}  // namespace zu
