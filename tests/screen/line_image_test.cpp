// How a line looks on the screen and the column arithmetic behind it.
#include "screen_test_support.h"

namespace zu::test {
namespace {

using LineImageTest = ScreenTest;

// A case lists the line's rows from the top and, with one exception in kind, closes with "~", the
// row after the end of the buffer. That last entry pins how many rows the line takes: 80 cells are
// followed by "~" on row 1, 81 cells push it to row 2.
TEST_F(LineImageTest, LinesAreShownAsTheirCells) {
    struct Case {
        const char* what;
        std::string text;
        std::int16_t tabs;
        bool numbers;
        std::vector<std::string> rows;  // rows 0.. of the window
    };
    const std::string eighty(80, 'x');
    const Case cases[] = {
        {"tab to the next stop of 8", "a\tb", 8, false, {"a       b", "~"}},
        {"tab to the next stop of 4", "ab\tc\td", 4, false, {"ab  c   d", "~"}},
        {"tab on a stop fills a whole stop", "abcd\te", 4, false, {"abcd    e", "~"}},
        {"stops count from the text, not the margin", "\tx", 8, true, {"     1          x", "~"}},
        {"control bytes as caret pairs", "\x01\x1b\x1f!", 8, false, {"^A^[^_!", "~"}},
        {"a newline inside the text is a control byte", std::string("a\nb"), 8, false, {"a^Jb", "~"}},
        {"empty line takes a row", "", 8, false, {"", "~"}},
        {"empty line with its number", "", 8, true, {"     1", "~"}},
        {"exactly 80 cells take one row", eighty, 8, false, {eighty, "~"}},
        {"81 cells wrap onto a second row", eighty + "y", 8, false, {eighty, "y", "~"}},
        {"the margin wraps with the text", std::string(72, 'x') + "yz", 8, true,
         {"     1  " + std::string(72, 'x'), "yz", "~"}},
    };
    for (const Case& c : cases) {
        freshEditor(0x07);
        ts = c.tabs;
        // paintLines takes neither the tab size nor the margin as an argument, so both globals
        // must be set before it runs. The margin of 8 is the six-column number and two blanks,
        // which is why 72 characters fill a numbered row.
        numberMargin = c.numbers ? 8 : 0;
        buildBuffer({c.text});
        paintLines(headNode->next, 0, lastTextRow);
        for (std::size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(row(static_cast<int>(r)), c.rows[r]) << c.what;
    }
}

TEST_F(LineImageTest, HighBytesAndDeleteTakeOneCellEach) {
    buildBuffer({"\x7f\x80\xb3\xff!"});
    paintLines(headNode->next, 0, lastTextRow);
    // The sixth entry is the blank after the text, so a byte that took two cells would show up
    // here as well as in the length.
    const std::uint8_t expected[] = {0x7f, 0x80, 0xb3, 0xff, '!', ' '};
    for (int col = 0; col < 6; ++col) EXPECT_EQ(screenGrid.cells[0][col].ch, expected[col]) << "column " << col;
    EXPECT_EQ(displayLength(headNode->next->text), 5);
}

TEST_F(LineImageTest, ImageLongerThanItsBufferIsCutAndKeepsItsRows) {
    // 300 control bytes need 600 cells: eight rows. The image buffer holds
    // 559; the rest of the line's rows stay blank and the next line still
    // starts where the cursor model puts it.
    buildBuffer({std::string(300, '\x01'), "next"});
    const char* text = headNode->next->text;
    // 600 cells at 80 to a row are seven and a half, rounded up to 8. The count comes from the
    // whole line, not from the part that fits the image.
    EXPECT_EQ(screenRowsOf(text), 8);
    scribble('#');
    int cells = paintLine(text, 0);
    EXPECT_EQ(cells, PAINT_BUFFER_SIZE - 1);

    // Scribbled again so that the empty row 7 below must have been blanked by paintLines itself.
    scribble('#');
    paintLines(headNode->next, 0, lastTextRow);
    std::string firstRow;
    for (int i = 0; i < 40; ++i) firstRow += "^A";
    EXPECT_EQ(row(0), firstRow);
    EXPECT_EQ(row(6).size(), 79u);  // cells 480..558
    EXPECT_EQ(row(7), "");
    EXPECT_EQ(row(8), "next");
    EXPECT_EQ(row(9), "~");
}

// A tab or caret pair reports its last cell: with a margin of 8 the tab in "\tx" covers cells 8 to
// 15 and gives 15. A line holding only its newline is the exception to the newline's two cells and
// gives the first text cell, 0 or the margin.
TEST_F(LineImageTest, DisplayColumnIsTheLastCellOfTheCharacter) {
    struct Case {
        std::string text;  // with its newline
        std::int16_t tabs;
        std::int16_t margin;
        std::int16_t index;
        std::int16_t column;
    };
    const Case cases[] = {
        {"abc\n", 8, 0, 0, 0},
        {"abc\n", 8, 0, 2, 2},
        // At or past the final newline: the newline itself, two cells.
        {"abc\n", 8, 0, 3, 4},
        {"abc\n", 8, 0, 40, 4},
        {"\n", 8, 0, 0, 0},
        {"\n", 8, 8, 5, 8},
        {"\tx\n", 8, 0, 0, 7},
        {"\tx\n", 8, 0, 1, 8},
        {"\tx\n", 8, 8, 0, 15},
        {"a\tb\n", 4, 0, 1, 3},
        {"a\tb\n", 4, 0, 2, 4},
        {"abcd\te\n", 4, 0, 4, 7},
        {"\x01\x02z\n", 8, 0, 0, 1},
        {"\x01\x02z\n", 8, 0, 1, 3},
        {"\x01\x02z\n", 8, 0, 2, 4},
        {"\xe9t\xe9\n", 8, 0, 2, 2},
    };
    for (const Case& c : cases) {
        ts = c.tabs;
        numberMargin = c.margin;
        // PrintToString keeps tabs and control bytes readable in a failure message.
        EXPECT_EQ(displayColumn(c.text.c_str(), c.index), c.column)
            << testing::PrintToString(c.text) << " index " << c.index << " ts " << c.tabs << " margin " << c.margin;
    }
}

// The way back from displayColumn, except that each cell of a tab or pair leads to the same index,
// not just the last one. Columns outside the text are clamped to its first or last character, and
// an empty line gives 0.
TEST_F(LineImageTest, IndexAtColumnFindsTheCharacterCoveringIt) {
    struct Case {
        std::string text;
        std::int16_t tabs;
        std::int16_t margin;
        std::int16_t column;
        std::int16_t index;
    };
    const Case cases[] = {
        {"\tx\n", 8, 0, 0, 0},
        {"\tx\n", 8, 0, 7, 0},
        {"\tx\n", 8, 0, 8, 1},
        {"\tx\n", 8, 0, 100, 1},  // beyond the text: the last character
        {"\tx\n", 8, 8, 3, 0},    // inside the margin: the first character
        {"\tx\n", 8, 8, 15, 0},
        {"\tx\n", 8, 8, 16, 1},
        {"a\x01z\n", 8, 0, 1, 1},  // the caret of a pair
        {"a\x01z\n", 8, 0, 2, 1},  // its letter
        {"a\x01z\n", 8, 0, 3, 2},
        {"\n", 8, 0, 5, 0},
        {"\n", 8, 8, 0, 0},
    };
    for (const Case& c : cases) {
        ts = c.tabs;
        numberMargin = c.margin;
        EXPECT_EQ(indexAtColumn(c.text.c_str(), c.column), c.index)
            << testing::PrintToString(c.text) << " column " << c.column << " margin " << c.margin;
    }
}

TEST_F(LineImageTest, RowsAndSnappedColumnsOfLongLines) {
    // The closing newline adds no cell to the length, so 80 characters still fit one row.
    const std::string x80 = std::string(80, 'x') + "\n";
    const std::string x81 = std::string(81, 'x') + "\n";
    const std::string x200 = std::string(200, 'x') + "\n";
    EXPECT_EQ(screenRowsOf(x80.c_str()), 1);
    EXPECT_EQ(screenRowsOf(x81.c_str()), 2);
    EXPECT_EQ(screenRowsOf(x200.c_str()), 3);
    EXPECT_EQ(screenRowsOf("\n"), 1);
    // A wanted column past the end (as after $) snaps to the last character.
    EXPECT_EQ(snapColumn(534, x81.c_str()), 80);
    EXPECT_EQ(snapColumn(534, "\n"), 0);
    // The 200 characters fill rows of 80, 80 and 40. Column 0 has two rows below it, column 85
    // lies on the second row and has one, and 534 is past the end and counts as the last row.
    EXPECT_EQ(rowsBelowCursor(x200.c_str(), 0), 2);
    EXPECT_EQ(rowsBelowCursor(x200.c_str(), 85), 1);
    EXPECT_EQ(rowsBelowCursor(x200.c_str(), 534), 0);
    numberMargin = 8;
    // An empty line has length 0 even with a margin, yet still takes a row; any text adds the
    // margin, as 80 + 8 below.
    EXPECT_EQ(displayLength("\n"), 0);
    EXPECT_EQ(screenRowsOf("\n"), 1);
    EXPECT_EQ(displayLength(x80.c_str()), 88);
    EXPECT_EQ(screenRowsOf(x80.c_str()), 2);
    const std::string x72 = std::string(72, 'x') + "\n";
    EXPECT_EQ(screenRowsOf(x72.c_str()), 1);
}

TEST_F(LineImageTest, LineNumbersAreRightAlignedInSixColumns) {
    numberMargin = 8;
    std::vector<std::string> lines(12, "t");
    buildBuffer(lines);
    paintLines(node(8), 0, lastTextRow);
    EXPECT_EQ(row(0), "     9  t");
    EXPECT_EQ(row(1), "    10  t");
    EXPECT_EQ(row(4), "~");
    conGoto(0, 10);
    // The argument counts from 0 too and is printed one higher; a negative one stands for no line
    // and prints "~".
    putLineNumber(32766);
    EXPECT_EQ(row(10), " 32767");
    conGoto(0, 11);
    putLineNumber(-1);
    EXPECT_EQ(row(11), "~");
}

}  // namespace
}  // namespace zu::test
