#include "linecmd/command_words.h"

#include <cstring>

namespace zu {

namespace {
char emptyWord[1];
// Where the next word is looked for; null before any text is started.
char* position;
}  // namespace

void resetCommandWords() { position = nullptr; }

void startCommandWords(char* text) { position = text; }

char* nextCommandWord(const char* separators) {
    emptyWord[0] = '\0';
    if (!position) return emptyWord;
    while (*position && std::strchr(separators, *position)) ++position;
    if (!*position) return emptyWord;
    char* word = position;
    while (*position && !std::strchr(separators, *position)) ++position;
    if (*position) *position++ = '\0';
    return word;
}

char* restOfCommand() {
    emptyWord[0] = '\0';
    return position ? position : emptyWord;
}

CommandWordsScope::CommandWordsScope() : saved(position) {}

CommandWordsScope::~CommandWordsScope() { position = saved; }

}  // namespace zu
