/*
 * Splits a command text in place through one shared cursor, words.position: starting sets it, each
 * word taken moves it on, and a scope restores it on exit.
 */
#include "linecmd/command_words.h"

#include <cstring>

#include "linecmd/linecmd_state.h"

namespace zu {

namespace {
constexpr auto& words = linecmdLayerState.commandWords;
}  // namespace

void startCommandWords(char* text) { words.position = text; }

char* nextCommandWord(const char* separators) {
    // Callers get a writable pointer to emptyWord, so it is ended afresh each time.
    words.emptyWord[0] = '\0';
    if (!words.position) return words.emptyWord;
    while (*words.position && std::strchr(separators, *words.position)) ++words.position;
    if (!*words.position) return words.emptyWord;
    char* word = words.position;
    while (*words.position && !std::strchr(separators, *words.position)) ++words.position;
    // At the end of the text the cursor stays put, so further calls give the empty word.
    if (*words.position) *words.position++ = '\0';
    return word;
}

char* restOfCommand() {
    words.emptyWord[0] = '\0';
    return words.position ? words.position : words.emptyWord;
}

CommandWordsScope::CommandWordsScope() : saved(words.position) {}

CommandWordsScope::~CommandWordsScope() { words.position = saved; }

}  // namespace zu
