// Inside the dispatcher: one command string taken apart, and the
// operations the command table runs for each command character.
#pragma once
#include <cstdint>

#include "base/outcome.h"
#include "motion/line_motions.h"
#include "screen/window.h"
#include "shell/command_reentry.h"

namespace zu {

struct DispatchedCommand {
    std::int16_t count;       // n: 1 without count digits
    std::int16_t typedCount;  // the count as typed, 0 without count digits
    char key;                 // the command character
    const char* argument;     // everything after it
};

using CommandHandler = CommandResult (*)(const DispatchedCommand& command);

// The operations a command is made of answer done, or failed for the bell
// (a move also says how the cursor got there, which is no concern of the
// command's).
constexpr CommandResult resultOf(Outcome outcome) {
    return outcome == Outcome::failed ? CommandResult::failed : CommandResult::done;
}
constexpr CommandResult resultOf(CursorPlaced placed) { return resultOf(outcomeOf(placed)); }
// A result that counts only as a failure or not.
constexpr CommandResult unlessFailed(CommandResult result) {
    return result == CommandResult::failed ? CommandResult::failed : CommandResult::done;
}

// The operation of a command character, or null for one that fails.
CommandHandler commandHandler(unsigned char key);

// Motions, marks, scrolling and the screen.
CommandResult runMoveLeft(const DispatchedCommand& command);
CommandResult runMoveRight(const DispatchedCommand& command);
CommandResult runMoveDown(const DispatchedCommand& command);
CommandResult runMoveUp(const DispatchedCommand& command);
CommandResult runLineDown(const DispatchedCommand& command);
CommandResult runLineUp(const DispatchedCommand& command);
CommandResult runFirstWord(const DispatchedCommand& command);
CommandResult runColumnZero(const DispatchedCommand& command);
CommandResult runLineEnd(const DispatchedCommand& command);
CommandResult runGotoLine(const DispatchedCommand& command);
CommandResult runScreenColumn(const DispatchedCommand& command);
CommandResult runWordMotion(const DispatchedCommand& command);
CommandResult runCharFind(const DispatchedCommand& command);
CommandResult runRepeatFind(const DispatchedCommand& command);
CommandResult runSentence(const DispatchedCommand& command);
CommandResult runParagraph(const DispatchedCommand& command);
CommandResult runSection(const DispatchedCommand& command);
CommandResult runMatchBracket(const DispatchedCommand& command);
CommandResult runSetMark(const DispatchedCommand& command);
CommandResult runMarkLine(const DispatchedCommand& command);
CommandResult runMarkPosition(const DispatchedCommand& command);
CommandResult runRedraw(const DispatchedCommand& command);
CommandResult runPageForward(const DispatchedCommand& command);
CommandResult runPageBackward(const DispatchedCommand& command);
CommandResult runHalfPageDown(const DispatchedCommand& command);
CommandResult runHalfPageUp(const DispatchedCommand& command);
CommandResult runWindowDown(const DispatchedCommand& command);
CommandResult runWindowUp(const DispatchedCommand& command);
CommandResult runWindowPlacement(const DispatchedCommand& command);
CommandResult runWindowTop(const DispatchedCommand& command);
CommandResult runWindowMiddle(const DispatchedCommand& command);
CommandResult runWindowBottom(const DispatchedCommand& command);

// Editing.
CommandResult runAppend(const DispatchedCommand& command);
CommandResult runAppendAtEnd(const DispatchedCommand& command);
CommandResult runInsert(const DispatchedCommand& command);
CommandResult runInsertAtStart(const DispatchedCommand& command);
CommandResult runOpenLine(const DispatchedCommand& command);
CommandResult runReplaceMode(const DispatchedCommand& command);
CommandResult runReplaceChar(const DispatchedCommand& command);
CommandResult runChangeToEnd(const DispatchedCommand& command);
CommandResult runDeleteToEnd(const DispatchedCommand& command);
CommandResult runDeleteBefore(const DispatchedCommand& command);
CommandResult runDeleteUnder(const DispatchedCommand& command);
CommandResult runDelete(const DispatchedCommand& command);
CommandResult runChange(const DispatchedCommand& command);
CommandResult runSubstituteChars(const DispatchedCommand& command);
CommandResult runSubstituteLines(const DispatchedCommand& command);
CommandResult runYank(const DispatchedCommand& command);
CommandResult runYankLines(const DispatchedCommand& command);
CommandResult runPut(const DispatchedCommand& command);
CommandResult runUndo(const DispatchedCommand& command);
CommandResult runRestoreLine(const DispatchedCommand& command);
CommandResult runJoin(const DispatchedCommand& command);
CommandResult runShift(const DispatchedCommand& command);
CommandResult runToggleCase(const DispatchedCommand& command);
CommandResult runFilter(const DispatchedCommand& command);
CommandResult runRepeat(const DispatchedCommand& command);

// Registers, line commands, searches, files and the rest.
CommandResult runSelectRegister(const DispatchedCommand& command);
CommandResult runMacro(const DispatchedCommand& command);
CommandResult runLineCommandTyped(const DispatchedCommand& command);
CommandResult runSearch(const DispatchedCommand& command);
CommandResult runSearchAgain(const DispatchedCommand& command);
CommandResult runRepeatSubstitute(const DispatchedCommand& command);
CommandResult runWriteAndQuit(const DispatchedCommand& command);
CommandResult runFileInformation(const DispatchedCommand& command);
CommandResult runAlternateFile(const DispatchedCommand& command);
CommandResult runTagAtCursor(const DispatchedCommand& command);
CommandResult runVersion(const DispatchedCommand& command);

}  // namespace zu
