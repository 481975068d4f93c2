// The motion, mark and window commands of the command table.
#include <cctype>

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

int runMoveLeft(const DispatchedCommand& command) { return moveLeft(command.count); }

int runMoveRight(const DispatchedCommand& command) { return moveRight(command.count); }

int runMoveDown(const DispatchedCommand& command) { return moveDown(command.count); }

int runMoveUp(const DispatchedCommand& command) { return moveUp(command.count); }

// Return and "+": down, then to the first word of the line.
int runLineDown(const DispatchedCommand& command) {
    if (moveDown(command.count) == -1) return -1;
    return dispatchCommand("^");
}

int runLineUp(const DispatchedCommand& command) {
    if (moveUp(command.count) == -1) return -1;
    return dispatchCommand("^");
}

// "^": column 0, and past leading blanks to the first word start when the
// line begins with one; a line of blanks keeps the cursor in column 0.
int runFirstWord(const DispatchedCommand&) {
    moveToColumnZero();
    char first = curLine->text[0];
    if (first == ' ' || first == '\t') {
        std::int16_t target = wordTarget(curLine->text, 0, 'w', 1);
        if (target != -1) placeCursor(curLine, curLineNo, target);
    }
    return 0;
}

int runColumnZero(const DispatchedCommand&) { return moveToColumnZero(); }

int runLineEnd(const DispatchedCommand&) { return moveToLineEnd(); }

// Without a count, -1: the last line.
int runGotoLine(const DispatchedCommand& command) {
    return gotoLine(static_cast<std::int16_t>(command.typedCount - 1));
}

// "|": the character covering screen column n of the line, counted from 1
// after the margin; a column past the text gives the last character.
int runScreenColumn(const DispatchedCommand& command) {
    std::int16_t column = saturateInt16(command.count + numberMargin - 1);
    placeCursor(curLine, curLineNo, indexAtColumn(curLine->text, column));
    return 0;
}

int runWordMotion(const DispatchedCommand& command) { return wordMotion(command.key, command.count); }

int runCharFind(const DispatchedCommand& command) {
    char target = command.argument[0];
    if (target == '\0') return -1;
    std::int16_t index = findCharTarget(command.key, target, command.count);
    if (index == -1) return -1;
    return moveRight(static_cast<std::int16_t>(index - curCol));
}

// ";" and ",": the last find again, "," the other way round. "," must not
// change what ";" repeats, so the find command is put back afterwards.
int runRepeatFind(const DispatchedCommand& command) {
    if (lastFindCommand == 0) return -1;
    char find = lastFindCommand;
    if (command.key == ',') {
        unsigned char letter = static_cast<unsigned char>(find);
        find = static_cast<char>(std::islower(letter) ? std::toupper(letter) : std::tolower(letter));
    }
    const char text[] = {find, lastFindChar, '\0'};
    char remembered = lastFindCommand;
    int result = dispatchCounted(command.count, text);
    lastFindCommand = remembered;
    return result;
}

int runSentence(const DispatchedCommand& command) {
    std::int16_t line = 0;
    std::int16_t col = 0;
    if (sentenceTarget(command.key, command.count, line, col) == -1) return -1;
    placeCursor(nodeAtLine(line), line, col);
    return 0;
}

int runParagraph(const DispatchedCommand& command) {
    std::int16_t n = command.key == '{' ? static_cast<std::int16_t>(-command.count) : command.count;
    std::int16_t line = paragraphTarget(n);
    if (line == -1) return -1;
    return gotoLine(line);
}

// "[[" and "]]": the second character must be the first again.
int runSection(const DispatchedCommand& command) {
    if (command.argument[0] != command.key) return -1;
    std::int16_t line = sectionTarget(command.key == '[' ? -1 : 1, sections, command.count);
    if (line == -1) return -1;
    gotoLine(line);
    return 0;
}

int runMatchBracket(const DispatchedCommand&) { return matchBracket(); }

// m followed by ' or the backquote stores the context mark yet reports
// failure: the result of setMark is the command's.
int runSetMark(const DispatchedCommand& command) { return setMark(command.argument[0], curLineNo, curCol); }

// A mark can point past the last line (marks outlive the file they were
// set in); such a mark is refused.
int runMarkLine(const DispatchedCommand& command) {
    std::int16_t line = markedLine(command.argument[0]);
    if (line == -1 || line > lastLineNo) return -1;
    return gotoLine(line);
}

// When the line has become shorter than the column, the cursor stays in
// column 0 and the command still succeeds.
int runMarkPosition(const DispatchedCommand& command) {
    std::int16_t line = markedLine(command.argument[0]);
    std::int16_t col = markedColumn(command.argument[0]);
    if (line == -1 || col < 0 || line > lastLineNo) return -1;
    if (gotoLine(line) == -1) return -1;
    moveRight(col);
    return 0;
}

int runRedraw(const DispatchedCommand&) {
    redrawWindow();
    return 0;
}

int runPageForward(const DispatchedCommand& command) { return pageForward(command.count); }

int runPageBackward(const DispatchedCommand& command) { return pageBackward(command.count); }

int runHalfPageDown(const DispatchedCommand& command) { return halfPageDown(command.typedCount); }

int runHalfPageUp(const DispatchedCommand& command) { return halfPageUp(command.typedCount); }

int runWindowDown(const DispatchedCommand& command) { return windowLinesDown(command.count); }

int runWindowUp(const DispatchedCommand& command) { return windowLinesUp(command.count); }

int runWindowPlacement(const DispatchedCommand& command) {
    return zPlacement(static_cast<std::int16_t>(command.typedCount - 1), command.argument[0]);
}

int runWindowTop(const DispatchedCommand&) { return cursorToWindowTop(); }

int runWindowMiddle(const DispatchedCommand&) { return cursorToWindowMiddle(); }

int runWindowBottom(const DispatchedCommand&) { return cursorToWindowBottom(); }

}  // namespace zu
