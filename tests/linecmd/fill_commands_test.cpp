// The line commands around the fill and centre routines: fill and rfill on
// a range, fillp and rfillp on the cursor's paragraph and where they leave
// the cursor, their messages, and ce with its undo save and its repaint.
#include "edit/registers.h"
#include "line_command_support.h"
#include "platform/heap.h"
#include "platform/platform_test_hooks.h"
#include "text/line_list.h"
#include "text/memory_guard.h"

namespace zu::test {
namespace {

using Lines = std::vector<std::string>;

std::vector<int> undoFields() {
    return {undoRecord->insFirstLine, undoRecord->insFirstCol, undoRecord->insLastLine,
            undoRecord->insLastCol,   undoRecord->restoreLine, undoRecord->restoreCol};
}

// Three paragraphs between blank lines and formatter requests.
const Lines TEXT{"one two", "three", "", "four five", "six.", "seven", ".PP", "eight", "nine"};

TEST(FillCommands, ParagraphFillTakesTheLinesBetweenTheBoundaries) {
    struct Case {
        const char* name;
        std::string keys;
        Lines after;
        int line;
        int col;
    };
    const std::vector<Case> cases = {
        {"fillp inside a paragraph", "5G:fillp\r",
         {"one two", "three", "", "four five six.  seven", ".PP", "eight", "nine"}, 3, 20},
        {"fillp on the paragraph's first line", "4G:fillp\r",
         {"one two", "three", "", "four five six.  seven", ".PP", "eight", "nine"}, 3, 20},
        {"rfillp", "6G:rfillp\r", {"one two", "three", "", "four five six.", "seven", ".PP", "eight", "nine"}, 4, 4},
        // No boundary above: from the first line.
        {"the first paragraph", "2G:fillp\r",
         {"one two three", "", "four five", "six.", "seven", ".PP", "eight", "nine"}, 0, 12},
        // No boundary below: through the last line.
        {"the last paragraph", "G:fillp\r",
         {"one two", "three", "", "four five", "six.", "seven", ".PP", "eight nine"}, 7, 9},
    };
    for (const Case& c : cases) {
        FreshFileCommands fresh;
        Session session({"a.txt"}, {{"a.txt", lf(TEXT)}});
        int bells = session.bells();
        session.keys(c.keys);
        EXPECT_EQ(session.bells(), bells) << c.name;
        EXPECT_EQ(session.lines(), c.after) << c.name;
        EXPECT_EQ(session.cursorLine(), c.line) << c.name;
        EXPECT_EQ(session.cursorColumn(), c.col) << c.name;
        session.keys("u");
        EXPECT_EQ(session.lines(), TEXT) << c.name << ": u";
    }
}

TEST(FillCommands, FillTakesTheRangeOrTheCursorLine) {
    FreshFileCommands fresh;
    const std::string word(12, 'w');
    const Lines before{"top", "a b c", word + " " + word + " " + word + " " + word + " " + word + " " + word, "end"};
    Session session({"a.txt"}, {{"a.txt", lf(before)}});
    // Without a range only the cursor line, which is broken at the margin.
    session.keys("3G");
    EXPECT_FALSE(commandFails(session, "fill"));
    const Lines broken{"top", "a b c", word + " " + word + " " + word + " " + word + " " + word, word, "end"};
    EXPECT_EQ(session.lines(), broken);
    // u takes the two new lines out and puts the old one back before them.
    EXPECT_EQ(undoFields(), (std::vector<int>{2, -1, 3, WHOLE_LINE, 2, -1}));
    session.keys("u");
    EXPECT_EQ(session.lines(), before);
    // A range; rfill breaks after "c." only when it ends a sentence.
    session.keys("2Gi" "c. " "\x1b");
    EXPECT_FALSE(commandFails(session, "2,3rfill"));
    EXPECT_EQ(session.lines()[1], "c. a b c " + word + " " + word + " " + word + " " + word);
}

// A fill of (nearly) the whole buffer goes through the undo of a whole
// buffer: one empty line more at the end, which stays after u.
TEST(FillCommands, AWholeBufferFillLeavesOneMoreLine) {
    FreshFileCommands fresh;
    Session session({"a.txt"}, {{"a.txt", lf({"one", "two", "three"})}});
    EXPECT_FALSE(commandFails(session, "%fill"));
    EXPECT_EQ(session.lines(), (Lines{"one two three", ""}));
    session.keys("u");
    EXPECT_EQ(session.lines(), (Lines{"one", "two", "three", ""}));
    session.keys("u");
    EXPECT_EQ(session.lines(), (Lines{"one two three", ""}));
}

TEST(FillCommands, MessagesOfAFillThatCannotRun) {
    for (const char* command : {"1,2fill", "rfill", "fillp", "rfillp"}) {
        FreshFileCommands fresh;
        Session session({"a.txt"}, {{"a.txt", lf(TEXT)}});
        session.keys(":se rmar=15\r");
        EXPECT_TRUE(commandFails(session, command)) << command;
        EXPECT_EQ(session.messageLine(), "rmar-leftmargin < 20 not allowed") << command;
        EXPECT_EQ(session.lines(), TEXT) << command;
    }
}

TEST(FillCommands, OutOfMemoryLeavesTheLinesAlone) {
    Lines big;
    for (int i = 0; i < 200; ++i) big.push_back("word " + std::string(60, static_cast<char>('a' + i % 26)));
    // The bytes a session on these lines takes once it waits for a key.
    std::size_t used = 0;
    {
        FreshFileCommands fresh;
        Session probe({"a.txt"}, {{"a.txt", lf(big)}});
        used = heapBudget() - static_cast<std::size_t>(heapUntouchedBytes());
    }
    FreshFileCommands fresh;
    SessionSetup setup;
    setup.args = {"a.txt"};
    setup.files = {{"a.txt", lf(big)}};
    setup.environment = {{"ZUHEAP", std::to_string(used + 6000)}};
    Session session(setup);
    std::vector<int> record = undoFields();
    EXPECT_TRUE(commandFails(session, "%fill"));
    EXPECT_EQ(session.messageLine(), "Insufficient heap memory -- try filling smaller blocks");
    EXPECT_EQ(session.lines(), big);
    EXPECT_EQ(undoFields(), record);
    EXPECT_EQ(checkLineList(), nullptr);
    EXPECT_TRUE(heapIsConsistent());
    // A smaller block fits.
    EXPECT_FALSE(commandFails(session, "3,4fill"));
    EXPECT_EQ(session.line(2), big[2] + " word");
    EXPECT_EQ(session.line(3), std::string(60, 'd'));
}

TEST(FillCommands, CentreSavesTheRangeForUndo) {
    FreshFileCommands fresh;
    const Lines before{"abc", "  de  ", "", "f"};
    Session session({"a.txt"}, {{"a.txt", lf(before)}});
    EXPECT_FALSE(commandFails(session, "1,3ce"));
    const Lines centred{std::string(38, ' ') + "abc", std::string(38, ' ') + "de", "", "f"};
    EXPECT_EQ(session.lines(), centred);
    EXPECT_TRUE(modifiedFlag);
    EXPECT_EQ(undoFields(), (std::vector<int>{0, -1, 2, WHOLE_LINE, 0, -1}));
    // A range: the cursor on its last line, the window redrawn.
    EXPECT_EQ(session.cursorLine(), 2);
    EXPECT_EQ(session.row(1).substr(36, 6), "  de  ");
    session.keys("u");
    EXPECT_EQ(session.lines(), before);
    session.keys("u");
    EXPECT_EQ(session.lines(), centred);
}

TEST(FillCommands, CentreOnTheCursorLineRepaintsOnlyThatLine) {
    FreshFileCommands fresh;
    Session session({"a.txt"}, {{"a.txt", lf({"first", "abc", "third"})}});
    session.keys("j2l:f\r");
    ASSERT_NE(session.messageLine(), "");
    EXPECT_FALSE(commandFails(session, "ce"));
    EXPECT_EQ(session.row(1).substr(0, 42), std::string(38, ' ') + "abc ");
    EXPECT_EQ(session.row(2).substr(0, 5), "third");
    EXPECT_EQ(session.cursorLine(), 1);
    EXPECT_EQ(session.cursorColumn(), 0);
    EXPECT_EQ(session.messageLine(), "");
    // With line numbers the whole window is drawn again, margins and all.
    session.keys(":se nu\r");
    EXPECT_FALSE(commandFails(session, "1ce"));
    EXPECT_EQ(session.row(0), "     1  " + std::string(37, ' ') + "first" + std::string(30, ' '));
    EXPECT_EQ(session.row(1).substr(0, 12), "     2      ");
}

}  // namespace
}  // namespace zu::test
