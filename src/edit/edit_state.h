// Every piece of mutable state of the editing layer, in one place: a fresh
// editor starts from editLayerState = {}. The registers themselves and the
// undo record live on the heap; start-up gives them out.
#pragma once
#include <cstdint>

namespace zu {

struct Register;
struct UndoRecord;
struct KeptNode;

// Leading blanks and tabs that a line break carries over: at most
// screenWidth - 2, and never more than this buffer holds.
constexpr int INDENT_TEXT_SIZE = 256;

struct EditLayerState {
    // The registers and the undo record (registers.h).
    Register* unnamedRegister = nullptr;
    Register* insertRegister = nullptr;
    Register* namedRegisters[26] = {};
    Register* selectedRegister = nullptr;
    UndoRecord* undoRecord = nullptr;
    bool saveToRegister = true;

    // Private to registers.cpp: the lines taken out of the buffer that the
    // unnamed register may still walk through.
    struct RegistersPart {
        KeptNode* keptNodes = nullptr;
        std::int16_t keptCount = 0;
    } registers;

    // Input mode (input_mode.h).
    bool repeatInProgress = false;
    bool recordInsert = true;
    bool openLineActive = false;
    char indentText[INDENT_TEXT_SIZE] = "";
};

extern EditLayerState editLayerState;

}  // namespace zu
