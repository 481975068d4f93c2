// The map, unmap, map!, unmap!, ab and unab commands over the key tables.
#include "linecmd/map_commands.h"

#include <algorithm>
#include <cstring>

#include "base/scope_guard.h"
#include "console/console.h"
#include "console/message_line.h"
#include "console/width_limits.h"
#include "screen/window.h"
#include "text/text_view.h"

namespace zu {

namespace {

KeyEntry* tailOf(KeyTable table) { return table->prev; }

// The next blank-separated word of *cursor, copied into word (cut to size);
// *cursor is left on the blank that ended it (or the end).
void nextWord(const char*& cursor, char* word, int size) {
    while (*cursor == ' ') ++cursor;
    int n = 0;
    while (*cursor && *cursor != ' ') {
        if (n < size - 1) word[n++] = *cursor;
        ++cursor;
    }
    word[n] = '\0';
}

// Writes text as a painted line shows it (tabs to their stops, control
// bytes as ^X), leaving the cursor after it.
void writeVisible(const char* text) {
    char line[PAINT_BUFFER_SIZE];
    std::size_t n = std::min(std::strlen(text), static_cast<std::size_t>(PAINT_BUFFER_SIZE - 2));
    std::memcpy(line, text, n);
    line[n] = '\n';
    line[n + 1] = '\0';
    // Keys are shown as the terminal draws them, whatever the buffer's file.
    ScopedValue view(bufferView, newFileView());
    paintLine(line, 0);
}

Outcome listTable(KeyTable table, const char* kindName) {
    std::int16_t count = keyTableCount(table);
    if (count == 0) {
        showMessage(joinPieces(nullptr, CODE_HIGHLIGHT "No ", kindName, "s active", CODE_NORMAL));
        return Outcome::failed;
    }
    std::size_t width = static_cast<std::size_t>(tabStopInUse());
    for (KeyEntry* entry = table->next; entry != tailOf(table); entry = entry->next)
        width = std::max(width, std::strlen(entry->name));
    clearMessageLine();
    int onPage = 0;
    for (KeyEntry* entry = table->next; entry != tailOf(table); entry = entry->next) {
        writeVisible(entry->name);
        for (std::size_t pad = std::strlen(entry->name); pad < width + 1; ++pad) conPutChar(' ');
        writeVisible(joinPieces(nullptr, entry->key, "\t", entry->value));
        conPutChar('\r');
        conPutChar('\n');
        // The entries scroll up from the message line, so a page holds no
        // more than the rows above it: on a short screen a longer page would
        // scroll its first entries away before the wait shows them. Taken
        // at every entry, as the terminal may change size during a wait.
        if (++onPage >= std::min<int>(LIST_PAGE_LINES, bottomRow) && entry->next != tailOf(table)) {
            waitForReturn(-1);
            clearMessageLine();
            onPage = 0;
        }
    }
    waitForReturn(0);
    return Outcome::done;
}

}  // namespace

Outcome tableCommand(KeyTable table, TableAction action, const char* kindName, const char* rest) {
    char word[JOIN_BUFFER_SIZE];
    const char* cursor = rest;
    nextWord(cursor, word, sizeof word);
    if (action == TableAction::remove) {
        if (word[0] == '\0') return Outcome::failed;
        if (keyTableDelete(table, word) > 0) return Outcome::done;
        showMessage(joinPieces(nullptr, CODE_HIGHLIGHT, kindName, " '", word, "' not on list", CODE_NORMAL));
        return Outcome::failed;
    }
    char name[JOIN_BUFFER_SIZE] = "";
    char key[JOIN_BUFFER_SIZE];
    if (word[0] == '_') {
        std::strcpy(name, word + 1);
        nextWord(cursor, key, sizeof key);
    } else {
        std::strcpy(key, word);
    }
    // The value is the whole rest of the line after the one blank that
    // ended the key; further blanks belong to it.
    const char* value = *cursor == ' ' ? cursor + 1 : cursor;
    bool haveKey = key[0] != '\0';
    bool haveValue = *value != '\0';
    if (haveKey && haveValue) {
        keyTableAdd(table, name, key, value);
        return Outcome::done;
    }
    if (haveKey || haveValue) return Outcome::done;
    return listTable(table, kindName);
}

}  // namespace zu
