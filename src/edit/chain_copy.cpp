// copyChain: the detached copy of a run of lines, or of the characters of
// a range, that registers hand out.
#include <cstring>

#include "edit/registers.h"
#include "text/memory_guard.h"

namespace zu {

namespace {

// The single blank clears the message line, which is all a failed copy
// says; its callers show their own notice.
constexpr const char* COPY_FAILED = " ";

void freeCopied(LineNode* first, std::int16_t made) {
    LineNode* node = first;
    for (std::int16_t i = 0; i < made && node; ++i) {
        LineNode* next = node->next;
        guardedFree(node->text);
        guardedFree(node);
        node = next;
    }
}

}  // namespace

LineNode* copyChain(LineNode* first, std::int16_t count, std::int16_t firstCol, std::int16_t lastCol) {
    if (count < 1 || !first) return nullptr;
    // The first node cannot be refused; every allocation after it can. Each
    // node after the first holds its text in its own block.
    LineNode* head = newLineNode(nullptr);
    LineNode* copy = head;
    LineNode* source = first;
    for (std::int16_t i = 1; i <= count; ++i, source = source->next) {
        // A count beyond the run is the caller's fault; the copy is refused
        // rather than read past it.
        if (!source || !source->text) {
            if (i > 1) copy->next = nullptr;
            freeCopied(head, i == 1 ? 1 : static_cast<std::int16_t>(i - 1));
            return nullptr;
        }
        int length = static_cast<int>(std::strlen(source->text));
        int start = (i == 1 ? firstCol : 0);
        if (start > length) start = length;
        if (start < 0) start = 0;
        int n = length - start;
        // The last line ends at lastCol, so it keeps its newline only when
        // the range reached it; a column past any line takes it whole, even
        // a line longer than the columns that name places in a line.
        if (i == count && !pastAnyLine(lastCol) && lastCol - start + 1 < n) n = lastCol - start + 1;
        if (n < 0) n = 0;
        if (i == 1) {
            auto* text = static_cast<char*>(guardedAlloc(static_cast<std::size_t>(n) + 1, COPY_FAILED));
            if (!text) {
                freeCopied(head, 1);
                return nullptr;
            }
            std::memcpy(text, source->text + start, static_cast<std::size_t>(n));
            text[n] = '\0';
            head->text = text;
            continue;
        }
        LineNode* node = newLineNodeOf(source->text + start, static_cast<std::size_t>(n), COPY_FAILED);
        if (!node) {
            freeCopied(head, static_cast<std::int16_t>(i - 1));
            return nullptr;
        }
        node->prev = copy;
        copy->next = node;
        copy = node;
    }
    copy->next = nullptr;
    return head;
}

}  // namespace zu
