// The shell escape runs commands until the user gives an empty line; the
// two memory reports measure the heap of the memory guard.
#include "linecmd/shell_escape.h"

#include <cstring>

#include "console/console.h"
#include "console/message_line.h"
#include "console/screen_scene.h"
#include "edit/registers.h"
#include "keys/key_input.h"
#include "linecmd/line_command.h"
#include "options/option_values.h"
#include "platform/process.h"
#include "screen/window.h"
#include "text/line_list.h"
#include "text/memory_guard.h"
#include "text/text_helpers.h"

namespace zu {

namespace {

// One command line: a typed one is short (the line input refuses keys
// past this), and a command text handed over that does not fit is refused
// rather than run cut off.
constexpr int SHELL_LINE_SIZE = 1024;

constexpr const char* SHELL_PROMPT = "Enter Command or Hit Return to Continue";

// For the commands' time the screen has the colours the user had before
// the editor started and the normal cursor; afterwards the editor's own
// colours and cursor come back and the window is drawn again, also when
// a Ctrl-C at the prompt abandons the command.
struct ShellScreen {
    // The prompts and what the commands wrote keep their place above the
    // message line when the terminal changes size.
    SceneScope scene{nullptr};
    ColourSetting kept{};
    ShellScreen() {
        if (currentColours && startColours) {
            kept = *currentColours;
            *currentColours = *startColours;
        }
        conSetAttribute(MSG_NORMAL);
        conSetCursorShape(CursorShape::underline);
        commandDialogueBegin();
    }
    ~ShellScreen() {
        commandDialogueEnd();
        if (currentColours && startColours) *currentColours = kept;
        conSetAttribute(MSG_NORMAL);
        conSetCursorShape(cursorShapeOf(cursorLetter));
        redrawWindow();
    }
    ShellScreen(const ShellScreen&) = delete;
    ShellScreen& operator=(const ShellScreen&) = delete;
};

// Text as the console's standard output shows it, CR and LF included.
void show(const char* text, char code = MSG_NORMAL) {
    conSetAttribute(code);
    conPutString(text);
    conSetAttribute(MSG_NORMAL);
    commandDialogueShow(text, code == MSG_HIGHLIGHT);
}

// The next command: the one handed over first, then what the user types.
void nextCommand(char* pending, char* line) {
    if (pending[0]) {
        std::strcpy(line, pending);
        pending[0] = '\0';
        show(line);
        show("\r\n");
        return;
    }
    show(SHELL_PROMPT, MSG_HIGHLIGHT);
    show("\r\n");
    conClearToEol();
    commandDialogueClearRow();
    commandDialogueReadLine(line, SHELL_LINE_SIZE, currentColours ? colourAttribute(*currentColours) : conReadAttribute());
}

void showAvailableHeap(const char* lead) {
    showMessage(joinPieces(nullptr, lead, formatLong(availableHeap()), " bytes"));
}

}  // namespace

Outcome shellEscapeCommand(const char* commandText) {
    // The text lies in the interpreter's copy of the command, which the
    // automatic write below would reuse: it is taken first.
    char pending[SHELL_LINE_SIZE];
    if (std::strlen(commandText) >= sizeof pending) return Outcome::failed;
    std::strcpy(pending, commandText);

    if (aw && modifiedFlag && runLineCommand("w") == Outcome::failed) return Outcome::failed;

    ShellScreen screen;
    char line[SHELL_LINE_SIZE];
    for (;;) {
        clearMessageLine();
        nextCommand(pending, line);
        if (line[0] == '\0') break;
        int result = runCommandLine(line);
        if (result != 0) {
            show("Not enough memory or can't find COMMAND.COM (");
            show(formatNumber(static_cast<std::int16_t>(result)));
            show(")\n");
        }
    }
    return Outcome::done;
}

Outcome heapReportCommand() {
    showAvailableHeap("Avail heap = ");
    return Outcome::done;
}

Outcome clearRegistersCommand() {
    clearAllRegisters();
    lastCommand[0] = '\0';
    showAvailableHeap("Aux buffers cleared; Avail heap = ");
    return Outcome::done;
}

}  // namespace zu
