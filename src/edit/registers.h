// Registers and the undo record: the unnamed register (which doubles as the
// one-level undo store), the insert register and the named registers a-z.
#pragma once
#include <cstdint>
#include "text/line_list.h"

namespace zu {

constexpr std::int16_t WHOLE_LINE = 537;

// The first two fields are a LineChain, so a register can be filled
// wherever a chain is.
struct Register : LineChain {
    char state;  // 'o' owns its chain, 'i' refers to lines of the buffer
    char kind;   // 'r' whole lines, 's' characters
};

struct UndoRecord {
    std::int16_t insFirstLine;
    std::int16_t insFirstCol;
    std::int16_t insLastLine;
    std::int16_t insLastCol;
    std::int16_t restoreLine;
    std::int16_t restoreCol;
};

extern Register* unnamedRegister;
extern Register* insertRegister;
extern Register* namedRegisters[26];
extern Register* selectedRegister;
extern UndoRecord* undoRecord;
extern char saveToRegister;

void resetRegisters();
Register* newRegister();
void setRegister(Register* reg, LineNode* chain, std::int16_t count, char state, char kind);
void emptyRegister(Register* reg);
void setUndo(std::int16_t insFirstLine, std::int16_t insFirstCol, std::int16_t insLastLine,
             std::int16_t insLastCol, std::int16_t restoreLine, std::int16_t restoreCol);
void forgetUndo();

}  // namespace zu
