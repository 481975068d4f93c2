#include "linecmd/line_command.h"

#include <cstring>

#include "screen/console.h"
#include "screen/message_line.h"
#include "shell/file_list.h"
#include "shell/key_table.h"
#include "shell/startup.h"
#include "text/line_list.h"
#include "text/text_helpers.h"

namespace zu {

char internalEdit;

namespace {
// Set when q has warned that more files remain, so that the next q quits.
int quitWarned;
}

void resetLineCommands() {
    internalEdit = 'n';
    quitWarned = 0;
}

namespace {

[[noreturn]] void quitNow() {
    conGoto(0, bottomRow);
    exitEditor(nullptr);
}

std::int16_t quitCommand() {
    std::int16_t remaining = static_cast<std::int16_t>(keyTableCount(fileList) - currentFileIndex);
    if (modifiedFlag == 'y') {
        showMessage("\x02No write since last change, (\"q!\" overrides)\x01");
        return 0;
    }
    if (remaining < 1 || quitWarned) quitNow();
    showMessage(joinPieces(nullptr, 4, "\x02", formatNumber(remaining), " more file(s) to edit", "\x01"));
    quitWarned = 1;
    return -1;
}

}  // namespace

// So far the interpreter knows only the quit commands; every other line
// command fails until the interpreter is built.
std::int16_t runLineCommand(const char* text) {
    while (*text == ' ') ++text;
    std::size_t length = std::strlen(text);
    while (length > 0 && text[length - 1] == ' ') --length;
    if (length == 2 && std::strncmp(text, "q!", 2) == 0) quitNow();
    if (length == 1 && text[0] == 'q') return quitCommand();
    quitWarned = 0;
    return -1;
}

}  // namespace zu
