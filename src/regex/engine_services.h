// What the pattern engine takes from the program around it, handed in so
// that the engine stands on the standard library alone: memory for a
// compiled program and a look at Ctrl-Break during a long match. Until
// services are set the engine uses the system's zero-filled allocation and
// never breaks off.
#pragma once
#include <cstddef>

namespace zu {

struct PatternServices {
    // A zero-filled block of bytes, or null when there is no memory.
    void* (*allocate)(std::size_t bytes);
    void (*release)(void* block);
    // Called every few thousand steps of a match; may throw to abandon it.
    void (*pollBreak)();
};

// What the engine uses until services are set.
void* systemPatternAllocate(std::size_t bytes);
void noPatternBreak();

void setPatternServices(const PatternServices& services);
const PatternServices& patternServices();

}  // namespace zu
