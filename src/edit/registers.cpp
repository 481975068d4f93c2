#include "edit/registers.h"

#include "text/memory_guard.h"

namespace zu {

Register* unnamedRegister;
Register* insertRegister;
Register* namedRegisters[26];
Register* selectedRegister;
UndoRecord* undoRecord;
char saveToRegister;

void resetRegisters() {
    unnamedRegister = nullptr;
    insertRegister = nullptr;
    for (Register*& reg : namedRegisters) reg = nullptr;
    selectedRegister = nullptr;
    undoRecord = nullptr;
    saveToRegister = 'y';
}

Register* newRegister() {
    auto* reg = static_cast<Register*>(guardedAlloc(sizeof(Register), nullptr));
    emptyRegister(reg);
    return reg;
}

void setRegister(Register* reg, LineNode* chain, std::int16_t count, char state, char kind) {
    if (reg->state == 'o' && reg->chain && reg->lineCount > 0) freeLines(reg->chain, reg->lineCount);
    reg->chain = chain;
    reg->lineCount = count;
    reg->state = state;
    reg->kind = kind;
}

void emptyRegister(Register* reg) { setRegister(reg, nullptr, 0, 'i', 'r'); }

void setUndo(std::int16_t insFirstLine, std::int16_t insFirstCol, std::int16_t insLastLine,
             std::int16_t insLastCol, std::int16_t restoreLine, std::int16_t restoreCol) {
    *undoRecord = {insFirstLine, insFirstCol, insLastLine, insLastCol, restoreLine, restoreCol};
}

void forgetUndo() { setUndo(-1, -1, -1, -1, -1, -1); }

}  // namespace zu
