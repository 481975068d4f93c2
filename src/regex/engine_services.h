// What the pattern engine takes from the program around it, handed in so
// that the engine stands on the standard library alone: memory for a
// compiled program, a look at Ctrl-Break during a long match, and the case
// of characters outside ASCII for a program that folds it. Until services
// are set the engine uses the system's zero-filled allocation, never breaks
// off, and takes every character outside ASCII to have no other case.
#pragma once
#include <cstddef>

namespace zu {

struct PatternServices {
    // A zero-filled block of bytes, or null when there is no memory.
    void* (*allocate)(std::size_t bytes);
    void (*release)(void* block);
    // Called every few thousand steps of a match; may throw to abandon it.
    void (*pollBreak)();
    // The character's lower and upper case, the character itself when it
    // has none.
    char32_t (*toLower)(char32_t c);
    char32_t (*toUpper)(char32_t c);
};

// What the engine uses until services are set.
void* systemPatternAllocate(std::size_t bytes);
void noPatternBreak();
char32_t keepCase(char32_t c);

void setPatternServices(const PatternServices& services);
const PatternServices& patternServices();

}  // namespace zu
