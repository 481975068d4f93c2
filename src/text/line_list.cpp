#include "text/line_list.h"

#include <cstddef>
#include <cstring>

#include "platform/heap.h"
#include "text/memory_guard.h"
#include "text/text_view.h"

namespace zu {

LineNode* newLineNode(const char* text, const char* failMessage) {
    if (!text) return static_cast<LineNode*>(guardedAlloc(sizeof(LineNode), failMessage));
    return newLineNodeOf(text, std::strlen(text), failMessage);
}

// The text goes one byte behind the node, at an address that is no block's
// start: that is how guardedFree tells it from a block of its own.
LineNode* newLineNodeOf(const char* text, std::size_t length, const char* failMessage) {
    LineNode* node = newLineNodeSized(length, failMessage);
    if (node) std::memcpy(node->text, text, length);
    return node;
}

// The heap hands out zero-filled blocks, so the text is all NULs.
LineNode* newLineNodeSized(std::size_t length, const char* failMessage) {
    auto* node = static_cast<LineNode*>(guardedAlloc(sizeof(LineNode) + INNER_TEXT_OFFSET + length + 1, failMessage));
    if (!node) return nullptr;
    node->text = reinterpret_cast<char*>(node + 1) + INNER_TEXT_OFFSET;
    return node;
}

// The sentinels are ordinary stops: only a null link ends the walk early.
LineNode* walkNodes(LineNode* node, std::int16_t n) {
    for (; node && n > 0; --n) node = node->next;
    for (; node && n < 0; ++n) node = node->prev;
    return node;
}

void setNode(const char* source, LineNode* node, LineNode* prev, LineNode* next, char* buffer) {
    node->text = buffer;
    node->prev = prev;
    node->next = next;
    if (buffer) std::strcpy(buffer, source);
}

void linkChainAfter(LineNode* first, std::int16_t n, LineNode* after) {
    linkRunAfter(first, walkNodes(first, static_cast<std::int16_t>(n - 1)), after);
}

// The run is counted as it goes in (a walk as long as the run, which its
// maker has just walked too).
void linkRunAfter(LineNode* first, LineNode* last, LineNode* after) {
    std::int32_t count = 1;
    for (LineNode* node = first; node != last && node; node = node->next) ++count;
    first->prev = after;
    last->next = after->next;
    after->next->prev = last;
    after->next = first;
    linkedLines += count;
    ++listChanges;
}

// The n nodes keep their outer links: a register that takes them can put
// them back where they were.
void unlinkLines(LineNode* first, std::int16_t n) {
    LineNode* before = first->prev;
    LineNode* after = first;
    bool checkInRun = false;
    for (std::int16_t i = 0; i < n && after; ++i) {
        checkInRun = checkInRun || after == listCheckNext;
        after = after->next;
    }
    before->next = after;
    after->prev = before;
    if (checkInRun) listCheckNext = after;
    linkedLines -= n;
    ++listChanges;
}

// A run taken out of the list still points at its old neighbours, so the
// walk must stop at the last real line and never free the tail sentinel,
// whatever count the caller asked for. A run read from a file ends in a
// null link, which stops the walk as well.
void freeLines(LineNode* first, std::int16_t n) {
    if (n < 1 || !first) return;
    LineNode* node = first;
    for (std::int16_t freed = 0; node && freed < n; ++freed) {
        LineNode* next = node->next;
        guardedFree(node->text);
        guardedFree(node);
        if (next == tailNode) break;
        node = next;
    }
}

// Each line counts its characters, its newline and one byte more: the size
// it takes in a file written with CR LF line ends.
std::int32_t countChars(LineNode* first, std::int16_t n) {
    if (!first) return -1;
    if (n < 1) return 0;
    if (!walkNodes(first, static_cast<std::int16_t>(n - 1))) return -1;
    std::int32_t total = 0;
    LineNode* node = first;
    for (std::int16_t i = 0; i < n; ++i, node = node->next) {
        // A sentinel inside the run means there are fewer than n lines.
        if (!node->text) return -1;
        total += static_cast<std::int32_t>(std::strlen(node->text)) + 1;
    }
    return total;
}

std::int16_t lastIndexOf(const char* text) {
    int length = static_cast<int>(std::strlen(text));
    return length >= 2 ? unitStartIndex(text, length - 2) : 0;
}

}  // namespace zu
