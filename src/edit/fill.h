// Text filling and centring: reflowing a range of lines within the right
// margin (option rmar) and centring one line on option ctr.
#pragma once
#include <cstdint>

#include "base/outcome.h"

namespace zu {

constexpr int FILL_MIN_WIDTH = 20;

enum class FillOutcome : char {
    filled,
    outOfMemory,
    marginsTooClose,
    noRoomInBuffer,  // its own message is shown then; the caller adds none
};
struct FillResult {
    FillOutcome outcome;
    std::int16_t produced;  // the number of lines, when filled
};

// Fills lines first to last; sentenceBreaks starts a new line after every
// sentence end; indent is the blanks and tabs that begin the cursor line.
FillResult fillLines(std::int16_t first, std::int16_t last, bool sentenceBreaks, const char* indent);
// Centres the line whose text pointer is stored at textRef, rewriting the
// text. Failed when the line was not centred.
Outcome centreLine(char** textRef);

}  // namespace zu
