// The small line editor of the message line, for what is typed after ":",
// "/", "?" and "!". A line wider than the row shows its end, so the cursor
// and what was typed last stay in view and the row never wraps.
#include <cstring>

#include "console/console.h"
#include "console/message_line.h"
#include "console/screen_scene.h"
#include "keys/key_codes.h"
#include "keys/key_input.h"

namespace zu {

namespace {

constexpr int KEY_QUOTE = 22;  // ^V: the next key is stored as it is

struct BottomLine {
    char prompt;
    const char* buf;
    int last;  // index of the last character stored, -1 for none
};

int cellsOf(char c) { return static_cast<unsigned char>(c) < 0x20 ? 2 : 1; }

// The prompt and the text, from the cell that lets the end of the text and
// the cursor after it fit in the row.
void showPromptAndText(const BottomLine& line) {
    clearMessageLine();
    int cells = line.prompt ? 1 : 0;
    for (int j = 0; j <= line.last; ++j) cells += cellsOf(line.buf[j]);
    int skip = cells - (screenWidth - 1);  // cells that go out of view on the left
    if (line.prompt) {
        if (skip <= 0) conPutChar(line.prompt);
        --skip;
    }
    for (int j = 0; j <= line.last; ++j) {
        char c = line.buf[j];
        if (skip <= 0) {
            putVisibleChar(c);
        } else if (skip == 1 && cellsOf(c) == 2) {
            conPutChar(static_cast<char>(static_cast<unsigned char>(c) + 64));  // the pair's second half
        }
        skip -= cellsOf(c);
    }
}

// The cursor stands after the last character; one more of cells cells
// would reach the row's last cell, where a write would wrap.
bool fitsInRow(int cells) {
    std::int16_t col = conCursorColumn();
    return col + cells < screenWidth;
}

void paintBottomLine(void* context) {
    paintSceneBelow();
    showPromptAndText(*static_cast<const BottomLine*>(context));
}

}  // namespace

void putVisibleChar(char c) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20) {
        conPutChar('^');
        conPutChar(static_cast<char>(byte + 64));
    } else {
        conPutChar(c);
    }
}

BottomLineInput readBottomLine(char prompt, char* buf) {
    BottomLine line = {prompt, buf, -1};
    SceneScope scene(paintBottomLine, &line);
    if (prompt) {
        clearMessageLine();
        conPutChar(prompt);
    }
    // Every keystroke counts, erasures and Return included, so at most
    // BOTTOM_INPUT_KEYS - 1 characters are stored and buf never overflows.
    for (int keys = 0; keys < BOTTOM_INPUT_KEYS; ++keys) {
        int key = readKey();
        if (key == KEY_BACKSPACE || key == KEY_DELETE) {
            if (line.last < 0) {
                returnToTextCursor();
                buf[0] = '\0';
                return {.abandoned = true, .lastIndex = -1};
            }
            --line.last;
            showPromptAndText(line);
            continue;
        }
        if (key == KEY_RETURN) {
            conPutChar('\r');
            buf[line.last + 1] = '\0';
            return {.abandoned = false, .lastIndex = line.last};
        }
        if (key == KEY_QUOTE) key = readKey();
        buf[++line.last] = static_cast<char>(key);
        if (fitsInRow(cellsOf(static_cast<char>(key))))
            putVisibleChar(static_cast<char>(key));
        else
            showPromptAndText(line);
    }
    buf[0] = '\0';
    return {.abandoned = true, .lastIndex = -1};
}

}  // namespace zu
