#include <gtest/gtest.h>

#include <random>

#include <map>
#include <string>
#include <vector>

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
// shape and visibility, the bell, and UTF-8 characters (mapped back to code
// page 437). Wrapping is off, as the session sets it. Setting the margins
// leaves the cursor somewhere the renderer must not count on: it is taken as
// lost until the next absolute move, and a write or a relative move before
// that is a fault.
struct FakeTerminal {
    struct Cell {
        std::uint8_t ch = ' ';
        std::uint8_t attr = 0x07;
    };

    FakeTerminal(int rows, int cols)
        : rows(rows), cols(cols), cells(rows, std::vector<Cell>(cols)), marginBottom(rows - 1) {
        for (int b = 1; b < 256; ++b) glyphToByte[cp437Utf8(static_cast<std::uint8_t>(b))] = static_cast<std::uint8_t>(b);
    }

    void load(const ScreenGrid& grid) {
        for (int r = 0; r < rows && r < grid.rows; ++r)
            for (int c = 0; c < cols && c < grid.cols; ++c) cells[r][c] = {shownAs(grid.cells[r][c].ch), grid.cells[r][c].attr};
    }

    static std::uint8_t shownAs(std::uint8_t ch) { return ch == 0 ? ' ' : ch; }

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
            std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            std::string glyph = out.substr(i, len);
            i += len;
            auto found = glyphToByte.find(glyph);
            ASSERT_NE(found, glyphToByte.end()) << "not a code page 437 character";
            if (!cursorKnown()) { lost = true; continue; }
            if (row >= rows || col >= cols) { outside = true; continue; }
            cells[row][col] = {found->second, penAttribute()};
            ++written;
            if (col < cols - 1) ++col;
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
            for (int c = 0; c < cols && c < grid.cols; ++c) {
                const ScreenCell& want = grid.cells[r][c];
                if (cells[r][c].ch != shownAs(want.ch)) ++differences;
                else if (cells[r][c].attr != want.attr) ++differences;
            }
        return differences;
    }

    int rows, cols;
    std::vector<std::vector<Cell>> cells;
    std::map<std::string, std::uint8_t> glyphToByte;
    int row = 0, col = 0;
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
                ASSERT_EQ(pen.row, term.row) << "round " << round;
                if (pen.col >= 0) {
                    ASSERT_EQ(pen.col, term.col) << "round " << round;
                }
                if (pen.attr >= 0) {
                    ASSERT_EQ(pen.attr, term.penAttribute()) << "round " << round;
                }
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
