// openLine, the o and O commands: a line break typed by the program opens
// the new line, and then the user types into it. Undo takes the opened
// lines out whole.
#include "base/scope_guard.h"
#include "edit/edit_commands.h"
#include "edit/input_mode.h"
#include "edit/registers.h"
#include "options/option_values.h"
#include "shell/command_reentry.h"
#include "text/line_list.h"

namespace zu {

namespace {

constexpr int INDENT_KEYS_SIZE = INDENT_TEXT_SIZE + 2;

bool typedSomething(const Register* reg) {
    return reg->lineCount > 1 || (reg->chain && !(reg->chain->text[0] == '\n' && reg->chain->text[1] == '\0'));
}

}  // namespace

Outcome openLine(char command, std::int16_t lineNo) {
    if (!roomForLines(1)) return Outcome::failed;
    bool below = command == 'o';
    dispatchCommand(below ? "$" : "0");
    {
        ScopedValue notRecorded(recordInsert, false);
        ScopedValue notRepeating(repeatInProgress, false);
        ScopedValue opening(openLineActive, true);
        // O splits the line at column 0; an autoindent of its own would
        // land on the wrong line, so it types the indent itself below.
        ScopedValue indentOff(ai, below && ai);
        runInput(below ? InputMode::append : InputMode::insert, KeysFrom::text, "\r\x1b");
    }
    ScopedValue opening(openLineActive, true);
    if (!below) {
        dispatchKeepingRegister("k");
        if (ai) {
            char keys[INDENT_KEYS_SIZE];
            int n = 0;
            for (; indentText[n] && n < INDENT_TEXT_SIZE - 1; ++n) keys[n] = indentText[n];
            keys[n++] = 27;
            keys[n] = '\0';
            runInput(InputMode::insert, KeysFrom::text, keys);
        }
    }
    if (!repeatInProgress || typedSomething(insertRegister)) dispatchKeepingRegister("a");
    setUndo(static_cast<std::int16_t>(below ? lineNo + 1 : lineNo), -1, curLineNo, WHOLE_LINE, -1, -1);
    return Outcome::done;
}

}  // namespace zu
