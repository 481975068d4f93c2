// Input maps and abbreviations. An expansion is fed back through the
// pushback feed as keys, so the ordinary key loop carries it out: the
// Backspaces or the ^W erase what was typed, and the replacement is typed.
#include <cstring>

#include "edit/input_mode.h"
#include "keys/key_codes.h"
#include "keys/key_input.h"
#include "motion/word_motions.h"
#include "options/option_values.h"
#include "text/key_table.h"
#include "text/text_view.h"

namespace zu {

namespace {


bool isDelimiter(int c) { return c != 0 && std::strchr(WORD_DELIMITERS, c) != nullptr; }

// The feed takes a NUL-terminated key text; one that does not fit is not
// fed at all rather than cut.
bool feedPushback(const char* keys) {
    if (std::strlen(keys) >= FEED_SIZE) return false;
    std::strcpy(pushbackFeed, keys);
    pushbackPos = -1;
    pushbackActive = true;
    return true;
}

// The Backspaces that take back the characters of a map's key before its
// last one (of lastLength bytes): one a character.
int charactersBefore(const char* mapKey, int keyLength, int lastLength) {
    int count = 0;
    for (int at = 0; at < keyLength - lastLength; at = nextUnitIndex(mapKey, at)) ++count;
    return count;
}

bool expandInputMap(const char* key, int length, std::int16_t col, std::int16_t eraseLimit, const char* workingLine,
                    char* scratch) {
    std::int16_t count = keyTableCount(inputMaps);
    if (count == 0) return false;
    // What this run typed up to the cursor, followed by the key.
    int typedLength = col - eraseLimit + length;
    if (typedLength >= EXPAND_SCRATCH_SIZE) return false;
    std::memcpy(scratch, workingLine + eraseLimit, static_cast<std::size_t>(col - eraseLimit));
    std::memcpy(scratch + col - eraseLimit, key, static_cast<std::size_t>(length));
    scratch[typedLength] = '\0';
    char name[FEED_SIZE];
    char mapKey[FEED_SIZE];
    char value[FEED_SIZE];
    for (std::int16_t n = 1; n <= count; ++n) {
        if (keyTableGet(inputMaps, n, name, mapKey, value, FEED_SIZE) == Outcome::failed) break;
        int keyLength = static_cast<int>(std::strlen(mapKey));
        if (keyLength < length || std::memcmp(mapKey + keyLength - length, key, static_cast<std::size_t>(length)) != 0)
            continue;
        if (typedLength < keyLength || std::strcmp(scratch + typedLength - keyLength, mapKey) != 0) continue;
        char keys[FEED_SIZE];
        int erased = charactersBefore(mapKey, keyLength, length);
        if (erased + static_cast<int>(std::strlen(value)) >= FEED_SIZE) return false;
        std::memset(keys, KEY_BACKSPACE, static_cast<std::size_t>(erased));
        std::strcpy(keys + erased, value);
        return feedPushback(keys);
    }
    return false;
}

bool expandAbbreviation(int key, std::int16_t col, std::int16_t eraseLimit, const char* workingLine) {
    // Only a line break, an Escape or a delimiter ends the word; every one
    // is a key of one byte.
    if (keyTableCount(abbreviations) == 0) return false;
    if (key != KEY_RETURN && key != KEY_ESCAPE && key != static_cast<unsigned char>(esc2) && !isDelimiter(key))
        return false;
    char before = workingLine[col - 1];
    if (before == ' ' || before == '\t') return false;
    // The word ends at the cursor and starts after the last delimiter; one
    // that began before this run's typing is not this run's word.
    int start = col - 1;
    while (start >= eraseLimit && !isDelimiter(static_cast<unsigned char>(workingLine[start]))) --start;
    if (start < eraseLimit && start >= 0 && !isDelimiter(static_cast<unsigned char>(workingLine[start])))
        return false;
    ++start;
    int wordLength = col - start;
    char word[FEED_SIZE];
    if (wordLength <= 0 || wordLength >= FEED_SIZE) return false;
    std::memcpy(word, workingLine + start, static_cast<std::size_t>(wordLength));
    word[wordLength] = '\0';
    char value[FEED_SIZE + 1];
    if (keyTableFind(abbreviations, word, value, sizeof value) <= 0) return false;
    char keys[FEED_SIZE + 3];
    keys[0] = KEY_CTRL_W;
    std::size_t valueLength = std::strlen(value);
    if (valueLength + 2 >= FEED_SIZE) return false;
    std::memcpy(keys + 1, value, valueLength);
    keys[valueLength + 1] = static_cast<char>(key);
    keys[valueLength + 2] = '\0';
    return feedPushback(keys);
}

}  // namespace

bool expandInputKey(const char* key, int length, std::int16_t col, std::int16_t eraseLimit, const char* workingLine,
                    char* scratch) {
    if (pushbackActive || eraseLimit >= col) return false;
    return expandInputMap(key, length, col, eraseLimit, workingLine, scratch) ||
           (length == 1 && expandAbbreviation(static_cast<unsigned char>(key[0]), col, eraseLimit, workingLine));
}

}  // namespace zu
