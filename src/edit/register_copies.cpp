#include "edit/register_copies.h"

#include "console/message_line.h"

namespace zu {

namespace {

void dropUnnamed() {
    selectedRegister = nullptr;
    emptyRegister(unnamedRegister);
    forgetUndo();
}

}  // namespace

int copyRegisterInto(Register* dest, Register* src) {
    if (!src->chain || src->lineCount <= 0) {
        emptyRegister(dest);
        return 0;
    }
    LineNode* copy = copyChain(src->chain, src->lineCount, 0, WHOLE_LINE);
    if (!copy) {
        heapWaitNotice();
        return -1;
    }
    setRegister(dest, copy, src->lineCount, RegisterState::owned, src->kind);
    return 0;
}

int storeToSelected() {
    if (selectedRegister && copyRegisterInto(selectedRegister, unnamedRegister) == -1) {
        dropUnnamed();
        return -1;
    }
    selectedRegister = nullptr;
    return 0;
}

int loadFromSelected() {
    Register* selected = selectedRegister;
    if (!selected) return 0;
    if (!selected->chain || selected->lineCount <= 0) {
        selectedRegister = nullptr;
        return -1;
    }
    LineNode* copy = copyChain(selected->chain, selected->lineCount, 0, WHOLE_LINE);
    if (!copy) {
        heapWaitNotice();
        dropUnnamed();
        return -1;
    }
    // Named registers only ever own their text; the copy is owned alike.
    setRegister(unnamedRegister, copy, selected->lineCount, RegisterState::owned, selected->kind);
    selectedRegister = nullptr;
    return 0;
}

}  // namespace zu
