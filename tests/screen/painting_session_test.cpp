// What a whole editor shows of a file: the line images in the window, rows
// past the end, and a repaint after the tab width or the margin changes.
#include <gtest/gtest.h>

#include "console/console.h"
#include "harness/session.h"
#include "options/option_values.h"

namespace zu::test {
namespace {

std::string trimmed(std::string row) {
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

const std::string EIGHTY(80, 'e');
const std::string EIGHTY_ONE = std::string(80, 'f') + "g";

std::string sampleFile() {
    return "a\tb\n"
           "\x01x\x1b\n"
           "caf\xe9\x7f\n" +
           EIGHTY + "\n" + EIGHTY_ONE + "\n" +
           "\t\tz\n"
           "\n"
           "end\n";
}

TEST(Painting, FileIsShownAsItsLineImages) {
    Session session({"s.txt"}, {{"s.txt", sampleFile()}});
    struct Row {
        int row;
        std::string text;
    };
    const Row rows[] = {
        {0, "a       b"},
        {1, "^Ax^["},
        {2, "caf\xe9\x7f"},
        // Exactly 80 cells fill one row; the next line starts on the next.
        {3, EIGHTY},
        {4, std::string(80, 'f')},
        {5, "g"},
        {6, "                z"},
        {7, ""},
        {8, "end"},
        {9, "~"},
        {23, "~"},
    };
    for (const Row& r : rows) EXPECT_EQ(trimmed(session.row(r.row)), r.text) << "row " << r.row;
}

TEST(Painting, RedrawFollowsTheTabWidthAndTheMargin) {
    Session session({"s.txt"}, {{"s.txt", sampleFile()}});
    ts = 4;
    session.keys("\x0c");
    EXPECT_EQ(trimmed(session.row(0)), "a   b");
    EXPECT_EQ(trimmed(session.row(6)), "        z");
    numberMargin = 8;
    session.keys("\x0c");
    EXPECT_EQ(trimmed(session.row(0)), "     1  a   b");
    // The margin does not move the tab stops of the text.
    EXPECT_EQ(trimmed(session.row(5)), std::string("     5  ") + std::string(72, 'f'));
    EXPECT_EQ(trimmed(session.row(6)), std::string(8, 'f') + "g");
    EXPECT_EQ(trimmed(session.row(8)), "     7");
    EXPECT_EQ(session.cursorScreenCol(), 8);
}

TEST(Painting, WindowShowsNormalColoursAndTheCursorOnTheFirstCharacter) {
    Session session({"s.txt"}, {{"s.txt", "\tindented\n"}});
    EXPECT_EQ(session.attribute(0, 0), 0x07);
    // On a tab the cursor stands on the last cell of its blanks.
    EXPECT_EQ(session.cursorScreenRow(), 0);
    EXPECT_EQ(session.cursorScreenCol(), 7);
}

}  // namespace
}  // namespace zu::test
