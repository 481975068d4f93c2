#include "shell/key_table.h"

#include <algorithm>
#include <cstring>

#include "edit/registers.h"
#include "options/option_values.h"
#include "console/console.h"
#include "console/message_line.h"
#include "screen/window.h"
#include "keys/key_input.h"
#include "text/memory_guard.h"

namespace zu {

KeyTable commandMaps;
KeyTable inputMaps;
KeyTable abbreviations;
KeyTable fileList;
KeyTable backedUpFiles;
// Not a letter, so @@ fails until some @ has run.
char lastMacroRegister;

namespace {

KeyEntry* tailOf(KeyTable table) { return table->prev; }

void copyCut(char* out, const char* text, int outSize) {
    if (!out || outSize < 1) return;
    std::size_t n = std::min(std::strlen(text), static_cast<std::size_t>(outSize - 1));
    std::memmove(out, text, n);
    out[n] = '\0';
}

void freeEntry(KeyEntry* entry) {
    guardedFree(entry->name);
    guardedFree(entry->key);
    guardedFree(entry->value);
    guardedFree(entry);
}

bool beginsWith(const char* key, const char* text) { return std::strncmp(key, text, std::strlen(text)) == 0; }

}  // namespace

void resetKeyTables() {
    commandMaps = inputMaps = abbreviations = fileList = backedUpFiles = nullptr;
    lastMacroRegister = 0;
}

KeyTable newKeyTable() {
    auto* head = static_cast<KeyEntry*>(guardedAlloc(sizeof(KeyEntry), nullptr));
    auto* tail = static_cast<KeyEntry*>(guardedAlloc(sizeof(KeyEntry), nullptr));
    head->prev = head->next = tail;
    tail->prev = tail->next = head;
    return head;
}

void createKeyTables() {
    commandMaps = newKeyTable();
    inputMaps = newKeyTable();
    abbreviations = newKeyTable();
    fileList = newKeyTable();
    backedUpFiles = newKeyTable();
    lastMacroRegister = 0;
}

void addDefaultMaps() {
    static const char* const DEFAULT_MAPS[][3] = {
        {"<Up>", "#H", "k"},     {"<Down>", "#P", "j"},     {"<Left>", "#K", "h"},    {"<Right>", "#M", "l"},
        {"<Home>", "#G", "1G"},  {"<End>", "#O", "G"},      {"<PgUp>", "#I", "\x02"}, {"<PgDn>", "#Q", "\x06"},
        {"<Insert>", "#R", "i"}, {"<Del>", "#S", "x"},      {"^<Left>", "#s", "B"},   {"^<Right>", "#t", "W"},
    };
    for (const auto& map : DEFAULT_MAPS) keyTableAdd(commandMaps, map[0], map[1], map[2]);
}

int keyTableAdd(KeyTable table, const char* name, const char* key, const char* value) {
    if (keyTableFind(table, key, nullptr, 0) > 0) keyTableDelete(table, key);
    auto* entry = static_cast<KeyEntry*>(guardedAlloc(sizeof(KeyEntry), nullptr));
    entry->name = dupString(name);
    entry->key = dupString(key);
    entry->value = dupString(value);
    KeyEntry* tail = tailOf(table);
    entry->prev = tail->prev;
    entry->next = tail;
    tail->prev->next = entry;
    tail->prev = entry;
    return 0;
}

int keyTableDelete(KeyTable table, const char* key) {
    int result = -1;
    KeyEntry* tail = tailOf(table);
    for (KeyEntry* entry = table->next; entry != tail;) {
        KeyEntry* next = entry->next;
        if (std::strcmp(entry->key, key) == 0) {
            entry->prev->next = next;
            next->prev = entry->prev;
            freeEntry(entry);
            result = 1;
        }
        entry = next;
    }
    return result;
}

std::int16_t keyTableCount(KeyTable table) {
    std::int16_t count = 0;
    for (KeyEntry* entry = table->next; entry != tailOf(table); entry = entry->next) ++count;
    return count;
}

int keyTableGet(KeyTable table, std::int16_t n, char* nameOut, char* keyOut, char* valueOut, int outSize) {
    if (n < 1) return -1;
    KeyEntry* entry = table->next;
    for (std::int16_t i = 1; i < n && entry != tailOf(table); ++i) entry = entry->next;
    if (entry == tailOf(table)) return -1;
    // In this order, so that one buffer given three times ends up holding the value.
    copyCut(nameOut, entry->name, outSize);
    copyCut(keyOut, entry->key, outSize);
    copyCut(valueOut, entry->value, outSize);
    return 0;
}

std::int16_t keyTableFind(KeyTable table, const char* text, char* valueOut, int outSize) {
    std::int16_t position = 1;
    for (KeyEntry* entry = table->next; entry != tailOf(table); entry = entry->next, ++position) {
        if (!beginsWith(entry->key, text)) continue;
        // The first entry that begins with the text decides, even when a later
        // entry matches it exactly.
        if (std::strcmp(entry->key, text) != 0) return 0;
        copyCut(valueOut, entry->value, outSize);
        return position;
    }
    return -1;
}

namespace {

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
    paintLine(line, 0);
}

int listTable(KeyTable table, const char* kindName) {
    std::int16_t count = keyTableCount(table);
    if (count == 0) {
        showMessage(joinPieces(nullptr, 4, "\x02No ", kindName, "s active", "\x01"));
        return -1;
    }
    std::size_t width = static_cast<std::size_t>(ts);
    for (KeyEntry* entry = table->next; entry != tailOf(table); entry = entry->next)
        width = std::max(width, std::strlen(entry->name));
    clearMessageLine();
    std::int16_t listed = 0;
    for (KeyEntry* entry = table->next; entry != tailOf(table); entry = entry->next) {
        writeVisible(entry->name);
        for (std::size_t pad = std::strlen(entry->name); pad < width + 1; ++pad) conPutChar(' ');
        writeVisible(joinPieces(nullptr, 3, entry->key, "\t", entry->value));
        conPutChar('\r');
        conPutChar('\n');
        if (++listed % LIST_PAGE_LINES == 0 && entry->next != tailOf(table)) {
            waitForReturn(-1);
            clearMessageLine();
        }
    }
    waitForReturn(0);
    return 0;
}

}  // namespace

int tableCommand(KeyTable table, char action, const char* kindName, const char* rest) {
    char word[JOIN_BUFFER_SIZE];
    const char* cursor = rest;
    nextWord(cursor, word, sizeof word);
    if (action == 'u') {
        if (word[0] == '\0') return -1;
        if (keyTableDelete(table, word) > 0) return 0;
        showMessage(joinPieces(nullptr, 6, "\x02", kindName, " '", word, "' not on list", "\x01"));
        return -1;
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
    if (haveKey && haveValue) return keyTableAdd(table, name, key, value);
    if (haveKey || haveValue) return 0;
    return listTable(table, kindName);
}

int runRegisterMacro(char letter) {
    if (letter == '@') letter = lastMacroRegister;
    if (letter < 'a' || letter > 'z') return -1;
    Register* reg = namedRegisters[letter - 'a'];
    if (reg->lineCount <= 0) return -1;
    lastMacroRegister = letter;
    mapFeed[0] = '\0';
    std::size_t length = 0;
    LineNode* node = reg->chain;
    for (std::int16_t i = 0; i < reg->lineCount && node; ++i, node = node->next) {
        std::size_t textLength = std::strlen(node->text);
        if (length + textLength >= FEED_SIZE) break;
        std::memcpy(mapFeed + length, node->text, textLength + 1);
        length += textLength;
        // Lines are joined without their newlines. The last text of a
        // character register may lack one; it is then taken whole.
        if (length > 0 && mapFeed[length - 1] == '\n') mapFeed[--length] = '\0';
    }
    // A macro started from inside a running feed starts at its own
    // beginning rather than part-way in.
    mapFeedPos = -1;
    mapFeedActive = 'y';
    return 0;
}

}  // namespace zu
