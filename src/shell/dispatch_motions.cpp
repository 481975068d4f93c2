// The motion, mark and window commands of the command table.
#include <cctype>
#include <cstring>

#include "console/console.h"
#include "motion/char_find.h"
#include "motion/line_motions.h"
#include "motion/scrolling.h"
#include "motion/text_objects.h"
#include "motion/word_motions.h"
#include "options/option_values.h"
#include "screen/saturate.h"
#include "screen/window.h"
#include "shell/dispatch_commands.h"
#include "shell/dispatcher.h"
#include "text/line_list.h"
#include "text/marks.h"

namespace zu {

CommandResult runMoveLeft(const DispatchedCommand& command) { return resultOf(moveLeftCharacters(command.count)); }

CommandResult runMoveRight(const DispatchedCommand& command) { return resultOf(moveRightCharacters(command.count)); }

CommandResult runMoveDown(const DispatchedCommand& command) { return resultOf(moveDown(command.count)); }

CommandResult runMoveUp(const DispatchedCommand& command) { return resultOf(moveUp(command.count)); }

// Return and "+": down, then to the first word of the line.
CommandResult runLineDown(const DispatchedCommand& command) {
    if (moveDown(command.count) == Outcome::failed) return CommandResult::failed;
    return dispatchCommand("^");
}

CommandResult runLineUp(const DispatchedCommand& command) {
    if (moveUp(command.count) == Outcome::failed) return CommandResult::failed;
    return dispatchCommand("^");
}

// "^": column 0, and past leading blanks to the first word start when the
// line begins with one; a line of blanks keeps the cursor in column 0.
CommandResult runFirstWord(const DispatchedCommand&) {
    moveToColumnZero();
    char first = curLine->text[0];
    if (first == ' ' || first == '\t') {
        std::int16_t target = wordTarget(curLine->text, 0, 'w', 1);
        if (target != -1) placeCursor(curLine, curLineNo, target);
    }
    return CommandResult::done;
}

CommandResult runColumnZero(const DispatchedCommand&) { return resultOf(moveToColumnZero()); }

CommandResult runLineEnd(const DispatchedCommand&) { return resultOf(moveToLineEnd()); }

// Without a count, -1: the last line.
CommandResult runGotoLine(const DispatchedCommand& command) {
    return resultOf(gotoLine(static_cast<std::int16_t>(command.typedCount - 1)));
}

// "|": the character covering screen column n of the line, counted from 1
// after the margin; a column past the text gives the last character.
CommandResult runScreenColumn(const DispatchedCommand& command) {
    std::int16_t column = saturateInt16(command.count + numberMargin - 1);
    placeCursor(curLine, curLineNo, indexAtColumn(curLine->text, column));
    return CommandResult::done;
}

CommandResult runWordMotion(const DispatchedCommand& command) {
    return resultOf(wordMotion(command.key, command.count));
}

CommandResult runCharFind(const DispatchedCommand& command) {
    if (command.argument[0] == '\0') return CommandResult::failed;
    std::int16_t index = findCharTarget(command.key, command.argument, command.count);
    if (index == -1) return CommandResult::failed;
    return resultOf(moveRight(static_cast<std::int16_t>(index - curCol)));
}

// ";" and ",": the last find again, "," the other way round. "," must not
// change what ";" repeats, so the find command is put back afterwards.
CommandResult runRepeatFind(const DispatchedCommand& command) {
    if (lastFindCommand == 0) return CommandResult::failed;
    char find = lastFindCommand;
    if (command.key == ',') {
        unsigned char letter = static_cast<unsigned char>(find);
        find = static_cast<char>(std::islower(letter) ? std::toupper(letter) : std::tolower(letter));
    }
    // The find command and the character's bytes, as they were typed.
    char text[1 + sizeof lastFindChar.bytes];
    text[0] = find;
    std::memcpy(text + 1, lastFindChar.bytes, sizeof lastFindChar.bytes);
    char remembered = lastFindCommand;
    CommandResult result = dispatchCounted(command.count, text);
    lastFindCommand = remembered;
    return result;
}

CommandResult runSentence(const DispatchedCommand& command) {
    std::int16_t line = 0;
    std::int16_t col = 0;
    if (sentenceTarget(command.key, command.count, line, col) == Outcome::failed) return CommandResult::failed;
    placeCursor(nodeAtLine(line), line, col);
    return CommandResult::done;
}

CommandResult runParagraph(const DispatchedCommand& command) {
    std::int16_t n = command.key == '{' ? static_cast<std::int16_t>(-command.count) : command.count;
    std::int16_t line = paragraphTarget(n);
    if (line == -1) return CommandResult::failed;
    return resultOf(gotoLine(line));
}

// "[[" and "]]": the second character must be the first again.
CommandResult runSection(const DispatchedCommand& command) {
    if (command.argument[0] != command.key) return CommandResult::failed;
    std::int16_t line = sectionTarget(command.key == '[' ? -1 : 1, sections, command.count);
    if (line == -1) return CommandResult::failed;
    gotoLine(line);
    return CommandResult::done;
}

CommandResult runMatchBracket(const DispatchedCommand&) { return resultOf(matchBracket()); }

// m followed by ' or the backquote stores the context mark yet reports
// failure: the result of setMark is the command's.
CommandResult runSetMark(const DispatchedCommand& command) {
    return setMark(command.argument[0], curLineNo, curCol) == Outcome::failed ? CommandResult::failed : CommandResult::done;
}

// A mark can point past the last line (marks outlive the file they were
// set in); such a mark is refused.
CommandResult runMarkLine(const DispatchedCommand& command) {
    std::int16_t line = markedLine(command.argument[0]);
    if (line == -1 || line > lastLineNo) return CommandResult::failed;
    return resultOf(gotoLine(line));
}

// When the line has become shorter than the column, the cursor stays in
// column 0 and the command still succeeds.
CommandResult runMarkPosition(const DispatchedCommand& command) {
    std::int16_t line = markedLine(command.argument[0]);
    std::int16_t col = markedColumn(command.argument[0]);
    if (line == -1 || col < 0 || line > lastLineNo) return CommandResult::failed;
    if (gotoLine(line) == CursorPlaced::notALine) return CommandResult::failed;
    moveRight(col);
    return CommandResult::done;
}

CommandResult runRedraw(const DispatchedCommand&) {
    redrawWindow();
    return CommandResult::done;
}

CommandResult runPageForward(const DispatchedCommand& command) { return resultOf(pageForward(command.count)); }

CommandResult runPageBackward(const DispatchedCommand& command) { return resultOf(pageBackward(command.count)); }

CommandResult runHalfPageDown(const DispatchedCommand& command) { return resultOf(halfPageDown(command.typedCount)); }

CommandResult runHalfPageUp(const DispatchedCommand& command) { return resultOf(halfPageUp(command.typedCount)); }

CommandResult runWindowDown(const DispatchedCommand& command) { return resultOf(windowLinesDown(command.count)); }

CommandResult runWindowUp(const DispatchedCommand& command) { return resultOf(windowLinesUp(command.count)); }

CommandResult runWindowPlacement(const DispatchedCommand& command) {
    return resultOf(zPlacement(static_cast<std::int16_t>(command.typedCount - 1), command.argument[0]));
}

CommandResult runWindowTop(const DispatchedCommand&) { return resultOf(cursorToWindowTop()); }

CommandResult runWindowMiddle(const DispatchedCommand&) { return resultOf(cursorToWindowMiddle()); }

CommandResult runWindowBottom(const DispatchedCommand&) { return resultOf(cursorToWindowBottom()); }

}  // namespace zu
