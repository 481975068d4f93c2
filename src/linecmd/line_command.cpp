#include "linecmd/line_command.h"

#include <cstring>

#include "screen/console.h"
#include "screen/message_line.h"
#include "shell/file_list.h"
#include "shell/key_table.h"
#include "shell/options.h"
#include "linecmd/command_words.h"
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

namespace {

bool beginsWith(const char* word, const char* commandWord) {
    return std::strncmp(word, commandWord, std::strlen(commandWord)) == 0;
}

struct TableWord {
    const char* word;
    KeyTable* table;
    char action;
    const char* kindName;
};

// In the order they are tried; each is a prefix, so "map!" has to come
// before "map" and "unmap!" before "unmap".
const TableWord TABLE_WORDS[] = {
    {"ab", &abbreviations, 'm', "abbrev"}, {"unab", &abbreviations, 'u', "abbrev"},
    {"map!", &inputMaps, 'm', "macro"},    {"unmap!", &inputMaps, 'u', "macro"},
    {"map", &commandMaps, 'm', "macro"},   {"unmap", &commandMaps, 'u', "macro"},
};

std::int16_t runWord(const char* word) {
    for (const TableWord& entry : TABLE_WORDS)
        if (beginsWith(word, entry.word))
            return static_cast<std::int16_t>(tableCommand(*entry.table, entry.action, entry.kindName, restOfCommand()));
    if (beginsWith(word, "se")) return static_cast<std::int16_t>(setOptions(nextCommandWord(" =")));
    if (std::strcmp(word, "q") == 0) return quitCommand();
    if (std::strcmp(word, "q!") == 0) quitNow();
    return -1;
}

}  // namespace

// So far the interpreter knows the table commands, "se" and the quit
// commands, without line ranges; every other line command fails until the
// interpreter is built.
std::int16_t runLineCommand(const char* text) {
    char command[COMMAND_FIELD_SIZE];
    std::strncpy(command, text, sizeof command - 1);
    command[sizeof command - 1] = '\0';
    startCommandWords(command);
    const char* word = nextCommandWord(" =");
    std::int16_t result = runWord(word);
    // q sets or keeps the warning about more files itself; every other
    // command clears it.
    if (std::strcmp(word, "q") != 0) quitWarned = 0;
    return result;
}

}  // namespace zu
