#include "harness/character_tables.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <random>

#include <map>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "platform/character_set.h"
#include "platform/screen_grid.h"
#include "platform/terminal.h"

namespace zu {
namespace {

// ANSI colour offset -> PC colour number, the other way round from the
// renderer's table.
constexpr std::uint8_t ANSI_TO_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Just enough of a terminal to replay what the renderer writes: cursor
// addressing and the relative moves, clear screen, erase to the end of the
// row, SGR, the scrolling margins and the scrolls within them, the cursor
// shape and visibility, the bell, and UTF-8 characters: a code page 437
// glyph in one cell, any other character in the cells the width tables give
// it (nothing else is drawable: in the C locale of the byte view's tests
// that leaves the glyphs alone), a mark joined to the character written just
// before it. Wrapping is off, as the session sets it. Setting the margins
// leaves the cursor somewhere the renderer must not count on: it is taken as
// lost until the next absolute move, and a write or a relative move before
// that is a fault.
//
// A wide character takes two cells. A write, an erase or a shift that
// reaches only one half of one leaves the other half broken: terminals
// differ in what they show there, so a broken half matches no cell of any
// grid and must be written again.
struct FakeTerminal {
    enum class Half { whole, left, right, broken };
    struct Cell {
        std::string text = " ";  // the UTF-8 drawn there; nothing in a right or broken half
        std::uint8_t attr = 0x07;
        Half half = Half::whole;
        Cell() = default;
        Cell(std::uint8_t glyph, std::uint8_t attr) : text(cp437Utf8(glyph)), attr(attr) {}
        Cell(std::string text, std::uint8_t attr, Half half) : text(std::move(text)), attr(attr), half(half) {}
        bool operator==(const Cell&) const = default;
    };

    FakeTerminal(int rows, int cols)
        : rows(rows), cols(cols), cells(rows, std::vector<Cell>(cols)), marginBottom(rows - 1) {
        for (int b = 1; b < 256; ++b) glyphToByte[cp437Utf8(static_cast<std::uint8_t>(b))] = static_cast<std::uint8_t>(b);
    }

    void load(const ScreenGrid& grid) {
        for (int r = 0; r < rows && r < grid.rows; ++r)
            for (int c = 0; c < cols && c < grid.cols; ++c) cells[r][c] = shownFor(grid, r, c);
    }

    // What this terminal shows for cell r, c of the grid when it is in step:
    // a glyph (the byte 0 as the blank), a character, the two halves of a
    // wide one, or a blank where the terminal's edge cuts a wide one.
    Cell shownFor(const ScreenGrid& grid, int r, int c) const {
        const ScreenCell& cell = grid.cells[r][c];
        switch (cell.kind) {
        case CellKind::glyph: return Cell(cell.ch == 0 ? std::uint8_t{' '} : cell.ch, cell.attr);
        case CellKind::character: {
            const std::string text(cell.text, cell.length);
            if (c + 1 >= grid.cols || grid.cells[r][c + 1].kind != CellKind::wideRight)
                return {text, cell.attr, Half::whole};
            if (c + 1 >= cols) return {" ", cell.attr, Half::whole};
            return {text, cell.attr, Half::left};
        }
        case CellKind::wideRight:
            if (c > 0 && grid.cells[r][c - 1].kind == CellKind::character) return {"", cell.attr, Half::right};
            return {" ", cell.attr, Half::whole};
        }
        return {};
    }

    // The cell at r, c is about to change: a pair it is half of is broken.
    void breakPairAt(int r, int c) {
        std::vector<Cell>& line = cells[r];
        if (line[c].half == Half::right && c > 0 && line[c - 1].half == Half::left)
            line[c - 1] = {"", line[c - 1].attr, Half::broken};
        if (line[c].half == Half::left && c + 1 < cols && line[c + 1].half == Half::right)
            line[c + 1] = {"", line[c + 1].attr, Half::broken};
    }

    // After cells moved within a row: a half whose other half is not next
    // to it any more is broken.
    void breakLonelyHalves(std::vector<Cell>& line) {
        for (int c = 0; c < cols; ++c) {
            Cell& cell = line[c];
            bool lonelyRight = cell.half == Half::right && (c == 0 || line[c - 1].half != Half::left);
            bool lonelyLeft = cell.half == Half::left && (c + 1 == cols || line[c + 1].half != Half::right);
            if (lonelyRight || lonelyLeft) cell = {"", cell.attr, Half::broken};
        }
    }

    // Draws one character of width 1 or 2 at the cursor.
    void draw(const std::string& bytes, int width) {
        breakPairAt(row, col);
        if (width == 2) breakPairAt(row, col + 1);
        cells[row][col] = {bytes, penAttribute(), width == 2 ? Half::left : Half::whole};
        if (width == 2) cells[row][col + 1] = {"", penAttribute(), Half::right};
        markRow = row;
        markCol = col;
        ++written;
        col = std::min(col + width, cols - 1);
    }

    std::uint8_t penAttribute() const {
        std::uint8_t a = reverse ? 0x70 : static_cast<std::uint8_t>(fg | (bright ? 8 : 0) | (bg << 4));
        return blink ? static_cast<std::uint8_t>(a | 0x80) : a;
    }

    void sgr(const std::vector<int>& params) {
        for (int p : params) {
            if (p == 0) { fg = 7; bg = 0; bright = blink = reverse = false; }
            else if (p == 5) blink = true;
            else if (p == 7) reverse = true;
            else if (p >= 30 && p <= 37) { fg = ANSI_TO_PC[p - 30]; bright = false; }
            else if (p >= 90 && p <= 97) { fg = ANSI_TO_PC[p - 90]; bright = true; }
            else if (p >= 40 && p <= 47) bg = ANSI_TO_PC[p - 40];
            else unknown = true;
        }
    }

    // Rows top..bottom move up (n > 0) or down by |n|; the rows that come
    // in take the background in force, as terminals do.
    void scrollMargins(int n) {
        EXPECT_EQ(penAttribute(), 0x07) << "scrolled in colour";
        Cell fill{' ', penAttribute()};
        int height = marginBottom - marginTop + 1;
        int k = n > 0 ? n : -n;
        for (int i = 0; i < height; ++i) {
            int r = n > 0 ? marginTop + i : marginBottom - i;
            int from = n > 0 ? r + k : r - k;
            cells[r] = from >= marginTop && from <= marginBottom ? cells[from] : std::vector<Cell>(cols, fill);
        }
        ++scrolls;
    }

    bool cursorKnown() const { return row >= 0 && col >= 0; }

    void apply(const std::string& out) {
        std::size_t i = 0;
        while (i < out.size()) {
            unsigned char b = static_cast<unsigned char>(out[i]);
            if (b == 27 || b == '\a') markRow = -1;  // a mark must follow its character
            if (b == 27) {
                ASSERT_LT(i + 1, out.size());
                ASSERT_EQ(out[i + 1], '[');
                i += 2;
                bool privateMode = i < out.size() && out[i] == '?';
                if (privateMode) ++i;
                std::vector<int> params;
                int value = -1;
                while (i < out.size() && ((out[i] >= '0' && out[i] <= '9') || out[i] == ';')) {
                    if (out[i] == ';') { params.push_back(value < 0 ? 0 : value); value = -1; }
                    else value = (value < 0 ? 0 : value * 10) + (out[i] - '0');
                    ++i;
                }
                if (value >= 0 || !params.empty()) params.push_back(value < 0 ? 0 : value);
                bool space = i < out.size() && out[i] == ' ';
                if (space) ++i;
                ASSERT_LT(i, out.size());
                char final = out[i++];
                int p0 = params.empty() ? 0 : params[0];
                int count = p0 > 0 ? p0 : 1;
                bool relative = final == 'A' || final == 'B' || final == 'C' || final == 'D' || final == 'E' ||
                                final == 'F' || final == 'G';
                if (!privateMode && !space && relative) {
                    // Moves that start from where the cursor is.
                    bool rowMove = final == 'A' || final == 'B' || final == 'E' || final == 'F';
                    if (row < 0 || (!rowMove && final != 'G' && col < 0)) { lost = true; continue; }
                }
                if (privateMode && p0 == 25) cursorVisible = final == 'h';
                else if (privateMode) unknown = true;
                else if (space && final == 'q') shape = p0;
                else if (final == 'H') {
                    row = (params.size() > 0 && params[0] > 0 ? params[0] : 1) - 1;
                    col = (params.size() > 1 && params[1] > 0 ? params[1] : 1) - 1;
                    if (row >= rows || col >= cols) outside = true;
                } else if (final == 'G') {
                    col = count - 1;
                    if (col >= cols) outside = true;
                } else if (final == 'C') {
                    col += count;
                    if (col >= cols) outside = true;
                } else if (final == 'D') {
                    col -= count;
                    if (col < 0) outside = true;
                } else if (final == 'A' || final == 'F') {
                    row -= count;
                    if (final == 'F') col = 0;
                    if (row < marginTop) outside = true;
                } else if (final == 'B' || final == 'E') {
                    row += count;
                    if (final == 'E') col = 0;
                    if (row > marginBottom) outside = true;
                } else if (final == 'r') {
                    int top = (params.size() > 0 && params[0] > 0 ? params[0] : 1) - 1;
                    int bottom = (params.size() > 1 && params[1] > 0 ? params[1] : rows) - 1;
                    if (top >= bottom || bottom >= rows) { outside = true; continue; }
                    if (params.size() > 1) regionBottoms.push_back(bottom);
                    marginTop = top;
                    marginBottom = bottom;
                    row = col = -1;  // homed, but not to be counted on
                } else if (final == 'S' || final == 'T') {
                    if (count > marginBottom - marginTop + 1) outside = true;
                    scrollMargins(final == 'S' ? count : -count);
                } else if (final == 'J' && p0 == 2) {
                    EXPECT_EQ(penAttribute(), 0x07) << "screen cleared in colour";
                    for (auto& line : cells) for (auto& cell : line) cell = Cell{};
                } else if (final == 'K' && p0 == 0) {
                    EXPECT_EQ(penAttribute(), 0x07) << "row erased in colour";
                    if (!cursorKnown()) { lost = true; continue; }
                    breakPairAt(row, col);
                    for (int c = col; c < cols; ++c) cells[row][c] = Cell{};
                } else if (final == 'P' || final == '@') {
                    // Characters deleted at the cursor (the rest of the row
                    // moves left, blanks come in at its end) or blanks
                    // inserted (the rest moves right, cells fall off).
                    if (!cursorKnown()) { lost = true; continue; }
                    EXPECT_EQ(penAttribute(), 0x07) << "characters shifted in colour";
                    std::vector<Cell>& line = cells[row];
                    int k = count > cols - col ? cols - col : count;
                    if (final == 'P') {
                        line.erase(line.begin() + col, line.begin() + col + k);
                        line.insert(line.end(), static_cast<std::size_t>(k), Cell{});
                    } else {
                        line.insert(line.begin() + col, static_cast<std::size_t>(k), Cell{});
                        line.resize(static_cast<std::size_t>(cols));
                    }
                    breakLonelyHalves(line);
                    ++characterShifts;
                } else if (final == 'M' || final == 'L') {
                    // Lines deleted at the cursor's row (the rows below move
                    // up to the bottom margin) or inserted (they move down).
                    if (row < 0) { lost = true; continue; }
                    if (row < marginTop || row > marginBottom) { outside = true; continue; }
                    int top = marginTop;
                    marginTop = row;
                    scrollMargins(final == 'M' ? count : -count);
                    marginTop = top;
                    col = 0;
                } else if (final == 'm') {
                    sgr(params.empty() ? std::vector<int>{0} : params);
                } else {
                    unknown = true;
                }
                continue;
            }
            if (b == '\a') { ++bells; ++i; continue; }
            ASSERT_GE(b, 0x20) << "raw control byte written";
            Utf8Char character = decodeUtf8(out.data() + i, out.size() - i);
            ASSERT_GT(character.length, 0) << "not UTF-8 at byte " << i;
            std::string bytes = out.substr(i, static_cast<std::size_t>(character.length));
            i += static_cast<std::size_t>(character.length);
            int width = glyphToByte.count(bytes) ? 1 : characterCells(character.code);
            ASSERT_GE(width, 0) << "not a character the terminal draws: " << bytes;
            if (width == 0) {
                // A mark joins the character written just before it.
                if (markRow < 0) { unknown = true; continue; }
                cells[markRow][markCol].text += bytes;
                continue;
            }
            if (!cursorKnown()) { lost = true; continue; }
            if (row >= rows || col + width > cols) { outside = true; continue; }
            draw(bytes, width);
        }
    }

    // Nothing the renderer may not do: every sequence known, nothing
    // written off the screen or from a lost cursor, the margins back to the
    // whole screen.
    bool clean() const { return !unknown && !outside && !lost && marginTop == 0 && marginBottom == rows - 1; }

    // Differences between this screen and the grid, within the screen.
    int differencesFrom(const ScreenGrid& grid) const {
        int differences = 0;
        for (int r = 0; r < rows && r < grid.rows; ++r)
            for (int c = 0; c < cols && c < grid.cols; ++c) differences += !(cells[r][c] == shownFor(grid, r, c));
        return differences;
    }

    // The first difference, for a failure's message.
    std::string firstDifference(const ScreenGrid& grid) const {
        for (int r = 0; r < rows && r < grid.rows; ++r)
            for (int c = 0; c < cols && c < grid.cols; ++c) {
                Cell want = shownFor(grid, r, c);
                if (cells[r][c] == want) continue;
                return "row " + std::to_string(r) + " column " + std::to_string(c) + ": shows \"" + cells[r][c].text +
                       "\" half " + std::to_string(static_cast<int>(cells[r][c].half)) + " attr " +
                       std::to_string(cells[r][c].attr) + ", wanted \"" + want.text + "\" half " +
                       std::to_string(static_cast<int>(want.half)) + " attr " + std::to_string(want.attr);
            }
        return "none";
    }

    int rows, cols;
    std::vector<std::vector<Cell>> cells;
    std::map<std::string, std::uint8_t> glyphToByte;
    int row = 0, col = 0;
    int markRow = -1, markCol = -1;  // the cell of the character written last, while a mark may join it
    std::uint8_t fg = 7, bg = 0;
    bool bright = false, blink = false, reverse = false;
    bool cursorVisible = true;
    bool outside = false;
    bool unknown = false;
    bool lost = false;
    int shape = -1;
    int characterShifts = 0;
    int written = 0;
    int bells = 0;
    int scrolls = 0;
    int marginTop = 0, marginBottom;
    std::vector<int> regionBottoms;  // of every scroll region set with its bottom row named
};

// The pen an update carries says where the terminal's cursor stands and
// which attribute it writes in, as far as it claims to know.
::testing::AssertionResult penAgrees(const TerminalPen& pen, const FakeTerminal& term) {
    if (pen.row != term.row) return ::testing::AssertionFailure() << "pen row " << pen.row << ", terminal " << term.row;
    if (pen.col >= 0 && pen.col != term.col)
        return ::testing::AssertionFailure() << "pen column " << pen.col << ", terminal " << term.col;
    if (pen.attr >= 0 && pen.attr != term.penAttribute())
        return ::testing::AssertionFailure() << "pen attribute " << pen.attr << ", terminal " << int{term.penAttribute()};
    return ::testing::AssertionSuccess();
}

constexpr int GRID_COLUMNS = 80;

ScreenGrid blankGrid(std::int16_t rows = 25, int cols = GRID_COLUMNS) {
    ScreenGrid g;
    gridInit(g, rows, cols, 0x07);
    g.cursorShape = CursorShape::underline;
    return g;
}

void putText(ScreenGrid& g, int row, int col, const std::string& text, std::uint8_t attr) {
    for (std::size_t i = 0; i < text.size(); ++i) g.cells[row][col + static_cast<int>(i)] = {static_cast<std::uint8_t>(text[i]), attr};
}

// A grid with something in every row, in several attributes.
ScreenGrid busyGrid() {
    ScreenGrid g = blankGrid();
    for (int r = 0; r < g.rows; ++r) {
        std::string text;
        for (int c = 0; c < GRID_COLUMNS; ++c) text += static_cast<char>('A' + (r + c) % 26);
        putText(g, r, 0, text, static_cast<std::uint8_t>(r % 3 == 0 ? 0x07 : r % 3 == 1 ? 0x70 : 0x1E));
    }
    g.cells[3][5] = {0xB3, 0x4F};
    g.cells[4][6] = {0x01, 0x87};
    g.cursorCol = 12;
    g.cursorRow = 7;
    return g;
}

TEST(GridRender, NothingChangedWritesNothing) {
    ScreenGrid g = busyGrid();
    EXPECT_EQ(renderGridUpdate(g, g, {25, 80}, false), "");
}

TEST(GridRender, OnlyChangedCellsAreWritten) {
    ScreenGrid shown = busyGrid();
    ScreenGrid wanted = shown;
    wanted.cells[0][0] = {'z', 0x07};         // new character
    wanted.cells[9][40].attr = 0x70;          // same character, new attribute
    wanted.cells[24][79] = {0xDB, 0x0F};      // bottom-right cell of an 80x25 terminal
    wanted.cells[11][3] = {0x00, 0x07};       // NUL shows as a blank
    FakeTerminal term(25, 80);
    term.load(shown);
    term.apply(renderGridUpdate(shown, wanted, {25, 80}, false));
    EXPECT_EQ(term.written, 4);
    EXPECT_EQ(term.differencesFrom(wanted), 0);
    EXPECT_FALSE(term.outside);
    EXPECT_FALSE(term.unknown);
    EXPECT_TRUE(term.cursorVisible);
    EXPECT_EQ(term.row, 7);
    EXPECT_EQ(term.col, 12);
}

TEST(GridRender, WordsAreWrittenWithoutJumpsOverTheirBlanks) {
    ScreenGrid shown = blankGrid();
    ScreenGrid wanted = shown;
    putText(wanted, 3, 0, "the quick brown fox", 0x07);
    std::string out = renderGridUpdate(shown, wanted, {25, 80}, false);
    // One jump to the row, the words and their blanks, the cursor back.
    EXPECT_NE(out.find("the quick brown fox"), std::string::npos) << out;
    FakeTerminal term(25, 80);
    term.apply(out);
    EXPECT_EQ(term.differencesFrom(wanted), 0);
}

TEST(GridRender, RowThatBecomesBlankIsErasedInOneGo) {
    ScreenGrid shown = busyGrid();
    ScreenGrid wanted = shown;
    for (int c = 10; c < GRID_COLUMNS; ++c) wanted.cells[6][c] = {' ', 0x07};
    std::string out = renderGridUpdate(shown, wanted, {25, 80}, false);
    EXPECT_LT(out.size(), 40u) << out;
    FakeTerminal term(25, 80);
    term.load(shown);
    term.apply(out);
    EXPECT_EQ(term.differencesFrom(wanted), 0);
    EXPECT_FALSE(term.unknown);
}

TEST(GridRender, RandomChangesReplayExactly) {
    std::mt19937 random(1234);
    const std::uint8_t attrs[] = {0x07, 0x07, 0x07, 0x70, 0x1E, 0x87};
    ScreenGrid shown = busyGrid();
    FakeTerminal term(25, 80);
    term.load(shown);
    for (int round = 0; round < 300; ++round) {
        ScreenGrid wanted = shown;
        int changes = static_cast<int>(random() % 12);
        for (int i = 0; i < changes; ++i) {
            int row = static_cast<int>(random() % 25), col = static_cast<int>(random() % 80);
            int length = static_cast<int>(random() % 30) + 1;
            bool blanks = random() % 3 == 0;
            std::uint8_t attr = attrs[random() % 6];
            for (int c = col; c < 80 && c < col + length; ++c)
                wanted.cells[row][c] = {static_cast<std::uint8_t>(blanks ? ' ' : random() % 256), blanks ? std::uint8_t{0x07} : attr};
        }
        wanted.cursorRow = static_cast<std::int16_t>(random() % 25);
        wanted.cursorCol = static_cast<std::int16_t>(random() % 80);
        term.apply(renderGridUpdate(shown, wanted, {25, 80}, false));
        ASSERT_EQ(term.differencesFrom(wanted), 0) << "round " << round;
        ASSERT_FALSE(term.unknown);
        ASSERT_FALSE(term.outside);
        ASSERT_TRUE(term.clean());
        shown = wanted;
    }
}

// Characters deleted or typed in the middle of rows, as editing does: the
// terminal's own delete and insert of characters bring the rows in step,
// and the result is exact.
TEST(GridRender, CharactersDeletedOrInsertedInRowsReplayExactly) {
    std::mt19937 random(77);
    ScreenGrid shown = busyGrid();
    FakeTerminal term(25, 80);
    term.load(shown);
    for (int round = 0; round < 300; ++round) {
        ScreenGrid wanted = shown;
        int row = static_cast<int>(random() % 25), col = static_cast<int>(random() % 70);
        int k = static_cast<int>(random() % 5) + 1;
        std::vector<ScreenCell> line(wanted.cells[row], wanted.cells[row] + 80);
        if (random() % 2) {
            line.erase(line.begin() + col, line.begin() + col + k);
            line.insert(line.end(), static_cast<std::size_t>(k), ScreenCell{' ', 0x07});
        } else {
            for (int i = 0; i < k; ++i) line.insert(line.begin() + col, ScreenCell{static_cast<std::uint8_t>('a' + i), 0x07});
            line.resize(80);
        }
        std::copy(line.begin(), line.end(), wanted.cells[row]);
        wanted.cursorRow = static_cast<std::int16_t>(row);
        wanted.cursorCol = static_cast<std::int16_t>(col);
        term.apply(renderGridUpdate(shown, wanted, {25, 80}, false));
        ASSERT_EQ(term.differencesFrom(wanted), 0) << "round " << round;
        ASSERT_TRUE(term.clean());
        shown = wanted;
    }
    EXPECT_GT(term.characterShifts, 100) << "the rows were shifted by the terminal";
}

// An update at the cursor that leaves the cursor where it is or just after
// what it wrote neither hides nor shows it; one that jumps about does.
TEST(GridRender, OnlyAnUpdateWhoseCursorJumpsHidesIt) {
    ScreenGrid shown = busyGrid();
    shown.cursorRow = 10;
    shown.cursorCol = 30;
    TerminalPen pen{0x07, 10, 30};
    ScreenGrid deleted = shown;
    std::vector<ScreenCell> line(deleted.cells[10], deleted.cells[10] + 80);
    line.erase(line.begin() + 30);
    line.push_back({' ', 0x07});
    std::copy(line.begin(), line.end(), deleted.cells[10]);
    TerminalPen at = pen;
    EXPECT_EQ(renderGridUpdate(shown, deleted, {25, 80}, false, &at), "\x1b[P");
    ScreenGrid far = deleted;
    far.cells[2][5] = {'!', 0x07};
    far.cells[20][70] = {'?', 0x07};
    at = pen;
    std::string out = renderGridUpdate(shown, far, {25, 80}, false, &at);
    EXPECT_EQ(out.rfind("\x1b[?25l", 0), 0u) << out;
    EXPECT_EQ(out.substr(out.size() - 6), "\x1b[?25h") << out;
}

// ---- Rows moved by the terminal's own scroll ---------------------------------

// Text as an editor shows it: lines of words of different lengths, some
// empty, and a line of tildes or so after the text.
std::string proseLine(std::mt19937& random) {
    static const char* const WORDS[] = {"the", "window", "moves", "over", "a", "text", "of", "lines",
                                        "while", "cursor", "stays", "put", "and", "scrolling", "is", "cheap"};
    std::string line;
    int length = static_cast<int>(random() % 76);
    if (random() % 6 == 0) return line;
    while (static_cast<int>(line.size()) < length) {
        if (!line.empty()) line += ' ';
        line += WORDS[random() % 16];
    }
    return line.substr(0, 79);
}

void putProse(ScreenGrid& g, int row, std::mt19937& random, std::uint8_t attr = 0x07) {
    for (int c = 0; c < GRID_COLUMNS; ++c) g.cells[row][c] = {' ', 0x07};
    putText(g, row, 0, proseLine(random), attr);
}

ScreenGrid proseGrid(std::mt19937& random, std::int16_t rows = 25) {
    ScreenGrid g = blankGrid(rows);
    for (int r = 0; r < rows - 1; ++r) putProse(g, r, random);
    putText(g, rows - 1, 0, "\"notes.txt\" 200 lines, 11491 characters", 0x07);
    return g;
}

// Rows top..bottom of g moved up (shift > 0) or down by |shift|; the rows
// that come in get new text in attr.
void shiftBand(ScreenGrid& g, int top, int bottom, int shift, std::mt19937& random, std::uint8_t attr = 0x07) {
    ScreenGrid before = g;
    int k = shift > 0 ? shift : -shift;
    for (int r = top; r <= bottom; ++r) {
        int from = shift > 0 ? r + k : r - k;
        if (from >= top && from <= bottom) {
            for (int c = 0; c < GRID_COLUMNS; ++c) g.cells[r][c] = before.cells[from][c];
        } else {
            putProse(g, r, random, attr);
        }
    }
}

// The bytes of text in rows that did not come from the old screen: what
// any update has to write at least.
std::size_t newTextBytes(const ScreenGrid& g, int top, int bottom, int shift, bool messageChanged) {
    std::size_t bytes = 0;
    int k = shift > 0 ? shift : -shift;
    auto count = [&](int r) {
        int last = GRID_COLUMNS - 1;
        while (last >= 0 && g.cells[r][last].ch == ' ' && g.cells[r][last].attr == 0x07) --last;
        bytes += static_cast<std::size_t>(last + 1);
    };
    for (int r = top; r <= bottom; ++r)
        if (shift > 0 ? r > bottom - k : r < top + k) count(r);
    if (messageChanged) count(g.rows - 1);
    return bytes;
}

struct BandCase {
    const char* what;
    int top, bottom, shift;
    std::uint8_t attr;       // of the rows, old and new
    bool messageChanges;     // the message line changes in the same update
    int termRows, termCols;  // the terminal
    bool scrollPays;         // the terminal's scroll is to be used
};

TEST(GridRender, BlocksOfRowsMovedByTheTerminalLookAsWanted) {
    const BandCase cases[] = {
        {"one row up (j on the last row, ^E)", 0, 23, 1, 0x07, false, 25, 80, true},
        {"two rows up", 0, 23, 2, 0x07, false, 25, 80, true},
        {"ten rows up (^D)", 0, 23, 10, 0x07, false, 25, 80, true},
        {"a page up, two rows kept (^F)", 0, 23, 22, 0x07, false, 25, 80, true},
        {"one row down (k on the first row, ^Y)", 0, 23, -1, 0x07, false, 25, 80, true},
        {"two rows down", 0, 23, -2, 0x07, false, 25, 80, true},
        {"ten rows down (^U)", 0, 23, -10, 0x07, false, 25, 80, true},
        {"a page down, two rows kept (^B)", 0, 23, -22, 0x07, false, 25, 80, true},
        {"one row up, highlighted rows", 0, 23, 1, 0x70, false, 25, 80, true},
        {"two rows down, coloured rows", 0, 23, -2, 0x1E, false, 25, 80, true},
        {"one row up and a new message", 0, 23, 1, 0x07, true, 25, 80, true},
        {"three rows down and a new message", 0, 23, -3, 0x07, true, 25, 80, true},
        {"a band in the middle up", 5, 15, 1, 0x07, false, 25, 80, true},
        {"a band in the middle down", 8, 20, -3, 0x07, false, 25, 80, true},
        {"a line deleted in the middle", 10, 23, 1, 0x07, false, 25, 80, true},
        {"a line opened at the top", 0, 23, -1, 0x07, true, 25, 80, true},
        {"the whole screen up, the message line into the text", 0, 24, 1, 0x07, false, 25, 80, false},
        {"a terminal of fewer rows and columns", 0, 23, 1, 0x07, false, 10, 40, false},
        {"a terminal of fewer rows, down", 0, 23, -2, 0x07, true, 12, 80, false},
        {"a terminal of fewer columns", 0, 23, 3, 0x07, false, 25, 50, false},
        {"a terminal larger than the grid", 0, 23, 1, 0x70, true, 30, 100, true},
    };
    std::mt19937 random(77);
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenGrid shown = proseGrid(random);
        for (int r = c.top; r <= c.bottom && r < 24; ++r)
            for (int col = 0; col < GRID_COLUMNS; ++col)
                if (shown.cells[r][col].ch != ' ') shown.cells[r][col].attr = c.attr;
        shown.cursorRow = 23;
        ScreenGrid wanted = shown;
        shiftBand(wanted, c.top, c.bottom, c.shift, random, c.attr);
        if (c.messageChanges) {
            for (int col = 0; col < GRID_COLUMNS; ++col) wanted.cells[24][col] = {' ', 0x07};
            putText(wanted, 24, 0, "Bottom of text", 0x70);
        }
        FakeTerminal term(c.termRows, c.termCols);
        term.load(shown);
        std::string out = renderGridUpdate(shown, wanted, {c.termRows, c.termCols}, false);
        term.apply(out);
        EXPECT_EQ(term.differencesFrom(wanted), 0) << out.substr(0, 300);
        EXPECT_TRUE(term.clean()) << out;
        EXPECT_TRUE(term.cursorVisible);
        EXPECT_EQ(term.row, std::min(wanted.cursorRow, static_cast<std::int16_t>(c.termRows - 1)));
        if (c.scrollPays) {
            EXPECT_GE(term.scrolls, 1);
            // Little more than the text that is new on the screen, however
            // many rows moved: a rewrite of the moved rows costs far more.
            std::size_t text = newTextBytes(wanted, c.top, c.bottom, c.shift, c.messageChanges);
            int k = c.shift > 0 ? c.shift : -c.shift;
            std::size_t sgrBytes = (c.attr == 0x07 ? 0 : 12 * static_cast<std::size_t>(k)) + (c.messageChanges ? 12 : 0);
            EXPECT_LE(out.size(), text * 3 / 2 + 30 + 3 * static_cast<std::size_t>(k) + sgrBytes) << out;
        }
    }
}

TEST(GridRender, RowsUnderAStillMessageLineMoveWithoutTouchingIt) {
    std::mt19937 random(5);
    ScreenGrid shown = proseGrid(random);
    ScreenGrid wanted = shown;
    shiftBand(wanted, 0, 23, 1, random);
    std::string out = renderGridUpdate(shown, wanted, {25, 80}, false);
    FakeTerminal term(25, 80);
    term.load(shown);
    for (auto& cell : term.cells[24]) cell.attr = 0x4E;  // marks what nothing may write over
    term.apply(out);
    EXPECT_EQ(term.scrolls, 1);
    for (int c = 0; c < 80; ++c) EXPECT_EQ(term.cells[24][c].attr, 0x4E) << c;
    EXPECT_TRUE(term.clean());
}

// The message line never moves with the rows above it, even while it
// changes in the same update and what comes into the text's last row is
// the old message itself: no scroll region the painter sets takes in the
// grid's last row, on a terminal of the grid's size or a taller one (where
// the rows cannot move as deleted or inserted lines).
TEST(GridRender, NoScrollRegionTakesInTheMessageLine) {
    struct Case {
        const char* what;
        int shift;               // of rows 0..23
        bool oldMessageInText;   // the old message comes into row 23
        int termRows, termCols;  // the terminal
    };
    const Case cases[] = {
        {"one row up", 1, false, 25, 80},
        {"one row up, the old message into the text", 1, true, 25, 80},
        {"two rows down", -2, false, 25, 80},
        {"one row up, taller terminal", 1, false, 30, 100},
        {"one row up, the old message into the text, taller terminal", 1, true, 30, 100},
        {"three rows up, the old message into the text, taller terminal", 3, true, 30, 100},
        {"two rows down, taller terminal", -2, false, 30, 100},
    };
    std::mt19937 random(25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenGrid shown = proseGrid(random);
        ScreenGrid wanted = shown;
        shiftBand(wanted, 0, 23, c.shift, random);
        if (c.oldMessageInText)
            for (int col = 0; col < GRID_COLUMNS; ++col) wanted.cells[23][col] = shown.cells[24][col];
        for (int col = 0; col < GRID_COLUMNS; ++col) wanted.cells[24][col] = {' ', 0x07};
        putText(wanted, 24, 0, "Bottom of text", 0x70);
        FakeTerminal term(c.termRows, c.termCols);
        term.load(shown);
        std::string out = renderGridUpdate(shown, wanted, {c.termRows, c.termCols}, false);
        term.apply(out);
        EXPECT_GE(term.scrolls, 1) << "the rows were not moved by the terminal";
        for (int bottom : term.regionBottoms) EXPECT_LT(bottom, wanted.rows - 1) << out;
        EXPECT_EQ(term.differencesFrom(wanted), 0);
        EXPECT_TRUE(term.clean()) << out;
    }
}

TEST(GridRender, NewRowCountAfterAScrollRepaintsAll) {
    std::mt19937 random(9);
    ScreenGrid shown = proseGrid(random);
    ScreenGrid wanted = proseGrid(random, 43);
    for (int r = 0; r < 23; ++r)
        for (int c = 0; c < GRID_COLUMNS; ++c) wanted.cells[r][c] = shown.cells[r + 1][c];
    FakeTerminal term(43, 80);
    for (auto& line : term.cells) for (auto& cell : line) cell = {'#', 0x4E};
    std::string out = renderGridUpdate(shown, wanted, {43, 80}, false);
    term.apply(out);
    EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(term.scrolls, 0);
    EXPECT_EQ(term.differencesFrom(wanted), 0);
    EXPECT_TRUE(term.clean());
}

TEST(GridRender, ResizedTerminalIsRepaintedEvenWhenRowsMoved) {
    std::mt19937 random(10);
    ScreenGrid shown = proseGrid(random);
    ScreenGrid wanted = shown;
    shiftBand(wanted, 0, 23, 1, random);
    // The terminal was made smaller: whatever it shows now is repainted.
    FakeTerminal term(15, 60);
    for (auto& line : term.cells) for (auto& cell : line) cell = {'#', 0x4E};
    std::string out = renderGridUpdate(shown, wanted, {15, 60}, true);
    term.apply(out);
    EXPECT_EQ(term.scrolls, 0);
    EXPECT_EQ(term.differencesFrom(wanted), 0);
    EXPECT_TRUE(term.clean());
    // Then the next scroll on the smaller terminal.
    ScreenGrid next = wanted;
    shiftBand(next, 0, 23, -2, random);
    term.apply(renderGridUpdate(wanted, next, {15, 60}, false));
    EXPECT_EQ(term.differencesFrom(next), 0);
    EXPECT_TRUE(term.clean());
}

TEST(GridRender, MostRowsNewIsNoDearerThanAClearedScreen) {
    std::mt19937 random(11);
    ScreenGrid shown = proseGrid(random);
    ScreenGrid wanted = proseGrid(random);  // nothing in common
    std::string update = renderGridUpdate(shown, wanted, {25, 80}, false);
    std::string repaint = renderGridUpdate(shown, wanted, {25, 80}, true);
    // The repaint also sends the cursor shape; the update need not.
    EXPECT_LE(update.size(), repaint.size());
    FakeTerminal term(25, 80);
    term.load(shown);
    term.apply(update);
    EXPECT_EQ(term.differencesFrom(wanted), 0);
    EXPECT_TRUE(term.clean());
}

TEST(GridRender, RandomMovedBlocksReplayExactly) {
    struct Screen {
        std::int16_t gridRows;
        int termRows, termCols;
    };
    const Screen screens[] = {{25, 25, 80}, {25, 12, 50}, {25, 30, 90}, {50, 50, 80}, {43, 20, 80}, {25, 25, 33}};
    const std::uint8_t attrs[] = {0x07, 0x07, 0x07, 0x70, 0x1E, 0x87, 0x4F};
    std::mt19937 random(4321);
    for (const Screen& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.gridRows) + " rows on " + std::to_string(screen.termRows) + "x" +
                     std::to_string(screen.termCols));
        // Every other screen carries what each update left the terminal at
        // into the next one.
        bool carry = (&screen - screens) % 2 == 0;
        TerminalPen pen;
        TerminalPen* carried = carry ? &pen : nullptr;
        ScreenGrid shown = proseGrid(random, screen.gridRows);
        FakeTerminal term(screen.termRows, screen.termCols);
        term.apply(renderGridUpdate(shown, shown, {screen.termRows, screen.termCols}, true, carried));
        int scrolled = 0;
        for (int round = 0; round < 400; ++round) {
            ScreenGrid wanted = shown;
            int rows = screen.gridRows;
            int moves = static_cast<int>(random() % 3);
            for (int m = 0; m < moves; ++m) {
                int top = static_cast<int>(random() % rows);
                int bottom = top + static_cast<int>(random() % (rows - top));
                if (random() % 2) { top = 0; bottom = rows - 2; }
                int height = bottom - top + 1;
                if (height < 2) continue;
                int k = 1 + static_cast<int>(random() % (random() % 2 ? 3 : height - 1));
                shiftBand(wanted, top, bottom, random() % 2 ? k : -k, random, attrs[random() % 7]);
            }
            int changes = static_cast<int>(random() % 6);
            for (int i = 0; i < changes; ++i) {
                int row = static_cast<int>(random() % rows), col = static_cast<int>(random() % 80);
                int length = static_cast<int>(random() % 20) + 1;
                std::uint8_t attr = attrs[random() % 7];
                for (int c = col; c < 80 && c < col + length; ++c) {
                    std::uint8_t ch = static_cast<std::uint8_t>(random() % 4 == 0 ? 0 : random() % 256);
                    wanted.cells[row][c] = {ch, attr};
                }
            }
            wanted.cursorRow = static_cast<std::int16_t>(random() % rows);
            wanted.cursorCol = static_cast<std::int16_t>(random() % 80);
            int before = term.scrolls;
            term.apply(renderGridUpdate(shown, wanted, {screen.termRows, screen.termCols}, false, carried));
            scrolled += term.scrolls > before;
            if (carry) {
                ASSERT_TRUE(penAgrees(pen, term)) << "round " << round;
            }
            ASSERT_EQ(term.differencesFrom(wanted), 0) << "round " << round;
            ASSERT_TRUE(term.clean()) << "round " << round;
            ASSERT_TRUE(term.cursorVisible);
            shown = wanted;
        }
        EXPECT_GT(scrolled, 50) << "the terminal's scroll was hardly tried";
    }
}

TEST(GridRender, RepaintDrawsTheWholeGridOverAnything) {
    ScreenGrid wanted = busyGrid();
    FakeTerminal term(25, 80);
    for (auto& line : term.cells) for (auto& cell : line) cell = {'#', 0x4E};
    term.apply(renderGridUpdate(wanted, wanted, {25, 80}, true));
    EXPECT_EQ(term.differencesFrom(wanted), 0);
    EXPECT_EQ(term.shape, 4);
    EXPECT_FALSE(term.unknown);
}

TEST(GridRender, SmallerTerminalIsClippedNotGarbled) {
    ScreenGrid wanted = busyGrid();
    wanted.cursorCol = 70;  // beyond the terminal's right edge
    wanted.cursorRow = 20;  // and below its bottom
    ScreenGrid shown = blankGrid();
    FakeTerminal term(10, 40);
    term.apply(renderGridUpdate(shown, wanted, {10, 40}, true));
    EXPECT_FALSE(term.outside);
    EXPECT_EQ(term.differencesFrom(wanted), 0);
    EXPECT_EQ(term.row, 9);
    EXPECT_EQ(term.col, 39);

    // Later changes outside the terminal are not written either.
    ScreenGrid next = wanted;
    next.cells[15][10] = {'x', 0x07};
    next.cells[2][60] = {'y', 0x07};
    next.cells[2][39] = {'!', 0x07};
    term.apply(renderGridUpdate(wanted, next, {10, 40}, false));
    EXPECT_FALSE(term.outside);
    EXPECT_EQ(term.differencesFrom(next), 0);
}

TEST(GridRender, ChangedRowCountRepaintsEverything) {
    ScreenGrid shown = busyGrid();
    ScreenGrid wanted = blankGrid(50);
    putText(wanted, 49, 0, "last row", 0x07);
    FakeTerminal term(50, 80);
    term.load(shown);
    term.apply(renderGridUpdate(shown, wanted, {50, 80}, false));
    EXPECT_EQ(term.differencesFrom(wanted), 0);
}

TEST(GridRender, CursorShapeBellAndMoveAreSentOnlyWhenTheyChange) {
    ScreenGrid shown = blankGrid();
    ScreenGrid wanted = shown;
    wanted.cursorShape = CursorShape::block;
    wanted.bellCount = 2;
    wanted.cursorCol = 5;
    wanted.cursorRow = 2;
    std::string out = renderGridUpdate(shown, wanted, {25, 80}, false);
    EXPECT_NE(out.find("\x1b[2 q"), std::string::npos);
    EXPECT_NE(out.find('\a'), std::string::npos);
    FakeTerminal term(25, 80);
    term.apply(out);
    EXPECT_EQ(term.written, 0);
    EXPECT_EQ(term.bells, 1);
    EXPECT_EQ(term.row, 2);
    EXPECT_EQ(term.col, 5);
    // Back to the underline.
    shown = wanted;
    wanted.cursorShape = CursorShape::underline;
    EXPECT_EQ(renderGridUpdate(shown, wanted, {25, 80}, false), "\x1b[4 q");
}

struct SgrCase {
    std::uint8_t attr;
    const char* sgr;
};

TEST(GridRender, AttributesAsSgr) {
    const SgrCase cases[] = {
        {0x07, "\x1b[0m"},          // normal: the terminal's own colours
        {0x70, "\x1b[0;7m"},        // highlight: reverse video
        {0x87, "\x1b[0;5m"},        // normal, blinking
        {0xF0, "\x1b[0;7;5m"},      // highlight, blinking
        {0x1E, "\x1b[0;93;44m"},    // yellow (bright brown) on blue
        {0x4F, "\x1b[0;97;41m"},    // bright white on red
        {0x03, "\x1b[0;36;40m"},    // cyan on black
        {0x25, "\x1b[0;35;42m"},    // magenta on green
        {0x08, "\x1b[0;90;40m"},    // dark grey on black
        {0x77, "\x1b[0;37;47m"},    // grey on grey is not the highlight
    };
    for (const SgrCase& c : cases) EXPECT_EQ(attributeSgr(c.attr), c.sgr) << "attribute " << int(c.attr);
}

// ---- Characters of the character view ---------------------------------------

// The width tables of a UTF-8 locale, as the character view has them, and
// grids written through the grid's own operations, as the console writes
// them: a wide character's right half follows it, and a write over either
// half of one blanks the other.
class CharacterRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (!tables.taken()) GTEST_SKIP() << "no UTF-8 character tables on this system";
        ASSERT_EQ(characterCells(U'日'), 2);
        ASSERT_EQ(characterCells(U'😀'), 2);
        ASSERT_EQ(characterCells(U'é'), 1);
        ASSERT_EQ(characterCells(U'\u0301'), 0);
        gridSetSink(ScreenSink::headless);
        gridSetMode(25, 80, 0x07);
    }
    // Before SetUp: the tables are what it checks.
    test::Utf8CharacterTables tables;

    // Writes text into screenGrid's row from col: each character with the
    // marks that follow it in its cells, a byte of no character (or a
    // control byte) as its glyph. Answers the column after it.
    static int write(int row, int col, const std::string& text, std::uint8_t attr = 0x07) {
        std::size_t i = 0;
        while (i < text.size() && col < screenGrid.cols) {
            Utf8Char first = decodeUtf8(text.data() + i, text.size() - i);
            int cells = first.length > 0 && first.code >= 0x20 ? characterCells(first.code) : -1;
            if (cells <= 0) {
                gridPut(static_cast<std::int16_t>(col++), static_cast<std::int16_t>(row),
                        static_cast<std::uint8_t>(text[i++]), attr);
                continue;
            }
            std::size_t length = static_cast<std::size_t>(first.length);
            while (i + length < text.size()) {
                Utf8Char mark = decodeUtf8(text.data() + i + length, text.size() - i - length);
                if (mark.length == 0 || mark.code < 0x20 || characterCells(mark.code) != 0) break;
                length += static_cast<std::size_t>(mark.length);
            }
            gridPutCharacter(static_cast<std::int16_t>(col), static_cast<std::int16_t>(row), text.data() + i,
                             static_cast<int>(length), cells, attr);
            col += cells;
            i += length;
        }
        return col;
    }

    // The row blank, then text from its first column.
    static void setRow(int row, const std::string& text, std::uint8_t attr = 0x07) {
        gridClearSpan(static_cast<std::int16_t>(row), 0, static_cast<std::int16_t>(screenGrid.cols - 1), 0x07);
        write(row, 0, text, attr);
    }

    // The update from shown to wanted on a terminal in step with shown, the
    // pen carried from the update that painted it.
    struct Replay {
        std::string out;
        FakeTerminal term;
        TerminalPen pen;
    };
    static Replay replay(const ScreenGrid& shown, const ScreenGrid& wanted, TerminalSize size = {25, 80}) {
        Replay r{"", FakeTerminal(size.rows, size.cols), {}};
        ScreenGrid blank;
        gridInit(blank, shown.rows, shown.cols, 0x07);
        r.term.apply(renderGridUpdate(blank, shown, size, true, &r.pen));
        r.out = renderGridUpdate(shown, wanted, size, false, &r.pen);
        r.term.apply(r.out);
        return r;
    }

    // The terminal shows the grid, its cursor stands where the grid's does
    // (inside the terminal) and the carried pen says where it is.
    static void expectInStep(const Replay& r, const ScreenGrid& wanted, TerminalSize size) {
        EXPECT_EQ(r.term.differencesFrom(wanted), 0) << r.term.firstDifference(wanted) << "\n" << r.out;
        EXPECT_TRUE(r.term.clean()) << r.out;
        EXPECT_TRUE(r.term.cursorVisible);
        EXPECT_EQ(r.term.row, std::min<int>(wanted.cursorRow, size.rows - 1));
        EXPECT_EQ(r.term.col, std::min<int>(wanted.cursorCol, size.cols - 1));
        EXPECT_TRUE(penAgrees(r.pen, r.term));
    }
};

// Text of narrow characters (letters with marks of their own or joined
// ones) and of wide ones, long enough for a row's shift to pay.
const std::string NARROW_ROW =
    "caf\u00e9 cre\u0300me, na\u00efve r\u00e9sume\u0301 \u00fcber stra\u00dfe \u00e9t\u00e9 "
    "fa\u00e7ade co\u00f6perate ni\u00f1o";
const std::string WIDE_ROW = "\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8 \U0001F600 \u6f22\u5b57\u304b\u306a "
                             "\u307e\u3058\u308a\u6587\u7ae0";

TEST_F(CharacterRender, RowsOfCharactersAreBroughtInStepExactly) {
    struct Case {
        const char* what;
        std::string shown, wanted;
        int shownCursor, wantedCursor;  // columns on the row
        int shifts;                     // the terminal's own shifts of characters expected; -1 for any
    };
    const std::string xs(78, 'x');
    const Case cases[] = {
        {"narrow characters over glyphs", "plain text", "caf\u00e9 cr\u00e8me", 0, 9, -1},
        {"a mark joined to its letter", "cafe", "cafe\u0301", 4, 4, -1},
        {"wide characters into blanks", "", "\u65e5\u672c\u8a9e and \U0001F600", 0, 14, -1},
        {"a wide character replaced by two narrow ones", "x\u65e5y", "xaby", 4, 2, -1},
        {"two narrow characters replaced by a wide one", "xaby", "x\u65e5y", 4, 1, -1},
        {"a wide character moved by one cell", "ab\u65e5cd", "a\u65e5\u672cd", 0, 3, -1},
        {"a wide character over the halves of two", "\u65e5\u672c", "a\u8a9eb", 0, 1, -1},
        {"narrow characters over the halves of wide ones", "\u65e5\u672c\u8a9e", "a\u00e9\u65e5b c", 0, 0, -1},
        {"wide characters erased to the end of the row", WIDE_ROW, "\u65e5", 5, 2, -1},
        {"a space with a mark is no blank", "abcdefghij", " \u0301", 0, 0, -1},
        {"a wide character in the last two columns", xs + "\u65e5", xs + "\u672c", 78, 78, -1},
        {"a wide character in the last two columns after narrow ones", xs + "ab", xs + "\U0001F600", 0, 79, -1},
        {"glyphs between characters", "a\xB3" "b\x01", "\u65e5\xB3\u8a9e\x01", 0, 5, -1},
        {"the cursor on a right half before a change", "\u65e5\u672c\u8a9e", "\u65e5\u672cX", 1, 4, -1},
        {"the cursor on a right half after a change", "A\u65e5\u672c", "B\u65e5\u672c", 2, 2, -1},
        {"a character inserted in a row of narrow characters", NARROW_ROW, "X" + NARROW_ROW, 0, 1, 1},
        {"a character deleted from a row of narrow characters", NARROW_ROW, NARROW_ROW.substr(1), 0, 0, 1},
        {"a character inserted in a row of wide characters", WIDE_ROW, "X" + WIDE_ROW, 0, 1, 0},
        {"a character deleted from a row of wide characters", "X" + WIDE_ROW, WIDE_ROW, 0, 0, 0},
        {"a wide character inserted in a row of narrow characters", NARROW_ROW, "\u65e5" + NARROW_ROW, 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gridSetMode(25, 80, 0x07);
        setRow(4, "a row above");
        setRow(5, c.shown);
        setRow(6, "\u00e9 and \u65e5 in the row below");
        gridSetCursor(static_cast<std::int16_t>(c.shownCursor), 5);
        ScreenGrid shown = screenGrid;
        setRow(5, c.wanted);
        gridSetCursor(static_cast<std::int16_t>(c.wantedCursor), 5);
        ScreenGrid wanted = screenGrid;
        Replay r = replay(shown, wanted);
        expectInStep(r, wanted, {25, 80});
        if (c.shifts >= 0) {
            EXPECT_EQ(r.term.characterShifts, c.shifts) << r.out;
        }
    }
}

// A character typed where the cursor stands is its bytes alone: the
// terminal's cursor is taken to move over both cells of a wide one.
TEST_F(CharacterRender, ACharacterTypedAtTheCursorIsItsBytesAlone) {
    struct Case {
        const char* typed;
        int cells;
    };
    const Case cases[] = {{"\u00e9", 1}, {"e\u0301", 1}, {"\u65e5", 2}, {"\U0001F600", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        gridSetMode(25, 80, 0x07);
        setRow(3, "ab");
        gridSetCursor(2, 3);
        ScreenGrid shown = screenGrid;
        write(3, 2, c.typed);
        gridSetCursor(static_cast<std::int16_t>(2 + c.cells), 3);
        ScreenGrid wanted = screenGrid;
        TerminalPen pen{0x07, 3, 2};
        EXPECT_EQ(renderGridUpdate(shown, wanted, {25, 80}, false, &pen), c.typed);
        EXPECT_EQ(pen.col, 2 + c.cells);
        // A second one after it, from where the first left the cursor.
        shown = wanted;
        write(3, 2 + c.cells, c.typed);
        gridSetCursor(static_cast<std::int16_t>(2 + 2 * c.cells), 3);
        EXPECT_EQ(renderGridUpdate(shown, screenGrid, {25, 80}, false, &pen), c.typed);
    }
}

// What the terminal is sent for a cell decides whether it is sent again: a
// glyph and a character drawn from the same bytes are one, any blank is a
// blank, and anything else differs.
TEST_F(CharacterRender, CellsDrawnFromTheSameBytesAreNotWrittenAgain) {
    struct Case {
        const char* what;
        std::string shown, wanted;  // written from column 10 of a blank row
        bool written;
    };
    const Case cases[] = {
        {"a letter as a glyph, then as a character", "a", "a", false},
        {"a code page glyph, then its character", "\x82", "\u00e9", false},
        {"the byte 0, then a space character", std::string(1, '\0'), " ", false},
        {"a letter, then the letter with a mark", "e", "e\u0301", true},
        {"a space, then a space with a mark", " ", " \u0301", true},
        {"a narrow character, then a wide one", "\u00e9", "\u65e5", true},
        {"a wide character, then another", "\u65e5", "\u672c", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gridSetMode(25, 80, 0x07);
        // The first of each pair as a glyph where it is one byte, the
        // second always a character.
        if (c.shown.size() == 1) gridPut(10, 2, static_cast<std::uint8_t>(c.shown[0]), 0x07);
        else write(2, 10, c.shown);
        ScreenGrid shown = screenGrid;
        setRow(2, "");
        write(2, 10, c.wanted);
        ScreenGrid wanted = screenGrid;
        ASSERT_EQ(wanted.cells[2][10].kind, CellKind::character);
        Replay r = replay(shown, wanted);
        EXPECT_EQ(!r.out.empty(), c.written) << r.out;
        expectInStep(r, wanted, {25, 80});
    }
}

// Random editing of a screen of glyphs, narrow and wide characters and
// blanks: characters written over others at any cell, wide ones over
// narrow ones and the other way round, units inserted or deleted in rows
// (which moves their pairs), blocks of rows scrolled. After every update
// the terminal shows exactly the grid, and its cursor is where the grid
// has it.
TEST_F(CharacterRender, RandomEditsOfCharactersReplayExactly) {
    const std::vector<std::string> units = {"a", "Z", " ", "\xB3", "\x01", std::string(1, '\0'), "\xDB", "\u00e9",
                                            "e\u0301", "\u00f1", "\u65e5", "\u8a9e", "\U0001F600", "\u672c", "  "};
    const std::uint8_t attrs[] = {0x07, 0x07, 0x07, 0x70, 0x1E};
    struct Screen {
        int termRows, termCols;
        bool carry;
    };
    const Screen screens[] = {{25, 80, true}, {25, 80, false}, {30, 100, true}, {25, 79, true}, {12, 50, false}};
    std::mt19937 random(2024);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto randomText = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += units[static_cast<std::size_t>(pick(static_cast<int>(units.size())))];
        return text;
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.termRows) + "x" + std::to_string(screen.termCols));
        const TerminalSize size{screen.termRows, screen.termCols};
        gridSetMode(25, 80, 0x07);
        // Rows of both kinds of text, the wide one cut anywhere, even inside
        // a character (whose bytes then show as glyphs).
        for (int row = 0; row < 24; ++row)
            setRow(row, pick(4) ? WIDE_ROW.substr(0, static_cast<std::size_t>(pick(60))) + NARROW_ROW : NARROW_ROW);
        ScreenGrid shown = screenGrid;
        FakeTerminal term(size.rows, size.cols);
        TerminalPen pen;
        TerminalPen* carried = screen.carry ? &pen : nullptr;
        ScreenGrid blank;
        gridInit(blank, 25, 80, 0x07);
        term.apply(renderGridUpdate(blank, shown, size, true, carried));
        for (int round = 0; round < 400; ++round) {
            const int edits = 1 + pick(4);
            for (int e = 0; e < edits; ++e) {
                const int row = pick(25);
                const std::uint8_t attr = attrs[pick(5)];
                switch (pick(5)) {
                case 0:  // characters written over whatever is there
                case 1: write(row, pick(80), randomText(1 + pick(12)), attr); break;
                case 2: {  // a wide character where two narrow ones were, or two narrow ones over a pair
                    int col = pick(79);
                    if (screenGrid.cells[row][col].kind == CellKind::wideRight) --col;
                    if (col + 1 < 80 && screenGrid.cells[row][col + 1].kind == CellKind::wideRight)
                        write(row, col, "a\u00e9", attr);
                    else
                        write(row, col, "\u8a9e", attr);
                    break;
                }
                case 3: {  // a unit inserted or deleted, the rest of the row moved along
                    // The row as text again (its glyphs outside ASCII as
                    // blanks, so that it stays UTF-8 to step through).
                    std::string text;
                    for (int col = 0; col < 80; ++col) {
                        const ScreenCell& cell = screenGrid.cells[row][col];
                        if (cell.kind == CellKind::character) {
                            text.append(cell.text, cell.length);
                        } else if (cell.kind == CellKind::glyph) {
                            const bool ascii = cell.ch >= 0x20 && cell.ch < 0x80;
                            text += ascii ? static_cast<char>(cell.ch) : ' ';
                        }
                    }
                    std::size_t at = 0;
                    for (int skip = pick(20); skip > 0 && at < text.size(); --skip)
                        at = utf8NextChar(text.data(), text.size(), at);
                    if (pick(2)) text.insert(at, randomText(1 + pick(2)));
                    else text.erase(at, utf8NextChar(text.data(), text.size(), at) - at);
                    setRow(row, text);
                    break;
                }
                default: {  // rows scrolled
                    const int top = pick(12), bottom = top + 1 + pick(23 - top);
                    const bool up = pick(2) != 0;
                    for (int k = 1 + pick(3); k > 0; --k)
                        gridScrollBlock(static_cast<std::int16_t>(top), static_cast<std::int16_t>(bottom), up, 0x07);
                    if (pick(2)) setRow(up ? bottom : top, randomText(pick(30)), attr);
                    break;
                }
                }
            }
            gridSetCursor(static_cast<std::int16_t>(pick(80)), static_cast<std::int16_t>(pick(25)));
            ScreenGrid wanted = screenGrid;
            std::string out = renderGridUpdate(shown, wanted, size, false, carried);
            term.apply(out);
            ASSERT_EQ(term.differencesFrom(wanted), 0) << "round " << round << ": " << term.firstDifference(wanted);
            ASSERT_TRUE(term.clean()) << "round " << round;
            ASSERT_TRUE(term.cursorVisible);
            ASSERT_EQ(term.row, std::min<int>(wanted.cursorRow, size.rows - 1)) << "round " << round;
            ASSERT_EQ(term.col, std::min<int>(wanted.cursorCol, size.cols - 1)) << "round " << round;
            if (carried) {
                ASSERT_TRUE(penAgrees(pen, term)) << "round " << round;
            }
            shown = wanted;
        }
        if (size.cols == 80) {
            EXPECT_GT(term.characterShifts, 0) << "rows were never shifted by the terminal";
            EXPECT_GT(term.scrolls, 0) << "rows were never scrolled by the terminal";
        }
    }
}

TEST(Cp437, GlyphsInUtf8) {
    EXPECT_STREQ(cp437Utf8(0xB3), "\xE2\x94\x82");  // box drawing vertical
    EXPECT_STREQ(cp437Utf8(0x01), "\xE2\x98\xBA");  // smiling face
    EXPECT_STREQ(cp437Utf8(0x7F), "\xE2\x8C\x82");  // house
    EXPECT_STREQ(cp437Utf8(0x80), "\xC3\x87");      // C cedilla
    EXPECT_STREQ(cp437Utf8(0xE1), "\xC3\x9F");      // sharp s
    EXPECT_STREQ(cp437Utf8(0xFF), "\xC2\xA0");      // no-break space
    EXPECT_STREQ(cp437Utf8(0x00), " ");
    EXPECT_STREQ(cp437Utf8(0x20), " ");
    EXPECT_STREQ(cp437Utf8('A'), "A");
}

TEST(Cp437, EveryByteHasItsOwnCharacter) {
    std::map<std::string, int> seen;
    for (int b = 1; b < 256; ++b) {
        std::string glyph = cp437Utf8(static_cast<std::uint8_t>(b));
        ASSERT_FALSE(glyph.empty()) << b;
        EXPECT_TRUE(seen.emplace(glyph, b).second) << "bytes " << seen[glyph] << " and " << b << " look alike";
        if (b >= 0x20 && b < 0x7F) EXPECT_EQ(glyph, std::string(1, static_cast<char>(b)));
        else EXPECT_GE(static_cast<unsigned char>(glyph[0]), 0xC0) << "byte " << b << " not drawn as a glyph";
    }
}

TEST(ExitMessage, CodesBecomeSgrOnATerminalOnly) {
    EXPECT_EQ(renderExitMessage("\x02" "Heap memory exhuasted" "\x01", true), "\x1b[0;7mHeap memory exhuasted\x1b[0m\n");
    EXPECT_EQ(renderExitMessage("\x02" "Heap memory exhuasted" "\x01", false), "Heap memory exhuasted\n");
    EXPECT_EQ(renderExitMessage("\x06" "x", true), "\x1b[0;7;5mx\x1b[0m\n");
    EXPECT_EQ(renderExitMessage("a\x05" "b", false), "ab\n");
    EXPECT_EQ(renderExitMessage("", true), "");
    EXPECT_EQ(renderExitMessage(nullptr, true), "");
}

// ---- The grid operations the console layer is built on -----------------------

class GridOps : public ::testing::Test {
protected:
    void SetUp() override {
        gridSetSink(ScreenSink::headless);
        gridReset(25, 0x07);
        for (std::int16_t r = 0; r < 25; ++r) gridPut(0, r, static_cast<std::uint8_t>('a' + r), 0x07);
    }
    char at(int row) { return static_cast<char>(screenGrid.cells[row][0].ch); }
};

TEST_F(GridOps, ScrollUpMovesOnlyTheBlock) {
    gridScrollBlock(5, 24, true, 0x1F);
    EXPECT_EQ(at(4), 'e');
    EXPECT_EQ(at(5), 'g');
    EXPECT_EQ(at(23), 'y');
    EXPECT_EQ(at(24), ' ');
    EXPECT_EQ(screenGrid.cells[24][79].attr, 0x1F);
}

TEST_F(GridOps, ScrollDownOpensARowAtTheTop) {
    gridScrollBlock(3, 24, false, 0x70);
    EXPECT_EQ(at(2), 'c');
    EXPECT_EQ(at(3), ' ');
    EXPECT_EQ(screenGrid.cells[3][40].attr, 0x70);
    EXPECT_EQ(at(4), 'd');
    EXPECT_EQ(at(24), 'x');
}

TEST_F(GridOps, WritesOutsideTheGridAreDropped) {
    ScreenGrid before = screenGrid;
    gridPut(80, 0, 'X', 0x07);
    gridPut(-1, 3, 'X', 0x07);
    gridPut(0, 25, 'X', 0x07);
    gridClearSpan(25, 0, 79, 0x07);
    gridClearSpan(2, 70, 200, 0x70);  // cut at the last column
    for (int r = 0; r < screenGrid.rows; ++r)
        for (int c = 0; c < screenGrid.cols; ++c) {
            if (r == 2 && c >= 70) {
                EXPECT_EQ(screenGrid.cells[r][c].attr, 0x70);
                continue;
            }
            EXPECT_EQ(screenGrid.cells[r][c].ch, before.cells[r][c].ch) << r << "," << c;
        }
}

TEST_F(GridOps, NewRowCountClearsTheScreen) {
    gridSetMode(50, 80, 0x17);
    EXPECT_EQ(screenGrid.rows, 50);
    EXPECT_EQ(at(0), ' ');
    EXPECT_EQ(screenGrid.cells[49][79].attr, 0x17);
    gridPut(0, 49, 'z', 0x07);
    EXPECT_EQ(at(49), 'z');
}

}  // namespace
}  // namespace zu
