// changeText, the c operator, and through it C, s and S: the text of a
// range goes as a delete would take it, and an input run types its
// replacement. One undo record ties the two together: its inserted region
// is what the user typed and its restore position is where the deleted
// text was, so u swaps the typed text back for the deleted text.
//
// The range comes from the operators' motion table. The change then keeps
// to two basic forms, whole lines (cc) and characters of the cursor line
// (cl); its own exceptions are below: the word changes, which stop at the
// end of a word; c$, which on an empty line only starts typing; and a
// paragraph from its first column, whose lines are typed anew as for cc.
#include "edit/change.h"

#include "base/scope_guard.h"
#include "console/console.h"
#include "edit/delete.h"
#include "edit/edit_commands.h"
#include "edit/operator_motion.h"
#include "edit/registers.h"
#include "linecmd/line_command_reentry.h"
#include "motion/line_motions.h"
#include "motion/word_motions.h"
#include "text/line_list.h"

namespace zu {

namespace {

bool cursorLineEmpty() { return curLine->text[0] == '\n'; }

// The input run that follows a delete: saveToRegister is off while it
// runs, so nothing in it replaces the deleted text in the unnamed
// register. Failed when a replay of "." had nothing to type.
Outcome typeReplacement(const char* command) {
    return outcomeOf(dispatchKeepingRegister(command));
}

// The region the input run recorded (none when nothing was typed), and the
// place the deleted text goes back to.
void recordChange(std::int16_t restoreLine, std::int16_t restoreCol) {
    setUndo(undoRecord->insFirstLine, undoRecord->insFirstCol, undoRecord->insLastLine, undoRecord->insLastCol,
            restoreLine, restoreCol);
}

// Whole lines have gone: the user types new lines where they were, and
// the undo record swaps those for the old ones. When the old lines were
// the last ones the new ones open below the line now last, and the old
// ones go back after it.
Outcome typeLinesInstead(bool belowLast) {
    auto first = static_cast<std::int16_t>(curLineNo + (belowLast ? 1 : 0));
    Outcome typed = typeReplacement(belowLast ? "o" : "O");
    setUndo(first, -1, curLineNo, WHOLE_LINE, static_cast<std::int16_t>(belowLast ? first - 1 : first),
            belowLast ? WHOLE_LINE : std::int16_t{-1});
    return typed;
}

// cc and S: count lines from the cursor line.
Outcome changeLines(std::int16_t count) {
    bool toLastLine = curLineNo + count - 1 == lastLineNo;
    Outcome deleted = Outcome::done;
    {
        // The delete is a step of the change; painting is normal again
        // afterwards, however the delete ended.
        ScopedValue step(internalEdit, true, false);
        ScopedValue painting(screenState, screenState, SCREEN_NORMAL);
        deleted = deleteText(count, "d", "");
    }
    if (deleted == Outcome::failed) return Outcome::failed;
    return typeLinesInstead(toLastLine);
}

// cl and s: the characters from the cursor through the one at lastCol
// (cut at the line's end) go. When they reached the end of the line the
// cursor has stepped back onto the new last character, so typing goes
// after it.
Outcome changeCharacters(std::int16_t lastCol) {
    std::int16_t line = curLineNo;
    std::int16_t col = curCol;
    std::int16_t lastIndex = lastIndexOf(curLine->text);
    OperatorRange range{curLineNo, col, curLineNo, lastCol, TextShape::characters, 'l'};
    if (deleteOperatorRange(range) == Outcome::failed) return Outcome::failed;
    Outcome typed = typeReplacement(lastCol >= lastIndex ? "a" : "i");
    recordChange(line, col);
    return typed;
}

// A region from a mark position, a search, a sentence or a paragraph goes
// as d takes it, and typing starts where it was. A region that reached
// the end of its line left the cursor on the character before it, and the
// typed text goes after that character, as for cl.
//
// A paragraph from its first column goes as whole lines, as with d; new
// lines are then typed in their place, as for cc, and the blank line that
// ends the paragraph stays. (Typed into that blank line instead, the text
// would take its place, and no undo record could swap typed characters
// for whole lines.)
Outcome changeToTarget(const OperatorRange& range) {
    if (deleteOperatorRange(range) == Outcome::failed) return Outcome::failed;
    std::int16_t restoreLine = undoRecord->restoreLine;
    std::int16_t restoreCol = undoRecord->restoreCol;
    if (restoreCol < 0 || pastAnyLine(restoreCol)) return typeLinesInstead(pastAnyLine(restoreCol));
    bool steppedBack = curCol < range.firstCol;
    Outcome typed = typeReplacement(steppedBack ? "a" : "i");
    recordChange(restoreLine, restoreCol);
    return typed;
}

// cw, ce, cW and cE change to the end of a word and never take the blanks
// after it: cw is ce. On the last character of a word, or on a blank
// before one, the cursor already stands at a word's end; the count then
// reaches one word less far, and a count of 1 changes just the character
// under the cursor.
Outcome changeWords(std::int16_t count, char motion) {
    bool bigWords = motion == 'W' || motion == 'E';
    char toStart = bigWords ? 'W' : 'w';
    char toEnd = bigWords ? 'E' : 'e';
    const char* text = curLine->text;
    std::int16_t nextStart = wordTarget(text, curCol, toStart, 1);
    bool atWordEnd = nextStart != -1 && wordTarget(text, curCol, toEnd, 1) >= nextStart;
    if (atWordEnd && count == 1) return changeCharacters(curCol);
    std::int16_t target = wordTarget(text, curCol, toEnd, static_cast<std::int16_t>(atWordEnd ? count - 1 : count));
    if (target == -1) target = lastIndexOf(text);
    return changeCharacters(target);
}

}  // namespace

Outcome changeText(std::int16_t count, const char* motion) {
    if (isCountedMotion(motion)) return applyCountedMotion(motion, 'c');
    if (isWordMotion(motion[0])) return changeWords(count, motion[0]);
    // c$ is C, which on an empty line only starts typing.
    if (motion[0] == '$' && cursorLineEmpty()) return typeReplacement("i");
    OperatorRange range{};
    if (motionRange(count, motion, 'c', range) == Outcome::failed) return Outcome::failed;
    if (range.shape == TextShape::lines) {
        // cc, cG, and a mark by line (which may name lines above).
        if (range.firstLine != curLineNo && gotoLine(range.firstLine) == CursorPlaced::notALine) return Outcome::failed;
        return changeLines(static_cast<std::int16_t>(range.lastLine - range.firstLine + 1));
    }
    if (isTargetMotion(range.motion)) return changeToTarget(range);
    // Characters of the cursor line, which the cursor stands on the first
    // of: cl, c$, c0, and f t F T.
    return changeCharacters(range.lastCol);
}

}  // namespace zu
