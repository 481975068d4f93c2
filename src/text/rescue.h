// Saving the buffer when the program ends without the user's say: the
// lines go, exactly as a write of the whole buffer would put them (each
// line ended as the buffer's file ends its lines), into a new rescue file
// (see platform/rescue_file.h for where), so the rescue file can take the
// original's place as it is.
#pragma once

namespace zu {

enum class RescueOutcome : char { written, nothingToSave, noPlace };

// Writes the buffer to a rescue file for fileName (may be empty) when it has
// unsaved changes; noPlace when no place would take it. The signals that end the program are held back
// meanwhile, so the file is whole or not there. Async-signal-safe and
// allocation-free, so a signal handler or an exhausted heap can use it; the
// walk over the lines is bounded by lastLineNo, so a damaged list cannot
// hang it.
RescueOutcome rescueBuffer(const char* fileName);

}  // namespace zu
