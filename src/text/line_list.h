// The edit buffer: a doubly linked list of lines between two sentinels, the
// cursor globals, and the primitives that walk, link, unlink, free and count
// runs of lines.
#pragma once
#include <cstdint>

namespace zu {

// One line. text is a heap copy of the line's characters, then exactly one
// newline, then NUL; null in the two sentinels.
struct LineNode {
    char* text;
    LineNode* prev;
    LineNode* next;
};

// A detached run of lines. A Register begins with the same two fields, so a
// register can be handed wherever a LineChain is filled.
struct LineChain {
    LineNode* chain;
    std::int16_t lineCount;
};

extern LineNode* headNode;
extern LineNode* tailNode;
extern std::int16_t lastLineNo;
extern LineNode* curLine;
extern std::int16_t curLineNo;
extern std::int16_t curCol;
extern char modifiedFlag;

// Resets the buffer globals to their start values (no lines, no sentinels).
void resetLineList();

LineNode* walkNodes(LineNode* node, std::int16_t n);
void setNode(const char* source, LineNode* node, LineNode* prev, LineNode* next, char* buffer);
void linkChainAfter(LineNode* first, std::int16_t n, LineNode* after);
void unlinkLines(LineNode* first, std::int16_t n);
void freeLines(LineNode* first, std::int16_t n);
std::int32_t countChars(LineNode* first, std::int16_t n);

}  // namespace zu
