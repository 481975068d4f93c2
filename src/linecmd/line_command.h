// The interpreter of ":" commands.
#pragma once
#include <cstdint>

namespace zu {

// 1 while an editing operation runs line commands on its own behalf (the
// shift operator's substitution); such commands skip their undo save and
// their count message. 0 otherwise.
extern std::int16_t internalEdit;
// 1 once q has warned that more files remain, so that the next q quits.
extern std::int16_t quitWarned;

// The work fields of a line command (the global pattern and the fields of
// search and substitute); command texts come from an 80-key input line or
// a 128-byte setup line and fit.
constexpr int COMMAND_FIELD_SIZE = 128;

void resetLineCommands();
// Runs one line command: an optional range, an optional global pattern,
// the command word and its arguments. The text is copied first, so the
// caller's text is never changed. 0 success, -1 failure (a bare range
// gives the result of its move).
std::int16_t runLineCommand(const char* text);

}  // namespace zu
