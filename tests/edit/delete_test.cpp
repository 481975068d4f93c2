// The delete operator with its motions, x, X and D: the text after each, the
// cursor, what the unnamed register holds, the count message, and the text
// after u and after u again.
#include <gtest/gtest.h>

#include "edit/delete.h"
#include "edit_test_support.h"
#include "text/marks.h"
#include "platform/heap.h"
#include "text/memory_guard.h"

namespace zu::test {
namespace {

const Lines SIX{"one", "two", "three", "four", "five", "six"};

struct DeleteCase {
    const char* name;
    Lines before;
    std::string keys;  // from line 0, column 0
    Lines after;
    int line;
    int col;
    Lines removed;  // the unnamed register
    TextShape kind;
    Lines afterUndo;  // empty: the text before
};

TEST(Delete, CommandsTheirRegisterAndUndo) {
    const std::vector<DeleteCase> cases = {
        {"x", {"abc"}, "lx", {"ac"}, 0, 1, {"b"}, CHARS, {}},
        {"3x", {"abcdef"}, "l3x", {"aef"}, 0, 1, {"bcd"}, CHARS, {}},
        {"x cut at the line end", {"abc"}, "l9x", {"a"}, 0, 0, {"bc"}, CHARS, {}},
        {"x on the last character steps back", {"abc"}, "$x", {"ab"}, 0, 1, {"c"}, CHARS, {}},
        {"x on a one-character line", {"a", "b"}, "x", {"", "b"}, 0, 0, {"a"}, CHARS, {}},
        {"X", {"abcd"}, "$2X", {"ad"}, 0, 1, {"bc"}, CHARS, {}},
        {"D", {"abcd", "x"}, "lD", {"a", "x"}, 0, 0, {"bcd"}, CHARS, {}},
        {"d$", {"abcd"}, "ld$", {"a"}, 0, 0, {"bcd"}, CHARS, {}},
        {"d0 takes the cursor character too", {"abcd"}, "2ld0", {"d"}, 0, 0, {"abc"}, CHARS, {}},
        {"dl", {"abc"}, "dl", {"bc"}, 0, 0, {"a"}, CHARS, {}},
        {"d3l", {"abcd"}, "d3l", {"d"}, 0, 0, {"abc"}, CHARS, {}},
        {"dh", {"abcd"}, "3ld2h", {"ad"}, 0, 1, {"bc"}, CHARS, {}},
        {"dw", {"one two three"}, "dw", {"two three"}, 0, 0, {"one "}, CHARS, {}},
        {"d2w", {"one two three"}, "d2w", {"three"}, 0, 0, {"one two "}, CHARS, {}},
        {"dw on the last word keeps the line break", {"one two", "x"}, "4ldw", {"one ", "x"}, 0, 3, {"two"}, CHARS, {}},
        {"dw on the last character", {"ab", "x"}, "ldw", {"a", "x"}, 0, 0, {"b"}, CHARS, {}},
        {"de", {"one two"}, "de", {" two"}, 0, 0, {"one"}, CHARS, {}},
        {"dW", {"a.b c"}, "dW", {"c"}, 0, 0, {"a.b "}, CHARS, {}},
        {"dE", {"a.b c"}, "dE", {" c"}, 0, 0, {"a.b"}, CHARS, {}},
        // b then w: from the last word w finds no word start and turns into e,
        // so the cursor character goes too.
        {"db", {"one two"}, "$db", {"one "}, 0, 3, {"two"}, CHARS, {}},
        {"db before a word", {"one two x"}, "$hdb", {"one x"}, 0, 4, {"two "}, CHARS, {}},
        {"d2B", {"a.b c.d e"}, "$d2B", {"e"}, 0, 0, {"a.b c.d "}, CHARS, {}},
        {"df through the found character", {"abcdef"}, "dfd", {"ef"}, 0, 0, {"abcd"}, CHARS, {}},
        {"dt up to it", {"abcdef"}, "dtd", {"def"}, 0, 0, {"abc"}, CHARS, {}},
        {"dF from it through the cursor", {"abcdef"}, "4ldFb", {"af"}, 0, 1, {"bcde"}, CHARS, {}},
        {"dd", SIX, "jdd", {"one", "three", "four", "five", "six"}, 1, 0, {"two\n"}, LINES, {}},
        {"2dd at the end", SIX, "4j2dd", {"one", "two", "three", "four"}, 3, 0, {"five\n", "six\n"}, LINES, {}},
        {"dj takes two lines", SIX, "jdj", {"one", "four", "five", "six"}, 1, 0, {"two\n", "three\n"}, LINES, {}},
        {"d2j takes three", SIX, "d2j", {"four", "five", "six"}, 0, 0, {"one\n", "two\n", "three\n"}, LINES, {}},
        {"dk", SIX, "2jdk", {"one", "four", "five", "six"}, 1, 0, {"two\n", "three\n"}, LINES, {}},
        {"dG", SIX, "3jdG", {"one", "two", "three"}, 2, 0, {"four\n", "five\n", "six\n"}, LINES, {}},
        {"d3G from below", SIX, "5Gd3G", {"one", "two", "six"}, 2, 0, {"three\n", "four\n", "five\n"}, LINES, {}},
        {"d2G from above", SIX, "d2G", {"three", "four", "five", "six"}, 0, 0, {"one\n", "two\n"}, LINES, {}},
        {"dd on the only line", {"only"}, "dd", {""}, 0, 0, {"only\n"}, LINES, {"", "only"}},
        {"dG from the top", {"a", "b"}, "dG", {""}, 0, 0, {"a\n", "b\n"}, LINES, {"", "a", "b"}},
    };
    for (const DeleteCase& c : cases) {
        EditSession e(c.before);
        Session& s = e.session;
        EXPECT_EQ(e.bellsAfter(c.keys), 0) << c.name;
        EXPECT_EQ(s.lines(), c.after) << c.name;
        EXPECT_EQ(s.cursorLine(), c.line) << c.name;
        EXPECT_EQ(s.cursorColumn(), c.col) << c.name;
        EXPECT_EQ(registerTexts(unnamedRegister), c.removed) << c.name;
        EXPECT_EQ(unnamedRegister->kind, c.kind) << c.name;
        EXPECT_EQ(unnamedRegister->state, RegisterState::owned) << c.name;
        EXPECT_TRUE(modifiedFlag) << c.name;
        s.keys("u");
        EXPECT_EQ(s.lines(), c.afterUndo.empty() ? c.before : c.afterUndo) << c.name << ": u";
        s.keys("u");
        EXPECT_EQ(s.lines(), c.after) << c.name << ": u u";
    }
}

TEST(Delete, FailuresChangeNothing) {
    struct Case {
        const char* name;
        Lines before;
        std::string position;
        std::string keys;
    };
    const std::vector<Case> cases = {
        {"x on an empty line", {"", "a"}, "", "x"},
        {"D on an empty line", {"", "a"}, "", "D"},
        {"X with too big a count", {"abc"}, "l", "2X"},
        {"3dd on the second-to-last line", SIX, "4j", "3dd"},
        {"dj on the last line", SIX, "G", "dj"},
        {"dk on the first line", SIX, "", "dk"},
        {"dh in column 0", {"abc"}, "", "dh"},
        {"a five-digit motion count", {"abc"}, "", "d12345l"},
        {"an unknown motion", {"abc"}, "", "dq"},
        {"yw at the last character", {"ab"}, "l", "yw"},
        {"a mark not set", SIX, "", "d'z"},
    };
    for (const Case& c : cases) {
        EditSession e(c.before);
        Session& s = e.session;
        s.keys(c.position);
        int line = s.cursorLine();
        int col = s.cursorColumn();
        EXPECT_EQ(e.bellsAfter(c.keys), 1) << c.name;
        EXPECT_EQ(s.lines(), c.before) << c.name;
        EXPECT_EQ(s.cursorLine(), line) << c.name;
        EXPECT_EQ(s.cursorColumn(), col) << c.name;
        EXPECT_EQ(undoFields(), NOTHING_TO_UNDO) << c.name;
    }
}

// A delete across lines joins what is left of them; one that would make a
// line J could not make is refused as J refuses it, and nothing changes.
// Just under the limit it goes through.
TEST(Delete, AcrossLinesNoLongerJoinedLineThanJWouldMake) {
    const Lines before = {std::string(300, 'a') + "x", "y" + std::string(300, 'b'), "end"};
    {
        // 299 a's and 300 b's would be left.
        EditSession e(before);
        Session& s = e.session;
        s.keys("300|");
        EXPECT_EQ(e.bellsAfter("d/b\r"), 1);
        EXPECT_EQ(s.lines(), before);
        EXPECT_EQ(s.cursorLine(), 0);
        EXPECT_EQ(s.cursorColumn(), 299);
        EXPECT_EQ(s.messageLine(), "Line would be too long");
    }
    {
        EditSession e(before);
        Session& s = e.session;
        s.keys("100|");
        EXPECT_EQ(e.bellsAfter("d/b\r"), 0);
        EXPECT_EQ(s.lines(), (Lines{std::string(99, 'a') + std::string(300, 'b'), "end"}));
    }
}

TEST(Delete, MarkTargets) {
    // By line: whole lines in either direction.
    EditSession e(SIX);
    Session& s = e.session;
    s.keys("3Gmaj" "d'a");
    EXPECT_EQ(s.lines(), (Lines{"one", "two", "five", "six"}));
    EXPECT_EQ(unnamedRegister->kind, TextShape::lines);
    s.keys("u");
    EXPECT_EQ(s.lines(), SIX);
    // By column: the characters up to the mark, the marked one excluded.
    s.keys("1G2lmb0" "d`b");
    EXPECT_EQ(s.line(0), "e");
    EXPECT_EQ(registerTexts(unnamedRegister), Lines{"on"});
    s.keys("u");
    EXPECT_EQ(s.line(0), "one");
    // Across lines: the rest of the first line, the lines between and the
    // last line up to the mark join.
    s.keys("4G2lmc1Gl" "d`c");
    EXPECT_EQ(s.lines(), (Lines{"our", "five", "six"}));
    EXPECT_EQ(registerTexts(unnamedRegister), (Lines{"ne\n", "two\n", "three\n", "fo"}));
    s.keys("u");
    EXPECT_EQ(s.lines(), SIX);
    s.keys("u");
    EXPECT_EQ(s.lines(), (Lines{"our", "five", "six"}));
}

// Targets that a search or a paragraph gives: characters up to the match,
// whole lines up to the line that ends the paragraph.
TEST(Delete, SearchAndParagraphTargets) {
    EditSession e({"one two", "three", "", "four"});
    Session& s = e.session;
    s.keys("d/ee\r");
    EXPECT_EQ(s.lines(), (Lines{"ee", "", "four"}));
    EXPECT_EQ(registerTexts(unnamedRegister), (Lines{"one two\n", "thr"}));
    s.keys("u");
    EXPECT_EQ(s.lines(), (Lines{"one two", "three", "", "four"}));
    s.keys("1Gd}");
    EXPECT_EQ(s.lines(), (Lines{"", "four"}));
    EXPECT_EQ(unnamedRegister->kind, TextShape::lines);
    s.keys("u");
    EXPECT_EQ(s.lines(), (Lines{"one two", "three", "", "four"}));
    // A match at column 0 ends the region with the line before it.
    s.keys("1G4ly/four\r");
    EXPECT_EQ(s.messageLine(), "11 characters from 3 line(s) yanked");
    EXPECT_EQ(registerTexts(unnamedRegister), (Lines{"two\n", "three\n", "\n"}));
}

// A target at column 1 ends the region at column 0: the exclusive end steps
// back from 1 as from any other column, so only the first character goes.
TEST(Delete, ATargetAtColumnOneTakesOnlyColumnZero) {
    struct Case {
        const char* name;
        std::string keys;  // from line 0, column 0
        Lines after;
        Lines removed;
    };
    const std::vector<Case> cases = {
        {"search match at column 1", "d/b\r", {"bc", "abc"}, {"a"}},
        {"mark at column 1", "lma0d`a", {"bc", "abc"}, {"a"}},
        {"backward from column 1", "ld?a\r", {"bc", "abc"}, {"a"}},
        {"on the second line", "2Gd/b\r", {"abc", "bc"}, {"a"}},
    };
    for (const Case& c : cases) {
        EditSession e({"abc", "abc"});
        Session& s = e.session;
        s.keys(c.keys);
        EXPECT_EQ(s.lines(), c.after) << c.name;
        EXPECT_EQ(registerTexts(unnamedRegister), c.removed) << c.name;
        EXPECT_EQ(s.cursorColumn(), 0) << c.name;
        s.keys("u");
        EXPECT_EQ(s.lines(), (Lines{"abc", "abc"})) << c.name;
    }
    // The yank takes the same one character.
    EditSession e({"abc"});
    e.session.keys("y/b\r");
    EXPECT_EQ(registerTexts(unnamedRegister), Lines{"a"});
    EXPECT_EQ(e.session.messageLine(), "1 characters from 1 line(s) yanked");
}

// Across lines the far end steps back from column 1 onto column 0 of the
// later line, and that character goes with the rest; only a target that is
// itself at column 0 ends the region with the line before.
TEST(Delete, ATargetAtColumnOneOfALaterLineTakesItsColumnZero) {
    struct Case {
        const char* name;
        std::string keys;  // from line 0, column 0
        Lines after;
        Lines removed;
    };
    const std::vector<Case> cases = {
        {"d`a", "jlma1Gd`a", {"yz"}, {"one\n", "x"}},
        {"c`a", "jlma1Gc`aQ\033", {"Qyz"}, {"one\n", "x"}},
        {"y`a", "jlma1Gy`a", {"one", "xyz"}, {"one\n", "x"}},
        {"d/ with the match at column 1", "d/y\r", {"yz"}, {"one\n", "x"}},
        {"d? from column 1 of a later line", "jld?n\r", {"oyz"}, {"ne\n", "x"}},
        {"d/ with the match at column 0", "d/x\r", {"", "xyz"}, {"one"}},
    };
    for (const Case& c : cases) {
        EditSession e({"one", "xyz"});
        Session& s = e.session;
        s.keys(c.keys);
        EXPECT_EQ(s.lines(), c.after) << c.name;
        EXPECT_EQ(registerTexts(unnamedRegister), c.removed) << c.name;
        s.keys("u");
        EXPECT_EQ(s.lines(), (Lines{"one", "xyz"})) << c.name;
    }
}

TEST(Delete, CountMessageFromFiveLines) {
    EditSession e(SIX);
    Session& s = e.session;
    s.keys("4dd");
    EXPECT_EQ(s.messageLine(), "");
    s.keys("u5dd");
    EXPECT_EQ(s.messageLine(), "5 lines deleted");
    s.keys("u6dd");
    EXPECT_EQ(s.messageLine(), "No lines in buffer");
}

TEST(Delete, MarksFollowDeletedLines) {
    EditSession e(SIX);
    Session& s = e.session;
    s.keys("5Gma" "2Gmb" "2G2dd");
    EXPECT_EQ(markedLine('a'), 2);
    EXPECT_EQ(markedLine('b'), -1);
}

// A delete of characters across lines keeps its first line, joined with
// the rest of the last: the marks there stay, those of the lines taken out
// go (the mark that was the target among them), and those below move up.
TEST(Delete, CharactersAcrossLinesKeepTheMarksOfTheFirstLine) {
    for (const std::string op : {"d`b", "c`bQ\033"}) {
        EditSession e(SIX);
        Session& s = e.session;
        s.keys("1Gma" "2Gmc" "3G2lmb" "5Gmd" "1Gl" + op);
        EXPECT_EQ(s.line(0), op[0] == 'd' ? "oree" : "oQree") << op;
        EXPECT_EQ(markedLine('a'), 0) << op;
        EXPECT_EQ(markedLine('c'), -1) << op;
        EXPECT_EQ(markedLine('b'), -1) << op;
        EXPECT_EQ(markedLine('d'), 2) << op;
    }
}

TEST(Delete, TheWindowShowsTheLinesThatFollow) {
    EditSession e(SIX);
    Session& s = e.session;
    s.keys("2G2dd");
    EXPECT_EQ(s.row(1).substr(0, 5), "four ");
    EXPECT_EQ(s.row(3).substr(0, 4), "six ");
    EXPECT_EQ(s.row(4).substr(0, 2), "~ ");
    EXPECT_EQ(s.cursorScreenRow(), 1);
    // The last lines: the cursor goes up to the new last line.
    s.keys("Gk2dd");
    EXPECT_EQ(s.row(2).substr(0, 2), "~ ");
    EXPECT_EQ(s.cursorScreenRow(), 1);
    EXPECT_EQ(s.cursorLine(), 1);
}

TEST(Delete, LastLinesDeletedAtTheWindowTopShowTextAbove) {
    EditSession e(Lines(60, "line"));
    Session& s = e.session;
    // The last two lines at the top of the window.
    s.keys("59z\r");
    EXPECT_EQ(s.cursorLine(), 58);
    EXPECT_EQ(s.cursorScreenRow(), 0);
    s.keys("2dd");
    EXPECT_EQ(s.lineCount(), 58);
    // Twelve lines back, at the top of the window.
    EXPECT_EQ(s.cursorLine(), 57 - 12);
    EXPECT_EQ(s.cursorScreenRow(), 0);
    EXPECT_EQ(s.row(12).substr(0, 5), "line ");
    EXPECT_EQ(s.row(13).substr(0, 2), "~ ");
}

TEST(DeleteRange, AcrossLinesJoinsAndKeepsWhatWasRemoved) {
    struct Case {
        std::int16_t firstLine, firstCol, lastLine, lastCol;
        Lines after;
        Lines removed;
    };
    const Case cases[] = {
        {0, 1, 1, 1, {"af", "ghi"}, {"bc\n", "de"}},
        {0, 1, 2, -1, {"aghi"}, {"bc\n", "def\n", ""}},
        {0, 0, 1, WHOLE_LINE, {"", "ghi"}, {"abc\n", "def\n"}},
        {1, 3, 2, 0, {"abc", "defhi"}, {"\n", "g"}},
    };
    for (const Case& c : cases) {
        EditSession e({"abc", "def", "ghi"});
        e.session.keys(std::to_string(c.firstLine + 1) + "G");
        ASSERT_EQ(deleteRange(c.firstLine, c.firstCol, c.lastLine, c.lastCol, ""), Outcome::done);
        EXPECT_EQ(e.session.lines(), c.after);
        EXPECT_EQ(registerTexts(unnamedRegister), c.removed);
        EXPECT_EQ(unnamedRegister->kind, TextShape::characters);
        EXPECT_EQ(checkLineList(), nullptr);
    }
}

}  // namespace
}  // namespace zu::test
