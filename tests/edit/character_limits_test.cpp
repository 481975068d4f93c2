// The limits that the edits measure in cells, in a buffer shown by
// characters: the put limit of 512 cells, the fill's right margin (rmar),
// the centring column (ctr) and the join limit count a character in the
// cells it is shown in, however many bytes it takes.
#include <gtest/gtest.h>

#include "base/utf8.h"
#include "edit_test_support.h"

namespace zu::test {
namespace {

const std::string E_ACUTE = "\xC3\xA9";    // é, two bytes, one cell
const std::string NICHI = "\xE6\x97\xA5";  // 日, three bytes, two cells

std::string times(const std::string& text, int n) {
    std::string all;
    for (int i = 0; i < n; ++i) all += text;
    return all;
}

// 340 cells in 510 bytes; 100 cells in 200 bytes; 180 cells in 270 bytes.
const Lines PUT_LINES{times(NICHI, 170), times(E_ACUTE, 100), times(NICHI, 90)};

TEST(CharacterLimits, APutIsHeldTo512Cells) {
    EditSession e(PUT_LINES, CHARACTER_VIEW);
    Session& s = e.session;
    // 340 and 100 cells make 440: the put goes in, though the line then
    // takes 710 bytes.
    EXPECT_EQ(e.bellsAfter("jy$k$p"), 0);
    EXPECT_EQ(s.line(0), PUT_LINES[0] + PUT_LINES[1]);
    EXPECT_EQ(e.bellsAfter("u"), 0);
    EXPECT_EQ(s.line(0), PUT_LINES[0]);
    // 340 and 180 make 520: refused.
    EXPECT_EQ(e.bellsAfter("2j0y$2k$p"), 1);
    EXPECT_EQ(s.lines(), PUT_LINES);
}

TEST(CharacterLimits, FillMeasuresWordsInCells) {
    struct Case {
        const char* name;
        std::string word;
    };
    // Words of four cells: twelve of them in a line of 59 cells.
    const std::vector<Case> cases = {
        {"words of two-byte characters", times(E_ACUTE, 4)},
        {"words of wide characters", times(NICHI, 2)},
    };
    for (const Case& c : cases) {
        const std::string six = c.word + times(" " + c.word, 5);  // 29 cells
        EditSession e({"top", six + " " + six, "x", "y"}, CHARACTER_VIEW);
        Session& s = e.session;
        EXPECT_EQ(e.bellsAfter(":se rmar=30\r:2fill\r"), 0) << c.name;
        EXPECT_TRUE(s.lines() == (Lines{"top", six, six, "x", "y"})) << c.name;
    }
}

// A word wider than the margin stays whole on a line of its own, its last
// character too.
TEST(CharacterLimits, FillKeepsAWideWordWhole) {
    const std::string wide = times(E_ACUTE, 25);
    EditSession e({"top", "", "ab " + wide, "", "end"}, CHARACTER_VIEW);
    Session& s = e.session;
    EXPECT_EQ(e.bellsAfter(":se rmar=20\r3G:fillp\r"), 0);
    EXPECT_EQ(s.lines(), (Lines{"top", "", "ab", wide, "", "end"}));
}

// A word longer than a line may be is cut at that length, and never inside
// a character.
TEST(CharacterLimits, FillCutsALongWordBetweenCharacters) {
    // A letter with five marks: eleven bytes, one cell; fifty make one
    // word of 550 bytes, typed (a file's line is read to fewer bytes).
    const std::string marked = "e" + times("\xCC\x81", 5);
    EditSession e({"top", "", "x", "", "end"}, CHARACTER_VIEW);
    Session& s = e.session;
    s.keys("3Gcc" + times(marked, 50) + std::string(1, ESC));
    ASSERT_TRUE(s.line(2) == times(marked, 50));
    EXPECT_EQ(e.bellsAfter(":fillp\r"), 0);
    EXPECT_TRUE(s.lines() == (Lines{"top", "", times(marked, 48), times(marked, 2), "", "end"}));
}

TEST(CharacterLimits, CentringCountsCells) {
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"three characters of two bytes", "  " + times(E_ACUTE, 3), std::string(38, ' ') + times(E_ACUTE, 3)},
        {"three wide characters", times(NICHI, 3), std::string(36, ' ') + times(NICHI, 3)},
        {"thirty wide characters", times(NICHI, 30), std::string(9, ' ') + times(NICHI, 30)},
        {"39 wide characters take 78 cells and are centred", times(NICHI, 39), times(NICHI, 39)},
        {"40 wide characters are only stripped", " " + times(NICHI, 40) + " ", times(NICHI, 40)},
    };
    for (const Case& c : cases) {
        EditSession e({"top", c.before, "end"}, CHARACTER_VIEW);
        Session& s = e.session;
        EXPECT_EQ(e.bellsAfter("2G:ce\r"), 0) << c.name;
        EXPECT_EQ(s.line(1), c.after) << c.name;
    }
}

TEST(CharacterLimits, JoinCountsCells) {
    // 200 and 200 cells join to 401; 200 and 312 would make 513.
    const Lines lines{times(NICHI, 100), times(E_ACUTE, 200), times(NICHI, 156)};
    EditSession e(lines, CHARACTER_VIEW);
    Session& s = e.session;
    EXPECT_EQ(e.bellsAfter("J"), 0);
    EXPECT_EQ(s.line(0), lines[0] + " " + lines[1]);
    EXPECT_EQ(e.bellsAfter("u"), 0);
    EXPECT_EQ(e.bellsAfter("jJ"), 1);
    EXPECT_EQ(s.lines(), lines);
}

// What a delete across lines leaves is measured in cells however many
// bytes it takes: 121 cells in 1321 bytes is a line like any other.
TEST(CharacterLimits, ADeleteAcrossLinesMayLeaveALineOfManyBytes) {
    const std::string marked = "e" + times("\xCC\x81", 5);  // eleven bytes, one cell
    const std::string first = times(marked, 60) + "A";
    const std::string second = "x B" + times(marked, 60);
    EditSession e({"top", "", ""}, CHARACTER_VIEW);
    Session& s = e.session;
    s.keys("2Gcc" + first + std::string(1, ESC) + "jcc" + second + std::string(1, ESC));
    // From the A at the end of the one line through the blank before the B.
    EXPECT_EQ(e.bellsAfter("k$maj0Wd`a"), 0);
    EXPECT_TRUE(s.lines() == (Lines{"top", times(marked, 60) + "B" + times(marked, 60)}));
    EXPECT_EQ(e.bellsAfter("u"), 0);
    EXPECT_TRUE(s.lines() == (Lines{"top", first, second}));
}

}  // namespace
}  // namespace zu::test
