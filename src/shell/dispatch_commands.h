// Inside the dispatcher: one command string taken apart, and the
// operations the command table runs for each command character.
#pragma once
#include <cstdint>

namespace zu {

struct DispatchedCommand {
    std::int16_t count;       // n: 1 without count digits
    std::int16_t typedCount;  // the count as typed, 0 without count digits
    char key;                 // the command character
    const char* argument;     // everything after it
};

using CommandHandler = int (*)(const DispatchedCommand& command);

// The operation of a command character, or null for one that fails.
CommandHandler commandHandler(unsigned char key);

// Motions, marks, scrolling and the screen.
int runMoveLeft(const DispatchedCommand& command);
int runMoveRight(const DispatchedCommand& command);
int runMoveDown(const DispatchedCommand& command);
int runMoveUp(const DispatchedCommand& command);
int runLineDown(const DispatchedCommand& command);
int runLineUp(const DispatchedCommand& command);
int runFirstWord(const DispatchedCommand& command);
int runColumnZero(const DispatchedCommand& command);
int runLineEnd(const DispatchedCommand& command);
int runGotoLine(const DispatchedCommand& command);
int runScreenColumn(const DispatchedCommand& command);
int runWordMotion(const DispatchedCommand& command);
int runCharFind(const DispatchedCommand& command);
int runRepeatFind(const DispatchedCommand& command);
int runSentence(const DispatchedCommand& command);
int runParagraph(const DispatchedCommand& command);
int runSection(const DispatchedCommand& command);
int runMatchBracket(const DispatchedCommand& command);
int runSetMark(const DispatchedCommand& command);
int runMarkLine(const DispatchedCommand& command);
int runMarkPosition(const DispatchedCommand& command);
int runRedraw(const DispatchedCommand& command);
int runPageForward(const DispatchedCommand& command);
int runPageBackward(const DispatchedCommand& command);
int runHalfPageDown(const DispatchedCommand& command);
int runHalfPageUp(const DispatchedCommand& command);
int runWindowDown(const DispatchedCommand& command);
int runWindowUp(const DispatchedCommand& command);
int runWindowPlacement(const DispatchedCommand& command);
int runWindowTop(const DispatchedCommand& command);
int runWindowMiddle(const DispatchedCommand& command);
int runWindowBottom(const DispatchedCommand& command);

// Editing.
int runAppend(const DispatchedCommand& command);
int runAppendAtEnd(const DispatchedCommand& command);
int runInsert(const DispatchedCommand& command);
int runInsertAtStart(const DispatchedCommand& command);
int runOpenLine(const DispatchedCommand& command);
int runReplaceMode(const DispatchedCommand& command);
int runReplaceChar(const DispatchedCommand& command);
int runChangeToEnd(const DispatchedCommand& command);
int runDeleteToEnd(const DispatchedCommand& command);
int runDeleteBefore(const DispatchedCommand& command);
int runDeleteUnder(const DispatchedCommand& command);
int runDelete(const DispatchedCommand& command);
int runChange(const DispatchedCommand& command);
int runSubstituteChars(const DispatchedCommand& command);
int runSubstituteLines(const DispatchedCommand& command);
int runYank(const DispatchedCommand& command);
int runYankLines(const DispatchedCommand& command);
int runPut(const DispatchedCommand& command);
int runUndo(const DispatchedCommand& command);
int runRestoreLine(const DispatchedCommand& command);
int runJoin(const DispatchedCommand& command);
int runShift(const DispatchedCommand& command);
int runToggleCase(const DispatchedCommand& command);
int runFilter(const DispatchedCommand& command);
int runRepeat(const DispatchedCommand& command);

// Registers, line commands, searches, files and the rest.
int runSelectRegister(const DispatchedCommand& command);
int runMacro(const DispatchedCommand& command);
int runLineCommandTyped(const DispatchedCommand& command);
int runSearch(const DispatchedCommand& command);
int runSearchAgain(const DispatchedCommand& command);
int runRepeatSubstitute(const DispatchedCommand& command);
int runWriteAndQuit(const DispatchedCommand& command);
int runFileInformation(const DispatchedCommand& command);
int runAlternateFile(const DispatchedCommand& command);
int runTagAtCursor(const DispatchedCommand& command);
int runVersion(const DispatchedCommand& command);

}  // namespace zu
