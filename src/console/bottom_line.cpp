// The small line editor of the message line, for what is typed after ":",
// "/", "?" and "!".
#include "console/console.h"
#include "console/message_line.h"
#include "keys/key_codes.h"
#include "keys/key_input.h"

namespace zu {

namespace {

constexpr int KEY_QUOTE = 22;  // ^V: the next key is stored as it is

void showPromptAndText(char prompt, const char* buf, int last) {
    clearMessageLine();
    if (prompt) conPutChar(prompt);
    for (int j = 0; j <= last; ++j) putVisibleChar(buf[j]);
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

int readBottomLine(char prompt, char* buf) {
    if (prompt) {
        clearMessageLine();
        conPutChar(prompt);
    }
    int last = -1;
    // Every keystroke counts, erasures and Return included, so at most
    // BOTTOM_INPUT_KEYS - 1 characters are stored and buf never overflows.
    for (int keys = 0; keys < BOTTOM_INPUT_KEYS; ++keys) {
        int key = readKey();
        if (key == KEY_BACKSPACE || key == KEY_DELETE) {
            if (last < 0) {
                returnToTextCursor();
                buf[0] = '\0';
                return -2;
            }
            --last;
            showPromptAndText(prompt, buf, last);
            continue;
        }
        if (key == KEY_RETURN) {
            conPutChar('\r');
            buf[last + 1] = '\0';
            return last;
        }
        if (key == KEY_QUOTE) key = readKey();
        buf[++last] = static_cast<char>(key);
        putVisibleChar(static_cast<char>(key));
    }
    buf[0] = '\0';
    return -2;
}

}  // namespace zu
