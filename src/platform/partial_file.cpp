#include "platform/partial_file.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace zu {

namespace {

// Room for any path the system takes; a signal handler reads it, so it is
// plain storage with a flag written last.
constexpr std::size_t PARTIAL_NAME_SIZE = 4096;
char partialName[PARTIAL_NAME_SIZE];
volatile std::sig_atomic_t partialNoted = 0;

}  // namespace

void notePartialFile(const char* name) {
    partialNoted = 0;
    if (!name) return;
    std::size_t length = std::strlen(name);
    if (length == 0 || length >= PARTIAL_NAME_SIZE) return;
    std::memcpy(partialName, name, length + 1);
    partialNoted = 1;
}

void forgetPartialFile() { partialNoted = 0; }

void removePartialFile() {
    if (!partialNoted) return;
    partialNoted = 0;
    ::unlink(partialName);
}

}  // namespace zu
