// The global prefix g/pattern/: what the commands that honour it use to
// pick the lines the pattern matches.
#pragma once

#include "regex/pattern_program.h"

namespace zu {

// For the pattern delete (deleteText with a pattern) and any other loop
// over lines under the g prefix: true when lineText (a line's text as
// stored, newline included) matches pattern, false otherwise. The pattern
// is given as typed; option ic folds both pattern and line, and a pattern
// beginning with "^" counts only at column 0. The compiled program is kept
// between calls with the same pattern and options, so calling this once a
// line costs one compilation per loop. An empty pattern matches every
// line. Polls Ctrl-C (which abandons the command); a faulty pattern
// abandons the command with the compiler's message.
bool lineMatchesGlobalPattern(const char* pattern, const char* lineText);

// Frees the program lineMatchesGlobalPattern keeps; optional, a later call
// compiles again.
void releaseGlobalPattern();

// True when lineText (stored, newline included) has a match of program,
// at column 0 only when anchored; ic folds the line as the program was
// folded.
bool lineMatches(PatternProgram* program, bool anchored, const char* lineText);

}  // namespace zu
