// The atoms that a program reading by characters compiles in its own way:
// sets of whole characters, and literal runs cut between characters.
#pragma once

#include "regex/program_emit.h"

namespace zu {

// A set with the "[" already read: "^" for a negated set, then members and
// ranges by character value, under the same "]" and "-" rules as the sets
// of bytes.
int parseCharacterSet(CompileState& state);

// A run of ordinary characters from the parse position (there is at least
// one).
int parseCharacterRun(CompileState& state, int& flags);

}  // namespace zu
