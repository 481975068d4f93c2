// Shared set-up of the screen tests: a fresh editor state on the headless
// grid before every test, a buffer built from strings, a scripted keyboard,
// and the screen read back row by row.
#pragma once
#include <gtest/gtest.h>

#include "harness/grid_text.h"
#include "harness/test_buffer.h"

#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/message_line.h"
#include "options/option_values.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/platform_test_hooks.h"
#include "platform/program.h"
#include "platform/screen_grid.h"
#include "screen/window.h"
#include "shell/command_loop.h"
#include "text/file_reader.h"
#include "text/line_list.h"
#include "text/marks.h"
#include "text/memory_guard.h"
#include "text/text_helpers.h"

namespace zu::test {

// Keys for readKey: the script is read byte by byte; where the screen
// cursor stood at each read is noted, so a test sees where a prompt left it.
struct ScriptedKeys {
    static inline std::string script;
    static inline std::size_t position = 0;
    static inline std::vector<std::pair<int, int>> cursorAtRead;

    static int readByte() {
        cursorAtRead.emplace_back(screenGrid.cursorCol, screenGrid.cursorRow);
        if (position >= script.size()) return -1;
        return static_cast<unsigned char>(script[position++]);
    }
    static bool keyWaiting() { return position < script.size(); }

    static void set(const std::string& keys) {
        script = keys;
        position = 0;
        cursorAtRead.clear();
    }
};

inline const KeySource SCRIPTED_KEYS = {ScriptedKeys::readByte, ScriptedKeys::keyWaiting};

using GridCells = std::vector<std::uint8_t>;

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { freshEditor(0x07); }

    void TearDown() override {
        setKeySource(nullptr);
        heapReleaseAll();
    }

    // Every global of the screen and what it reads back to its start, on a
    // screen whose cells all have attribute screenAttribute.
    static void freshEditor(std::uint8_t screenAttribute) {
        heapReleaseAll();
        heapSetBudget(DEFAULT_HEAP_BUDGET);
        closeInputFile();
        textLayerState = {};
        optionsLayerState = {};
        consoleLayerState = {};
        screenLayerState = {};
        keysLayerState = {};
        shellLayerState = {};
        gridSetSink(ScreenSink::headless);
        gridReset(25, screenAttribute);
        setExitThrows(true);
        consoleStart(static_cast<ColourSetting*>(guardedAlloc(sizeof(ColourSetting), nullptr)),
                     static_cast<ColourSetting*>(guardedAlloc(sizeof(ColourSetting), nullptr)));
        ScriptedKeys::set("");
        setKeySource(&SCRIPTED_KEYS);
    }

    // The buffer of the given lines (each without its newline); the cursor
    // on line 0, column 0, in the top row. Nothing is painted.
    static void buildBuffer(const std::vector<std::string>& lines) { buildTestBuffer(lines); }

    // Lines "line 1", "line 2", ... (line n shows the number n + 1, as the
    // user counts).
    static std::vector<std::string> numberedLines(int count) {
        std::vector<std::string> lines;
        for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
        return lines;
    }

    static LineNode* node(int lineNo) { return walkNodes(headNode->next, static_cast<std::int16_t>(lineNo)); }

    // The window painted with line top in row 0 and the cursor on it.
    static void showFrom(int top) {
        curLine = node(top);
        curLineNo = static_cast<std::int16_t>(top);
        curCol = 0;
        paintLines(curLine, 0, lastTextRow);
        cursorRow = 0;
        wantedColumn = displayColumn(curLine->text, 0);
        syncScreenCursor();
    }

    static CursorPlaced place(int lineNo, int col) {
        return placeCursor(node(lineNo), static_cast<std::int16_t>(lineNo), static_cast<std::int16_t>(col));
    }

    // A screen row, trailing blanks removed: a glyph's byte, a character's
    // UTF-8 bytes (a wide one once, for both its cells).
    static std::string row(int r) {
        std::string text = gridRowText(r);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

    static std::uint8_t attr(int col, int r) { return screenGrid.cells[r][col].attr; }

    static GridCells snapshot() {
        GridCells cells;
        for (int r = 0; r < screenGrid.rows; ++r)
            for (int col = 0; col < screenGrid.cols; ++col) {
                cells.push_back(screenGrid.cells[r][col].ch);
                cells.push_back(screenGrid.cells[r][col].attr);
            }
        return cells;
    }

    static std::pair<int, int> screenCursor() { return {screenGrid.cursorCol, screenGrid.cursorRow}; }

    // Fills every cell with c, so a test sees which cells were written.
    static void scribble(char c) {
        for (int r = 0; r < screenGrid.rows; ++r)
            for (int col = 0; col < screenGrid.cols; ++col) gridPut(col, r, static_cast<std::uint8_t>(c), 0x07);
    }
};

}  // namespace zu::test
