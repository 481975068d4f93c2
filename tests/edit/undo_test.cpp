// Undo: the swap in each of its branches, U, replacing lines through the
// undo swap, and saving a range before an in-place change.
#include <gtest/gtest.h>

#include <optional>

#include "edit/undo.h"
#include "linecmd/line_command.h"
#include "edit_test_support.h"
#include "platform/heap.h"
#include "platform/platform_test_hooks.h"
#include "text/memory_guard.h"

namespace zu::test {
namespace {

const std::string ESC_KEY(1, ESC);

// A detached chain of whole lines, owned by whoever takes it.
LineNode* chainOf(const Lines& lines) {
    LineNode* first = nullptr;
    LineNode* last = nullptr;
    for (const std::string& line : lines) {
        LineNode* node = newLineNode((line + "\n").c_str());
        node->prev = last;
        if (last) last->next = node;
        else first = node;
        last = node;
    }
    return first;
}

TEST(Undo, NothingToUndo) {
    EditSession e({"one"});
    EXPECT_EQ(e.bellsAfter("u"), 1);
    e.session.keys("yy");
    EXPECT_EQ(e.bellsAfter("u"), 1);
}

// An undo leaves internalEdit off whatever it undid, and when there was
// nothing to undo.
TEST(Undo, LeavesInternalEditOffInEveryOutcome) {
    for (const char* change : {"x", "dd", "yyp", "ix\x1b", ""}) {
        EditSession e({"one", "two"});
        e.session.keys(change);
        e.session.keys("u");
        EXPECT_FALSE(internalEdit) << "after \"" << change << "\" and u";
    }
}

TEST(Undo, TheRecordOutlivesMotionsAndFailedCommands) {
    EditSession e({"one", "two", "three"});
    Session& s = e.session;
    s.keys("jx");
    s.keys("Gkw0");
    EXPECT_EQ(e.bellsAfter("5dd"), 1);
    s.keys("u");
    EXPECT_EQ(s.lines(), (Lines{"one", "two", "three"}));
}

// Records as other commands leave them (J, the substitute, a pattern
// delete), set up directly, each swapped and swapped back.
TEST(Undo, SwapsOfWholeLines) {
    struct Case {
        const char* name;
        Lines buffer;
        Lines unnamed;
        std::vector<int> record;
        Lines afterUndo;
    };
    const std::vector<Case> cases = {
        // J on the only two lines: the joined line, the two old lines to go
        // back after the line above line 0.
        {"J of the only two lines", {"a b"}, {"a", "b"}, {0, -1, 0, WHOLE_LINE, -1, WHOLE_LINE}, {"a", "b"}},
        {"J in the middle", {"x", "a b", "y"}, {"a", "b"}, {1, -1, 1, WHOLE_LINE, 1, -1}, {"x", "a", "b", "y"}},
        {"J of the last two", {"x", "a b"}, {"a", "b"}, {1, -1, 1, WHOLE_LINE, 0, WHOLE_LINE}, {"x", "a", "b"}},
        {"a change of the whole buffer", {"A", "B"}, {"a", "b", "c"}, {0, -1, 1, WHOLE_LINE, 0, WHOLE_LINE},
         {"a", "b", "c"}},
        {"a pattern delete that left nothing", {""}, {"a", "b"}, {0, -1, -1, WHOLE_LINE, 0, WHOLE_LINE},
         {"", "a", "b"}},
    };
    for (const Case& c : cases) {
        EditSession e(c.buffer);
        Session& s = e.session;
        setRegister(unnamedRegister, chainOf(c.unnamed), static_cast<std::int16_t>(c.unnamed.size()),
                    RegisterState::owned, TextShape::lines);
        const std::vector<int>& r = c.record;
        setUndo(r[0], r[1], r[2], r[3], r[4], r[5]);
        EXPECT_EQ(e.bellsAfter("u"), 0) << c.name;
        EXPECT_EQ(s.lines(), c.afterUndo) << c.name;
        EXPECT_EQ(checkLineList(), nullptr) << c.name;
        s.keys("u");
        EXPECT_EQ(s.lines(), c.buffer) << c.name << ": u u";
        s.keys("u");
        EXPECT_EQ(s.lines(), c.afterUndo) << c.name << ": u u u";
        EXPECT_TRUE(heapIsConsistent()) << c.name;
    }
}

TEST(Undo, UnsupportedRecordsFailAndChangeNothing) {
    const std::vector<std::vector<int>> records = {
        {0, -1, 0, 3, -1, -1},                  // characters without a first column
        {-1, -1, -1, -1, 0, LAST_REAL_COLUMN},  // characters at the last real column
        {0, 0, 0, 1, 0, WHOLE_LINE},            // characters against lines
        {5, -1, 5, WHOLE_LINE, -1, -1},         // a line that is not there
    };
    for (const auto& r : records) {
        EditSession e({"abc", "def"});
        setRegister(unnamedRegister, chainOf({"x"}), 1, RegisterState::owned, TextShape::characters);
        setUndo(r[0], r[1], r[2], r[3], r[4], r[5]);
        EXPECT_EQ(e.bellsAfter("u"), 1) << r[0] << " " << r[5];
        EXPECT_EQ(e.session.lines(), (Lines{"abc", "def"}));
    }
}

TEST(RestoreLine, BringsBackTheLineAsTheCursorFoundIt) {
    EditSession e({"one", "two", "three", "four", "five"});
    Session& s = e.session;
    s.keys("3Gxx$x");
    EXPECT_EQ(s.line(2), "re");
    s.keys("U");
    EXPECT_EQ(s.lines(), (Lines{"one", "two", "three", "four", "five"}));
    EXPECT_EQ(s.cursorLine(), 2);
    s.keys("u");
    EXPECT_EQ(s.line(2), "re");
    s.keys("u");
    EXPECT_EQ(s.line(2), "three");
    // Leaving the line and coming back takes a new snapshot.
    s.keys("xjkU");
    EXPECT_EQ(s.line(2), "hree");
}

TEST(RestoreLine, OnASmallBufferLeavesOneMoreLine) {
    struct Case {
        Lines before;
        std::string keys;
        Lines after;
    };
    const std::vector<Case> cases = {
        {{"ab"}, "xU", {"ab", ""}},
        {{"ab", "cd"}, "xU", {"ab", "cd", ""}},
        {{"ab", "cd"}, "jxU", {"ab", "cd", ""}},
        {{"ab", "cd", "ef"}, "jxU", {"ab", "cd", "ef", ""}},
        {{"ab", "cd", "ef", "gh"}, "jxU", {"ab", "cd", "ef", "gh"}},
    };
    for (const Case& c : cases) {
        EditSession e(c.before);
        Session& s = e.session;
        s.keys(c.keys);
        EXPECT_EQ(s.lines(), c.after) << c.keys << " on " << c.before.size();
        s.keys("uu");
        EXPECT_EQ(s.lines(), c.after) << c.keys << " on " << c.before.size() << ": u u";
    }
}

TEST(ReplaceLines, TheOldLinesComeBackWithU) {
    EditSession e({"one", "two", "three", "four", "five", "six"});
    Session& s = e.session;
    std::optional<Outcome> result;
    {
        RecordingDispatcher stand;
        stand.action("Q", [&result] {
            setRegister(unnamedRegister, chainOf({"new a", "new b", "new c"}), 3, RegisterState::owned,
                        TextShape::lines);
            result = replaceLinesFromRegister(2, 3);
            return *result;
        });
        s.keys("3GQ");
    }
    EXPECT_EQ(result, Outcome::done);
    const Lines replaced{"one", "two", "new a", "new b", "new c", "five", "six"};
    EXPECT_EQ(s.lines(), replaced);
    EXPECT_EQ(registerTexts(unnamedRegister), (Lines{"three\n", "four\n"}));
    s.keys("u");
    EXPECT_EQ(s.lines(), (Lines{"one", "two", "three", "four", "five", "six"}));
    s.keys("u");
    EXPECT_EQ(s.lines(), replaced);
}

TEST(SaveRange, CopiesTheRangeOrAsksWhenMemoryIsShort) {
    // A heap just large enough to start in and keep a few lines more.
    std::size_t used = 0;
    const Lines big(5, std::string(500, 'x'));
    {
        EditSession probe(big);
        used = heapBudget() - static_cast<std::size_t>(heapUntouchedBytes());
    }
    EditSession e(big, {{"ZUHEAP", std::to_string(used + 9000)}});
    Session& s = e.session;
    std::optional<RangeSaved> result;
    auto save = [&result](std::int16_t first, std::int16_t last) {
        return [&result, first, last] {
            result = saveRangeForUndo(first, last);
            return Outcome::done;
        };
    };
    s.keys("x");  // something to undo
    std::vector<int> record = undoFields();
    {
        RecordingDispatcher stand;
        stand.action("Q", save(0, 0));
        s.keys("Q");
        EXPECT_EQ(result, RangeSaved::copied);
        EXPECT_EQ(registerTexts(unnamedRegister), Lines{big[0].substr(1) + "\n"});
        // Five long lines do not fit twice in what is left.
        stand.action("R", save(0, 4));
        s.keys("R");
        EXPECT_EQ(s.messageLine(), "Caution: \"undo\" won't reverse this command - proceed? (y or n):");
        s.keys("n");
        EXPECT_EQ(result, RangeSaved::declined);
        EXPECT_EQ(registerTexts(unnamedRegister), Lines{big[0].substr(1) + "\n"});
        EXPECT_EQ(undoFields(), record);
        s.keys("Ry");
        EXPECT_EQ(result, RangeSaved::withoutUndo);
    }
    EXPECT_EQ(unnamedRegister->lineCount, 0);
    EXPECT_EQ(insertRegister->lineCount, 0);
    EXPECT_EQ(undoFields(), NOTHING_TO_UNDO);
    EXPECT_EQ(s.lines()[1], big[1]);
}

}  // namespace
}  // namespace zu::test
