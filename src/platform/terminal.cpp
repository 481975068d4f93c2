#include "platform/terminal.h"

#include <array>
#include <vector>
#include <cerrno>
#include <cstddef>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/message_codes.h"
#include "platform/partial_file.h"
#include "platform/platform_state.h"
#include "platform/program.h"
#include "platform/rescue_file.h"
#include "platform/screen_grid.h"
#include "platform/write_all.h"

namespace zu {

namespace {

// The terminal's modes, what it shows and the work areas of an update
// (platform_state.h).
auto& term = platformProcessState.terminal;

// ---- Code page 437 -------------------------------------------------------

// The characters the PC's character generator drew for each byte. The
// control bytes have glyphs of their own: in video memory they are
// characters like any other.
constexpr std::array<char16_t, 256> CP437 = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

struct Utf8Glyph {
    char bytes[4];  // NUL-terminated; every code point above fits in three bytes
};

constexpr Utf8Glyph encodeUtf8(char16_t cp) {
    Utf8Glyph g{};
    if (cp < 0x80) {
        g.bytes[0] = static_cast<char>(cp);
    } else if (cp < 0x800) {
        g.bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
        g.bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        g.bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
        g.bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        g.bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return g;
}

constexpr std::array<Utf8Glyph, 256> makeGlyphs() {
    std::array<Utf8Glyph, 256> glyphs{};
    for (std::size_t i = 0; i < glyphs.size(); ++i) glyphs[i] = encodeUtf8(CP437[i]);
    return glyphs;
}

constexpr std::array<Utf8Glyph, 256> GLYPHS = makeGlyphs();

// ---- Attributes ----------------------------------------------------------

// ANSI colour offset of each PC colour number (PC: 0 black, 1 blue,
// 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey).
constexpr int PC_TO_ANSI_COLOUR[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::uint8_t NORMAL_ATTRIBUTE = 0x07;
constexpr std::uint8_t REVERSE_ATTRIBUTE = 0x70;
constexpr std::uint8_t BLINK_BIT = 0x80;
constexpr std::uint8_t BRIGHT_BIT = 0x08;

void appendNumber(std::string& out, int n) {
    char digits[12];
    int len = 0;
    do {
        digits[len++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0 && len < 11);
    while (len > 0) out += digits[--len];
}

// The absolute move to a cell (row and column 0-based); the first row or
// column is left to the sequence's default.
void appendCursorTo(std::string& out, int row, int col) {
    out += "\x1b[";
    if (row > 0 || col > 0) appendNumber(out, row + 1);
    if (col > 0) {
        out += ';';
        appendNumber(out, col + 1);
    }
    out += 'H';
}

// A control sequence with one count, left out when it is 1 (its default).
void appendCounted(std::string& out, int n, char final) {
    out += "\x1b[";
    if (n != 1) appendNumber(out, n);
    out += final;
}

bool drawsBlank(std::uint8_t ch) { return ch == ' ' || ch == 0; }

// ---- Cells as the terminal draws them ---------------------------------------

// A cell the terminal shows as nothing: a glyph blank (the byte 0 draws as
// one) or a character that is a lone space. A character that only starts
// with a space carries a mark, and the right half of a wide character is
// covered by its left half: neither is a blank.
bool drawsBlankCell(const ScreenCell& cell) {
    switch (cell.kind) {
    case CellKind::glyph: return drawsBlank(cell.ch);
    case CellKind::character: return cell.length == 1 && cell.text[0] == ' ';
    case CellKind::wideRight: return false;
    }
    return false;
}

// The bytes that draw a cell which is not the right half of a pair.
struct DrawnBytes {
    const char* bytes;
    std::size_t length;
};

DrawnBytes drawnBytes(const ScreenCell& cell) {
    if (cell.kind == CellKind::character) return {cell.text, cell.length};
    const char* glyph = cp437Utf8(cell.ch);
    return {glyph, std::strlen(glyph)};
}

// Cells of which one at least holds a character or a half of one, in the
// same attribute: alike when the terminal is sent the same bytes for them
// (a glyph and the character it draws are one), blanks alike, and a right
// half like a right half only (its left half is compared on its own). Kept
// out of looksAlike, so that the comparison of two glyphs, made for every
// cell of every update, stays small enough to be inlined.
[[gnu::noinline]] bool charactersLookAlike(const ScreenCell& a, const ScreenCell& b) {
    if (a.kind == CellKind::wideRight || b.kind == CellKind::wideRight) return a.kind == b.kind;
    if (drawsBlankCell(a) && drawsBlankCell(b)) return true;
    DrawnBytes x = drawnBytes(a), y = drawnBytes(b);
    return x.length == y.length && std::memcmp(x.bytes, y.bytes, x.length) == 0;
}

// A cell's byte, attribute, kind and length, read as one word: two glyphs
// that agree in it are the same glyph, which is what most cells of an
// update are, found in one comparison.
static_assert(offsetof(ScreenCell, attr) == 1 && offsetof(ScreenCell, kind) == 2 &&
              offsetof(ScreenCell, length) == 3 && offsetof(ScreenCell, text) == 4);
std::uint32_t cellHead(const ScreenCell& cell) {
    std::uint32_t head;
    std::memcpy(&head, &cell, sizeof head);
    return head;
}

// Two cells the terminal draws alike: the byte 0 shows as a blank. Inlined
// wherever it is asked: every cell of every update passes through it, and
// two glyphs are settled without a call.
[[gnu::always_inline]] inline bool looksAlike(const ScreenCell& a, const ScreenCell& b) {
    if (cellHead(a) == cellHead(b) && a.kind == CellKind::glyph) return true;
    if (a.attr != b.attr) return false;
    if (a.kind != CellKind::glyph || b.kind != CellKind::glyph) [[unlikely]]
        return charactersLookAlike(a, b);
    return a.ch == b.ch || (drawsBlank(a.ch) && drawsBlank(b.ch));
}

// The cells the terminal gives the cell at col of a row of rowCols cells:
// 2 for a wide character, whose right half follows it, else 1. (A
// character's width is told by that right half alone; the same bytes are
// always the same width.)
int unitCells(const ScreenCell* row, int col, int rowCols) {
    return row[col].kind == CellKind::character && col + 1 < rowCols && row[col + 1].kind == CellKind::wideRight
               ? 2
               : 1;
}

// The unit of `cells` cells at col drawn alike on both rows: a wide
// character in both halves, so a change in either rewrites the pair.
bool unitLooksAlike(const ScreenCell* shown, const ScreenCell* wanted, int col, int cells) {
    return looksAlike(shown[col], wanted[col]) && (cells == 1 || looksAlike(shown[col + 1], wanted[col + 1]));
}

// Appends the bytes of the unit of `cells` cells at col of a row and
// answers the cells the terminal's cursor moves over. A wide character is
// written whole from its left half; one the terminal's last column (lastCol)
// cuts in two, or a right half without its left, would show as nothing the
// terminal can draw there and is written as a blank.
int appendUnit(std::string& out, const ScreenCell* row, int col, int cells, int lastCol) {
    const ScreenCell& cell = row[col];
    if (cell.kind == CellKind::glyph) {
        out += cp437Utf8(cell.ch);
        return 1;
    }
    if (cell.kind == CellKind::wideRight || col + cells - 1 > lastCol) {
        out += ' ';
        return 1;
    }
    out.append(cell.text, cell.length);
    return cells;
}

// What the bytes written so far leave on the terminal.
struct PenState {
    // Cells were written: the cursor is put back where it belongs at the
    // end. When it also jumped about the screen on the way (moves), it is
    // hidden for the update, so that it is not seen crossing the screen.
    bool cursorHidden = false;
    int moves = 0;  // cursor moves written, the last one included
    int attr = -1;  // the attribute in force; -1 unknown
    int row = -1;   // where the cursor is; -1 unknown
    int col = -1;   // -1 unknown, also in the last column (wrapping is off)
};

constexpr char HIDE_CURSOR[] = "\x1b[?25l";
constexpr char SHOW_CURSOR[] = "\x1b[?25h";
// An update that moves the cursor this often hides it meanwhile; one that
// writes where the cursor stands and leaves it after what it wrote (a typed
// character, a deleted one) shows nothing of its way.
constexpr int HIDING_MOVES = 2;

// The cheapest of the moves that take the cursor from where it is to the
// cell: absolute, along the row, to the start of another row, or straight
// up or down. The scrolling margins are the whole screen whenever the cursor
// moves, so the relative moves cannot stop short.
std::string cursorMove(const PenState& at, int row, int col) {
    std::string best;
    appendCursorTo(best, row, col);
    std::string other;
    auto consider = [&](int n, char final) {
        other.clear();
        appendCounted(other, n, final);
        if (other.size() < best.size()) best = other;
    };
    if (at.row == row) {
        consider(col + 1, 'G');
        if (at.col >= 0 && col > at.col) consider(col - at.col, 'C');
        if (at.col >= 0 && col < at.col) consider(at.col - col, 'D');
    } else if (at.row >= 0) {
        if (col == 0) consider(row > at.row ? row - at.row : at.row - row, row > at.row ? 'E' : 'F');
        if (at.col == col) consider(row > at.row ? row - at.row : at.row - row, row > at.row ? 'B' : 'A');
    }
    return best;
}

// The update changes the screen: the cursor goes back to its place after it
// (hidden meanwhile if it jumps about, see wrapForCursor).
void noteScreenChange(PenState& pen) { pen.cursorHidden = true; }

void moveTo(std::string& out, PenState& pen, int row, int col) {
    out += cursorMove(pen, row, col);
    ++pen.moves;
}

// The hide and show around an update whose cursor jumps about.
void wrapForCursor(std::string& out, const PenState& pen) {
    if (!pen.cursorHidden || pen.moves < HIDING_MOVES || out.empty()) return;
    out.insert(0, HIDE_CURSOR);
    out += SHOW_CURSOR;
}

// Erasing to the end of the row pays when the rest of the row is to be
// blank in the normal colours and several of its cells are not yet.
constexpr int ERASE_WORTH_CELLS = 4;

bool restIsBlankWithChanges(const ScreenCell* shown, const ScreenCell* wanted, int from, int cols) {
    int changed = 0;
    for (int col = from; col < cols; ++col) {
        const ScreenCell& cell = wanted[col];
        if (!drawsBlankCell(cell) || cell.attr != NORMAL_ATTRIBUTE) return false;
        const ScreenCell& old = shown[col];
        if (!drawsBlankCell(old) || old.attr != NORMAL_ATTRIBUTE) ++changed;
    }
    return changed >= ERASE_WORTH_CELLS;
}

// ---- Characters deleted or inserted within a row --------------------------

// A row whose cells from a column on moved left (characters deleted) or
// right (characters inserted) is brought in step by the terminal's delete
// or insert of characters there and the few cells that still differ,
// rather than by writing the rest of the row again.
constexpr int MAX_CHARACTER_SHIFT = 16;
// The bytes of the delete or insert beyond the cells: its sequence, and the
// colours reset first when another attribute is in force.
constexpr int CHARACTER_SHIFT_BYTES = 4;

int differingFrom(const ScreenCell* shown, const ScreenCell* wanted, int from, int cols) {
    int differing = 0;
    for (int col = from; col < cols; ++col) differing += !looksAlike(shown[col], wanted[col]);
    return differing;
}

// What a shift brings in: the blank of the normal colours.
constexpr ScreenCell SHIFTED_IN_BLANK = {' ', NORMAL_ATTRIBUTE};

// The cell that stands at col once k characters at column at are deleted
// (k > 0) or -k blanks inserted there (k < 0). A reference, not a copy: the
// cost of a shift is weighed cell by cell, and a whole cell made on the way
// would cost more than the comparison.
const ScreenCell& shiftedCell(const ScreenCell* shown, int at, int k, int col, int cols) {
    const int from = col + k;
    if (from >= cols || from < at) return SHIFTED_IN_BLANK;
    return shown[from];
}

// The shift at column at that leaves the fewest cells to write, if it pays:
// k > 0 deletes k characters, k < 0 inserts -k blanks; 0 for none. A shift
// is looked at in full only when the cells just past the change agree with
// it, so a row that simply changed costs a few comparisons a shift.
int bestCharacterShift(const ScreenCell* shown, const ScreenCell* wanted, int at, int cols) {
    constexpr int PROBE_CELLS = 3;
    int plain = -1;
    int best = 0;
    int bestCost = 0;
    for (int k = 1; k <= MAX_CHARACTER_SHIFT && at + k + PROBE_CELLS < cols; ++k) {
        for (int shift : {k, -k}) {
            // Deleted: the cells after the change are the row's from k on;
            // inserted: the row's own, k further on.
            const int probe = shift > 0 ? at : at + k;
            bool agrees = true;
            for (int i = 0; i < PROBE_CELLS && agrees; ++i)
                agrees = looksAlike(shiftedCell(shown, at, shift, probe + i, cols), wanted[probe + i]);
            if (!agrees) continue;
            if (plain < 0) {
                plain = differingFrom(shown, wanted, at, cols);
                bestCost = plain - CHARACTER_SHIFT_BYTES;
            }
            int cost = 0;
            for (int col = at; col < cols && cost < bestCost; ++col)
                cost += !looksAlike(shiftedCell(shown, at, shift, col, cols), wanted[col]);
            if (cost < bestCost) {
                bestCost = cost;
                best = shift;
            }
        }
    }
    return best;
}

// Writes the delete or insert at the cursor, which stands at column at.
void appendCharacterShift(std::string& out, PenState& pen, int k) {
    if (pen.attr != NORMAL_ATTRIBUTE) {
        out += "\x1b[m";
        pen.attr = NORMAL_ATTRIBUTE;
    }
    appendCounted(out, k > 0 ? k : -k, k > 0 ? 'P' : '@');
}

// A row that holds a wide character. The terminal's own shifts are not used
// on one: what a terminal makes of a pair that a shift cuts at the cursor or
// pushes over the edge differs from one terminal to the next.
bool holdsPairs(const ScreenCell* row, int cols) {
    for (int col = 1; col < cols; ++col)
        if (row[col].kind == CellKind::wideRight) return true;
    return false;
}

// Writes the cells from..to-1 of a row (of rowCols cells) when they all take
// the pen in force and cost fewer bytes than the jump over them; false
// otherwise. A wide character goes whole: a gap that would start or end
// inside one is not filled.
bool fillGap(std::string& out, const ScreenCell* cells, int from, int to, int pen, std::size_t jumpBytes,
             int rowCols) {
    std::string gap;
    for (int col = from; col < to;) {
        const ScreenCell& cell = cells[col];
        if (cell.attr != pen) return false;
        if (cell.kind == CellKind::glyph) {
            gap += cp437Utf8(cell.ch);
            ++col;
        } else {
            const int width = unitCells(cells, col, rowCols);
            if (cell.kind == CellKind::wideRight || col + width > to) return false;
            gap.append(cell.text, cell.length);
            col += width;
        }
        if (gap.size() > jumpBytes) return false;
    }
    out += gap;
    return true;
}

// Writes the cells of rows 0..rows-1, columns 0..cols-1 that the terminal,
// showing `shown`, draws otherwise than `wanted`. The row is walked by the
// units the terminal draws, so every write starts at a cell or at the left
// half of a wide character. A pair on the terminal that a write breaks
// needs no care of its own: its other half differs from whatever the grid
// wants there (a right half is like nothing but a right half), so it is
// written in turn.
void appendChangedCells(std::string& out, PenState& pen, const ScreenGrid& shown, const ScreenGrid& wanted,
                        int rows, int cols, int terminalCols) {
    ScreenCell* shiftedRow = term.shiftedRow;
    for (int row = 0; row < rows; ++row) {
        const ScreenCell* was = shown.cells[row];
        const ScreenCell* want = wanted.cells[row];
        bool shiftTried = false;
        int cells = 1;
        for (int col = 0; col < cols; col += cells) {
            const ScreenCell& cell = want[col];
            cells = 1;
            if (cell.kind == CellKind::glyph) {
                if (looksAlike(was[col], cell)) continue;
            } else {
                cells = unitCells(want, col, wanted.cols);
                if (unitLooksAlike(was, want, col, cells)) continue;
            }
            noteScreenChange(pen);
            // The first change of the row: the rest of it may have moved
            // sideways (only where the row ends at the terminal's edge,
            // where the terminal's own shift stops).
            if (!shiftTried && cols == terminalCols) {
                shiftTried = true;
                int k = bestCharacterShift(was, want, col, cols);
                if (k != 0 && !holdsPairs(was, wanted.cols) && !holdsPairs(want, wanted.cols)) {
                    if (pen.row != row || pen.col != col) moveTo(out, pen, row, col);
                    pen.row = row;
                    pen.col = col;
                    appendCharacterShift(out, pen, k);
                    for (int c = 0; c < cols; ++c) shiftedRow[c] = c < col ? was[c] : shiftedCell(was, col, k, c, cols);
                    was = shiftedRow;
                    if (unitLooksAlike(was, want, col, cells)) continue;
                }
            }
            bool eraseRest = restIsBlankWithChanges(was, want, col, cols);
            if (pen.row != row || pen.col != col) {
                // A few unchanged cells between two changes may be cheaper
                // to write again than to jump over.
                std::string jump = cursorMove(pen, row, col);
                if (!(pen.row == row && pen.col >= 0 && pen.col < col &&
                      fillGap(out, want, pen.col, col, pen.attr, jump.size(), wanted.cols))) {
                    out += jump;
                    ++pen.moves;
                }
            }
            std::uint8_t attr = eraseRest ? NORMAL_ATTRIBUTE : cell.attr;
            if (pen.attr != attr) {
                out += attributeSgr(attr);
                pen.attr = attr;
            }
            if (eraseRest) {
                // The rest of the row is blank: one erase instead of blanks.
                out += "\x1b[K";
                pen.row = row;
                pen.col = col;
                break;
            }
            const int moved = appendUnit(out, want, col, cells, cols - 1);
            pen.row = row;
            // With wrapping off the cursor stays in the last column.
            pen.col = col + moved < terminalCols ? col + moved : -1;
        }
    }
}

// ---- Scrolling the terminal's rows ----------------------------------------

// A block of rows moved by the terminal itself: rows top..bottom move up
// (shift > 0) or down by |shift| rows, and the rows that come in are blank.
struct RowScroll {
    int top;
    int bottom;
    int shift;
};

// The bytes a scroll costs beyond the rows it saves: the margins set and
// reset, the scroll, the colours reset, a cursor move after it.
constexpr int SCROLL_COST_BYTES = 20;
// The bytes a changed row costs beyond its cells: the jump to it.
constexpr int ROW_JUMP_BYTES = 5;
// At most this many scrolls in one update.
constexpr int MAX_SCROLLS = 3;

// The look of a character's cell in eight bits, for the row keys: a blank
// as the blank glyph, a character of one byte as the glyph of that byte
// (they draw alike), the right half of a wide character as the byte 0 (no
// glyph's key holds it), and any other character as its bytes folded into
// the upper half. Characters that fold alike only make a scroll's
// estimate worse; what is written is compared cell by cell.
[[gnu::noinline]] std::uint8_t characterLook(const ScreenCell& cell) {
    if (cell.kind == CellKind::wideRight) return 0;
    if (drawsBlankCell(cell)) return ' ';
    if (cell.length == 1) return static_cast<std::uint8_t>(cell.text[0]);
    std::uint8_t folded = 0;
    for (int i = 0; i < cell.length; ++i)
        folded = static_cast<std::uint8_t>(folded * 31 + static_cast<std::uint8_t>(cell.text[i]));
    return static_cast<std::uint8_t>(folded | 0x80);
}

// A cell as it looks: character (0 as the blank) and attribute.
std::uint16_t cellKey(const ScreenCell& cell) {
    std::uint8_t ch = drawsBlank(cell.ch) ? std::uint8_t{' '} : cell.ch;
    if (cell.kind != CellKind::glyph) [[unlikely]]
        ch = characterLook(cell);
    return static_cast<std::uint16_t>(ch | cell.attr << 8);
}

constexpr std::uint16_t BLANK_KEY = ' ' | NORMAL_ATTRIBUTE << 8;

void makeKeys(RowKeys& keys, const ScreenGrid& grid, int rows, int cols) {
    keys.stride = cols;
    keys.keys.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    for (int row = 0; row < rows; ++row) {
        // The rows are found once: a key written could be the grid's own
        // 16-bit stride as far as the compiler knows.
        const ScreenCell* cells = grid.cells[row];
        std::uint16_t* rowKeys = keys[row];
        for (int col = 0; col < cols; ++col) rowKeys[col] = cellKey(cells[col]);
    }
}

// The estimated bytes that turn a row that looks like `from` into one like
// `to`.
int rowCost(const std::uint16_t* from, const std::uint16_t* to, int cols) {
    int differing = 0;
    for (int col = 0; col < cols; ++col) differing += from[col] != to[col];
    return differing == 0 ? 0 : differing + ROW_JUMP_BYTES;
}

int blankRowCost(const std::uint16_t* to, int cols) {
    int differing = 0;
    for (int col = 0; col < cols; ++col) differing += to[col] != BLANK_KEY;
    return differing == 0 ? 0 : differing + ROW_JUMP_BYTES;
}

std::uint64_t rowHash(const std::uint16_t* keys, int cols) {
    std::uint64_t hash = 1469598103934665603ull;
    for (int col = 0; col < cols; ++col) hash = (hash ^ keys[col]) * 1099511628211ull;
    return hash;
}

// The scroll of a block of rows that saves the most bytes on the way from
// `shown` to `wanted`, if one saves more than it costs.
bool bestScroll(const RowKeys& shown, const RowKeys& wanted, int rows, int cols, RowScroll& best) {
    int plain[GRID_MAX_ROWS];      // a row written over what it shows
    int overBlank[GRID_MAX_ROWS];  // a row written over a blank row
    int blanked[GRID_MAX_ROWS + 1];  // what blanking rows 0..r-1 saves
    int changedRows = 0;
    blanked[0] = 0;
    for (int row = 0; row < rows; ++row) {
        plain[row] = rowCost(shown[row], wanted[row], cols);
        overBlank[row] = blankRowCost(wanted[row], cols);
        blanked[row + 1] = blanked[row] + plain[row] - overBlank[row];
        changedRows += plain[row] > 0;
    }
    if (changedRows < 2) return false;
    // Only the distances by which some row that is not blank moved are
    // worth trying: a row found again elsewhere is what a scroll saves.
    // The rows are told apart by a hash of their cells, so the search costs
    // what the rows cost to read, not their count squared.
    std::uint64_t shownHash[GRID_MAX_ROWS], wantedHash[GRID_MAX_ROWS];
    bool shownBlank[GRID_MAX_ROWS];
    for (int row = 0; row < rows; ++row) {
        shownHash[row] = rowHash(shown[row], cols);
        wantedHash[row] = rowHash(wanted[row], cols);
        shownBlank[row] = blankRowCost(shown[row], cols) == 0;
    }
    bool tryUp[GRID_MAX_ROWS] = {}, tryDown[GRID_MAX_ROWS] = {};
    for (int e = 0; e < rows; ++e) {
        if (plain[e] == 0) continue;
        for (int from = 0; from < rows; ++from) {
            if (from == e || shownBlank[from] || shownHash[from] != wantedHash[e]) continue;
            if (from > e) tryUp[from - e] = true;
            else tryDown[e - from] = true;
        }
    }
    int bestGain = SCROLL_COST_BYTES;
    bool found = false;
    for (int k = 1; k < rows; ++k) {
        if (!tryUp[k] && !tryDown[k]) continue;
        // Up by k: row r comes from row r + k. For the rows r..e that take
        // moved rows, the best start r is found as e goes down; the k rows
        // after e come in blank.
        int run = 0, runTop = 0;
        for (int e = 0; tryUp[k] && e + k < rows; ++e) {
            int gain = plain[e] - rowCost(shown[e + k], wanted[e], cols);
            if (run <= 0) {
                run = 0;
                runTop = e;
            }
            run += gain;
            int total = run + blanked[e + k + 1] - blanked[e + 1];
            if (total > bestGain) {
                bestGain = total;
                best = {runTop, e + k, k};
                found = true;
            }
        }
        // Down by k: row r comes from row r - k; the k rows before the
        // first moved row s come in blank, and the moved rows run from s
        // down as far as pays.
        run = 0;
        int runBottom = rows - 1;
        for (int s = rows - 1; tryDown[k] && s >= k; --s) {
            int gain = plain[s] - rowCost(shown[s - k], wanted[s], cols);
            if (run <= 0) {
                run = 0;
                runBottom = s;
            }
            run += gain;
            int total = run + blanked[s] - blanked[s - k];
            if (total > bestGain) {
                bestGain = total;
                best = {s - k, runBottom, -k};
                found = true;
            }
        }
    }
    return found;
}

// The terminal's copy moved as the terminal moves its rows.
void applyScroll(ScreenGrid& grid, RowKeys& keys, const RowScroll& scroll) {
    const ScreenCell blank = {' ', NORMAL_ATTRIBUTE};
    int k = scroll.shift > 0 ? scroll.shift : -scroll.shift;
    int height = scroll.bottom - scroll.top + 1;
    for (int i = 0; i < height; ++i) {
        int row = scroll.shift > 0 ? scroll.top + i : scroll.bottom - i;
        int from = scroll.shift > 0 ? row + k : row - k;
        bool inBlock = from >= scroll.top && from <= scroll.bottom;
        for (int col = 0; col < grid.cols; ++col) grid.cells[row][col] = inBlock ? grid.cells[from][col] : blank;
        for (int col = 0; col < keys.stride; ++col) keys[row][col] = inBlock ? keys[from][col] : BLANK_KEY;
    }
}

// The bytes of a scroll: the rows that come in take the current background,
// so the colours are the normal ones first; the margins that confine the
// scroll are reset after it. Setting and resetting the margins moves the
// cursor, so where it is is not known afterwards.
void appendScroll(std::string& out, PenState& pen, const RowScroll& scroll) {
    noteScreenChange(pen);
    if (pen.attr != NORMAL_ATTRIBUTE) {
        out += "\x1b[m";
        pen.attr = NORMAL_ATTRIBUTE;
    }
    out += "\x1b[";
    if (scroll.top > 0) appendNumber(out, scroll.top + 1);
    out += ';';
    appendNumber(out, scroll.bottom + 1);
    out += 'r';
    appendCounted(out, scroll.shift > 0 ? scroll.shift : -scroll.shift, scroll.shift > 0 ? 'S' : 'T');
    out += "\x1b[r";
    pen.row = -1;
    pen.col = -1;
    pen.moves += HIDING_MOVES;
}

// The same move as deleted lines (up) or inserted lines (down) at the
// block's top row, without margins: the rows below the block move along to
// the terminal's last row, and the rows that come in are blank.
void appendLineShift(std::string& out, PenState& pen, const RowScroll& scroll) {
    noteScreenChange(pen);
    if (pen.attr != NORMAL_ATTRIBUTE) {
        out += "\x1b[m";
        pen.attr = NORMAL_ATTRIBUTE;
    }
    if (pen.row != scroll.top || pen.col != 0) moveTo(out, pen, scroll.top, 0);
    appendCounted(out, scroll.shift > 0 ? scroll.shift : -scroll.shift, scroll.shift > 0 ? 'M' : 'L');
    pen.row = scroll.top;
    pen.col = 0;
}

// What appendLineShift does to the terminal's rows 0..rows-1.
void applyLineShift(ScreenGrid& grid, const RowScroll& scroll, int rows) {
    const ScreenCell blank = {' ', NORMAL_ATTRIBUTE};
    int k = scroll.shift > 0 ? scroll.shift : -scroll.shift;
    int height = rows - scroll.top;
    for (int i = 0; i < height; ++i) {
        int row = scroll.shift > 0 ? scroll.top + i : rows - 1 - i;
        int from = scroll.shift > 0 ? row + k : row - k;
        bool inside = from >= scroll.top && from < rows;
        for (int col = 0; col < grid.cols; ++col) grid.cells[row][col] = inside ? grid.cells[from][col] : blank;
    }
}

// Cursor shape, bell and cursor after the cells.
void appendEnding(std::string& out, PenState& pen, const ScreenGrid& shown, const ScreenGrid& wanted, int rows,
                  int cols, bool repaintAll) {
    if (repaintAll || shown.cursorShape != wanted.cursorShape)
        out += wanted.cursorShape == CursorShape::block ? "\x1b[2 q" : "\x1b[4 q";
    if (wanted.bellCount > shown.bellCount) out += '\a';
    bool cursorMoved = shown.cursorCol != wanted.cursorCol || shown.cursorRow != wanted.cursorRow;
    if (pen.cursorHidden || cursorMoved) {
        // A cursor off the screen (after the last column) shows at its edge.
        int row = wanted.cursorRow, col = wanted.cursorCol;
        if (row >= rows) row = rows - 1;
        if (col >= cols) col = cols - 1;
        if (row < 0) row = 0;
        if (col < 0) col = 0;
        if (pen.row != row || pen.col != col) moveTo(out, pen, row, col);
        pen.row = row;
        pen.col = col;
    }
}

// A cleared terminal of the grid's size.
const ScreenGrid& blankScreen(const ScreenGrid& like) {
    ScreenGrid& blank = term.blank;
    if (blank.rows != like.rows || blank.cols != like.cols) gridInit(blank, like.rows, like.cols, NORMAL_ATTRIBUTE);
    return blank;
}

// A cleared screen is blanks in the default colours, which is what a blank
// of attribute 0x07 looks like; those need no writing.
constexpr char CLEAR_SCREEN[] = "\x1b[0m\x1b[H\x1b[2J";
// Below this many bytes of changes, clearing the screen cannot pay.
constexpr std::size_t CLEAR_WORTH_BYTES = 200;

// ---- Terminal session state ------------------------------------------------

// Written from signal handlers: the whole restoration is this constant
// string and one tcsetattr, both safe there.
constexpr char RESTORE_SEQUENCE[] =
    "\x1b[0m"       // default colours
    "\x1b[0 q"      // the terminal's own cursor shape
    "\x1b[?25h"     // cursor visible
    "\x1b[?7h"      // automatic wrap on again
    "\x1b[?1049l";  // main screen back
constexpr char ENTER_SEQUENCE[] =
    "\x1b[?1049h"  // alternate screen
    "\x1b[?7l";    // no automatic wrap, so the last cell never scrolls


// The faults: a crash of the program itself, or its own abort. They are
// caught to give the terminal back; the signals that end the program from
// outside are the rescue signals (platform/rescue_file.h).
constexpr int FAULT_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
// Held back while a handler of this file runs, together with the rescue
// signals, so that a rescue or a restoration is never entered twice at
// once and a rescue is written whole. Not the faults: one inside a handler
// must still end the program through its own handler.
constexpr int HELD_BACK_SIGNALS[] = {SIGINT, SIGTSTP, SIGCONT, SIGWINCH};

// Async-signal-safe: only write and tcsetattr.
void restoreModesNow(int whenToApply) {
    if (!term.editorModeOn) return;
    term.editorModeOn = 0;
    // Never a wait here, in a signal handler: a terminal that takes no more
    // output (gone, or stopped) is given up on.
    const char* p = RESTORE_SEQUENCE;
    std::size_t left = sizeof RESTORE_SEQUENCE - 1;
    while (left > 0) {
        ssize_t n = ::write(term.outputFd, p, left);
        if (n > 0) {
            p += n;
            left -= static_cast<std::size_t>(n);
        } else if (!(n < 0 && errno == EINTR)) {
            break;
        }
    }
    // A Ctrl-C while output drains must not leave the modes half restored.
    while (::tcsetattr(term.ttyFd, whenToApply, &term.savedModes) != 0 && errno == EINTR) {
    }
}

bool isFault(int sig) {
    for (int fault : FAULT_SIGNALS)
        if (sig == fault) return true;
    return false;
}

// Sent by kill or sigqueue from another process: the program's own state
// is as sound as on a terminate. A fault of its own, or its own abort, may
// have left the text in no state to be offered as the user's.
bool sentFromOutside(const siginfo_t* info) {
    return info != nullptr && info->si_code <= 0 && info->si_pid != ::getpid();
}

void onFatalSignal(int sig, siginfo_t* info, void*) {
    int savedErrno = errno;
    // A write may have been half-way through making its new file.
    removePartialFile();
    // The text first: the terminal may be gone, and writing to it may fail
    // or even wait.
    if (!isFault(sig) || sentFromOutside(info)) rescueUnsavedText();
    // A fault in the middle of a rescue ends it: what it had written is
    // removed, and the report says the text is lost.
    rescueFileAbandon();
    restoreModesNow(TCSANOW);
    reportPartialFile();
    reportRescue();
    // Whatever was there before takes over: the default action, or a
    // sanitizer's report.
    ::sigaction(sig, &term.previousActions[sig], nullptr);
    bool hardwareFault = (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL) &&
                         info != nullptr && info->si_code > 0;
    // A real fault happens again when the instruction is retried; a signal
    // that was sent is sent again, and arrives once this handler returns.
    if (!hardwareFault) ::raise(sig);
    errno = savedErrno;
}

void holdBackSignals(sigset_t& set) {
    sigemptyset(&set);
    addRescueSignals(set);
    for (int sig : HELD_BACK_SIGNALS) sigaddset(&set, sig);
}

// The editor's mode taken again after a stop, from a handler: only
// tcsetattr and write.
void takeEditorModesAgain() {
    term.stoppedInEditorMode = 0;
    while (::tcsetattr(term.ttyFd, TCSANOW, &term.rawModes) != 0 && errno == EINTR) {
    }
    writeAll(term.outputFd, ENTER_SEQUENCE, sizeof ENTER_SEQUENCE - 1);
    term.editorModeOn = 1;
    term.continuedFromStop = 1;
}

// A stop while the editor's mode is in force: the terminal goes back to the
// shell in its own mode, then the process really stops. While a command
// runs in the terminal's own mode there is nothing to give back: the
// process simply stops with it.
void onStop(int) {
    int savedErrno = errno;
    if (term.editorModeOn) {
        restoreModesNow(TCSADRAIN);
        term.stoppedInEditorMode = 1;
    }
    struct sigaction stopByDefault;
    std::memset(&stopByDefault, 0, sizeof stopByDefault);
    stopByDefault.sa_handler = SIG_DFL;
    sigemptyset(&stopByDefault.sa_mask);
    ::sigaction(SIGTSTP, &stopByDefault, nullptr);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    ::raise(SIGTSTP);
    ::pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
    // Here the process has been continued (the continuation handler took
    // the editor's mode again), or it was never stopped: a process group
    // without a shell to come back to discards the stop.
    ::pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    ::sigaction(SIGTSTP, &term.stopAction, nullptr);
    if (term.stoppedInEditorMode) takeEditorModesAgain();
    errno = savedErrno;
}

// Continued after a stop (ours, a SIGSTOP, or a stop the shell made while
// the terminal was in the editor's mode): the shell may have set its own
// modes and screen meanwhile.
void onContinue(int) {
    int savedErrno = errno;
    if (term.stoppedInEditorMode || term.editorModeOn) takeEditorModesAgain();
    errno = savedErrno;
}

// The next flush finds the new size and repaints; nothing else is safe here.
void onSizeChange(int) {
    term.sizeChanged = 1;
    term.sizeSignal = 1;
}

void restoreAtExit() { terminalRestore(); }

void installHandlers() {
    if (term.handlersInstalled) return;
    term.handlersInstalled = true;
    fatalSignalsStart();
    struct sigaction winch;
    std::memset(&winch, 0, sizeof winch);
    winch.sa_handler = onSizeChange;
    winch.sa_flags = SA_RESTART;
    sigemptyset(&winch.sa_mask);
    ::sigaction(SIGWINCH, &winch, nullptr);
    struct sigaction old;
    ::sigaction(SIGTSTP, nullptr, &old);
    // A shell without job control asks for stops to be ignored.
    if ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_IGN) {
        std::memset(&term.stopAction, 0, sizeof term.stopAction);
        term.stopAction.sa_handler = onStop;
        holdBackSignals(term.stopAction.sa_mask);
        sigdelset(&term.stopAction.sa_mask, SIGCONT);  // taken inside the stop handler
        ::sigaction(SIGTSTP, &term.stopAction, nullptr);
    }
    // Without SA_RESTART: the wait for a key must come back, so the screen
    // is painted again at once after the continuation.
    struct sigaction cont;
    std::memset(&cont, 0, sizeof cont);
    cont.sa_handler = onContinue;
    holdBackSignals(cont.sa_mask);
    ::sigaction(SIGCONT, &cont, nullptr);
    std::atexit(restoreAtExit);
}

struct termios makeRawModes(const struct termios& modes) {
    struct termios raw = modes;
    // Return arrives as 13, ^S and ^Q as keys, all eight bits kept.
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP | INPCK | PARMRK);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    // ^C stays a signal (the Ctrl-Break of this machine); NOFLSH keeps it
    // from throwing away output the screen copy believes was shown.
    raw.c_lflag |= ISIG | NOFLSH;
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    raw.c_cc[VINTR] = 3;
    // ^\ and ^Z are keys like any other; the dispatcher rejects them.
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
#ifdef VDSUSP
    raw.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
    return raw;
}

TerminalSize querySize(const ScreenGrid& grid) {
    TerminalSize size;
    if (terminalQuerySize(size)) return size;
    return {grid.rows, grid.cols};
}

void enterEditorModes() {
    while (::tcsetattr(term.ttyFd, TCSADRAIN, &term.rawModes) != 0 && errno == EINTR) {
    }
    writeAll(term.outputFd, ENTER_SEQUENCE, sizeof ENTER_SEQUENCE - 1);
    term.editorModeOn = 1;
    term.repaintNeeded = true;
}

}  // namespace

void fatalSignalsStart() {
    if (term.fatalHandlersInstalled) return;
    term.fatalHandlersInstalled = true;
    for (int sig = 1; sig < NSIG; ++sig) {
        bool fault = isFault(sig);
        if (!fault && !isRescueSignal(sig)) continue;
        struct sigaction old;
        if (::sigaction(sig, nullptr, &old) != 0) continue;
        bool plainHandler = !(old.sa_flags & SA_SIGINFO);
        // A signal the caller chose to ignore (nohup) stays ignored.
        if (plainHandler && old.sa_handler == SIG_IGN) continue;
        // One that already has a handler (a profiler's SIGPROF) does not
        // end the program: it stays that handler's. A fault's handler (a
        // sanitizer's) takes over once the terminal is given back.
        if (!fault && !(plainHandler && old.sa_handler == SIG_DFL)) continue;
        term.previousActions[sig] = old;
        struct sigaction act;
        std::memset(&act, 0, sizeof act);
        act.sa_sigaction = onFatalSignal;
        act.sa_flags = SA_SIGINFO;
        holdBackSignals(act.sa_mask);
        ::sigaction(sig, &act, nullptr);
    }
}

const char* cp437Utf8(std::uint8_t byte) { return GLYPHS[byte].bytes; }

std::string attributeSgr(std::uint8_t attr) {
    std::string sgr = "\x1b[0";
    std::uint8_t colours = attr & static_cast<std::uint8_t>(~BLINK_BIT);
    if (colours == NORMAL_ATTRIBUTE) {
        // the terminal's own colours, so a light or dark theme is respected
    } else if (colours == REVERSE_ATTRIBUTE) {
        sgr += ";7";
    } else {
        int foreground = PC_TO_ANSI_COLOUR[colours & 0x07];
        int background = PC_TO_ANSI_COLOUR[(colours >> 4) & 0x07];
        sgr += ';';
        appendNumber(sgr, ((colours & BRIGHT_BIT) ? 90 : 30) + foreground);
        sgr += ';';
        appendNumber(sgr, 40 + background);
    }
    if (attr & BLINK_BIT) sgr += ";5";
    sgr += 'm';
    return sgr;
}

std::string renderGridUpdate(const ScreenGrid& shown, const ScreenGrid& wanted, TerminalSize size,
                             bool repaintAll, TerminalPen* carried) {
    if (shown.rows != wanted.rows || shown.cols != wanted.cols) repaintAll = true;
    int rows = wanted.rows < size.rows ? wanted.rows : size.rows;
    int cols = wanted.cols < size.cols ? wanted.cols : size.cols;

    PenState bestPen;
    auto clearAndDraw = [&](bool sendShape, PenState& pen) {
        std::string out = "\x1b[?25l";
        out += CLEAR_SCREEN;
        pen.cursorHidden = true;
        pen.attr = NORMAL_ATTRIBUTE;
        pen.row = 0;
        pen.col = 0;
        appendChangedCells(out, pen, blankScreen(wanted), wanted, rows, cols, size.cols);
        appendEnding(out, pen, shown, wanted, rows, cols, sendShape);
        out += SHOW_CURSOR;
        return out;
    };
    auto finish = [&](std::string& out) {
        if (carried) *carried = {bestPen.attr, bestPen.row, bestPen.col};
        return std::move(out);
    };
    if (repaintAll) {
        std::string out = clearAndDraw(true, bestPen);
        return finish(out);
    }
    PenState start;
    if (carried) {
        start.attr = carried->attr;
        start.row = carried->row;
        start.col = carried->col;
    }

    // What still differs once the terminal shows `from`, written in place,
    // then the cursor where the grid has it.
    auto drawRest = [&](std::string& out, PenState& pen, const ScreenGrid& from) {
        appendChangedCells(out, pen, from, wanted, rows, cols, size.cols);
        appendEnding(out, pen, shown, wanted, rows, cols, false);
        wrapForCursor(out, pen);
    };
    // The cells that differ, written in place.
    std::string best;
    bestPen = start;
    drawRest(best, bestPen, shown);
    auto keepIfShorter = [&](std::string& out, const PenState& pen) {
        if (out.size() < best.size()) {
            best.swap(out);
            bestPen = pen;
        }
    };

    // Rows the terminal shows elsewhere: moved by the terminal's own scroll
    // first. Only rows on the terminal are moved, and only their visible
    // part is compared, so a clipped picture moves as it is shown. The last
    // row, the message line, never moves with them.
    int movableRows = rows < wanted.rows ? rows : wanted.rows - 1;
    RowKeys& shownKeys = term.shownKeys;
    RowKeys& wantedKeys = term.wantedKeys;
    makeKeys(shownKeys, shown, movableRows, cols);
    makeKeys(wantedKeys, wanted, movableRows, cols);
    RowScroll scroll;
    if (bestScroll(shownKeys, wantedKeys, movableRows, cols, scroll)) {
        // The first move as lines deleted or inserted at its top row: the
        // rows below move with it down to the last row of the terminal,
        // the message line too, which is written again where that costs
        // less than the scrolling margins would. (On a terminal taller
        // than the grid, rows the grid does not know would move in.)
        if (size.rows == wanted.rows) {
            ScreenGrid& moved = term.shiftedLines;
            moved = shown;
            std::string out;
            PenState shifted = start;
            appendLineShift(out, shifted, scroll);
            applyLineShift(moved, scroll, rows);
            drawRest(out, shifted, moved);
            keepIfShorter(out, shifted);
        }
        ScreenGrid& moved = term.scrolledLines;
        moved = shown;
        std::string out;
        PenState scrolled = start;
        int scrolls = 0;
        do {
            appendScroll(out, scrolled, scroll);
            applyScroll(moved, shownKeys, scroll);
        } while (++scrolls < MAX_SCROLLS && bestScroll(shownKeys, wantedKeys, movableRows, cols, scroll));
        drawRest(out, scrolled, moved);
        keepIfShorter(out, scrolled);
    }

    // Most of the screen changes: a cleared screen and its non-blank cells
    // may be cheaper.
    if (best.size() > CLEAR_WORTH_BYTES) {
        PenState cleared;
        std::string out = clearAndDraw(false, cleared);
        if (out.size() < best.size()) {
            best.swap(out);
            bestPen = cleared;
        }
    }
    return finish(best);
}

std::string renderExitMessage(const char* message, bool terminal) {
    std::string out;
    if (!message || !*message) return out;
    bool attributesChanged = false;
    for (const char* p = message; *p; ++p) {
        const char* sgr = nullptr;
        switch (*p) {
        case MSG_NORMAL: sgr = "\x1b[0m"; break;
        case MSG_HIGHLIGHT: sgr = "\x1b[0;7m"; break;
        case MSG_BLINK: sgr = "\x1b[0;5m"; break;
        case MSG_HIGHLIGHT_BLINK: sgr = "\x1b[0;7;5m"; break;
        default: out += *p; continue;
        }
        if (terminal) {
            out += sgr;
            attributesChanged = *p != MSG_NORMAL;
        }
    }
    if (attributesChanged) out += "\x1b[0m";
    out += '\n';
    return out;
}

std::string renderTooSmall(const ScreenGrid& grid, TerminalSize size) {
    std::string notice = "Terminal too small: zu needs ";
    appendNumber(notice, grid.cols);
    notice += 'x';
    appendNumber(notice, grid.rows);
    if (size.cols > 0 && notice.size() > static_cast<std::size_t>(size.cols))
        notice.resize(static_cast<std::size_t>(size.cols));
    std::string out = "\x1b[?25l";
    out += CLEAR_SCREEN;
    out += notice;
    return out;
}

bool terminalQuerySize(TerminalSize& size) {
    struct winsize ws;
    for (int fd : {term.outputFd, term.ttyFd})
        if (fd >= 0 && ::ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
            size = {ws.ws_row, ws.ws_col};
            return true;
        }
    return false;
}

void terminalRequestRows(int rows) {
    if (!term.editorModeOn) return;
    std::string request = "\x1b[8;";
    appendNumber(request, rows);
    request += 't';
    writeAll(term.outputFd, request.data(), request.size());
}

bool terminalSizeSignalPending() { return term.sizeSignal != 0; }

bool terminalTakeSizeSignal() {
    bool was = term.sizeSignal != 0;
    term.sizeSignal = 0;
    return was;
}

bool terminalStart(int tty, int output) {
    if (term.editorModeOn) return true;
    struct termios modes;
    if (!::isatty(tty) || ::tcgetattr(tty, &modes) != 0) return false;
    term.ttyFd = tty;
    term.outputFd = output;
    term.savedModes = modes;
    term.rawModes = makeRawModes(modes);
    term.suspended = false;
    installHandlers();
    enterEditorModes();
    return true;
}

bool terminalActive() { return term.editorModeOn != 0; }

// Only while the editor's mode is in force does a flush paint (and clear
// the flag); a key read in the terminal's own mode must not wait on it.
bool terminalRepaintDue() { return term.continuedFromStop != 0 && term.editorModeOn != 0; }

void terminalFlush(const ScreenGrid& grid) {
    if (!term.editorModeOn) return;
    bool repaintAll = term.repaintNeeded;
    if (term.continuedFromStop) {
        term.continuedFromStop = 0;
        repaintAll = true;
    }
    if (term.sizeChanged) {
        term.sizeChanged = 0;
        repaintAll = true;
    }
    // Asked at every flush, not only after SIGWINCH, which only reaches the
    // terminal's foreground process group.
    TerminalSize size = querySize(grid);
    if (size.rows != term.shownSize.rows || size.cols != term.shownSize.cols) repaintAll = true;
    // A terminal smaller than the smallest screen the editor draws shows one
    // line saying so, never a garbled part of the screen.
    if (size.rows < grid.rows || size.cols < grid.cols) {
        if (repaintAll || !term.shownTooSmall) {
            std::string notice = renderTooSmall(grid, size);
            writeAll(term.outputFd, notice.data(), notice.size());
            term.shownPen = {};
        }
        term.shownTooSmall = true;
        term.shownSize = size;
        term.repaintNeeded = false;
        return;
    }
    if (term.shownTooSmall) repaintAll = true;
    term.shownTooSmall = false;
    std::string out = renderGridUpdate(term.shownGrid, grid, size, repaintAll, &term.shownPen);
    if (!out.empty()) writeAll(term.outputFd, out.data(), out.size());
    term.shownGrid = grid;
    term.shownSize = size;
    term.repaintNeeded = false;
}

void terminalSuspend() {
    if (!term.editorModeOn) return;
    restoreModesNow(TCSADRAIN);
    term.suspended = true;
}

void terminalResume() {
    if (!term.suspended) return;
    term.suspended = false;
    enterEditorModes();
}

void terminalRestore() {
    term.suspended = false;
    restoreModesNow(TCSADRAIN);
}

}  // namespace zu
