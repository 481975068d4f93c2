#include "edit/registers.h"
#include "edit/edit_test_hooks.h"

#include "console/message_line.h"
#include "text/memory_guard.h"

namespace zu {

const char BUFFER_FULL_MESSAGE[] = CODE_HIGHLIGHT "File too big" CODE_NORMAL;

// Lines taken out of the buffer that the unnamed register may still walk
// through. Only the unnamed register ever refers to buffer lines (state
// inBuffer), and it is given its lines while they are in the buffer; a node
// taken out later keeps its old links, so the register's walk still
// passes through it. A node outside that walk can never come into it
// again (nodes in the buffer only ever link to nodes in the buffer), so
// such a node is freed at once, and the kept ones all go as soon as the
// unnamed register is given other text.
struct KeptNode {
    LineNode* node;
    KeptNode* next;
};

namespace {

constexpr auto& part = editLayerState.registers;

void freeNode(LineNode* node) {
    guardedFree(node->text);
    guardedFree(node);
}

void releaseKeptNodes() {
    while (part.keptNodes) {
        KeptNode* kept = part.keptNodes;
        part.keptNodes = kept->next;
        freeNode(kept->node);
        guardedFree(kept);
    }
    part.keptCount = 0;
}

// The walk of a register is bounded by its count, never by a null link.
bool registerReaches(const Register* reg, const LineNode* target) {
    LineNode* node = reg->chain;
    for (std::int16_t i = 0; i < reg->lineCount && node && node->text; ++i, node = node->next)
        if (node == target) return true;
    return false;
}

}  // namespace

Register* newRegister() {
    auto* reg = static_cast<Register*>(guardedAlloc(sizeof(Register), nullptr));
    emptyRegister(reg);
    return reg;
}

void setRegister(Register* reg, LineNode* chain, std::int16_t count, RegisterState state, TextShape kind) {
    if (reg->state == RegisterState::owned && reg->chain && reg->lineCount > 0) freeLines(reg->chain, reg->lineCount);
    reg->chain = chain;
    reg->lineCount = count;
    reg->state = state;
    reg->kind = kind;
    // New text in the unnamed register starts in the buffer or is its own,
    // so nothing kept for the old text can be reached any more.
    if (reg == unnamedRegister) releaseKeptNodes();
}

void emptyRegister(Register* reg) { setRegister(reg, nullptr, 0, RegisterState::inBuffer, TextShape::lines); }

void setUndo(std::int16_t insFirstLine, std::int16_t insFirstCol, std::int16_t insLastLine,
             std::int16_t insLastCol, std::int16_t restoreLine, std::int16_t restoreCol) {
    *undoRecord = {insFirstLine, insFirstCol, insLastLine, insLastCol, restoreLine, restoreCol};
}

void forgetUndo() { setUndo(-1, -1, -1, -1, -1, -1); }

void rangeRestorePosition(std::int16_t first, std::int16_t last, std::int16_t& line, std::int16_t& col) {
    if (last == lastLineNo) {
        line = first > 0 ? static_cast<std::int16_t>(first - 1) : std::int16_t{0};
        col = WHOLE_LINE;
    } else {
        line = first;
        col = -1;
    }
}

void retireNode(LineNode* node) {
    if (!node) return;
    if (!unnamedRegister || unnamedRegister->state != RegisterState::inBuffer ||
        !registerReaches(unnamedRegister, node)) {
        freeNode(node);
        return;
    }
    auto* kept = static_cast<KeptNode*>(guardedAlloc(sizeof(KeptNode), nullptr));
    kept->node = node;
    kept->next = part.keptNodes;
    part.keptNodes = kept;
    ++part.keptCount;
}

std::int16_t keptNodeCount() { return part.keptCount; }

void clearAllRegisters() {
    emptyRegister(unnamedRegister);
    emptyRegister(insertRegister);
    for (Register* reg : namedRegisters) emptyRegister(reg);
    selectedRegister = nullptr;
    forgetUndo();
}

bool roomForLines(std::int32_t added) {
    if (static_cast<std::int32_t>(lastLineNo) + 1 + added <= MAX_BUFFER_LINES) return true;
    showMessage(BUFFER_FULL_MESSAGE);
    return false;
}

void releaseUnnamedLines() {
    if (unnamedRegister && unnamedRegister->state == RegisterState::owned && saveToRegister)
        emptyRegister(unnamedRegister);
}

}  // namespace zu
