// The working line of an input run. It lives on the editor's heap and
// grows when a change needs more room, so no edit can write past its end.
#include <cstring>

#include "edit/input_mode.h"
#include "edit/input_run.h"
#include "text/memory_guard.h"

namespace zu {

namespace {

// Makes room for length characters and the NUL; growth moves the text to a new block, so pointers
// into the old one go stale.
void ensureRoom(WorkingLine& work, int length) {
    if (length + 1 <= work.capacity) return;
    int capacity = work.capacity > 0 ? work.capacity : WORK_LINE_SIZE;
    while (capacity < length + 1) capacity *= 2;
    auto* grown = static_cast<char*>(guardedAlloc(static_cast<std::size_t>(capacity), nullptr));
    // Copies by the old length, so callers update work.length only after this call.
    if (work.text) std::memcpy(grown, work.text, static_cast<std::size_t>(work.length) + 1);
    guardedFree(work.text);
    work.text = grown;
    work.capacity = capacity;
}

}  // namespace

void workStart(WorkingLine& work, const char* text) {
    // The old pointer is dropped unfreed, so work must own no text on entry.
    work.text = nullptr;
    work.length = 0;
    work.capacity = 0;
    int length = static_cast<int>(std::strlen(text));
    ensureRoom(work, length > WORK_LINE_SIZE - 1 ? length : WORK_LINE_SIZE - 1);
    std::memcpy(work.text, text, static_cast<std::size_t>(length) + 1);
    work.length = length;
}

void workInsert(WorkingLine& work, int at, const char* chars, int n) {
    if (n <= 0) return;
    ensureRoom(work, work.length + n);
    // The tail moves with its NUL: inserting 2 at 1 in "abcd" shifts 4 bytes to 3.
    std::memmove(work.text + at + n, work.text + at, static_cast<std::size_t>(work.length - at) + 1);
    std::memcpy(work.text + at, chars, static_cast<std::size_t>(n));
    work.length += n;
}

void workRemove(WorkingLine& work, int at, int n) {
    if (n <= 0 || at >= work.length) return;
    // On "abcde", at 3 with n 9 gives n 2, and only the NUL moves.
    if (at + n > work.length) n = work.length - at;
    std::memmove(work.text + at, work.text + at + n, static_cast<std::size_t>(work.length - at - n) + 1);
    work.length -= n;
}

// rest may be a later part of work.text: the result then fits the present block, and memmove
// allows the overlap.
void workReplaceFrom(WorkingLine& work, int at, const char* rest) {
    int restLength = static_cast<int>(std::strlen(rest));
    ensureRoom(work, at + restLength);
    std::memmove(work.text + at, rest, static_cast<std::size_t>(restLength) + 1);
    work.length = at + restLength;
}

void workFree(WorkingLine& work) {
    guardedFree(work.text);
    // Back to the empty state, from which ensureRoom allocates afresh.
    work.text = nullptr;
    work.length = 0;
    work.capacity = 0;
}

}  // namespace zu
