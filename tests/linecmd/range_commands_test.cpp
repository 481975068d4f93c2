// The line commands that work on the lines of a range: t copies, m moves,
// d deletes, p prints, up and lo change case; and what u makes of each.
#include "line_command_support.h"
#include "text/marks.h"
#include "text/line_list.h"

namespace zu::test {
namespace {

using Lines = std::vector<std::string>;
const Lines FIVE{"a", "b", "c", "d", "e"};

struct RangeCase {
    const char* keys;  // typed with the cursor on line 1
    bool fails;
    Lines after;
    int cursor;  // line afterwards (0-based)
};

void runCases(const std::vector<RangeCase>& cases) {
    for (const RangeCase& c : cases) {
        FreshFileCommands fresh;
        Session session({"a.txt"}, {{"a.txt", lf(FIVE)}});
        int bells = session.bells();
        session.keys(c.keys);
        EXPECT_EQ(session.bells() != bells, c.fails) << c.keys;
        EXPECT_EQ(session.lines(), c.after) << c.keys;
        if (!c.fails) {
            EXPECT_EQ(session.cursorLine(), c.cursor) << c.keys;
        }
    }
}

TEST(RangeCommands, CopyPutsTheLinesBelowTheDestination) {
    runCases({
        {":t.\r", false, {"a", "a", "b", "c", "d", "e"}, 1},
        {":2,3t$\r", false, {"a", "b", "c", "d", "e", "b", "c"}, 5},
        {":4t2\r", false, {"a", "b", "d", "c", "d", "e"}, 2},
        {":1,2t1\r", false, {"a", "a", "b", "b", "c", "d", "e"}, 1},
        {":2t'a\r", true, FIVE, 0},  // mark a is not set
        {":1t0\r", true, FIVE, 0},
        {":1t 3\r", true, FIVE, 0},  // the destination follows the t at once
        {":1t\r", true, FIVE, 0},
    });
}

TEST(RangeCommands, MoveTakesTheLinesToBelowTheDestination) {
    runCases({
        {":1m$\r", false, {"b", "c", "d", "e", "a"}, 4},
        {":4,5m1\r", false, {"a", "d", "e", "b", "c"}, 1},
        {":1,2m4\r", false, {"c", "d", "a", "b", "e"}, 2},
        // Just below the line above the range: the text stays as it was.
        {":3,5m2\r", false, FIVE, 2},
        // A destination inside the range, or none at all, fails.
        {":3,5m4\r", true, FIVE, 0},
        {":3,5m3\r", true, FIVE, 0},
        {":2m0\r", true, FIVE, 0},
        {":2m\r", true, FIVE, 0},
    });
}

TEST(RangeCommands, DeleteRemovesTheLinesOfTheRange) {
    runCases({
        {":2,3d\r", false, {"a", "d", "e"}, 1},
        {":$d\r", false, {"a", "b", "c", "d"}, 3},
        // Without a range the word stands before a blank; with one it must
        // stand alone.
        {"2G:d \r", false, {"a", "c", "d", "e"}, 1},
        {":1,2d \r", true, FIVE, 0},
        {":4,2d\r", true, FIVE, 0},
        {"3Gma:'a,'bd\r", true, FIVE, 0},
        {"3Gma5Gmb:'a,'bd\r", false, {"a", "b"}, 1},
    });
}

TEST(RangeCommands, UndoTakesBackCopyMoveAndDelete) {
    for (const char* command : {":2,3t4\r", ":1,2m4\r", ":2,4d\r", ":%up\r", ":2,3lo\r"}) {
        FreshFileCommands fresh;
        Session session({"a.txt"}, {{"a.txt", lf({"a", "b", "C", "d", "e"})}});
        session.keys(command);
        Lines changed = session.lines();
        EXPECT_NE(changed, (Lines{"a", "b", "C", "d", "e"})) << command;
        session.keys("u");
        EXPECT_EQ(session.lines(), (Lines{"a", "b", "C", "d", "e"})) << command;
        session.keys("u");
        EXPECT_EQ(session.lines(), changed) << command;
    }
}

TEST(RangeCommands, UpperAndLowerCaseChangeOnlyLetters) {
    FreshFileCommands fresh;
    Session session({"a.txt"}, {{"a.txt", lf({"mixed Case 1-z\xe9", "second", "third"})}});
    EXPECT_FALSE(commandFails(session, "up"));
    EXPECT_EQ(session.line(0), "MIXED CASE 1-Z\xe9");
    EXPECT_FALSE(commandFails(session, "lo"));
    EXPECT_EQ(session.line(0), "mixed case 1-z\xe9");
    EXPECT_TRUE(modifiedFlag);
    // The cursor line alone: it is repainted where it is, the cursor at its
    // column 0 and the message line cleared.
    session.keys("4l:f\r");
    ASSERT_NE(session.messageLine(), "");
    session.keys(":.up\r");
    EXPECT_EQ(session.row(0).substr(0, 14), "MIXED CASE 1-Z");
    EXPECT_EQ(session.cursorLine(), 0);
    EXPECT_EQ(session.cursorColumn(), 0);
    EXPECT_EQ(session.messageLine(), "");
    // A range: the cursor ends on its last line, the window redrawn.
    EXPECT_FALSE(commandFails(session, "%up"));
    EXPECT_EQ(session.cursorLine(), 2);
    EXPECT_EQ(session.row(1).substr(0, 6), "SECOND");
    EXPECT_EQ(session.row(2).substr(0, 5), "THIRD");
}

TEST(RangeCommands, PrintShowsTheLinesAndWaitsForReturn) {
    FreshFileCommands fresh;
    Session session({"a.txt"}, {{"a.txt", lf({"first", "second", "third", "fourth"})}});
    session.keys(":2,3p\r");
    EXPECT_EQ(session.messageLine(), "Press return to continue");
    EXPECT_EQ(session.row(22).substr(0, 6), "second");
    EXPECT_EQ(session.row(23).substr(0, 5), "third");
    session.keys("x");  // only Return ends the wait
    EXPECT_EQ(session.messageLine(), "Press return to continue");
    session.keys("\r");
    EXPECT_EQ(session.cursorLine(), 2);
    EXPECT_EQ(session.row(0).substr(0, 5), "first");
    EXPECT_EQ(session.lines(), (Lines{"first", "second", "third", "fourth"}));
}

}  // namespace
}  // namespace zu::test
