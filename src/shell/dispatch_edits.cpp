// The editing commands of the command table. Several are made of others:
// A is "$" then "a", C and D become a count followed by "cl" or "dl".
#include <cstring>

#include "base/utf8.h"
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
#include "text/text_view.h"

namespace zu {

namespace {

constexpr char ESCAPE = 27;

bool cursorLineEmpty() { return curLine->text[0] == '\n'; }

// The characters from the cursor to the end of the line (1 on an empty
// line); in the character view the bytes, which are as many or more, and
// the delete stops at the line's end all the same.
int charactersToLineEnd() { return lastIndexOf(curLine->text) - curCol + 1; }

// After R and r the inserted region and the restore position start where
// the cursor was before the command; the end of the region is the run's.
void startUndoAt(std::int16_t line, std::int16_t col) {
    setUndo(line, col, undoRecord->insLastLine, undoRecord->insLastCol, line, col);
}

// The bytes of the character that text starts with: in the character view
// a well-formed sequence is one character, anything else one byte.
int firstCharacterLength(const char* text) {
    if (!byCharacters()) return 1;
    Utf8Char c = decodeUtf8(text, strnlen(text, UTF8_MAX_BYTES));
    return c.length > 0 ? c.length : 1;
}

}  // namespace

// Input mode always succeeds, so the results below pass on only a failure
// to start it at all.
CommandResult runAppend(const DispatchedCommand&) {
    return resultOf(runInput(InputMode::append, KeysFrom::keyboard, nullptr));
}

CommandResult runInsert(const DispatchedCommand&) {
    return resultOf(runInput(InputMode::insert, KeysFrom::keyboard, nullptr));
}

CommandResult runAppendAtEnd(const DispatchedCommand&) {
    dispatchCommand("$");
    return unlessFailed(dispatchCommand("a"));
}

CommandResult runInsertAtStart(const DispatchedCommand&) {
    moveToColumnZero();
    return unlessFailed(dispatchCommand("i"));
}

CommandResult runOpenLine(const DispatchedCommand& command) { return resultOf(openLine(command.key, curLineNo)); }

CommandResult runReplaceMode(const DispatchedCommand&) {
    std::int16_t line = curLineNo;
    std::int16_t col = curCol;
    if (runInput(InputMode::replace, KeysFrom::keyboard, nullptr) == Outcome::failed) return CommandResult::failed;
    startUndoAt(line, col);
    return CommandResult::done;
}

// r: one character replaced, whatever the count; Escape only clears the
// message line.
CommandResult runReplaceChar(const DispatchedCommand& command) {
    const char* replacement = command.argument;
    if (replacement[0] == '\0') return CommandResult::failed;
    if (replacement[0] == ESCAPE || replacement[0] == esc2) {
        showMessage(" ");
        return CommandResult::done;
    }
    char keys[UTF8_MAX_BYTES + 2];
    const int length = firstCharacterLength(replacement);
    std::memcpy(keys, replacement, static_cast<std::size_t>(length));
    keys[length] = ESCAPE;
    keys[length + 1] = '\0';
    std::int16_t line = curLineNo;
    std::int16_t col = curCol;
    if (runInput(InputMode::replace, KeysFrom::text, keys) == Outcome::failed) return CommandResult::failed;
    startUndoAt(line, col);
    return CommandResult::done;
}

CommandResult runChangeToEnd(const DispatchedCommand&) {
    if (cursorLineEmpty()) return dispatchCommand("i");
    return dispatchCounted(charactersToLineEnd(), "cl");
}

// On an empty line this is 1dl, which finds nothing to delete and fails.
CommandResult runDeleteToEnd(const DispatchedCommand&) { return dispatchCounted(charactersToLineEnd(), "dl"); }

CommandResult runDeleteBefore(const DispatchedCommand& command) {
    if (moveLeftCharacters(command.count) == Outcome::failed) return CommandResult::failed;
    return resultOf(deleteText(command.count, "l", ""));
}

CommandResult runDeleteUnder(const DispatchedCommand& command) { return resultOf(deleteText(command.count, "l", "")); }

CommandResult runDelete(const DispatchedCommand& command) {
    return resultOf(deleteText(command.count, command.argument, ""));
}

CommandResult runChange(const DispatchedCommand& command) {
    return resultOf(changeText(command.count, command.argument));
}

CommandResult runSubstituteChars(const DispatchedCommand& command) { return resultOf(changeText(command.count, "l")); }

CommandResult runSubstituteLines(const DispatchedCommand& command) { return resultOf(changeText(command.count, "c")); }

CommandResult runYank(const DispatchedCommand& command) {
    return resultOf(yankText(command.count, command.argument, curLine));
}

CommandResult runYankLines(const DispatchedCommand& command) { return resultOf(yankText(command.count, "y", curLine)); }

// p and P put the unnamed register, after taking in the selected one.
// Characters go at (P) or after (p) the cursor, lines before or after the
// cursor line. A put of lines leaves the register referring to the lines
// just put, so that undo can take them out again.
CommandResult runPut(const DispatchedCommand& command) {
    if (loadFromSelected() == Outcome::failed) return CommandResult::failed;
    Register* reg = unnamedRegister;
    bool before = command.key == 'P';
    std::int16_t col;
    if (reg->kind == TextShape::characters)
        col = before || cursorLineEmpty() ? curCol : nextUnitIndex(curLine->text, curCol);
    else
        col = before ? BEFORE_LINE : WHOLE_LINE;
    if (putRegister(reg, curLineNo, col) == Outcome::failed) return CommandResult::failed;
    if (reg->kind == TextShape::lines) {
        reg->state = RegisterState::inBuffer;
        reg->chain = curLine;
    }
    return CommandResult::done;
}

CommandResult runUndo(const DispatchedCommand&) { return resultOf(undoLastChange()); }

// U: the line as it was when the cursor came to it goes back through the
// undo machinery, so u swaps it back again.
CommandResult runRestoreLine(const DispatchedCommand&) {
    emptyRegister(unnamedRegister);
    LineNode* node = newLineNode(lineSnapshot ? lineSnapshot : "\n");
    setRegister(unnamedRegister, node, 1, RegisterState::owned, TextShape::lines);
    if (replaceLinesFromRegister(curLineNo, curLineNo) == Outcome::failed) return CommandResult::failed;
    returnToTextCursor();
    return CommandResult::done;
}

CommandResult runJoin(const DispatchedCommand&) { return resultOf(joinLines()); }

CommandResult runShift(const DispatchedCommand& command) {
    return resultOf(shiftLines(command.key, command.argument, command.count));
}

CommandResult runToggleCase(const DispatchedCommand&) { return resultOf(toggleCase()); }

// The count typed before ! is not passed on.
CommandResult runFilter(const DispatchedCommand& command) { return resultOf(filterLines(command.argument, -1)); }

}  // namespace zu
