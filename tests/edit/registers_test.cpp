// Registers: copyChain, the restore position of a line range, the register
// prefix with its named registers, @ reading a register as keys, and what
// happens when a copy between registers runs out of memory.
#include <gtest/gtest.h>

#include "edit/register_copies.h"
#include "edit_test_support.h"
#include "harness/test_buffer.h"
#include "platform/heap.h"
#include "platform/platform_test_hooks.h"
#include "text/memory_guard.h"

namespace zu::test {
namespace {

TEST(CopyChain, LimitsOfTheFirstAndLastLine) {
    struct Case {
        Lines lines;
        std::int16_t count, firstCol, lastCol;
        Lines copy;
    };
    const Case cases[] = {
        {{"abcdefgh"}, 1, 3, 5, {"def"}},
        {{"abcdefgh"}, 1, 3, WHOLE_LINE, {"defgh\n"}},
        {{"abcdefgh"}, 1, 0, 7, {"abcdefgh"}},
        {{"abcdefgh"}, 1, 0, 8, {"abcdefgh\n"}},
        {{"abc"}, 1, 2, 1, {""}},
        {{"ab", "cd", "ef"}, 3, 1, 0, {"b\n", "cd\n", "e"}},
        {{"ab", "cd", "ef"}, 2, 0, WHOLE_LINE, {"ab\n", "cd\n"}},
        {{"ab", "cd"}, 2, 9, WHOLE_LINE, {"", "cd\n"}},
        // A line longer than any column that names a place keeps its
        // newline too: the whole line is the whole line.
        {{std::string(600, 'w')}, 1, 0, WHOLE_LINE, {std::string(600, 'w') + "\n"}},
    };
    for (const Case& c : cases) {
        buildTestBuffer(c.lines);
        LineNode* copy = copyChain(headNode->next, c.count, c.firstCol, c.lastCol);
        ASSERT_NE(copy, nullptr);
        Lines texts;
        LineNode* last = copy;
        for (LineNode* node = copy; node; node = node->next) {
            texts.push_back(node->text);
            last = node;
        }
        EXPECT_EQ(texts, c.copy) << c.lines[0] << " " << c.firstCol << ".." << c.lastCol;
        // A detached chain of its own: no links into the buffer.
        EXPECT_EQ(copy->prev, nullptr);
        EXPECT_EQ(last->next, nullptr);
        freeLines(copy, c.count);
    }
    EXPECT_TRUE(heapIsConsistent());
}

TEST(RangeRestorePosition, BeforeTheNextLineOrAfterTheOneAbove) {
    buildTestBuffer({"a", "b", "c", "d"});
    struct Case {
        std::int16_t first, last, line, col;
    };
    const Case cases[] = {
        {1, 2, 1, -1},
        {0, 0, 0, -1},
        {2, 3, 1, WHOLE_LINE},
        {0, 3, 0, WHOLE_LINE},
        {3, 3, 2, WHOLE_LINE},
    };
    for (const Case& c : cases) {
        std::int16_t line = 0;
        std::int16_t col = 0;
        rangeRestorePosition(c.first, c.last, line, col);
        EXPECT_EQ(line, c.line) << c.first << "," << c.last;
        EXPECT_EQ(col, c.col) << c.first << "," << c.last;
    }
}

TEST(RegisterPrefix, OnlyLowerCaseLettersNameRegisters) {
    EditSession e({"one", "two"});
    Session& s = e.session;
    s.keys("\"b");
    EXPECT_EQ(selectedRegister, namedRegisters[1]);
    for (const char* keys : {"\"A", "\"1", "\"\""}) {
        EXPECT_EQ(e.bellsAfter(keys), 1) << keys;
        EXPECT_EQ(selectedRegister, namedRegisters[1]) << keys;
    }
}

TEST(RegisterPrefix, DeleteAndYankCopyIntoTheNamedRegister) {
    EditSession e({"one", "two", "three", "four"});
    Session& s = e.session;
    // The selection holds across motions until the next store.
    s.keys("\"aj" "dd");
    EXPECT_EQ(selectedRegister, nullptr);
    EXPECT_EQ(registerTexts(namedRegisters[0]), Lines{"two\n"});
    EXPECT_EQ(namedRegisters[0]->state, RegisterState::owned);
    EXPECT_NE(namedRegisters[0]->chain, unnamedRegister->chain);
    // A put without the prefix uses the unnamed register.
    s.keys("yyp");
    EXPECT_EQ(s.lines(), (Lines{"one", "three", "three", "four"}));
    s.keys("\"ap");
    EXPECT_EQ(s.lines(), (Lines{"one", "three", "three", "two", "four"}));
    // A count goes after the prefix.
    s.keys("1G3\"byy");
    EXPECT_EQ(registerTexts(namedRegisters[1]), Lines{"one\n"});
    s.keys("\"b3yy");
    EXPECT_EQ(registerTexts(namedRegisters[1]), (Lines{"one\n", "three\n", "three\n"}));
    // A named register keeps characters as characters.
    s.keys("\"cyw\"cP");
    EXPECT_EQ(s.line(0), "oneone");
}

TEST(RegisterPrefix, PutFromAnEmptyRegisterFails) {
    EditSession e({"one", "two"});
    Session& s = e.session;
    s.keys("yy");
    Lines unnamed = registerTexts(unnamedRegister);
    EXPECT_EQ(e.bellsAfter("\"zp"), 1);
    EXPECT_EQ(s.lines(), (Lines{"one", "two"}));
    EXPECT_EQ(registerTexts(unnamedRegister), unnamed);
    EXPECT_EQ(selectedRegister, nullptr);
}

TEST(RegisterMacro, AtRunsTheRegisterAsKeys) {
    EditSession e({"dd", "one", "two", "three"});
    Session& s = e.session;
    s.keys("\"ay$");
    s.keys("2G@a");
    EXPECT_EQ(s.lines(), (Lines{"dd", "two", "three"}));
    s.keys("@@");
    EXPECT_EQ(s.lines(), (Lines{"dd", "three"}));
}

TEST(ClearAllRegisters, LeavesNothingToUndoOrPut) {
    EditSession e({"one", "two"});
    Session& s = e.session;
    s.keys("\"ayyx");
    clearAllRegisters();
    EXPECT_EQ(e.bellsAfter("u"), 1);
    EXPECT_EQ(e.bellsAfter("p"), 1);
    EXPECT_EQ(e.bellsAfter("\"ap"), 1);
    EXPECT_EQ(s.lines(), (Lines{"ne", "two"}));
}

// Leaves room for one more line node but not for its text, so a copy's
// first (unrefusable) node is made and its text is refused.
struct TightHeap {
    std::size_t saved = heapBudget();
    TightHeap() {
        std::size_t used = heapBudget() - static_cast<std::size_t>(heapUntouchedBytes());
        // The copies below are of the line "one".
        heapSetBudget(used + heapBlockCost(sizeof(LineNode)) + heapBlockCost(sizeof "one\n") - 1);
    }
    ~TightHeap() { heapSetBudget(saved); }
};

TEST(RegisterCopies, AFailedCopyIntoTheSelectedRegisterLosesTheDelete) {
    EditSession e({"one", "two"});
    Session& s = e.session;
    // Something to undo that leaves the unnamed register empty, so that
    // nothing is freed to make room.
    s.keys("A!" + std::string(1, ESC));
    {
        TightHeap tight;
        EXPECT_EQ(e.bellsAfter("\"add"), 0);  // waiting for Return
        EXPECT_EQ(s.messageLine(), "Not enough heap available -- Hit Return to continue --");
        EXPECT_EQ(e.bellsAfter("\r"), 1);
    }
    // The delete happened; nothing of it is kept anywhere.
    EXPECT_EQ(s.lines(), Lines{"two"});
    EXPECT_EQ(unnamedRegister->lineCount, 0);
    EXPECT_EQ(namedRegisters[0]->lineCount, 0);
    EXPECT_EQ(undoFields(), NOTHING_TO_UNDO);
    EXPECT_EQ(selectedRegister, nullptr);
    EXPECT_TRUE(heapIsConsistent());
}

TEST(RegisterCopies, AFailedCopyOutOfTheSelectedRegisterPutsNothing) {
    EditSession e({"one", "two"});
    Session& s = e.session;
    s.keys("\"ayyjx");
    {
        TightHeap tight;
        s.keys("\"ap");
        EXPECT_EQ(s.messageLine(), "Not enough heap available -- Hit Return to continue --");
        EXPECT_EQ(e.bellsAfter("\r"), 1);
    }
    EXPECT_EQ(s.lines(), (Lines{"one", "wo"}));
    EXPECT_EQ(unnamedRegister->lineCount, 0);
    EXPECT_EQ(undoFields(), NOTHING_TO_UNDO);
    // The named register still has its text.
    EXPECT_EQ(registerTexts(namedRegisters[0]), Lines{"one\n"});
}

TEST(RegisterCopies, APutThatCannotCopyChangesNothing) {
    EditSession e({"one", "two"});
    Session& s = e.session;
    s.keys("yy");
    {
        TightHeap tight;
        s.keys("p");
        EXPECT_EQ(s.messageLine(), "Not enough heap available -- Hit Return to continue --");
        EXPECT_EQ(e.bellsAfter("\r"), 1);
    }
    EXPECT_EQ(s.lines(), (Lines{"one", "two"}));
    EXPECT_EQ(registerTexts(unnamedRegister), Lines{"one\n"});
    s.keys("p");
    EXPECT_EQ(s.lines(), (Lines{"one", "one", "two"}));
}

}  // namespace
}  // namespace zu::test
