// Painting the window and placing the cursor: moves inside the window,
// scrolls at the bottom and the top, repaints around far targets, and the
// ^L redraw.
#include "screen_test_support.h"

namespace zu::test {
namespace {

using WindowTest = ScreenTest;

std::vector<std::string> rowsOf(int from, int to) {
    std::vector<std::string> rows;
    for (int r = from; r <= to; ++r) {
        std::string text;
        for (int col = 0; col < screenGrid.cols; ++col) text += static_cast<char>(screenGrid.cells[r][col].ch);
        text.erase(text.find_last_not_of(' ') + 1);
        rows.push_back(text);
    }
    return rows;
}

// "line from" .. "line to" as the window shows numbered lines.
std::vector<std::string> numbered(int from, int to) {
    std::vector<std::string> rows;
    for (int n = from; n <= to; ++n) rows.push_back("line " + std::to_string(n));
    return rows;
}

TEST_F(WindowTest, MoveInsideTheWindowWritesOnlyTheCursor) {
    buildBuffer(numberedLines(100));
    showFrom(0);
    showMessage(CODE_HIGHLIGHT "kept" CODE_NORMAL);
    GridCells before = snapshot();
    EXPECT_EQ(place(5, 2), CursorPlaced::moved);
    EXPECT_EQ(cursorRow, 5);
    EXPECT_EQ(cursorScreenCol, 2);
    EXPECT_EQ(screenCursor(), std::make_pair(2, 5));
    EXPECT_EQ(curLine, node(5));
    EXPECT_EQ(curLineNo, 5);
    EXPECT_EQ(curCol, 2);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(place(23, 0), CursorPlaced::moved);
    EXPECT_EQ(place(1, 0), CursorPlaced::moved);
    EXPECT_EQ(cursorRow, 1);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(WindowTest, MovingBelowTheLastRowScrollsByWritingAtTheBottom) {
    buildBuffer(numberedLines(100));
    showFrom(0);
    place(23, 0);
    showMessage(CODE_HIGHLIGHT "old message" CODE_NORMAL);
    EXPECT_EQ(place(24, 0), CursorPlaced::scrolled);
    EXPECT_EQ(cursorRow, 23);
    EXPECT_EQ(rowsOf(0, 23), numbered(2, 25));
    EXPECT_EQ(row(24), "");

    // Twelve rows on: as far as scrolling goes (scrollAmount).
    EXPECT_EQ(place(36, 0), CursorPlaced::scrolled);
    EXPECT_EQ(cursorRow, 23);
    EXPECT_EQ(rowsOf(0, 23), numbered(14, 37));
    EXPECT_EQ(markedLine('\''), 0);  // scrolling leaves the context mark alone
    // One row further is repainted instead.
    EXPECT_EQ(place(49, 0), CursorPlaced::repainted);
    EXPECT_EQ(cursorRow, 11);
    EXPECT_EQ(markedLine('\''), 36);
}

TEST_F(WindowTest, ScrollAtTheBottomGoesByTheRowsOfTheNewLine) {
    std::vector<std::string> lines = numberedLines(40);
    lines[24] = std::string(100, 'w');
    buildBuffer(lines);
    showFrom(0);
    place(23, 0);
    EXPECT_EQ(place(24, 5), CursorPlaced::scrolled);
    // Two rows came in; the cursor is on the first row of the new line.
    EXPECT_EQ(cursorRow, 22);
    EXPECT_EQ(row(0), "line 3");
    EXPECT_EQ(row(21), "line 24");
    EXPECT_EQ(row(22), std::string(80, 'w'));
    EXPECT_EQ(row(23), std::string(20, 'w'));
    EXPECT_EQ(row(24), "");
}

TEST_F(WindowTest, MovingAboveTheTopRowScrollsDown) {
    buildBuffer(numberedLines(100));
    showFrom(10);
    showMessage(CODE_HIGHLIGHT "old message" CODE_NORMAL);
    EXPECT_EQ(place(8, 3), CursorPlaced::scrolled);
    EXPECT_EQ(cursorRow, 0);
    EXPECT_EQ(cursorScreenCol, 3);
    EXPECT_EQ(rowsOf(0, 23), numbered(9, 32));
    EXPECT_EQ(row(24), "");
    EXPECT_EQ(markedLine('\''), 0);
}

TEST_F(WindowTest, FarJumpRepaintsWithTheTargetInTheMiddleAndSetsTheContextMark) {
    buildBuffer(numberedLines(100));
    showFrom(0);
    place(0, 4);
    EXPECT_EQ(place(40, 2), CursorPlaced::repainted);
    EXPECT_EQ(cursorRow, 11);
    EXPECT_EQ(cursorScreenCol, 2);
    EXPECT_EQ(rowsOf(0, 23), numbered(30, 53));
    EXPECT_EQ(markedLine('\''), 0);
    EXPECT_EQ(markedColumn('\''), 4);

    // A small move afterwards keeps the mark where the jump started.
    EXPECT_EQ(place(43, 0), CursorPlaced::moved);
    EXPECT_EQ(markedLine('`'), 0);

    // Far up, where the start of the text comes first: the target stays
    // lower than the middle would put the first line.
    EXPECT_EQ(place(5, 0), CursorPlaced::repainted);
    EXPECT_EQ(cursorRow, 5);
    EXPECT_EQ(rowsOf(0, 23), numbered(1, 24));
    EXPECT_EQ(markedLine('\''), 43);
}

TEST_F(WindowTest, TooFarToScrollIsJudgedInRowsNotLines) {
    // Fifteen lines of three rows are 45 rows: beyond the last row plus
    // scrollAmount, so the window is repainted though the lines are few.
    std::vector<std::string> lines(30, std::string(200, 'z'));
    buildBuffer(lines);
    showFrom(0);
    EXPECT_EQ(place(15, 0), CursorPlaced::repainted);
    // Lines 12 to 14 fit above it; a fourth would not, so the target
    // starts on row 9.
    EXPECT_EQ(cursorRow, 9);
    EXPECT_EQ(row(0), std::string(80, 'z'));
    // Above: more than scrollAmount rows above the top row.
    showFrom(20);
    EXPECT_EQ(place(15, 0), CursorPlaced::repainted);
    EXPECT_EQ(markedLine('\''), 20);
}

TEST_F(WindowTest, LineBeyondTheLastIsRefusedAndNothingMoves) {
    buildBuffer(numberedLines(3));
    showFrom(0);
    place(1, 2);
    GridCells before = snapshot();
    EXPECT_EQ(placeCursor(node(0), static_cast<std::int16_t>(lastLineNo + 1), 0), CursorPlaced::notALine);
    EXPECT_EQ(curLineNo, 1);
    EXPECT_EQ(curCol, 2);
    EXPECT_EQ(curLine, node(1));
    EXPECT_EQ(cursorRow, 1);
    EXPECT_EQ(wantedColumn, 2);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(WindowTest, RowsPastTheTextShowTildesAndALineThatDoesNotFitShowsAts) {
    buildBuffer(numberedLines(3));
    showFrom(0);
    EXPECT_EQ(row(2), "line 3");
    for (int r = 3; r <= 23; ++r) EXPECT_EQ(row(r), "~") << "row " << r;
    EXPECT_EQ(row(24), "");

    std::vector<std::string> lines = numberedLines(30);
    lines[22] = std::string(200, 'q');  // three rows from row 22
    buildBuffer(lines);
    EXPECT_EQ(paintLines(headNode->next, 0, lastTextRow), 1);
    EXPECT_EQ(row(21), "line 22");
    EXPECT_EQ(row(22), "@");
    EXPECT_EQ(row(23), "@");
    EXPECT_EQ(row(24), "");
}

TEST_F(WindowTest, CursorStandsOnTheLastCellOfItsCharacter) {
    numberMargin = 8;
    buildBuffer({"\tx", "\x01\x02"});
    showFrom(0);
    place(0, 0);
    EXPECT_EQ(cursorScreenCol, 15);
    place(0, 1);
    EXPECT_EQ(cursorScreenCol, 16);
    place(1, 0);
    EXPECT_EQ(cursorScreenCol, 9);
    place(1, 1);
    EXPECT_EQ(cursorScreenCol, 11);
    EXPECT_EQ(screenCursor(), std::make_pair(11, 1));
}

TEST_F(WindowTest, VerticalMovesKeepTheWantedColumn) {
    buildBuffer({std::string(120, 'x'), "ab", std::string(120, 'x')});
    showFrom(0);
    place(0, 90);
    EXPECT_EQ(cursorRow, 1);
    verticalMove = true;
    place(1, 1);
    EXPECT_EQ(wantedColumn, 90);
    EXPECT_EQ(cursorRow, 2);
    EXPECT_EQ(cursorScreenCol, 1);
    place(2, 90);
    EXPECT_EQ(cursorRow, 4);
    EXPECT_EQ(cursorScreenCol, 10);
    // A wanted column past the end (as after $) on the line itself leaves
    // the cursor on the row of the last character.
    wantedColumn = 534;
    place(2, 119);
    EXPECT_EQ(cursorRow, 4);
    EXPECT_EQ(cursorScreenCol, 39);
    verticalMove = false;
}

TEST_F(WindowTest, RedrawResetsTheWantedColumnAndKeepsTheCursorLine) {
    std::vector<std::string> lines = numberedLines(40);
    lines[10] = std::string(100, 'y');
    buildBuffer(lines);
    showFrom(0);
    place(10, 99);
    EXPECT_EQ(cursorRow, 11);
    wantedColumn = 534;
    scribble('#');
    redrawWindow();
    EXPECT_EQ(wantedColumn, 99);
    EXPECT_EQ(cursorRow, 11);
    EXPECT_EQ(cursorScreenCol, 19);
    EXPECT_EQ(row(0), "line 1");
    EXPECT_EQ(row(11), std::string(20, 'y'));
    EXPECT_EQ(row(24), "");
}

TEST_F(WindowTest, RedrawMovesAPartlyShownTopLineOff) {
    std::vector<std::string> lines = numberedLines(40);
    lines.insert(lines.begin(), std::string(200, 'p'));  // rows 0-2
    buildBuffer(lines);
    showFrom(0);
    place(21, 0);
    EXPECT_EQ(cursorRow, 23);
    EXPECT_EQ(place(22, 0), CursorPlaced::scrolled);  // one row up: the top row is the long line's second
    EXPECT_EQ(row(0), std::string(80, 'p'));
    redrawWindow();
    EXPECT_EQ(row(0), "line 1");
    EXPECT_EQ(cursorRow, 21);
    EXPECT_EQ(row(21), "line 22");
    EXPECT_EQ(row(23), "line 24");
}

TEST_F(WindowTest, RedrawDoesNothingUnlessTheScreenIsNormal) {
    buildBuffer(numberedLines(5));
    showFrom(0);
    for (ScreenState state : {SCREEN_SUPPRESSED, SCREEN_SETUP}) {
        screenState = state;
        scribble('#');
        GridCells before = snapshot();
        redrawWindow();
        EXPECT_EQ(snapshot(), before) << (state == SCREEN_SETUP ? "setup" : "suppressed");
    }
}

TEST_F(WindowTest, SuppressedScreenKeepsTheCursorModelUpToDate) {
    buildBuffer(numberedLines(100));
    showFrom(0);
    GridCells before = snapshot();
    screenState = SCREEN_SUPPRESSED;
    EXPECT_EQ(place(30, 0), CursorPlaced::scrolled);
    EXPECT_EQ(place(80, 1), CursorPlaced::repainted);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(cursorRow, 11);
    EXPECT_EQ(curLineNo, 80);
    screenState = SCREEN_NORMAL;
    redrawWindow();
    EXPECT_EQ(row(11), "line 81");
    EXPECT_EQ(screenCursor(), std::make_pair(1, 11));
}

TEST_F(WindowTest, RepaintFromCursorLineStartsAtTheLinesFirstRow) {
    buildBuffer({"a", std::string(100, 'x'), "c"});
    showFrom(0);
    place(1, 99);
    EXPECT_EQ(cursorRow, 2);
    wantedColumn = 534;
    scribble('#');
    repaintFromCursorLine();
    EXPECT_EQ(row(0), std::string(80, '#'));
    EXPECT_EQ(row(1), std::string(80, 'x'));
    EXPECT_EQ(row(2), std::string(20, 'x'));
    EXPECT_EQ(row(3), "c");
    EXPECT_EQ(row(4), "~");
}

TEST_F(WindowTest, RenumberRowsRewritesOnlyTheMarginsAsked) {
    numberMargin = 8;
    buildBuffer({"a", "b", std::string(100, 'x'), "d", "e", "f"});
    showFrom(0);
    for (int r = 2; r <= 6; ++r) {
        conGoto(0, static_cast<std::int16_t>(r));
        conPutString("XXXXXXXX");
    }
    renumberRows(2, 2, node(2), node(3), 4);
    EXPECT_EQ(row(2).substr(0, 8), "     3  ");
    EXPECT_EQ(row(3).substr(0, 8), "XXXXXXXX");  // the long line's second row has no margin
    EXPECT_EQ(row(4), "     4  d");
    EXPECT_EQ(row(5), "     5  e");
    EXPECT_EQ(row(6), "XXXXXXXXf");
    EXPECT_EQ(screenCursor(), std::make_pair(static_cast<int>(cursorScreenCol), static_cast<int>(cursorRow)));
}

TEST_F(WindowTest, LinesFittingRowsAndTheWindowEdges) {
    // Rows of the lines: 1, 3, 1, 2, 1, ...
    std::vector<std::string> lines = numberedLines(30);
    lines[1] = std::string(200, 'a');
    lines[3] = std::string(100, 'b');
    buildBuffer(lines);
    EXPECT_EQ(linesFittingRows(node(0), 4), 2);
    EXPECT_EQ(linesFittingRows(node(0), 3), 1);
    EXPECT_EQ(linesFittingRows(node(0), 0), 0);
    EXPECT_EQ(linesFittingRows(node(3), -4), 2);
    EXPECT_EQ(linesFittingRows(node(3), -3), 1);
    EXPECT_EQ(linesFittingRows(node(3), -100), 3);  // stops at the first line
    EXPECT_EQ(rowsOfLines(node(0), 4), 7);
    EXPECT_EQ(rowsOfLines(node(4), -2), 3);
    EXPECT_EQ(rowsOfLines(node(0), -1), 0);
    EXPECT_EQ(lineIndexOf(node(17)), 17);

    showFrom(0);
    place(3, 0);  // rows 5-6
    EXPECT_EQ(cursorRow, 5);
    WindowEdge top = windowTop(1);
    EXPECT_EQ(top.count, 3);
    EXPECT_EQ(top.rows, 0);
    EXPECT_EQ(top.node, node(0));
    WindowEdge bottom = windowBottom(1);
    EXPECT_EQ(bottom.rows, 23);   // line 20 ends on row 23
    EXPECT_EQ(bottom.count, 17);  // lines 4 to 20
    EXPECT_EQ(bottom.node, node(20));
}

// A cursor row above the row its column takes in the line (left by an
// earlier slip) must not send the window's top past the first line, onto
// the list's head, which holds no text: the line then starts at the top.
TEST_F(WindowTest, ACursorRowAboveItsLinesStartStillFindsALine) {
    buildBuffer({std::string(100, 'a'), "two"});
    showFrom(0);
    place(0, 90);  // row 1 of the first line
    for (std::int16_t row : {0, -1, -5}) {
        cursorRow = row;
        WindowEdge top = windowTop(1);
        EXPECT_EQ(top.node, node(0)) << row;
        EXPECT_EQ(top.count, 0) << row;
        EXPECT_EQ(cursorRow - top.rows, 1) << row;
    }
    cursorRow = -1;
    redrawWindow();
    EXPECT_EQ(cursorRow, 1);
    EXPECT_EQ(rowsOf(2, 2), std::vector<std::string>{"two"});
}

}  // namespace
}  // namespace zu::test
