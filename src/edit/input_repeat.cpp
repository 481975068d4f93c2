// "." on a command that typed text: the text of the last input run, kept
// in the insert register, is replayed instead of being read from the keys.
#include <cstring>

#include "base/scope_guard.h"
#include "console/console.h"
#include "console/message_line.h"
#include "edit/edit_columns.h"
#include "edit/edit_commands.h"
#include "edit/input_mode.h"
#include "edit/input_run.h"
#include "edit/registers.h"
#include "edit/yank_put.h"
#include "options/option_values.h"
#include "screen/window.h"
#include "shell/command_reentry.h"
#include "text/memory_guard.h"
#include "text/text_view.h"

namespace zu {

namespace {

constexpr char CARRIAGE_RETURN = '\r';
constexpr char ESCAPE = 27;

// The characters of the register's text, each newline counted as one.
std::int32_t registerChars(const Register* reg) {
    std::int32_t total = 0;
    LineNode* node = reg->chain;
    for (std::int16_t i = 0; i < reg->lineCount && node; ++i, node = node->next) total += unitsIn(node->text);
    return total;
}

// The keys of a replay, on the heap for as long as the run types them
// (a line may be longer than any fixed buffer here), also when Ctrl-C
// abandons the run.
struct ReplayKeys {
    char* keys;
    explicit ReplayKeys(std::size_t size) : keys(static_cast<char*>(guardedAlloc(size, nullptr))) {}
    ~ReplayKeys() { guardedFree(keys); }
    ReplayKeys(const ReplayKeys&) = delete;
    ReplayKeys& operator=(const ReplayKeys&) = delete;
};

// One line that ended with a line break is typed again as keys, so the
// break splits the line at the cursor as the typed one did.
void typeAgain(InputMode mode, const char* text) {
    std::size_t length = std::strlen(text);
    ReplayKeys replay(length + 2);
    std::memcpy(replay.keys, text, length);
    replay.keys[length - 1] = CARRIAGE_RETURN;
    replay.keys[length] = ESCAPE;
    replay.keys[length + 1] = '\0';
    ScopedValue notRepeating(repeatInProgress, false);
    runInput(mode, KeysFrom::text, replay.keys);
}

bool oneLineWithBreak(const Register* reg) {
    if (!reg->chain || reg->lineCount != 1) return false;
    std::size_t length = std::strlen(reg->chain->text);
    return length > 0 && reg->chain->text[length - 1] == '\n';
}

}  // namespace

Outcome repeatInput(InputMode mode) {
    Register* typed = insertRegister;
    Outcome result = Outcome::done;
    bool emptyLine = curLine->text[0] == '\n';
    if (oneLineWithBreak(typed)) {
        typeAgain(mode, typed->chain->text);
    } else if (mode == InputMode::replace) {
        std::int32_t n = registerChars(typed);
        if (n == 0) {
            result = Outcome::failed;
        } else if (emptyLine) {
            // Nothing to overwrite: the text goes in, and the unnamed
            // register says that nothing was overwritten, as R and r
            // record a restore of what the register holds.
            LineNode* nothing = newLineNode("");
            setRegister(unnamedRegister, nothing, 1, RegisterState::owned, TextShape::characters);
            result = putRegister(typed, curLineNo, curCol);
        } else if (unitsIn(curLine->text + curCol) > n) {
            // The same number of characters is overwritten again, through
            // the change command, whose own run then repeats.
            result = outcomeOf(dispatchCounted(static_cast<int>(n), "cl"));
        } else {
            result = outcomeOf(dispatchCommand("C"));
        }
    } else if (mode == InputMode::insert) {
        result = putRegister(typed, curLineNo, curCol);
    } else {
        result = putRegister(typed, curLineNo, emptyLine ? curCol : nextUnitIndex(curLine->text, curCol));
    }
    repeatInProgress = false;
    clearMessageLine();
    returnToTextCursor();
    if (cursorLetter == 'i') conSetCursorShape(CursorShape::underline);
    return result;
}

}  // namespace zu
