// Input mode: one run of typed text, started by a, A, i, I, o, O, R, r and
// the change commands, put into the text list in one step at its end.
#pragma once
#include <cstdint>

#include "base/outcome.h"
#include "edit/edit_state.h"

namespace zu {

// Typing stops once the working line's display length (margin included)
// has reached this many cells.
constexpr std::int16_t MAX_LINE_CELLS = 512;
// The working line starts with room for this many bytes and grows when an
// autoindent or a long line needs more.
constexpr int WORK_LINE_SIZE = 560;
// INDENT_TEXT_SIZE, the room for the indent a line break carries over, is
// edit_state.h's.
// What expandInputKey may use of its scratch buffer.
constexpr int EXPAND_SCRATCH_SIZE = 128;

extern const char TYPED_LINE_TOO_LONG[];

// True while "." runs the remembered command (the dispatcher sets it):
// input mode then replays the insert register instead of reading keys.
inline bool& repeatInProgress = editLayerState.repeatInProgress;
// False while openLine types its own line break, which is no text for ".".
inline bool& recordInsert = editLayerState.recordInsert;
// True while openLine runs.
inline bool& openLineActive = editLayerState.openLineActive;
// The leading blanks and tabs of the line a break was typed in.
inline auto& indentText = editLayerState.indentText;

// a, i and R.
enum class InputMode : char { append, insert, replace };
// Where the keys come from: the keyboard, or the characters of text
// (which ends with Escape).
enum class KeysFrom : char { keyboard, text };

// Done; during "." failed when there was nothing to replay or the replay failed.
Outcome runInput(InputMode mode, KeysFrom source, const char* text);
// The o and O commands; lineNo is the cursor line when the command was
// typed. Failed when the buffer has no room for another line.
Outcome openLine(char command, std::int16_t lineNo);
// Input maps and abbreviations: true when the key was consumed by pushing
// its expansion into the pushback feed. key is the length bytes of the
// typed character (several for a character of the character view),
// workingLine the line being typed, col the cursor in it, eraseLimit where
// this run's typing began; scratch holds EXPAND_SCRATCH_SIZE bytes.
bool expandInputKey(const char* key, int length, std::int16_t col, std::int16_t eraseLimit, const char* workingLine,
                    char* scratch);

}  // namespace zu
