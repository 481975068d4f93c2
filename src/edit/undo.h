// Undo: the u command, replacing lines so that u takes the replacement
// back, and saving a range of lines before a command changes them in place.
#pragma once
#include <cstdint>

#include "base/outcome.h"

namespace zu {

// The u command: failed is the bell.
Outcome undoLastChange();
// Replaces lines first to last by the lines of the unnamed register (whole
// lines it owns, put there by the caller), so that u brings the old lines
// back. Failed when the buffer had no room for the line this may add at
// its end; the undo record is then forgotten.
Outcome replaceLinesFromRegister(std::int16_t first, std::int16_t last);
// What became of saving lines first to last before a change in place.
enum class RangeSaved : char {
    copied,       // they are in the unnamed register, for u to swap back
    withoutUndo,  // memory was short and the user chose to go on without undo
    declined,     // the user declined: the caller ends successfully, changing nothing
};
RangeSaved saveRangeForUndo(std::int16_t first, std::int16_t last);

}  // namespace zu
