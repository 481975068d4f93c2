// "." on a command that typed text: the text of the last input run, kept
// in the insert register, is replayed instead of being read from the keys.
#include <cstring>

#include "edit/edit_commands.h"
#include "edit/edit_guards.h"
#include "edit/input_mode.h"
#include "edit/input_run.h"
#include "edit/registers.h"
#include "edit/yank_put.h"
#include "screen/console.h"
#include "screen/message_line.h"
#include "screen/window.h"
#include "shell/dispatcher.h"
#include "shell/options.h"
#include "text/memory_guard.h"

namespace zu {

namespace {

constexpr char CARRIAGE_RETURN = '\r';
constexpr char ESCAPE = 27;

std::int32_t registerChars(const Register* reg) {
    std::int32_t total = 0;
    LineNode* node = reg->chain;
    for (std::int16_t i = 0; i < reg->lineCount && node; ++i, node = node->next)
        total += static_cast<std::int32_t>(std::strlen(node->text));
    return total;
}

// One line that ended with a line break is typed again as keys, so that
// the break gets its autoindent like a typed one.
void typeAgain(char mode, const char* text) {
    std::size_t length = std::strlen(text);
    auto* keys = static_cast<char*>(guardedAlloc(length + 2, nullptr));
    std::memcpy(keys, text, length);
    keys[length - 1] = CARRIAGE_RETURN;
    keys[length] = ESCAPE;
    keys[length + 1] = '\0';
    {
        ValueGuard<char> notRepeating(repeatInProgress, 'n');
        runInput(mode, 's', keys);
    }
    guardedFree(keys);
}

bool oneLineWithBreak(const Register* reg) {
    if (!reg->chain || reg->lineCount != 1) return false;
    std::size_t length = std::strlen(reg->chain->text);
    return length > 0 && reg->chain->text[length - 1] == '\n';
}

}  // namespace

void repeatInput(char mode) {
    Register* typed = insertRegister;
    if (oneLineWithBreak(typed)) {
        typeAgain(mode, typed->chain->text);
    } else if (mode == 'R') {
        // The same number of characters is overwritten again, through the
        // change command, whose own run then repeats.
        std::int32_t n = registerChars(typed);
        if (static_cast<std::int32_t>(std::strlen(curLine->text + curCol)) > n)
            dispatchCountedCommand(static_cast<int>(n), "cl");
        else
            dispatchCommand("C");
    } else if (mode == 'i') {
        putRegister(typed, curLineNo, curCol);
    } else {
        bool emptyLine = curLine->text[0] == '\n';
        putRegister(typed, curLineNo, static_cast<std::int16_t>(emptyLine ? curCol : curCol + 1));
    }
    repeatInProgress = 'n';
    clearMessageLine();
    returnToTextCursor();
    if (cursorLetter == 'i') conSetCursorShape('u');
}

}  // namespace zu
