#include "platform/partial_file.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace zu {

namespace {

// Room for any path the system takes; a signal handler reads the names, so
// they are plain storage, each with a flag written after its name.
constexpr std::size_t PARTIAL_NAME_SIZE = 4096;
// Slot 0 is the write's file; the others are for scratch files (a filter
// holds two at once).
constexpr int PARTIAL_SLOTS = 4;
constexpr int WRITE_SLOT = 0;

char partialNames[PARTIAL_SLOTS][PARTIAL_NAME_SIZE];
volatile std::sig_atomic_t partialNoted[PARTIAL_SLOTS] = {};

bool keepName(int slot, const char* name) {
    partialNoted[slot] = 0;
    if (!name) return false;
    std::size_t length = std::strlen(name);
    if (length == 0 || length >= PARTIAL_NAME_SIZE) return false;
    std::memcpy(partialNames[slot], name, length + 1);
    partialNoted[slot] = 1;
    return true;
}

}  // namespace

void notePartialFile(const char* name) { keepName(WRITE_SLOT, name); }

void forgetPartialFile() { partialNoted[WRITE_SLOT] = 0; }

int noteScratchFile(const char* name) {
    for (int slot = WRITE_SLOT + 1; slot < PARTIAL_SLOTS; ++slot)
        if (!partialNoted[slot]) return keepName(slot, name) ? slot : -1;
    return -1;
}

bool forgetScratchFile(int slot) {
    if (slot <= WRITE_SLOT || slot >= PARTIAL_SLOTS || !partialNoted[slot]) return false;
    partialNoted[slot] = 0;
    return true;
}

void removePartialFile() {
    for (int slot = 0; slot < PARTIAL_SLOTS; ++slot) {
        if (!partialNoted[slot]) continue;
        partialNoted[slot] = 0;
        ::unlink(partialNames[slot]);
    }
}

}  // namespace zu
