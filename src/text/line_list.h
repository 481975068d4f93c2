// The edit buffer: a doubly linked list of lines between two sentinels, the
// cursor globals, and the primitives that walk, link, unlink, free and count
// runs of lines.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/text_state.h"

namespace zu {

// One line. text is a heap copy of the line's characters, then exactly one
// newline, then NUL; null in the two sentinels.
//
// newLineNode keeps a line's first text in the node's own block, one byte
// behind the node: one block a line instead of two. That byte puts the
// text where no block of the heap can begin (platform/heap.h), so the code
// that replaces a text (node->text = other; guardedFree(old)) frees a text
// with a block of its own and leaves an inner one to go with its node.
struct LineNode {
    char* text;
    LineNode* prev;
    LineNode* next;
};

// Columns that name no character, for ranges and the undo record. Typed
// and put lines stay below 512 cells, so no real position comes near them.
// LAST_REAL_COLUMN is the highest column that can still be a place in a
// line; every column above it lies past the end of any line.
constexpr std::int16_t LAST_REAL_COLUMN = 536;
// The whole line, or a place past its end (after the line, for a put).
constexpr std::int16_t WHOLE_LINE = LAST_REAL_COLUMN + 1;
// A place before the line: a put there goes in as whole lines above it
// (any negative column reads so).
constexpr std::int16_t BEFORE_LINE = -100;

inline bool pastAnyLine(std::int16_t col) { return col > LAST_REAL_COLUMN; }

// A detached run of lines. A Register begins with the same two fields, so a
// register can be handed wherever a LineChain is filled.
struct LineChain {
    LineNode* chain;
    std::int16_t lineCount;
};

inline LineNode*& headNode = textLayerState.headNode;          // sentinel before line 0
inline LineNode*& tailNode = textLayerState.tailNode;          // sentinel after the last line
inline std::int16_t& lastLineNo = textLayerState.lastLineNo;   // 0-based number of the last line
inline LineNode*& curLine = textLayerState.curLine;            // the cursor line
inline std::int16_t& curLineNo = textLayerState.curLineNo;     // its 0-based number
inline std::int16_t& curCol = textLayerState.curCol;           // the cursor's index in its text
inline bool& modifiedFlag = textLayerState.modifiedFlag;       // once the text differs from the file

// What the list keeps up to date for its check (text/memory_guard.h): the
// lines linked between the sentinels, counted as runs go in and out, and
// the node the check looks at next as it goes round the list a slice at a
// time (moved off a run that is taken out, so it is always on the list or
// null, which starts the round again at the first line).
inline std::int32_t& linkedLines = textLayerState.linkedLines;
inline LineNode*& listCheckNext = textLayerState.listCheckNext;
// Counts how many times runs went in or out, so the check knows whether a
// whole round counted the lines of one unchanged list.
inline std::uint32_t& listChanges = textLayerState.listChanges;

// A new node on no list (both links null) holding a copy of text in its own
// block; a null text gives a node without one (a sentinel, or a node whose
// text the caller makes). The block comes from guardedAlloc: with a null
// failMessage a failure ends the program, with a message it is shown and
// null returned, nothing being left allocated.
LineNode* newLineNode(const char* text, const char* failMessage = nullptr);
// The same for the length bytes at text (text[length] need not be NUL).
LineNode* newLineNodeOf(const char* text, std::size_t length, const char* failMessage = nullptr);
// The same with room for a text of length bytes, all NUL, for the caller
// to fill in place.
LineNode* newLineNodeSized(std::size_t length, const char* failMessage = nullptr);
// The node n links after node (n < 0: before it); the sentinels count as
// nodes. Null when a null link is reached first (off a detached run).
LineNode* walkNodes(LineNode* node, std::int16_t n);
// Fills node: text = buffer, the two links; source is copied into buffer
// when buffer is not null.
void setNode(const char* source, LineNode* node, LineNode* prev, LineNode* next, char* buffer);
// Links the run of n nodes that starts at first into the list after the
// node after.
void linkChainAfter(LineNode* first, std::int16_t n, LineNode* after);
// The same for the run from first to last, when its last node is known.
void linkRunAfter(LineNode* first, LineNode* last, LineNode* after);
// Takes the n nodes from first out of the list; they keep their outer
// links, so they can go back where they were.
void unlinkLines(LineNode* first, std::int16_t n);
// Frees up to n nodes from first with their texts, stopping before the
// tail sentinel and at a null link.
void freeLines(LineNode* first, std::int16_t n);
// The size of n lines from first as a file with CR LF line ends (each
// text's length plus one); 0 for n < 1, -1 when there are fewer lines.
std::int32_t countChars(LineNode* first, std::int16_t n);
// The bytes of a line's text before its newline: the index of the newline
// that ends it. A text without one (never a line of the buffer) ends at its
// NUL, which then counts as the newline.
inline int textLengthOf(const char* text) {
    const int length = static_cast<int>(std::strlen(text));
    return length > 0 && text[length - 1] == '\n' ? length - 1 : length;
}
// The index of a line's last character (the first byte of it, in the
// character view): the newline is never a position of the cursor, and an
// empty line has only index 0.
std::int16_t lastIndexOf(const char* text);

}  // namespace zu
