// The editing commands of the command table. Several are made of others:
// A is "$" then "a", C and D become a count followed by "cl" or "dl".
#include "console/message_line.h"
#include "edit/change.h"
#include "edit/delete.h"
#include "edit/filter.h"
#include "edit/input_mode.h"
#include "edit/join_shift_case.h"
#include "edit/register_copies.h"
#include "edit/registers.h"
#include "edit/undo.h"
#include "edit/yank_put.h"
#include "motion/line_motions.h"
#include "options/option_values.h"
#include "screen/window.h"
#include "shell/command_loop.h"
#include "shell/dispatch_commands.h"
#include "shell/dispatcher.h"
#include "text/line_list.h"
#include "text/memory_guard.h"

namespace zu {

namespace {

constexpr char ESCAPE = 27;

bool cursorLineEmpty() { return curLine->text[0] == '\n'; }

// The characters from the cursor to the end of the line (1 on an empty
// line).
int charactersToLineEnd() { return lastIndexOf(curLine->text) - curCol + 1; }

int zeroUnlessFailed(int result) { return result == -1 ? -1 : 0; }

// After R and r the inserted region and the restore position start where
// the cursor was before the command; the end of the region is the run's.
void startUndoAt(std::int16_t line, std::int16_t col) {
    setUndo(line, col, undoRecord->insLastLine, undoRecord->insLastCol, line, col);
}

}  // namespace

// Input mode always succeeds, so the results below pass on only a failure
// to start it at all.
int runAppend(const DispatchedCommand&) { return zeroUnlessFailed(runInput('a', 'k', nullptr)); }

int runInsert(const DispatchedCommand&) { return zeroUnlessFailed(runInput('i', 'k', nullptr)); }

int runAppendAtEnd(const DispatchedCommand&) {
    dispatchCommand("$");
    return zeroUnlessFailed(dispatchCommand("a"));
}

int runInsertAtStart(const DispatchedCommand&) {
    moveToColumnZero();
    return zeroUnlessFailed(dispatchCommand("i"));
}

int runOpenLine(const DispatchedCommand& command) { return zeroUnlessFailed(openLine(command.key, curLineNo)); }

int runReplaceMode(const DispatchedCommand&) {
    std::int16_t line = curLineNo;
    std::int16_t col = curCol;
    if (runInput('R', 'k', nullptr) == -1) return -1;
    startUndoAt(line, col);
    return 0;
}

// r: one character replaced, whatever the count; Escape only clears the
// message line.
int runReplaceChar(const DispatchedCommand& command) {
    char replacement = command.argument[0];
    if (replacement == '\0') return -1;
    if (replacement == ESCAPE || replacement == esc2) {
        showMessage(" ");
        return 0;
    }
    const char keys[] = {replacement, ESCAPE, '\0'};
    std::int16_t line = curLineNo;
    std::int16_t col = curCol;
    if (runInput('R', 's', keys) == -1) return -1;
    startUndoAt(line, col);
    return 0;
}

int runChangeToEnd(const DispatchedCommand&) {
    if (cursorLineEmpty()) return dispatchCommand("i");
    return dispatchCounted(charactersToLineEnd(), "cl");
}

// On an empty line this is 1dl, which finds nothing to delete and fails.
int runDeleteToEnd(const DispatchedCommand&) { return dispatchCounted(charactersToLineEnd(), "dl"); }

int runDeleteBefore(const DispatchedCommand& command) {
    if (moveLeft(command.count) == -1) return -1;
    return zeroUnlessFailed(deleteText(command.count, "l", ""));
}

int runDeleteUnder(const DispatchedCommand& command) { return zeroUnlessFailed(deleteText(command.count, "l", "")); }

int runDelete(const DispatchedCommand& command) {
    return zeroUnlessFailed(deleteText(command.count, command.argument, ""));
}

int runChange(const DispatchedCommand& command) { return changeText(command.count, command.argument); }

int runSubstituteChars(const DispatchedCommand& command) { return zeroUnlessFailed(changeText(command.count, "l")); }

int runSubstituteLines(const DispatchedCommand& command) { return changeText(command.count, "c"); }

int runYank(const DispatchedCommand& command) { return yankText(command.count, command.argument, curLine); }

int runYankLines(const DispatchedCommand& command) { return yankText(command.count, "y", curLine); }

// p and P put the unnamed register, after taking in the selected one.
// Characters go at (P) or after (p) the cursor, lines before or after the
// cursor line. A put of lines leaves the register referring to the lines
// just put, so that undo can take them out again.
int runPut(const DispatchedCommand& command) {
    if (loadFromSelected() == -1) return -1;
    Register* reg = unnamedRegister;
    bool before = command.key == 'P';
    std::int16_t col;
    if (reg->kind == 's') col = before || cursorLineEmpty() ? curCol : static_cast<std::int16_t>(curCol + 1);
    else col = before ? BEFORE_LINE : WHOLE_LINE;
    if (putRegister(reg, curLineNo, col) == -1) return -1;
    if (reg->kind == 'r') {
        reg->state = 'i';
        reg->chain = curLine;
    }
    return 0;
}

int runUndo(const DispatchedCommand&) { return undoLastChange(); }

// U: the line as it was when the cursor came to it goes back through the
// undo machinery, so u swaps it back again.
int runRestoreLine(const DispatchedCommand&) {
    emptyRegister(unnamedRegister);
    LineNode* node = newLineNode(lineSnapshot ? lineSnapshot : "\n");
    setRegister(unnamedRegister, node, 1, 'o', 'r');
    if (replaceLinesFromRegister(curLineNo, curLineNo) == -1) return -1;
    returnToTextCursor();
    return 0;
}

int runJoin(const DispatchedCommand&) { return zeroUnlessFailed(joinLines()); }

int runShift(const DispatchedCommand& command) { return shiftLines(command.key, command.argument, command.count); }

int runToggleCase(const DispatchedCommand&) { return zeroUnlessFailed(toggleCase()); }

// The count typed before ! is not passed on.
int runFilter(const DispatchedCommand& command) { return filterLines(command.argument, -1); }

}  // namespace zu
