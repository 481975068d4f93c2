// Emitting and linking nodes, for both passes of the compiler.
#include "regex/program_emit.h"

#include <cstring>

namespace zu {

namespace {

// The writing pass repeats the counting pass step for step, so it always
// fits; the check keeps any disagreement from writing past the block.
void reserve(CompileState& state, int bytes) {
    if (state.code && state.size + bytes > state.capacity) reportPatternError("regexp too big");
}

// While counting, the size stops at the limit: past it the pattern is
// refused anyway, and a count that cannot overflow keeps even an absurdly
// long pattern text from wrapping round to a small size.
void grow(CompileState& state, int bytes) {
    state.size += bytes;
    if (!state.code && state.size > MAX_PROGRAM_SIZE) state.size = MAX_PROGRAM_SIZE;
}

void storeOffset(std::uint8_t* node, int offset) {
    node[1] = static_cast<std::uint8_t>((offset >> 8) & 0xFF);
    node[2] = static_cast<std::uint8_t>(offset & 0xFF);
}

}  // namespace

int emitNode(CompileState& state, std::uint8_t code) {
    reserve(state, NODE_HEADER_SIZE);
    int position = state.size;
    if (state.code) {
        std::uint8_t* node = state.code + position;
        node[0] = code;
        storeOffset(node, 0);
    }
    grow(state, NODE_HEADER_SIZE);
    return position;
}

void emitByte(CompileState& state, std::uint8_t byte) {
    reserve(state, 1);
    if (state.code) state.code[state.size] = byte;
    grow(state, 1);
}

void insertNode(CompileState& state, std::uint8_t code, int position) {
    reserve(state, NODE_HEADER_SIZE);
    if (state.code) {
        std::uint8_t* node = state.code + position;
        std::memmove(node + NODE_HEADER_SIZE, node, static_cast<std::size_t>(state.size - position));
        node[0] = code;
        storeOffset(node, 0);
    }
    grow(state, NODE_HEADER_SIZE);
}

void linkTail(CompileState& state, int chain, int target) {
    if (!state.code) return;
    std::uint8_t* node = state.code + chain;
    for (std::uint8_t* next = nextNode(node); next; next = nextNode(node)) node = next;
    int position = static_cast<int>(node - state.code);
    storeOffset(node, nodeCode(node) == NODE_LOOP_BACK ? position - target : target - position);
}

void linkOperandTail(CompileState& state, int node, int target) {
    if (!state.code || state.code[node] != NODE_ALTERNATIVE) return;
    linkTail(state, node + NODE_HEADER_SIZE, target);
}

}  // namespace zu
