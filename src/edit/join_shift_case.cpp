// J builds the joined line itself; < and > hand the work to the substitute
// command with a fixed pattern; ~ changes one character in place.
#include "edit/join_shift_case.h"

#include <cstdio>
#include <cstring>

#include "base/scope_guard.h"
#include "base/utf8.h"
#include "console/console.h"
#include "edit/edit_columns.h"
#include "console/message_line.h"
#include "console/width_limits.h"
#include "edit/edit_screen.h"
#include "edit/operator_motion.h"
#include "edit/registers.h"
#include "edit/undo.h"
#include "linecmd/line_command_reentry.h"
#include "motion/line_address.h"
#include "motion/line_motions.h"
#include "platform/character_set.h"
#include "screen/window.h"
#include "text/line_list.h"
#include "text/marks.h"
#include "text/memory_guard.h"
#include "text/text_helpers.h"
#include "text/text_view.h"

namespace zu {

namespace {

// The text of cursor line and next joined: the first without its newline,
// one blank, the second without its leading blanks (newline kept). Null
// when memory ran out (the message " " clears the message line).
char* joinedText(const char* first, const char* second) {
    std::size_t head = std::strlen(first) - 1;
    while (isBlank(*second)) ++second;
    std::size_t tail = std::strlen(second);
    auto* text = static_cast<char*>(guardedAlloc(head + 1 + tail + 1, " "));
    if (!text) return nullptr;
    std::memcpy(text, first, head);
    text[head] = ' ';
    std::memcpy(text + head + 1, second, tail + 1);
    return text;
}

}  // namespace

Outcome joinLines() {
    if (curLineNo >= lastLineNo) return Outcome::failed;
    LineNode* upper = curLine;
    LineNode* lower = curLine->next;
    if (lineSpan(upper->text) + lineSpan(lower->text) >= JOIN_LIMIT_CELLS) {
        showMessage(JOINED_TOO_LONG_MESSAGE);
        return Outcome::failed;
    }
    char* text = joinedText(upper->text, lower->text);
    if (!text) return Outcome::failed;
    LineNode* joined = newLineNode(nullptr, " ");
    if (!joined) {
        guardedFree(text);
        return Outcome::failed;
    }
    joined->text = text;

    std::int16_t topRow = cursorLineTopRow();
    std::int16_t line = curLineNo;
    bool lastTwo = line + 1 == lastLineNo;
    curCol = 0;
    modifiedFlag = true;
    auto blank = static_cast<std::int16_t>(std::strlen(upper->text) - 1);

    dropMarksInLines(static_cast<std::int16_t>(line + 1), 1);
    shiftMarksBelow(line, -1);
    --lastLineNo;

    LineNode* before = upper->prev;
    unlinkLines(upper, 2);
    if (saveToRegister) {
        setRegister(unnamedRegister, upper, 2, RegisterState::owned, TextShape::lines);
    } else {
        retireNode(upper);
        retireNode(lower);
    }
    linkChainAfter(joined, 1, before);

    // Two lines stood where the joined one goes; one that would run past
    // the last text row moves the window up (the blank could otherwise
    // land on the message line).
    curLine = joined;
    curLineNo = line;
    showChangedCursorLine(topRow, 0, blank);

    // Undo puts the two old lines back in place of the joined one: before
    // it, or after the line above when they ended the buffer.
    if (lastTwo)
        setUndo(line, -1, line, WHOLE_LINE, static_cast<std::int16_t>(line - 1), WHOLE_LINE);
    else
        setUndo(line, -1, line, WHOLE_LINE, line, -1);
    return Outcome::done;
}

namespace {

// Ready for "s/^\t//": at most one blank less than the tab stop in use
// goes, and a blank still in front becomes the tab the substitute then
// takes away. So a left shift removes a tab, or one tab stop's worth of
// blanks with a tab after them.
void prepareLeftShift(char* text) {
    int limit = tabStopInUse() - 1;
    int blanks = 0;
    while (blanks < limit && text[blanks] == ' ') ++blanks;
    if (blanks > 0) deleteCharsAt(static_cast<std::int16_t>(blanks), text, 0);
    if (text[0] == ' ') text[0] = '\t';
}

// The lines the shift works on, from the cursor line: count lines for the
// doubled forms (<< and >>, through the operators' own-letter motion, cut
// at the last line), otherwise through the line that the address in motion
// names. A target above the cursor line moves the cursor there. Failed when
// the address is invalid or names no line of the buffer.
Outcome shiftRange(const char* motion, std::int16_t count, OperatorRange& range) {
    if (motion[0] == '<' || motion[0] == '>') {
        if (motionRange(count, motion, motion[0], range) == Outcome::failed) return Outcome::failed;
        if (range.lastLine > lastLineNo) range.lastLine = lastLineNo;
        return Outcome::done;
    }
    std::int16_t target = 0;
    if (parseAddress(motion, target) < 0) return Outcome::failed;
    // } names the line after the last when no boundary follows: the
    // paragraph then runs to the end of the buffer.
    if (motion[0] == '}' && target == lastLineNo + 1) target = lastLineNo;
    // Anything else outside the buffer (a stale mark, $+1) is refused
    // before a line past the end could be touched.
    if (target < 0 || target > lastLineNo) return Outcome::failed;
    range.firstLine = target < curLineNo ? target : curLineNo;
    range.lastLine = target < curLineNo ? curLineNo : target;
    range.firstCol = -1;
    range.lastCol = WHOLE_LINE;
    range.shape = TextShape::lines;
    range.motion = motion[0];
    if (target < curLineNo && gotoLine(target) == CursorPlaced::notALine) return Outcome::failed;
    return Outcome::done;
}

}  // namespace

Outcome shiftLines(char op, const char* motion, std::int16_t count) {
    OperatorRange range{};
    if (shiftRange(motion, count, range) == Outcome::failed) return Outcome::failed;
    std::int16_t first = range.firstLine;
    std::int16_t last = range.lastLine;

    std::int16_t restoreLine = 0;
    std::int16_t restoreCol = 0;
    rangeRestorePosition(first, last, restoreLine, restoreCol);
    RangeSaved saved = saveRangeForUndo(first, last);
    if (saved == RangeSaved::declined) return Outcome::done;

    {
        ScopedValue onOwnBehalf(internalEdit, true, false);
        modifiedFlag = true;
        if (op == '<') {
            LineNode* node = nodeAtLine(first);
            for (std::int16_t line = first; line <= last && node; ++line, node = node->next)
                prepareLeftShift(node->text);
            // The blanks taken may have stood under the cursor, and a
            // Ctrl-C can stop the substitute before it puts the cursor
            // back at the line's start.
            if (curCol > lastIndexOf(curLine->text)) curCol = lastIndexOf(curLine->text);
        }
        char command[40];
        std::snprintf(command, sizeof command, "%d,%d%s", first + 1, last + 1,
                      op == '>' ? "s/^/\t/" : "s/^\t//");
        // The substitute reports nothing of its own here; what it did is
        // recorded below.
        runLineCommand(command);
        if (saved == RangeSaved::withoutUndo)
            forgetUndo();
        else
            setUndo(first, -1, last, WHOLE_LINE, restoreLine, restoreCol);
    }
    return Outcome::done;
}

namespace {

// The other case of a letter as the C library's tables give it; c itself
// for anything else, and for a letter that has no single other case (ß).
char32_t otherCase(char32_t c) {
    if (characterIsLower(c)) return characterToUpper(c);
    if (characterIsUpper(c)) return characterToLower(c);
    return c;
}

// ~ in the character view: the case of the character at the cursor as the
// C library has it, for letters outside ASCII too; the marks that join it
// stay. Its other case may take more or fewer bytes (the long s, ſ, is
// upper case S), so the line is built anew around it.
void toggleCharacterCase() {
    char* text = curLine->text;
    Utf8Char c = decodeUtf8(text + curCol, static_cast<std::size_t>(unitAt(text, curCol).length));
    if (c.length == 0) return;
    char32_t other = otherCase(c.code);
    char bytes[UTF8_MAX_BYTES];
    int length = encodeUtf8(other, bytes);
    if (other == c.code || length == 0) return;
    std::int16_t top = cursorLineTopRow();
    std::int16_t oldRows = screenRowsOf(text);
    std::size_t size = std::strlen(text);
    auto* changed = static_cast<char*>(guardedAlloc(size - c.length + length + 1, nullptr));
    std::memcpy(changed, text, static_cast<std::size_t>(curCol));
    std::memcpy(changed + curCol, bytes, static_cast<std::size_t>(length));
    std::memcpy(changed + curCol + length, text + curCol + c.length, size - curCol - c.length + 1);
    curLine->text = changed;
    guardedFree(text);
    showChangedCursorLine(top, oldRows, curCol);
}

// ~ in the byte view: ASCII letters only, changed in place.
void toggleByteCase() {
    char& c = curLine->text[curCol];
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter) return;
    c = static_cast<char>(c ^ 0x20);
    returnToTextCursor();
    conPutChar(c);
}

}  // namespace

Outcome toggleCase() {
    if (byCharacters()) toggleCharacterCase();
    else toggleByteCase();
    if (moveRightCharacters(1) == Outcome::failed) moveToLineEnd();
    // Nothing records the old case, so undo has nothing to swap back.
    forgetUndo();
    emptyRegister(unnamedRegister);
    modifiedFlag = true;
    return Outcome::done;
}

}  // namespace zu
