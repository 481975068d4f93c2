/*
 * Keeps each table as a ring of entries between a head and a tail sentinel, in the order they were
 * added. The handle is the head, whose prev leads to the tail, so adding at the end needs no walk,
 * while lookups, counts and deletions go entry by entry. Positions count from 1 and shift when an
 * earlier entry is deleted. createKeyTables has to run before addDefaultMaps, which adds to
 * commandMaps.
 */
#include "text/key_table.h"

#include <algorithm>
#include <cstring>

#include "text/memory_guard.h"

namespace zu {

namespace {

KeyEntry* tailOf(KeyTable table) { return table->prev; }

void copyCut(char* out, const char* text, int outSize) {
    if (!out || outSize < 1) return;
    // One byte is kept for the NUL: an eight-byte text with outSize 5 gives four bytes and the
    // NUL.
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

KeyTable newKeyTable() {
    auto* head = static_cast<KeyEntry*>(guardedAlloc(sizeof(KeyEntry), nullptr));
    auto* tail = static_cast<KeyEntry*>(guardedAlloc(sizeof(KeyEntry), nullptr));
    // An empty table is the two sentinels pointing at each other; their texts are not set here, so
    // a walk must stop at the tail before reading one.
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

void keyTableAdd(KeyTable table, const char* name, const char* key, const char* value) {
    if (keyTableFind(table, key, nullptr, 0) > 0) keyTableDelete(table, key);
    auto* entry = static_cast<KeyEntry*>(guardedAlloc(sizeof(KeyEntry), nullptr));
    entry->name = dupString(name);
    entry->key = dupString(key);
    entry->value = dupString(value);
    // In an empty table tail->prev is the head, so the same links serve the first entry;
    // tail->prev is overwritten last because it still leads to the old last entry.
    KeyEntry* tail = tailOf(table);
    entry->prev = tail->prev;
    entry->next = tail;
    tail->prev->next = entry;
    tail->prev = entry;
}

int keyTableDelete(KeyTable table, const char* key) {
    int result = -1;
    KeyEntry* tail = tailOf(table);
    for (KeyEntry* entry = table->next; entry != tail;) {
        // Read before freeEntry, which gives back the entry holding the link; the walk goes on
        // after a match, so duplicates of the key go too.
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

Outcome keyTableGet(KeyTable table, std::int16_t n, char* nameOut, char* keyOut, char* valueOut, int outSize) {
    if (n < 1) return Outcome::failed;
    KeyEntry* entry = table->next;
    for (std::int16_t i = 1; i < n && entry != tailOf(table); ++i) entry = entry->next;
    if (entry == tailOf(table)) return Outcome::failed;
    // In this order, so that one buffer given three times ends up holding the value.
    copyCut(nameOut, entry->name, outSize);
    copyCut(keyOut, entry->key, outSize);
    copyCut(valueOut, entry->value, outSize);
    return Outcome::done;
}

// With the default maps alone in the table, "#P" gives 2, "#" gives 0 because the key "#H" begins
// with it, and "x" gives -1.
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

}  // namespace zu
