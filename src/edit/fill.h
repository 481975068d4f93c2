// Text filling and centring: reflowing a range of lines within the right
// margin (option rmar) and centring one line on option ctr.
#pragma once
#include <cstdint>

namespace zu {

constexpr int FILL_MIN_WIDTH = 20;

// Fills lines first to last; sentenceBreaks 1 starts a new line after
// every sentence end; indent is the blanks and tabs that begin the cursor
// line. The number of lines produced, -1 when memory ran out, -2 when the
// margins are too close, -3 when the buffer has no room for the lines
// (its own message is shown then); the caller adds no message to -3.
int fillLines(std::int16_t first, std::int16_t last, int sentenceBreaks, const char* indent);
// Centres the line whose text pointer is stored at textRef, rewriting the
// text. 0, or -1 when the line was not centred.
int centreLine(char** textRef);

}  // namespace zu
