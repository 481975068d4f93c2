// The console where the terminal draws characters: messages shown by
// characters, wide ones kept whole at a row's end, and the cells of the
// grid never left with half a wide character.
#include "harness/character_tables.h"
#include <cstdlib>

#include "screen/screen_test_support.h"

namespace zu::test {
namespace {

class CharacterOutputTest : public ScreenTest {
protected:
    // Made before the fresh editor of SetUp takes them.
    Utf8CharacterTables tables;
};

TEST_F(CharacterOutputTest, MessagesAreShownByCharacters) {
    ASSERT_TRUE(charactersDrawn);
    conGoto(0, 3);
    conPutString("\"r\u00e9sum\u00e9.txt\" \u65e5\xff!");
    EXPECT_EQ(row(3), "\"r\u00e9sum\u00e9.txt\" \u65e5\xff!");
    // r é s u m é . t x t in cells 1..10, the blank in 12, 日 in 13-14.
    EXPECT_EQ(screenGrid.cells[3][2].kind, CellKind::character);
    EXPECT_EQ(screenGrid.cells[3][14].kind, CellKind::wideRight);
    EXPECT_EQ(screenGrid.cells[3][15].ch, 0xff);
    EXPECT_EQ(screenCursor(), std::make_pair(17, 3));
}

TEST_F(CharacterOutputTest, AWideCharacterAtTheRowsEndWrapsWholeOrIsCut) {
    struct Case {
        const char* what;
        bool inRow;       // conPutStringInRow, else conPutString
        int startCol;
        std::string row3;
        std::string row4;
    };
    const Case cases[] = {
        {"wraps whole, the last cell blank", false, 79, "", "\u65e5z"},
        {"fits when it ends the row", false, 78, "\u65e5", "z"},
        {"kept to the row: cut, the last cell blank", true, 79, "", ""},
        {"kept to the row: written when it ends the row", true, 78, "\u65e5", ""},
    };
    for (const Case& c : cases) {
        freshEditor(0x07);
        scribble('.');
        conGoto(static_cast<std::int16_t>(c.startCol), 3);
        if (c.inRow)
            conPutStringInRow("\u65e5z");
        else
            conPutString("\u65e5z");
        EXPECT_EQ(row(3).substr(c.startCol), c.row3) << c.what;
        if (c.inRow) {
            EXPECT_EQ(row(4), std::string(80, '.')) << c.what << ": nothing past the row";
        } else {
            EXPECT_EQ(row(4).substr(0, c.row4.size()), c.row4) << c.what;
        }
    }
}

TEST_F(CharacterOutputTest, NoHalfOfAWideCharacterIsLeftAlone) {
    // Each case starts from the row "ab日本d" (日 in cells 2-3, 本 in 4-5).
    struct Case {
        const char* what;
        void (*change)();
        std::string row0;
    };
    const Case cases[] = {
        {"its left half overwritten", [] { gridPut(2, 0, 'L', 0x07); }, "abL \u672cd"},
        {"its right half overwritten", [] { gridPut(3, 0, 'R', 0x07); }, "ab R\u672cd"},
        {"a span cleared from one right half into the next left half", [] { gridClearSpan(0, 3, 4, 0x07); },
         "ab    d"},
        {"a wide one written from a right half", [] { gridPutCharacter(3, 0, "\u00e9\u0301", 4, 2, 0x07); },
         "ab \u00e9\u0301 d"},
        {"a narrow character over a left half", [] { gridPutCharacter(4, 0, "\u20ac", 3, 1, 0x07); },
         "ab\u65e5\u20ac d"},
    };
    for (const Case& c : cases) {
        gridClearSpan(0, 0, 79, 0x07);
        gridPut(0, 0, 'a', 0x07);
        gridPut(1, 0, 'b', 0x07);
        gridPutCharacter(2, 0, "\u65e5", 3, 2, 0x07);
        gridPutCharacter(4, 0, "\u672c", 3, 2, 0x07);
        gridPut(6, 0, 'd', 0x07);
        c.change();
        EXPECT_EQ(row(0), c.row0) << c.what;
        for (int col = 0; col < 80; ++col)
            if (screenGrid.cells[0][col].kind == CellKind::wideRight) {
                EXPECT_EQ(screenGrid.cells[0][col - 1].kind, CellKind::character) << c.what << ", cell " << col;
            }
    }
}

TEST_F(CharacterOutputTest, AResizeThatCutsAWideCharacterTakesItWhole) {
    gridClearSpan(5, 0, 79, 0x07);
    gridPutCharacter(38, 5, "\u65e5", 3, 2, 0x07);
    gridPutCharacter(40, 5, "\u00e9", 2, 1, 0x07);
    gridResize(25, 39, 0x07);
    EXPECT_EQ(screenGrid.cells[5][38].kind, CellKind::glyph);
    EXPECT_EQ(screenGrid.cells[5][38].ch, ' ');
}

TEST_F(CharacterOutputTest, TheMessageLineKeptAcrossARepaintKeepsItsCharacters) {
    conGoto(0, bottomRow);
    conPutString("\u65e5\u672c \u00e9");
    MessageLineCells kept = conKeepMessageLine();
    gridClearSpan(bottomRow, 0, 79, 0x07);
    conRestoreMessageLine(kept);
    EXPECT_EQ(row(bottomRow), "\u65e5\u672c \u00e9");
    EXPECT_EQ(screenGrid.cells[bottomRow][1].kind, CellKind::wideRight);
}

// What is typed after ":" where the terminal draws characters.
TEST_F(CharacterOutputTest, TheBottomLineTakesAndErasesWholeCharacters) {
    struct Case {
        const char* what;
        std::string keys;
        std::string stored;
        std::string shown;  // the message line afterwards
    };
    // A wide character and 39 Escapes (caret pairs) with the prompt take 81
    // cells: the line shows its end, the half of the wide one in view as a
    // blank.
    std::string escapes(39, '\x1b');
    std::string pairs;
    for (int i = 0; i < 39; ++i) pairs += "^[";
    const Case cases[] = {
        {"characters are stored as typed", "s/\u00e9/\u65e5/\r", "s/\u00e9/\u65e5/", ":s/\u00e9/\u65e5/"},
        {"Backspace erases a whole character", "a\u20ac\b\U0001F600\b\bb\r", "b", ":b"},
        {"a letter and its mark go together", "e\u0301\bx\r", "x", ":x"},
        {"a byte of no character is erased alone", "a\xc3\bz\r", "az", ":az"},
        {"a long line shows its end", "\u65e5" + escapes + "\r", "\u65e5" + escapes, " " + pairs},
    };
    for (const Case& c : cases) {
        freshEditor(0x07);
        ScriptedKeys::set(c.keys + "never read");
        char buf[BOTTOM_INPUT_KEYS + 1];
        BottomLineInput input = readBottomLine(':', buf);
        EXPECT_FALSE(input.abandoned) << c.what;
        EXPECT_EQ(std::string(buf), c.stored) << c.what;
        EXPECT_EQ(row(bottomRow), c.shown) << c.what;
    }
}

TEST_F(CharacterOutputTest, ACharacterThatWouldRunPastTheLastKeyEndsTheLine) {
    // 79 bytes and then a character of three: the keys run out as they do
    // for a line of eighty keys, and nothing is stored past the buffer.
    char buf[BOTTOM_INPUT_KEYS + 8];
    std::memset(buf, '#', sizeof buf);
    ScriptedKeys::set(std::string(78, 'a') + "\u65e5\r");
    BottomLineInput input = readBottomLine(':', buf);
    EXPECT_TRUE(input.abandoned);
    EXPECT_EQ(std::string(buf + BOTTOM_INPUT_KEYS, 8), std::string(8, '#'));
}

}  // namespace
}  // namespace zu::test
