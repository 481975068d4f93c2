// The substitute command s (and & that repeats it), and the undo record it
// leaves.
#pragma once
#include <cstdint>

#include "base/outcome.h"
#include "linecmd/linecmd_state.h"

namespace zu {

// REPEAT_SUBSTITUTE_SIZE, the room for the command & repeats, is
// linecmd_state.h's.
// The work buffers of one line: its text and the expanded replacement.
constexpr int SUBSTITUTE_WORK_SIZE = 560;
// A line made by a substitution holds at most this many characters.
constexpr int SUBSTITUTE_LINE_LIMIT = 535;

// The last substitute command without its range, which & runs again;
// empty at start.
inline auto& repeatSubstituteText = linecmdLayerState.repeatSubstituteText;

// The s command, for the line-command interpreter: lines first to last
// (the cursor line when no range was typed; the whole buffer under the g
// prefix), globalPattern the pattern of the g prefix ("" for none), and
// commandCopy the command text as it stood after the range, beginning with
// the "s": "s/pattern/replacement/flags", with blanks allowed after the
// "s" and any delimiter. Saves the range for undo (unless internalEdit),
// substitutes, shows the count and records the undo swap. Failed for a
// malformed command or one stopped by a line that would grow too long
// ("Line would be too long"; the lines substituted before stay changed and
// u restores them all). A faulty pattern abandons the command.
Outcome substituteCommand(std::int16_t first, std::int16_t last, const char* globalPattern, const char* commandCopy);

}  // namespace zu
