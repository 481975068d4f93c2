// Registers and the undo record: the unnamed register (which doubles as the
// one-level undo store), the insert register and the named registers a-z.
#pragma once
#include <cstdint>

#include "edit/edit_state.h"
#include "text/line_list.h"

namespace zu {

// WHOLE_LINE, LAST_REAL_COLUMN and BEFORE_LINE, the columns that ranges
// and the undo record use for "the whole line", are text/line_list.h's.

// Line numbers are signed 16-bit: the buffer never holds more lines than
// that can count, and a change that would take it further is refused.
constexpr std::int32_t MAX_BUFFER_LINES = 32767;
extern const char BUFFER_FULL_MESSAGE[];

// Whose lines a register's chain is: its own, freed when it is given
// other text, or lines still in the buffer, which it only refers to.
enum class RegisterState : char { owned, inBuffer };
// What a register or an operator's range holds: whole lines, or characters
// (the first line from a column, the last up to one).
enum class TextShape : char { lines, characters };

// The first two fields are a LineChain, so a register can be filled
// wherever a chain is.
struct Register : LineChain {
    RegisterState state;
    TextShape kind;
};

struct UndoRecord {
    std::int16_t insFirstLine;
    std::int16_t insFirstCol;
    std::int16_t insLastLine;
    std::int16_t insLastCol;
    std::int16_t restoreLine;
    std::int16_t restoreCol;
};

inline Register*& unnamedRegister = editLayerState.unnamedRegister;
inline Register*& insertRegister = editLayerState.insertRegister;
inline auto& namedRegisters = editLayerState.namedRegisters;
inline Register*& selectedRegister = editLayerState.selectedRegister;
inline UndoRecord*& undoRecord = editLayerState.undoRecord;
// False while deletes and joins must leave the unnamed register alone.
inline bool& saveToRegister = editLayerState.saveToRegister;

Register* newRegister();
// Frees the old chain first when the register owned it.
void setRegister(Register* reg, LineNode* chain, std::int16_t count, RegisterState state, TextShape kind);
void emptyRegister(Register* reg);
// Before a file is read: the old contents of the unnamed register, when it
// owns them and changes go to it, would otherwise hold on to memory the new
// text may need; they are emptied.
void releaseUnnamedLines();
void setUndo(std::int16_t insFirstLine, std::int16_t insFirstCol, std::int16_t insLastLine,
             std::int16_t insLastCol, std::int16_t restoreLine, std::int16_t restoreCol);
void forgetUndo();

// Where whole lines first to last go back once they are removed: after the
// line before them when they end the buffer (line, WHOLE_LINE), else
// before the line that will then be numbered first (first, -1).
void rangeRestorePosition(std::int16_t first, std::int16_t last, std::int16_t& line, std::int16_t& col);

// A detached copy of count nodes from first (of the buffer or a register):
// the first line from firstCol, the last through lastCol inclusive
// (WHOLE_LINE keeps it whole). Null when memory ran out; the message line
// is then cleared and nothing of the copy is left.
LineNode* copyChain(LineNode* first, std::int16_t count, std::int16_t firstCol, std::int16_t lastCol);

// For every edit that takes a line out of the buffer without handing it to
// a register (input mode replaces the cursor line's node): the node is
// freed at once unless the unnamed register, referring to buffer lines,
// still reaches it; then it is kept, with the text it had, until the
// unnamed register is next given other text.
void retireNode(LineNode* node);

// Empties the unnamed, insert and named registers and forgets the undo
// record; the line command that calls it forgets "." itself.
void clearAllRegisters();

// True when the buffer can take added more lines; otherwise shows
// BUFFER_FULL_MESSAGE and returns false.
bool roomForLines(std::int32_t added);

}  // namespace zu
