// The line commands that work on the lines of their range: copy (t), move
// (m), delete (d), upper and lower case and centring (up, lo, ce), and the
// fills.
#include <cstring>

#include "base/scope_guard.h"
#include "console/console.h"
#include "console/message_line.h"
#include "edit/delete.h"
#include "edit/edit_commands.h"
#include "edit/fill.h"
#include "edit/registers.h"
#include "edit/undo.h"
#include "edit/yank_put.h"
#include "motion/line_address.h"
#include "linecmd/command_handlers.h"
#include "linecmd/line_command.h"
#include "motion/line_motions.h"
#include "motion/text_objects.h"
#include "screen/window.h"
#include "shell/command_reentry.h"
#include "text/text_helpers.h"

namespace zu {

namespace {

std::int16_t lineCount(const LineCommand& command) {
    return static_cast<std::int16_t>(command.last - command.first + 1);
}

// The destination of t and m: a range right after the command letter (t5,
// not t 5), of which the first line counts. -1 when there is none.
std::int16_t destinationLine(const char* text) {
    std::int16_t first = 0;
    std::int16_t last = 0;
    if (parseRange(text, first, last) < 1) return -1;
    return first;
}

bool isLine(std::int16_t line) { return line >= 0 && line <= lastLineNo; }

// The blanks and tabs that begin the cursor line, into indent; false when
// they would not fit.
bool cursorLineIndent(char* indent, std::size_t size) {
    std::size_t length = std::strspn(curLine->text, " \t");
    if (length >= size) return false;
    leadingBlanks(indent);
    return true;
}

}  // namespace

Outcome copyLines(LineCommand& command, const char* destination) {
    std::int16_t target = destinationLine(destination);
    if (target < 0) return Outcome::failed;
    if (yankText(lineCount(command), "y", nodeAtLine(command.first)) == Outcome::failed) return Outcome::failed;
    if (!isLine(target) || gotoLine(target) == CursorPlaced::notALine) return Outcome::failed;
    return outcomeOf(dispatchCommand("p"));
}

// The lines go out of the buffer and in again below the destination, and
// undo is told that they came from before the old first line. Under the g
// prefix the range is the whole buffer, so a move always fails there.
Outcome moveLines(LineCommand& command, const char* destination) {
    std::int16_t target = destinationLine(destination);
    if (!isLine(target) || (target >= command.first && target <= command.last)) return Outcome::failed;
    std::int16_t count = lineCount(command);
    if (gotoLine(command.first) == CursorPlaced::notALine) return Outcome::failed;
    if (deleteText(count, "d", command.globalPattern) == Outcome::failed) return Outcome::failed;
    // Lines below the range have moved up by the lines taken out.
    if (target > command.last) target = static_cast<std::int16_t>(target - count);
    if (gotoLine(target) == CursorPlaced::notALine) return Outcome::failed;
    if (dispatchCommand("p") != CommandResult::done) return Outcome::failed;
    setUndo(static_cast<std::int16_t>(target + 1), -1, static_cast<std::int16_t>(target + count), WHOLE_LINE,
            command.first, -1);
    return Outcome::done;
}

// With a global pattern only the matching lines go, and the delete
// reports its own count; its result is not the command's.
Outcome deleteLines(LineCommand& command) {
    if (gotoLine(command.first) == CursorPlaced::notALine) return Outcome::failed;
    Outcome result = deleteText(lineCount(command), "d", command.globalPattern);
    return command.globalPattern[0] ? Outcome::done : result;
}

Outcome changeLines(LineCommand& command, LineChange op) {
    RangeSaved saved = RangeSaved::copied;
    const bool internal = internalEdit;
    if (!internal) {
        saved = saveRangeForUndo(command.first, command.last);
        if (saved == RangeSaved::declined) return Outcome::done;
    }
    showWait();
    modifiedFlag = true;
    const std::int16_t cursorRows = screenRowsOf(curLine->text);
    LineNode* node = nodeAtLine(command.first);
    for (std::int16_t line = command.first; line <= command.last && node; ++line, node = node->next) {
        if (op == LineChange::centre)
            centreLine(&node->text);
        else
            convertCase(node->text, op == LineChange::lowerCase ? LetterCase::lower : LetterCase::upper);
    }
    // The cursor line alone is painted again where it stands, as long as it
    // keeps its rows; a centred line that takes more or fewer rows moves
    // the lines below it (and the margin makes that harder to follow), so
    // the whole window is redrawn.
    bool cursorLineAlone = command.first == command.last && command.first == curLineNo;
    bool keepsItsRows = op != LineChange::centre || (numberMargin == 0 && screenRowsOf(curLine->text) == cursorRows);
    if (cursorLineAlone && keepsItsRows) {
        moveToColumnZero();
        conGoto(numberMargin, cursorRow);
        paintLine(curLine->text, numberMargin);
        clearMessageLine();
        returnToTextCursor();
    } else {
        {
            ScopedValue quiet(screenState, SCREEN_SUPPRESSED);
            gotoLine(command.last);
        }
        redrawWindow();
    }
    // Without a saved copy there is nothing an undo could swap back in.
    if (internal) return Outcome::done;
    if (saved == RangeSaved::withoutUndo) {
        forgetUndo();
    } else {
        std::int16_t restoreLine = 0;
        std::int16_t restoreCol = 0;
        rangeRestorePosition(command.first, command.last, restoreLine, restoreCol);
        setUndo(command.first, -1, command.last, WHOLE_LINE, restoreLine, restoreCol);
    }
    return Outcome::done;
}

namespace {

// The messages of a failed fill; done for a fill that produced lines.
Outcome fillResult(FillResult result) {
    if (result.outcome == FillOutcome::outOfMemory)
        showMessage(CODE_HIGHLIGHT "Insufficient heap memory -- try filling smaller blocks" CODE_NORMAL);
    if (result.outcome == FillOutcome::marginsTooClose)
        showMessage(CODE_HIGHLIGHT "rmar-leftmargin < 20 not allowed" CODE_NORMAL);
    return outcomeOf(result.outcome == FillOutcome::filled);
}

}  // namespace

Outcome fillRange(LineCommand& command, bool sentenceBreaks) {
    char indent[PAINT_BUFFER_SIZE];
    if (!cursorLineIndent(indent, sizeof indent)) return Outcome::failed;
    return fillResult(fillLines(command.first, command.last, sentenceBreaks, indent));
}

// The lines strictly between the paragraph boundaries around the cursor;
// none between them fails without a message.
Outcome fillParagraph(bool sentenceBreaks) {
    std::int16_t above = paragraphTarget(-1);
    std::int16_t below = paragraphTarget(1);
    auto first = static_cast<std::int16_t>(above + 1);
    auto last = static_cast<std::int16_t>(below - 1);
    if (first > last) return Outcome::failed;
    char indent[PAINT_BUFFER_SIZE];
    if (!cursorLineIndent(indent, sizeof indent)) return Outcome::failed;
    FillResult filled = fillLines(first, last, sentenceBreaks, indent);
    if (filled.outcome != FillOutcome::filled) return fillResult(filled);
    // The cursor ends on the last character of the last line produced.
    auto line = static_cast<std::int16_t>(above + filled.produced);
    if (gotoLine(line) == CursorPlaced::notALine) return Outcome::done;
    std::int16_t lastIndex = lastIndexOf(curLine->text);
    if (lastIndex > 0) moveRight(lastIndex);
    return Outcome::done;
}

}  // namespace zu
