// The delete operator: d with a motion, x, X and D; the range delete that
// every command which removes text goes through; and the counted motions
// that the four operators share.
#pragma once
#include <cstdint>

#include "base/outcome.h"

namespace zu {

// count is the command count, motion the text after the operator ("d"
// whole lines, "l" characters, or a motion); pattern is empty except for
// the line command d with a global pattern.
Outcome deleteText(std::int16_t count, const char* motion, const char* pattern);

// The bytes of the cursor line from the cursor through lastCol (cut at
// the line's end), as x takes them: how undo, whose record counts bytes,
// takes out text it inserted within one line. Nothing for a lastCol
// before the cursor.
Outcome deleteCursorLineBytes(std::int16_t lastCol);

struct OperatorRange;
// The d operator on a range that motionRange (edit/operator_motion.h) has
// given for it: what deleteText does once the motion is read. The change
// operator deletes its target regions this way.
Outcome deleteOperatorRange(const OperatorRange& range);

// Takes lines firstLine to lastLine out of the buffer (firstCol -1 and a
// lastCol past the last line's text, in practice WHOLE_LINE), or the
// characters from (firstLine, firstCol) through (lastLine, lastCol); with
// saveToRegister on they go to the unnamed register (and the selected
// one). With a pattern, whole lines go only where it matches. It neither
// repaints, moves the cursor (beyond curLine after a join of lines),
// adjusts marks nor touches the undo record.
Outcome deleteRange(std::int16_t firstLine, std::int16_t firstCol, std::int16_t lastLine, std::int16_t lastCol,
                const char* pattern);

// The motions with a count of their own (d3w), j, k, h, b, B and G under
// operator op (one of ! c d y): the cursor moves as far as the motion
// needs, and the operator runs with a count and a one-letter motion.
Outcome applyCountedMotion(const char* motion, char op);

}  // namespace zu
