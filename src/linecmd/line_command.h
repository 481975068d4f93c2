// The interpreter of ":" commands. runLineCommand and internalEdit, which
// the layers below reach too, are declared in line_command_reentry.h.
#pragma once
#include <cstdint>

#include "linecmd/line_command_reentry.h"
#include "linecmd/linecmd_state.h"

namespace zu {

// True once q has warned that more files remain, so that the next q quits.
inline bool& quitWarned = linecmdLayerState.quitWarned;

// The work fields of a line command (the global pattern and the fields of
// search and substitute); command texts come from an 80-key input line or
// a 128-byte setup line and fit.
constexpr int COMMAND_FIELD_SIZE = 128;

}  // namespace zu
