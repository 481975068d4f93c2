// Marks: positions named by the letters a to z, and the context mark (named
// ' or the backquote) holding where the last far jump started. Marks hold
// line numbers, so the editing code keeps them in step when lines come and
// go.
#pragma once
#include <cstdint>

#include "base/outcome.h"
#include "text/mark_slots.h"
#include "text/text_state.h"

namespace zu {

// Slots 0..25 are a ring for the letters, slot 26 the context mark.
inline auto& marks = textLayerState.marks;
// The ring slot that received the last letter mark.
inline std::int16_t& lastSlot = textLayerState.lastSlot;

// The operations of the mark table's one entry point:
enum class MarkOp : char {
    set,          // mark name at (line, value)            -> 0 for a letter, else -1
    forgetLines,  // the marks in lines line .. line + value - 1   -> 0
    lineOf,       // the line of mark name                  -> line or -1
    columnOf,     // the column of mark name                -> column or -1
    shiftBelow,   // add value to every mark below line     -> 0
};
// Any other value gives -1. The backquote names the context mark.
std::int16_t markOperation(MarkOp op, char name, std::int16_t line, std::int16_t value);

// Failed for a name that is no mark one sets (the context mark is stored,
// yet m' fails as the design keeps it).
Outcome setMark(char name, std::int16_t line, std::int16_t col);
std::int16_t markedLine(char name);
std::int16_t markedColumn(char name);
void dropMarksInLines(std::int16_t first, std::int16_t count);
void shiftMarksBelow(std::int16_t line, std::int16_t delta);

}  // namespace zu
