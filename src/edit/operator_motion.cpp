// The one table from an operator's motion to the range it covers, and the
// counted motions that run the operator again from a new place.
#include "edit/operator_motion.h"

#include <cstring>

#include "edit/change.h"
#include "edit/delete.h"
#include "edit/edit_columns.h"
#include "edit/filter.h"
#include "edit/registers.h"
#include "edit/yank_put.h"
#include "motion/char_find.h"
#include "motion/line_motions.h"
#include "motion/text_objects.h"
#include "motion/word_motions.h"
#include "search/text_search.h"
#include "text/marks.h"
#include "text/text_view.h"

namespace zu {

namespace {

// A motion count has at most four digits.
constexpr int MOTION_COUNT_DIGITS = 4;

// A count past the end of the buffer or line stays past it: the sum is
// kept at the largest 16-bit value instead of wrapping round to a small
// or negative one.
std::int16_t plusCount(std::int16_t from, std::int16_t count) {
    int last = from + count - 1;
    return static_cast<std::int16_t>(last > INT16_MAX ? INT16_MAX : last);
}

void wholeLines(OperatorRange& range, std::int16_t first, std::int16_t last) {
    range.firstLine = first;
    range.firstCol = -1;
    range.lastLine = last;
    range.lastCol = WHOLE_LINE;
    range.shape = TextShape::lines;
}

void cursorLineChars(OperatorRange& range, std::int16_t first, std::int16_t last) {
    range.firstLine = curLineNo;
    range.firstCol = first;
    range.lastLine = curLineNo;
    range.lastCol = last;
    range.shape = TextShape::characters;
}

Outcome markTarget(char name, std::int16_t& line, std::int16_t& col) {
    if (name < 'a' || name > 'z') return Outcome::failed;
    line = markedLine(name);
    col = markedColumn(name);
    if (line < 0 || col < 0 || line > lastLineNo) return Outcome::failed;
    // A mark outlives edits that shortened its line; its column is kept
    // within the line so the region cannot reach past the text.
    const char* text = nodeAtLine(line)->text;
    std::int16_t end = nextUnitIndex(text, lastIndexOf(text));
    if (col > end) col = end;
    return Outcome::done;
}

// dw on the last word of a line deletes to the end of that word, never the
// line break: w becomes e (and W becomes E) when no word start follows.
Outcome wordRange(std::int16_t count, char cmd, char op, OperatorRange& range) {
    const char* text = curLine->text;
    if (wordTarget(text, curCol, cmd, count) == -1) {
        if (cmd == 'w') cmd = 'e';
        else if (cmd == 'W') cmd = 'E';
    }
    // Only d takes the cursor character when it is the line's last: the
    // word target would be on the next line, which a word delete never
    // reaches. y has no such case and fails there.
    if (op == 'd' && curCol == lastIndexOf(text)) {
        cursorLineChars(range, curCol, curCol);
        return Outcome::done;
    }
    std::int16_t target = wordTarget(text, curCol, cmd, count);
    if (target == -1) return Outcome::failed;
    bool toEnd = cmd == 'e' || cmd == 'E';
    cursorLineChars(range, curCol, static_cast<std::int16_t>(toEnd ? target : target - 1));
    return Outcome::done;
}

// f, t, F and T: from the found character through the cursor character,
// both included, and the cursor on the first of them.
Outcome foundCharRange(std::int16_t count, const char* motion, OperatorRange& range) {
    if (motion[1] == '\0') return Outcome::failed;
    std::int16_t target = findCharTarget(motion[0], motion + 1, count);
    if (target == -1) return Outcome::failed;
    std::int16_t old = curCol;
    if (target < curCol) moveRight(static_cast<std::int16_t>(target - curCol));
    cursorLineChars(range, target < old ? target : old, target < old ? old : target);
    return Outcome::done;
}

Outcome runOperator(char op, std::int16_t count, const char* motion) {
    switch (op) {
    case '!':
        return filterLines(motion, count);
    case 'c':
        return changeText(count, motion);
    case 'd':
        return deleteText(count, motion, "");
    case 'y':
        return yankText(count, motion, curLine);
    default:
        return Outcome::failed;
    }
}

}  // namespace

bool isCountedMotion(const char* motion) {
    char m = motion[0];
    return (m >= '1' && m <= '9') || (m != '\0' && std::strchr("jkhbB", m));
}

bool isTargetMotion(char motion) { return motion != '\0' && std::strchr("'`/?()}", motion); }

bool isWordMotion(char motion) { return motion != '\0' && std::strchr("weWE", motion); }

Outcome motionRange(std::int16_t count, const char* motion, char op, OperatorRange& range) {
    char m = motion[0];
    range.motion = m;
    if (m == op) {
        wholeLines(range, curLineNo, plusCount(curLineNo, count));
        return Outcome::done;
    }
    switch (m) {
    case 'G':
        // The count is not used: always to the end of the buffer.
        wholeLines(range, curLineNo, lastLineNo);
        return Outcome::done;
    case 'l':
        cursorLineChars(range, curCol, countedUnitFrom(curLine->text, curCol, count));
        return Outcome::done;
    case '$':
        cursorLineChars(range, curCol, lastIndexOf(curLine->text));
        return Outcome::done;
    case '0': {
        std::int16_t old = curCol;
        moveToColumnZero();
        cursorLineChars(range, 0, old);
        return Outcome::done;
    }
    case 'w':
    case 'e':
    case 'W':
    case 'E':
        return wordRange(count, m, op, range);
    case 'f':
    case 't':
    case 'F':
    case 'T':
        return foundCharRange(count, motion, range);
    case '\'': {
        // A mark by line names whole lines, whichever columns it has.
        if (targetRegion(motion, count, range) == Outcome::failed) return Outcome::failed;
        wholeLines(range, range.firstLine, range.lastLine);
        return Outcome::done;
    }
    case '`':
    case '/':
    case '?':
    case '(':
    case ')':
    case '}':
        return targetRegion(motion, count, range);
    default:
        return Outcome::failed;
    }
}

Outcome targetRegion(const char* motion, std::int16_t count, OperatorRange& range, TargetEnd end) {
    std::int16_t line = 0;
    std::int16_t col = 0;
    char kind = motion[0];
    switch (kind) {
    case '\'':
    case '`':
        if (markTarget(motion[1], line, col) == Outcome::failed) return Outcome::failed;
        break;
    case '/':
    case '?':
        if (operatorSearchTarget(motion, line, col) == Outcome::failed) return Outcome::failed;
        break;
    case '(':
    case ')':
        if (sentenceTarget(kind, count, line, col) == Outcome::failed) return Outcome::failed;
        // The start of a sentence on a later line: the region ends with
        // the line before it.
        if (kind == ')' && col == 0 && line > curLineNo) {
            --line;
            col = WHOLE_LINE;
        }
        break;
    case '}':
        line = paragraphTarget(count);
        if (line == -1) return Outcome::failed;
        col = WHOLE_LINE;
        break;
    default:
        return Outcome::failed;
    }

    bool targetFirst = line < curLineNo || (line == curLineNo && col < curCol);
    range.motion = kind;
    range.shape = TextShape::characters;
    range.firstLine = targetFirst ? line : curLineNo;
    range.firstCol = targetFirst ? col : curCol;
    range.lastLine = targetFirst ? curLineNo : line;
    range.lastCol = targetFirst ? curCol : col;

    // Whether the far end is the first character of its line, before the
    // step back below can make it so.
    bool endsAtLineStart = range.lastCol == 0;
    // The character at the far end is not part of the region: a column in
    // a line (1 up to LAST_REAL_COLUMN) steps back one; 0 stays, and so
    // does WHOLE_LINE, which already means the end of the line.
    if (range.lastCol < 0) {
        --range.lastLine;
        range.lastCol = WHOLE_LINE;
    } else if (range.lastCol >= 1 && range.lastCol <= LAST_REAL_COLUMN) {
        --range.lastCol;
    }
    // Nor is the character at column 0 of a later line that a search or a
    // mark position reaches: the region stops at the end of the line
    // before, as it does for a sentence. A far end at column 1 has stepped
    // back onto column 0, which is before it and so part of the region.
    // Only the character operators ask for this; taken as whole lines, the
    // line of the far end is in whatever its column.
    if (end == TargetEnd::characters && (kind == '/' || kind == '?' || kind == '`') && endsAtLineStart &&
        range.lastLine > range.firstLine) {
        --range.lastLine;
        range.lastCol = WHOLE_LINE;
    }
    // Within one line "to the end of the line" is its last character, so
    // the region never reaches past the text.
    if (range.lastLine == range.firstLine && range.lastCol == WHOLE_LINE && kind != '\'') {
        LineNode* node = nodeAtLine(range.lastLine);
        if (node) range.lastCol = lastIndexOf(node->text);
    }
    return Outcome::done;
}

Outcome applyCountedMotion(const char* motion, char op) {
    int digits = 0;
    int n = 0;
    while (motion[digits] >= '0' && motion[digits] <= '9') {
        if (digits == MOTION_COUNT_DIGITS) return Outcome::failed;
        n = n * 10 + (motion[digits] - '0');
        ++digits;
    }
    char m = motion[digits];
    int c = n > 1 ? n : 1;
    const char operatorMotion[] = {op, '\0'};
    const char sameMotion[] = {m, '\0'};
    const char* handed = nullptr;
    switch (m) {
    case 'B':
    case 'b':
        // Back over the words first; the operator then runs forward from
        // there over as many.
        if (wordMotion(m, static_cast<std::int16_t>(c)) == Outcome::failed) return Outcome::failed;
        handed = m == 'b' ? "w" : "W";
        break;
    case 'h':
        if (moveLeftCharacters(static_cast<std::int16_t>(c)) == Outcome::failed) return Outcome::failed;
        handed = "l";
        break;
    case 'k':
        if (moveUp(static_cast<std::int16_t>(c)) == Outcome::failed) return Outcome::failed;
        [[fallthrough]];
    case 'j':
        // The cursor line and c lines more, as whole lines.
        ++c;
        handed = operatorMotion;
        break;
    case 'G': {
        // Whole lines from the cursor line to line n, in whichever order
        // they lie; a line above is where the lines then start.
        int target = n > 0 ? n - 1 : lastLineNo;
        c = (target > curLineNo ? target - curLineNo : curLineNo - target) + 1;
        if (target < curLineNo && gotoLine(static_cast<std::int16_t>(target)) == CursorPlaced::notALine)
            return Outcome::failed;
        handed = operatorMotion;
        break;
    }
    case 'l':
    case 'w':
    case 'W':
    case '(':
    case ')':
    case '}':
        // Only the count is new: the motion is handed on as it is.
        handed = sameMotion;
        break;
    default:
        return Outcome::failed;
    }
    return runOperator(op, static_cast<std::int16_t>(c), handed);
}

}  // namespace zu
