// The limits of the edits in a buffer shown by characters: the fill's right
// margin (rmar) and the centring column (ctr) count a character in the
// cells it is shown in, however many bytes it takes; the put and join
// limits of 512 count the cells and also the bytes as the reader counts
// them, so that every line the editor makes can be read back.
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

// 200 cells in 300 bytes; 100 cells in 200 bytes; 160 cells in 240 bytes.
const Lines PUT_LINES{times(NICHI, 100), times(E_ACUTE, 100), times(NICHI, 80)};

TEST(CharacterLimits, APutIsHeldTo512CellsAndBytes) {
    EditSession e(PUT_LINES, CHARACTER_VIEW);
    Session& s = e.session;
    // 300 and 200 bytes make 500: the put goes in.
    EXPECT_EQ(e.bellsAfter("jy$k$p"), 0);
    EXPECT_EQ(s.line(0), PUT_LINES[0] + PUT_LINES[1]);
    EXPECT_EQ(e.bellsAfter("u"), 0);
    EXPECT_EQ(s.line(0), PUT_LINES[0]);
    // 360 cells, but 540 bytes with the 300 of the cursor line: refused.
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

TEST(CharacterLimits, JoinCountsCellsAndBytes) {
    // 100 and 180 cells, 200 and 270 bytes, join to 471 bytes; 180 and 180
    // cells would make 361 cells but 541 bytes.
    const Lines lines{times(E_ACUTE, 100), times(NICHI, 90), times(NICHI, 90)};
    EditSession e(lines, CHARACTER_VIEW);
    Session& s = e.session;
    EXPECT_EQ(e.bellsAfter("J"), 0);
    EXPECT_EQ(s.line(0), lines[0] + " " + lines[1]);
    EXPECT_EQ(e.bellsAfter("u"), 0);
    EXPECT_EQ(e.bellsAfter("jJ"), 1);
    EXPECT_EQ(s.lines(), lines);
}

// What a delete across lines leaves is measured as a join is: a line of
// many bytes for its cells is refused when it would take 512 or more.
TEST(CharacterLimits, ADeleteAcrossLinesIsHeldToTheBytesALineMayTake) {
    const std::string marked = "e" + times("\xCC\x81", 5);  // eleven bytes, one cell
    struct Case {
        int letters;  // on each side
        int bells;
    };
    // 2 x 20 x 11 bytes and a B: 441; 2 x 24 x 11 and a B: 529.
    for (const Case& c : {Case{20, 0}, Case{24, 1}}) {
        const std::string first = times(marked, c.letters) + "A";
        const std::string second = "x B" + times(marked, c.letters);
        EditSession e({"top", first, second}, CHARACTER_VIEW);
        Session& s = e.session;
        // From the A at the end of the one line through the blank before the B.
        EXPECT_EQ(e.bellsAfter("2G$maj0Wd`a"), c.bells) << c.letters;
        if (c.bells == 0) {
            EXPECT_TRUE(s.lines() == (Lines{"top", times(marked, c.letters) + "B" + times(marked, c.letters)}));
            EXPECT_EQ(e.bellsAfter("u"), 0);
        }
        EXPECT_TRUE(s.lines() == (Lines{"top", first, second})) << c.letters;
    }
}

}  // namespace
}  // namespace zu::test
