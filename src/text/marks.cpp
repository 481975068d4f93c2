// The mark table: 26 ring slots for the letter marks and one slot for the
// context mark, behind one entry point selected by an operation letter.
#include "text/marks.h"

namespace zu {

namespace {

constexpr char BACKQUOTE = '`';

void freeSlot(Mark& mark) {
    mark.name = 0;
    mark.line = -1;
    mark.column = -1;
}

bool isMarkLetter(char name) { return name >= 'a' && name <= 'z'; }

// Letters take the next ring slot on every setting, even when the same
// letter is set again; a slot freed on the way is only reused when the ring
// comes round to it. So setting one letter over and over overwrites the
// other letters in turn, as users of the editor have always seen.
std::int16_t setLetterMark(char name, std::int16_t line, std::int16_t col) {
    for (int slot = 0; slot < LETTER_MARK_SLOTS; ++slot)
        if (marks[slot].name == name) freeSlot(marks[slot]);
    lastSlot = static_cast<std::int16_t>((lastSlot + 1) % LETTER_MARK_SLOTS);
    marks[lastSlot] = {name, line, col};
    return 0;
}

// A free slot has name 0; no mark is found by that name.
const Mark* findMark(char name) {
    if (name == 0) return nullptr;
    for (const Mark& mark : marks)
        if (mark.name == name) return &mark;
    return nullptr;
}

}  // namespace

std::int16_t markOperation(MarkOp op, char name, std::int16_t line, std::int16_t value) {
    // Forgetting lines may free the context slot; it is named again here,
    // unset, so ' and the backquote then fail on it instead of finding a
    // free slot.
    marks[CONTEXT_MARK_SLOT].name = CONTEXT_MARK;
    if (name == BACKQUOTE) name = CONTEXT_MARK;
    switch (op) {
    case MarkOp::set:
        if (isMarkLetter(name)) return setLetterMark(name, line, value);
        if (name == CONTEXT_MARK) marks[CONTEXT_MARK_SLOT] = {CONTEXT_MARK, line, value};
        // Storing the context mark by hand reports failure, so m' rings the
        // bell yet still moves the mark.
        return -1;
    case MarkOp::forgetLines: {
        int last = line + value - 1;
        for (Mark& mark : marks)
            if (mark.line >= line && mark.line <= last) freeSlot(mark);
        return 0;
    }
    case MarkOp::lineOf: {
        const Mark* mark = findMark(name);
        return mark ? mark->line : -1;
    }
    case MarkOp::columnOf: {
        const Mark* mark = findMark(name);
        return mark ? mark->column : -1;
    }
    case MarkOp::shiftBelow:
        for (Mark& mark : marks)
            // An unset mark (line -1) stays unset whatever line is given.
            if (mark.line >= 0 && mark.line > line) mark.line = static_cast<std::int16_t>(mark.line + value);
        return 0;
    default:
        return -1;
    }
}

Outcome setMark(char name, std::int16_t line, std::int16_t col) {
    return outcomeOf(markOperation(MarkOp::set, name, line, col) != -1);
}

std::int16_t markedLine(char name) { return markOperation(MarkOp::lineOf, name, 0, 0); }

std::int16_t markedColumn(char name) { return markOperation(MarkOp::columnOf, name, 0, 0); }

void dropMarksInLines(std::int16_t first, std::int16_t count) { markOperation(MarkOp::forgetLines, 0, first, count); }

void shiftMarksBelow(std::int16_t line, std::int16_t delta) { markOperation(MarkOp::shiftBelow, 0, line, delta); }

}  // namespace zu
