// yankText, the y operator. A whole-line yank copies nothing: the unnamed
// register refers to the buffer's lines, and a later put shows them as
// they are then. A character yank takes its own copy.
#include "edit/yank_put.h"

#include <cstring>

#include "console/message_line.h"
#include "edit/delete.h"
#include "edit/edit_columns.h"
#include "edit/operator_motion.h"
#include "edit/register_copies.h"
#include "motion/line_motions.h"
#include "text/memory_guard.h"
#include "text/text_helpers.h"
#include "text/text_view.h"

namespace zu {

namespace {

// From this many lines on, a yank says how many it took.
constexpr std::int16_t COUNT_MESSAGE_LINES = 5;

Outcome yankLines(std::int16_t count, LineNode* startNode) {
    if (count < 1 || !startNode || !walkNodes(startNode, count)) return Outcome::failed;
    setRegister(unnamedRegister, startNode, count, RegisterState::inBuffer, TextShape::lines);
    forgetUndo();
    if (storeToSelected() == Outcome::failed) return Outcome::failed;
    if (count >= COUNT_MESSAGE_LINES)
        showMessage(joinPieces(nullptr, CODE_HIGHLIGHT, formatNumber(count), " lines yanked", CODE_NORMAL));
    return Outcome::done;
}

// The characters of the cursor line from the cursor through the one that
// holds lastCol, which must be on the line.
Outcome yankCharacters(std::int16_t lastCol) {
    const char* text = curLine->text;
    int chars = static_cast<int>(std::strlen(text)) - 1;
    if (lastCol < curCol || lastCol >= chars) return Outcome::failed;
    int count = unitEndOf(text, lastCol) - curCol + 1;
    LineNode* node = newLineNode(nullptr);
    node->text = static_cast<char*>(guardedAlloc(static_cast<std::size_t>(count) + 1, nullptr));
    std::memcpy(node->text, text + curCol, static_cast<std::size_t>(count));
    if (!saveToRegister) {
        freeLines(node, 1);
        return Outcome::done;
    }
    setRegister(unnamedRegister, node, 1, RegisterState::owned, TextShape::characters);
    forgetUndo();
    return storeToSelected();
}

// A region from a mark position, a search, a sentence or a paragraph is
// copied as characters, and the yank says how much it took; the cursor
// goes to the region's start.
Outcome yankRegion(const OperatorRange& range) {
    auto lines = static_cast<std::int16_t>(range.lastLine - range.firstLine + 1);
    if (gotoLine(range.firstLine) == CursorPlaced::notALine) return Outcome::failed;
    if (range.firstCol > 0) moveRight(range.firstCol);
    // The character at the far end is taken whole.
    std::int16_t lastCol = range.lastCol;
    if (byCharacters()) {
        LineNode* lastLine = walkNodes(curLine, static_cast<std::int16_t>(lines - 1));
        if (lastLine && lastLine->text) lastCol = unitEndOf(lastLine->text, lastCol);
    }
    LineNode* copy = copyChain(curLine, lines, range.firstCol, lastCol);
    if (!copy) {
        // The register keeps what it had; the notice is all that happens.
        heapWaitNotice();
        return Outcome::done;
    }
    setRegister(unnamedRegister, copy, lines, RegisterState::owned, TextShape::characters);
    if (storeToSelected() == Outcome::failed) return Outcome::failed;
    std::int32_t chars = 0;
    LineNode* node = copy;
    for (std::int16_t i = 0; i < lines && node; ++i, node = node->next)
        chars += static_cast<std::int32_t>(std::strlen(node->text));
    showMessage(joinPieces(nullptr, CODE_HIGHLIGHT, formatLong(chars), " characters from ", formatNumber(lines),
                           " line(s) yanked", CODE_NORMAL));
    forgetUndo();
    return Outcome::done;
}

}  // namespace

Outcome yankText(std::int16_t count, const char* motion, LineNode* startNode) {
    // Whole lines from startNode, which the line command t sets to the
    // first line of its range; every other range starts at the cursor.
    if (motion[0] == 'y') return yankLines(count, startNode);
    if (isCountedMotion(motion)) return applyCountedMotion(motion, 'y');
    OperatorRange range{};
    if (motionRange(count, motion, 'y', range) == Outcome::failed) return Outcome::failed;
    // yG and a mark by line: the cursor does not move.
    if (range.shape == TextShape::lines)
        return yankLines(static_cast<std::int16_t>(range.lastLine - range.firstLine + 1),
                         range.firstLine == curLineNo ? curLine : nodeAtLine(range.firstLine));
    if (isTargetMotion(range.motion)) return yankRegion(range);
    // Characters of the cursor line, from the cursor: a count past the
    // line's end fails, unlike x.
    return yankCharacters(range.lastCol);
}

}  // namespace zu
