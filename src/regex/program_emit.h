// The compiler's emit position and the operations that write, insert and
// link nodes. The pattern is parsed twice with the same steps: the first
// pass only counts bytes (no program yet, linking does nothing), the second
// writes into a block of exactly that size. Nodes are named by their offset
// in the program, which both passes can compute.
#pragma once
#include <cstdint>

#include "regex/pattern_program.h"

namespace zu {

struct CompileState {
    const char* parse;    // the next pattern character
    int groupCount;       // the number the next group gets
    std::uint8_t* code;   // the program being written; null while counting
    int size;             // bytes emitted or counted so far
    int capacity;         // bytes the program block holds (writing pass)
    PatternReading reading;
};

inline bool isRepeat(char c) { return c == '*' || c == '+' || c == '?'; }

// A node with a zero next offset at the emit position; returns its offset.
int emitNode(CompileState& state, std::uint8_t code);
void emitByte(CompileState& state, std::uint8_t byte);
// Moves everything from position to the end 3 bytes up and puts a new node
// (zero next offset) at position: a repetition or alternative in front of
// an atom already emitted.
void insertNode(CompileState& state, std::uint8_t code, int position);
// Follows next offsets from chain to its last node and points that node at
// target.
void linkTail(CompileState& state, int chain, int target);
// linkTail on the chain right after node, when node is an alternative.
void linkOperandTail(CompileState& state, int node, int target);

// Fills in firstChar, anchored, requiredText and requiredLength from the
// finished program; flags are those of the top-level alternation.
void setSearchHints(PatternProgram* program, int flags);

}  // namespace zu
