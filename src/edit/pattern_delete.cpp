// The pattern delete: under the g prefix the line command d removes the
// lines that match. The range is saved for undo first, so u swaps the
// lines that are left for the saved copy of the whole range.
#include "edit/pattern_delete.h"

#include "base/scope_guard.h"
#include "console/console.h"
#include "console/message_line.h"
#include "edit/registers.h"
#include "edit/undo.h"
#include "motion/line_motions.h"
#include "screen/window.h"
#include "search/global_pattern.h"
#include "search/pattern_dialect.h"
#include "text/memory_guard.h"
#include "text/text_helpers.h"

namespace zu {

namespace {

struct PatternDelete {
    std::int16_t first;
    std::int16_t last;
    bool undoSaved;
    std::int16_t removed = 0;
    std::int16_t highest = -1;  // the highest line number that matched

    // Run on every way out, Ctrl-C in the middle of the loop included: the
    // lines taken so far are gone, so the cursor, the screen and the undo
    // record must agree with that.
    ~PatternDelete() {
        // The old cursor line may be gone: the cursor is found again by
        // its number, from the start of the list.
        if (headNode->next == tailNode) {
            LineNode* node = newLineNode("\n");
            linkChainAfter(node, 1, headNode);
            lastLineNo = 0;
            curLineNo = 0;
            curLine = node;
            redrawWindow();
            showMessage(CODE_HIGHLIGHT "No lines in buffer" CODE_NORMAL);
        } else {
            if (curLineNo > lastLineNo) curLineNo = lastLineNo;
            curLine = walkNodes(headNode->next, curLineNo);
        }
        curCol = 0;
        if (screenState == SCREEN_NORMAL) {
            if (removed > 0) {
                int target = highest - removed;
                CursorPlaced placed = gotoLine(static_cast<std::int16_t>(target < 0 ? -1 : target));
                if (placed != CursorPlaced::repainted) redrawWindow();
            }
            showMessage(joinPieces(nullptr, CODE_HIGHLIGHT, formatNumber(removed), " lines deleted", CODE_NORMAL));
        }
        if (!undoSaved || removed == 0) forgetUndo();
        else setUndo(first, -1, static_cast<std::int16_t>(last - removed), WHOLE_LINE, first, WHOLE_LINE);
    }
};

}  // namespace

Outcome deleteMatchingLines(std::int16_t firstLine, std::int16_t lastLine, const char* pattern) {
    RangeSaved saved = saveRangeForUndo(firstLine, lastLine);
    if (saved == RangeSaved::declined) return Outcome::done;
    showWait();
    PatternDelete run{firstLine, lastLine, saved == RangeSaved::copied};
    ScopedValue keep(saveToRegister, false);
    LineNode* node = nodeAtLine(lastLine);
    try {
        for (std::int16_t line = lastLine; line >= firstLine && node && node != headNode; --line) {
            LineNode* before = node->prev;
            if (lineMatchesGlobalPattern(pattern, node->text)) {
                unlinkLines(node, 1);
                lastLineNo = static_cast<std::int16_t>(lastLineNo - 1);
                // The unnamed register holds the saved copy (or nothing), so
                // no register refers to the line any more.
                retireNode(node);
                if (run.highest < 0) run.highest = line;
                ++run.removed;
            }
            node = before;
        }
    } catch (PatternError& error) {
        // The error is shown before the run finishes, whose count message
        // then takes the message line.
        showPatternError(error);
        throw;
    }
    return Outcome::done;
}

}  // namespace zu
