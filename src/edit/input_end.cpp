// The two steps of an input run that touch more than the working line: a
// line break, which finishes a line into the run's own chain, and the end
// of the run, which puts that chain into the list in place of the cursor
// line and writes the insert register and the undo record.
#include <cstring>

#include "console/console.h"
#include "console/message_line.h"
#include "edit/edit_screen.h"
#include "edit/input_mode.h"
#include "edit/input_run.h"
#include "edit/registers.h"
#include "motion/line_motions.h"
#include "options/option_values.h"
#include "screen/window.h"
#include "text/marks.h"
#include "text/memory_guard.h"

namespace zu {

namespace {

// Shown after the run like "Line too long", above the prompt.
const char* const NO_ROOM_FOR_LINE = CODE_HIGHLIGHT "File too big\n" CODE_NORMAL;

char* heapText(const char* text, int length, const char* tail) {
    int tailLength = static_cast<int>(std::strlen(tail));
    auto* copy = static_cast<char*>(guardedAlloc(static_cast<std::size_t>(length + tailLength) + 1, nullptr));
    std::memcpy(copy, text, static_cast<std::size_t>(length));
    std::memcpy(copy + length, tail, static_cast<std::size_t>(tailLength) + 1);
    return copy;
}

// The leading blanks and tabs of the working line. Taken at every break,
// with ai off too: O types them itself on the line it opened.
int takeIndent(const WorkingLine& work) {
    int limit = screenWidth - 2;
    if (limit > INDENT_TEXT_SIZE - 1) limit = INDENT_TEXT_SIZE - 1;
    int n = 0;
    while (n < limit && (work.text[n] == ' ' || work.text[n] == '\t')) {
        indentText[n] = work.text[n];
        ++n;
    }
    indentText[n] = '\0';
    return n;
}

// The insert register: the text typed in this run, for ".".
void recordTypedText(InputRun& run, std::int16_t lastCol) {
    std::int16_t start = openLineActive ? std::int16_t{0} : run.insertStart;
    auto count = static_cast<std::int16_t>(run.newLines + 1);
    // The wrap margin can take the word before the typing to the next line,
    // leaving the first line shorter than where the typing began: the text
    // then starts at that line's end, and keeps its line break.
    if (count > 1 && run.chainFirst->text && start > textLengthOf(run.chainFirst->text))
        start = static_cast<std::int16_t>(textLengthOf(run.chainFirst->text));
    LineNode* copy = copyChain(run.chainFirst, count, start, lastCol);
    if (!copy) {
        emptyRegister(insertRegister);
        return;
    }
    // A run that ended on a line break leaves an empty last line, which
    // does not belong to the text.
    if (run.endedOnBreak && count > 1) {
        LineNode* last = walkNodes(copy, static_cast<std::int16_t>(count - 1));
        last->prev->next = nullptr;
        freeLines(last, 1);
        --count;
    }
    setRegister(insertRegister, copy, count, RegisterState::owned, TextShape::characters);
}

}  // namespace

bool breakLine(InputRun& run, int at, int restFrom) {
    if (static_cast<std::int32_t>(lastLineNo) + 1 + run.newLines + 1 > MAX_BUFFER_LINES) {
        run.pending = NO_ROOM_FOR_LINE;
        return false;
    }
    int indent = takeIndent(run.work);
    ++run.newLines;
    run.endedOnBreak = true;
    ++run.typedCount;
    char* finished = heapText(run.work.text, at, "\n");
    run.chainLast->text = finished;
    LineNode* node = newLineNode(nullptr);
    node->prev = run.chainLast;
    run.chainLast->next = node;
    run.chainLast = node;
    // The rest of the line, with the autoindent in front. The rest is
    // copied out first: the working line is rebuilt from it.
    const char* restStart = restFrom < run.work.length ? run.work.text + restFrom : "\n";
    char* rest = heapText(restStart, static_cast<int>(std::strlen(restStart)), "");
    int carried = ai ? indent : 0;
    workReplaceFrom(run.work, 0, "");
    workInsert(run.work, 0, indentText, carried);
    workReplaceFrom(run.work, carried, rest);
    guardedFree(rest);
    if (carried > 0) run.endedOnBreak = false;
    curCol = static_cast<std::int16_t>(carried);
    run.eraseLimit = curCol;
    run.appendStep = 0;
    // Mode R: a position p of the new working line (p >= carried) stands
    // for old working-line position restFrom + p - carried, so Backspace
    // gives back the old characters one for one.
    run.replaceOffset += restFrom - carried;
    showFinishedLine(run, finished);
    refreshWorkingLine(run, true);
    return true;
}

void endInputRun(InputRun& run) {
    run.chainLast->text = heapText(run.work.text, run.work.length, "");
    run.chainLast->next = nullptr;
    workFree(run.work);
    LineNode* old = run.oldNode;
    LineNode* before = old->prev;
    unlinkLines(old, 1);
    if (run.mode == InputMode::replace) {
        // The overwritten characters, which undo puts back. Only characters
        // of the old line count: on an empty line there are none.
        int n = textLengthOf(old->text) - run.startCol;
        if (n > run.typedCount) n = static_cast<int>(run.typedCount);
        if (n < 0) n = 0;
        LineNode* copy = copyChain(old, 1, run.startCol, static_cast<std::int16_t>(run.startCol + n - 1));
        if (copy) setRegister(unnamedRegister, copy, 1, RegisterState::owned, TextShape::characters);
    }
    linkChainAfter(run.chainFirst, static_cast<std::int16_t>(run.newLines + 1), before);
    curLine = run.chainLast;
    shiftMarksBelow(curLineNo, run.newLines);
    curLineNo = static_cast<std::int16_t>(curLineNo + run.newLines);
    lastLineNo = static_cast<std::int16_t>(lastLineNo + run.newLines);
    // The old node is kept while the unnamed register may refer to it.
    retireNode(old);

    // The region typed ends before the insertion point; -1 when that is
    // the start of a line, so that the region ends with the line break.
    auto lastTyped = static_cast<std::int16_t>(curCol - 1);
    std::int16_t rows = screenRowsOf(curLine->text);
    setCursorInLine(run.lineTop, curCol > 0 ? lastTyped : std::int16_t{0});
    if (rows != run.shownRows && screenState != SCREEN_SUPPRESSED) {
        int below = run.lineTop + rows;
        if (below <= lastTextRow) paintLines(curLine->next, static_cast<std::int16_t>(below), lastTextRow);
    }
    if (recordInsert) recordTypedText(run, lastTyped);
    if (run.newLines == 0 && run.typedCount == 0) {
        forgetUndo();
    } else {
        setUndo(static_cast<std::int16_t>(curLineNo - run.newLines), run.insertStart, curLineNo, lastTyped, -1, -1);
    }
    clearMessageLine();
    if (run.pending) {
        showMessage(run.pending);
        waitForReturn(0);
    } else {
        returnToTextCursor();
    }
    if (cursorLetter == 'i') conSetCursorShape(CursorShape::underline);
}

}  // namespace zu
