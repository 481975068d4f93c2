// Lines of a buffer shown by characters: what the rows show and the column
// arithmetic the cursor and the motions rely on, which must agree cell for
// cell with what is painted.
#include "harness/character_tables.h"
#include <cstdlib>

#include "screen_test_support.h"
#include "text/text_view.h"

namespace zu::test {
namespace {

class CharacterViewTest : public ScreenTest {
protected:
    // Made before the fresh editor of SetUp takes them.
    Utf8CharacterTables tables;
    // The buffer of one line, shown by characters.
    static const char* showLine(const std::string& text) {
        buildBuffer({text});
        bufferView = TextView::characters;
        paintLines(headNode->next, 0, lastTextRow);
        return headNode->next->text;
    }
};

TEST_F(CharacterViewTest, TheTerminalIsTakenToDrawCharacters) {
    ASSERT_TRUE(charactersDrawn) << "no UTF-8 character tables on this machine";
}

TEST_F(CharacterViewTest, CharactersShowAsThemselvesInTheirCells) {
    struct Case {
        const char* what;
        std::string text;
        bool numbers;
        std::vector<std::string> rows;   // rows 0.. of the window
        std::int16_t length;             // displayLength, cells
    };
    const std::string x79(79, 'x');
    const Case cases[] = {
        {"two-byte letters", "Caf\u00e9 na\u00efve", false, {"Caf\u00e9 na\u00efve", "~"}, 10},
        {"wide characters take two cells each", "\u65e5\u672c\u8a9e", false, {"\u65e5\u672c\u8a9e", "~"}, 6},
        {"a four-byte wide character", "a\U0001F600b", false, {"a\U0001F600b", "~"}, 4},
        {"a mark joins the letter before it", "e\u0301x", false, {"e\u0301x", "~"}, 2},
        {"a mark with nothing before it shows as its bytes", "\u0301a", false, {"\xcc\x81" "a", "~"}, 3},
        {"a byte of no character shows as its glyph", "a\xff" "b", false, {"a\xff" "b", "~"}, 3},
        {"control bytes keep their caret pairs", "\u00e9\x01", false, {"\u00e9^A", "~"}, 3},
        {"a wide character that does not fit goes whole to the next row", x79 + "\u65e5", false,
         {x79, "\u65e5", "~"}, 82},
        {"the margin counts for the row's end", std::string(71, 'x') + "\u65e5", true,
         {"     1  " + std::string(71, 'x'), "\u65e5", "~"}, 82},
        {"a wide character that ends the row fits", std::string(78, 'x') + "\u65e5", false,
         {std::string(78, 'x') + "\u65e5", "~"}, 80},
    };
    for (const Case& c : cases) {
        freshEditor(0x07);
        numberMargin = c.numbers ? 8 : 0;
        const char* text = showLine(c.text);
        for (std::size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(row(static_cast<int>(r)), c.rows[r]) << c.what;
        EXPECT_EQ(displayLength(text), c.length) << c.what;
    }
}

TEST_F(CharacterViewTest, ColumnsAndIndexesAgreeWithThePaintedCells) {
    // "a日\tb€" with ts=8: a in cell 0, 日 in cells 1-2, the tab to cell 7,
    // b in 8, € in 9.
    ts = 8;
    const char* text = showLine("a\u65e5\tb\u20ac");
    struct Case {
        std::int16_t index;
        std::int16_t column;  // displayColumn: a wide one's first cell, a tab's last
    };
    const Case columns[] = {{0, 0}, {1, 1}, {4, 7}, {5, 8}, {6, 9}};
    for (const Case& c : columns) EXPECT_EQ(displayColumn(text, c.index), c.column) << "index " << c.index;
    struct Cell {
        std::int16_t column;
        std::int16_t index;  // indexAtColumn: the unit covering the cell
    };
    const Cell cells[] = {{0, 0}, {1, 1}, {2, 1}, {3, 4}, {7, 4}, {8, 5}, {9, 6}, {40, 6}};
    for (const Cell& c : cells) EXPECT_EQ(indexAtColumn(text, c.column), c.index) << "column " << c.column;
    EXPECT_EQ(screenGrid.cells[0][1].kind, CellKind::character);
    EXPECT_EQ(screenGrid.cells[0][2].kind, CellKind::wideRight);
}

TEST_F(CharacterViewTest, ThePadBeforeAWrappedWideCharacterBelongsToIt) {
    const char* text = showLine(std::string(79, 'x') + "\u65e5y");
    EXPECT_EQ(displayColumn(text, 79), 80);  // row 1, cell 0
    EXPECT_EQ(indexAtColumn(text, 79), 79);  // the blank before it
    EXPECT_EQ(displayColumn(text, 82), 82);  // y after it
    EXPECT_EQ(screenRowsOf(text), 2);
    EXPECT_EQ(row(1), "\u65e5y");
}

TEST_F(CharacterViewTest, TheCursorIsNeverPlacedInsideACharacter) {
    // A column worked out in bytes (a mark's, the alternate file's, one
    // past an edit) that falls inside a character puts the cursor on it.
    showLine("a\u65e5\u00e9b");
    struct Case {
        std::int16_t col;
        std::int16_t placed;
        std::int16_t screenCol;
    };
    const Case cases[] = {{0, 0, 0}, {2, 1, 1}, {3, 1, 1}, {4, 4, 3}, {5, 4, 3}, {6, 6, 4}};
    for (const Case& c : cases) {
        place(0, c.col);
        EXPECT_EQ(curCol, c.placed) << "column " << c.col;
        EXPECT_EQ(cursorScreenCol, c.screenCol) << "column " << c.col;
    }
}

TEST_F(CharacterViewTest, TheByteViewOfTheSameLineIsUnchanged) {
    buildBuffer({"a\u65e5"});
    bufferView = TextView::bytes;
    paintLines(headNode->next, 0, lastTextRow);
    const char* text = headNode->next->text;
    EXPECT_EQ(displayLength(text), 4);
    EXPECT_EQ(displayColumn(text, 3), 3);
    EXPECT_EQ(lastIndexOf(text), 3);
    EXPECT_EQ(screenGrid.cells[0][1].kind, CellKind::glyph);
    EXPECT_EQ(screenGrid.cells[0][1].ch, 0xe6);
}

}  // namespace
}  // namespace zu::test
