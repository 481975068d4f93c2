// undoLastChange, the u command. The undo record says what the last change
// inserted and where the text now in the unnamed register came from; undo
// takes the inserted text out, puts the register's text back, and records
// the reverse swap, so a second u does the change again. Everything that
// can refuse is checked before the first line goes, so a refused undo
// never leaves text out of the buffer.
#include "edit/undo.h"

#include <cstring>

#include "base/scope_guard.h"
#include "console/console.h"
#include "console/message_line.h"
#include "edit/delete.h"
#include "edit/edit_columns.h"
#include "edit/edit_screen.h"
#include "edit/registers.h"
#include "edit/yank_put.h"
#include "linecmd/line_command_reentry.h"
#include "motion/line_motions.h"
#include "screen/window.h"
#include "text/marks.h"
#include "text/memory_guard.h"

namespace zu {

namespace {

bool hasText(const Register* reg) { return reg->chain && reg->lineCount > 0; }

// Undo may delete before it puts; the text it puts must not depend on a
// copy that could still fail with the lines already gone.
bool unnamedOwnsItsText() {
    if (unnamedRegister->state == RegisterState::owned) return true;
    LineNode* copy = copyChain(unnamedRegister->chain, unnamedRegister->lineCount, 0, WHOLE_LINE);
    if (!copy) {
        heapWaitNotice();
        return false;
    }
    setRegister(unnamedRegister, copy, unnamedRegister->lineCount, RegisterState::owned, unnamedRegister->kind);
    return true;
}

// Deletes lines from the cursor line with the removed chain left to the
// caller (it is the caller's to keep or free).
void deleteLinesKept(std::int16_t count) {
    ScopedValue keep(saveToRegister, false);
    deleteText(count, "d", "");
}

// Only text was inserted: take it out; the unnamed register receives it.
Outcome undoInsertion(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) {
    if (gotoLine(a) == CursorPlaced::notALine) return Outcome::failed;
    if (b < 0 && pastAnyLine(d)) return deleteText(static_cast<std::int16_t>(c - a + 1), "d", "");
    if (b < 0 || c < a || c > lastLineNo) return Outcome::failed;
    if (b > static_cast<int>(std::strlen(curLine->text)) - 1) return Outcome::failed;
    ScopedValue store(saveToRegister, true);
    if (a == c) {
        std::int16_t last = lastByteOf(curLine->text);
        if (d > last) d = last;
        if (d < b) return Outcome::failed;
        placeCursor(curLine, a, b);
        if (deleteCursorLineBytes(d) == Outcome::failed) return Outcome::failed;
    } else {
        std::int16_t top = cursorLineTopRow();
        if (deleteRange(a, b, c, d, "") == Outcome::failed) return Outcome::failed;
        // The lines after the first were joined onto it.
        dropMarksInLines(static_cast<std::int16_t>(a + 1), static_cast<std::int16_t>(c - a));
        shiftMarksBelow(a, static_cast<std::int16_t>(a - c));
        std::int16_t last = lastIndexOf(curLine->text);
        // The joined line may now run past the last text row.
        showChangedCursorLine(top, 0, b < last ? b : last);
    }
    setUndo(-1, -1, -1, -1, a, b);
    return Outcome::done;
}

// Only text was removed: put the unnamed register back where it came from.
Outcome undoRemoval(std::int16_t e, std::int16_t f) {
    if (gotoLine(e) == CursorPlaced::notALine || !hasText(unnamedRegister)) return Outcome::failed;
    if (f < 0 || pastAnyLine(f)) return putRegisterForUndo(unnamedRegister, e, f);
    if (f == LAST_REAL_COLUMN || unnamedRegister->kind != TextShape::characters) return Outcome::failed;
    return putRegisterForUndo(unnamedRegister, e, f);
}

// The change replaced the whole buffer: after its lines go, one empty line
// is left, the register's lines go in beside it, and then the empty line
// goes too.
Outcome swapWholeBuffer(std::int16_t e, std::int16_t f) {
    if (e != 0) return Outcome::failed;
    if (unnamedRegister->lineCount + 1 > MAX_BUFFER_LINES) {
        showMessage(BUFFER_FULL_MESSAGE);
        return Outcome::failed;
    }
    LineNode* removed = curLine;
    auto removedCount = static_cast<std::int16_t>(lastLineNo + 1);
    deleteLinesKept(removedCount);
    if (putRegisterForUndo(unnamedRegister, e, f) == Outcome::failed) return Outcome::failed;
    // The line that the delete left: line 0 when the register went in
    // after it, the last line when it went in before it (after J joined
    // the only two lines).
    gotoLine(pastAnyLine(f) ? std::int16_t{0} : std::int16_t{-1});
    LineNode* empty = curLine;
    deleteLinesKept(1);
    freeLines(empty, 1);
    setUndo(0, -1, static_cast<std::int16_t>(unnamedRegister->lineCount - 1), WHOLE_LINE, 0, WHOLE_LINE);
    setRegister(unnamedRegister, removed, removedCount, RegisterState::owned, TextShape::lines);
    return Outcome::done;
}

Outcome swapLines(std::int16_t a, std::int16_t c, std::int16_t e, std::int16_t f) {
    if (c > lastLineNo) return Outcome::failed;
    // A pattern delete that took every line of its range leaves no lines
    // inserted, and the swap that follows it leaves none to put back: one
    // half of the swap is then all there is to do.
    if (c < a) return undoRemoval(e, f);
    if (!hasText(unnamedRegister)) return undoInsertion(a, -1, c, WHOLE_LINE);
    auto removedCount = static_cast<std::int16_t>(c - a + 1);
    if (!unnamedOwnsItsText()) return Outcome::failed;
    if (removedCount >= lastLineNo + 1) return swapWholeBuffer(e, f);
    // The restore line is counted in the buffer as it is once the
    // inserted lines are out.
    if (e > lastLineNo - removedCount) return Outcome::failed;
    if (!roomForLines(unnamedRegister->lineCount - removedCount)) return Outcome::failed;
    LineNode* removed = curLine;
    deleteLinesKept(removedCount);
    if (putRegisterForUndo(unnamedRegister, e, f) == Outcome::failed) return Outcome::failed;
    auto first = static_cast<std::int16_t>(f < 0 ? e : e + 1);
    std::int16_t n = unnamedRegister->lineCount;
    int restoreLine = lastLineNo - n;
    if (restoreLine < a) setUndo(first, -1, static_cast<std::int16_t>(first + n - 1), WHOLE_LINE,
                                 static_cast<std::int16_t>(restoreLine), WHOLE_LINE);
    else setUndo(first, -1, static_cast<std::int16_t>(first + n - 1), WHOLE_LINE, a, -1);
    setRegister(unnamedRegister, removed, removedCount, RegisterState::owned, TextShape::lines);
    return Outcome::done;
}

// Characters on both sides: the typed text goes to the unnamed register
// and the text that was there before comes back from a copy of it.
Outcome swapCharacters(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d, std::int16_t e,
                   std::int16_t f) {
    if (!hasText(unnamedRegister) || c < a || c > lastLineNo) return Outcome::failed;
    std::int16_t last = lastByteOf(curLine->text);
    // The text may have gone in at the end of the line, at its newline.
    if (b > static_cast<int>(std::strlen(curLine->text)) - 1) return Outcome::failed;
    // A swap that put back nothing (the characters of an empty line that
    // R overwrote) left nothing inserted: none is removed now, and the
    // unnamed register gets that empty text, so the swap after this one
    // puts nothing back again.
    bool nothingInserted = a == c && (d > last ? last : d) < b;
    Register temporary{};
    temporary.kind = TextShape::characters;
    temporary.state = RegisterState::owned;
    temporary.lineCount = unnamedRegister->lineCount;
    temporary.chain = copyChain(unnamedRegister->chain, unnamedRegister->lineCount, 0, WHOLE_LINE);
    if (!temporary.chain) {
        heapWaitNotice();
        return Outcome::failed;
    }
    if (!roomForLines(temporary.lineCount - (c - a))) {
        freeLines(temporary.chain, temporary.lineCount);
        return Outcome::failed;
    }
    placeCursor(curLine, a, b);
    Outcome removed = Outcome::done;
    {
        ScopedValue store(saveToRegister, true);
        if (nothingInserted) {
            LineNode* empty = newLineNode("");
            setRegister(unnamedRegister, empty, 1, RegisterState::owned, TextShape::characters);
        } else if (a == c) {
            removed = deleteCursorLineBytes(d > last ? last : d);
        } else {
            std::int16_t top = cursorLineTopRow();
            removed = deleteRange(a, b, c, d, "");
            if (removed == Outcome::done) {
                dropMarksInLines(static_cast<std::int16_t>(a + 1), static_cast<std::int16_t>(c - a));
                shiftMarksBelow(a, static_cast<std::int16_t>(a - c));
                showChangedCursorLine(top, 0, b);
            }
        }
    }
    if (removed == Outcome::failed) {
        freeLines(temporary.chain, temporary.lineCount);
        return Outcome::failed;
    }
    putRegisterForUndo(&temporary, e, f);
    // The put recorded exactly what it inserted, the line break it may
    // have split off included; the restore position is where it went in.
    setUndo(undoRecord->insFirstLine, undoRecord->insFirstCol, undoRecord->insLastLine, undoRecord->insLastCol, e,
            b);
    freeLines(temporary.chain, temporary.lineCount);
    return Outcome::done;
}

}  // namespace

Outcome undoLastChange() {
    // internalEdit is off afterwards in every outcome, whatever the steps
    // of the undo set it to.
    ScopedValue internalEditOff(internalEdit, internalEdit, false);
    std::int16_t a = undoRecord->insFirstLine;
    std::int16_t b = undoRecord->insFirstCol;
    std::int16_t c = undoRecord->insLastLine;
    std::int16_t d = undoRecord->insLastCol;
    std::int16_t e = undoRecord->restoreLine;
    std::int16_t f = undoRecord->restoreCol;
    if (a < 0 && e < 0) return Outcome::failed;
    // "After the line above" the first line: before line 0.
    if (e < 0 && pastAnyLine(f)) {
        e = 0;
        f = -1;
    }
    if (e < 0) return undoInsertion(a, b, c, d);
    if (a < 0) return undoRemoval(e, f);
    if (gotoLine(a) == CursorPlaced::notALine) return Outcome::failed;
    if (b < 0 && pastAnyLine(d) && (f < 0 || pastAnyLine(f))) return swapLines(a, c, e, f);
    // A last column past any line (a put of text that ended with a line
    // break, as the replay of R records it) is the end of that line.
    if (b >= 0 && d != LAST_REAL_COLUMN && f >= 0 && f < LAST_REAL_COLUMN) return swapCharacters(a, b, c, d, e, f);
    return Outcome::failed;
}

}  // namespace zu
