// Writing every byte to a descriptor: the one loop the terminal, the
// command dialogue, the file copies, the rescue file and its report, and
// the undo of a cut-short write share. (The terminal's restoration in a
// signal handler keeps its own, which gives up rather than wait.)
#pragma once
#include <cstddef>

namespace zu {

// Writes all length bytes to fd, going on after a signal cut a write short
// and waiting while a non-blocking descriptor is full; false at the first
// other failure (a terminal gone, a full disk), when the rest is given up.
// Async-signal-safe: only write and poll.
bool writeAll(int fd, const char* data, std::size_t length);

}  // namespace zu
