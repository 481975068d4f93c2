/*
 * Text passes between the unnamed register and the selected one as whole copied chains, so the two
 * never share nodes. storeToSelected copies out after a delete or yank, loadFromSelected copies in
 * before a put. Both leave selectedRegister null on every return, so a selection serves one
 * command.
 */
#include "edit/register_copies.h"

#include "console/message_line.h"

namespace zu {

namespace {

void dropUnnamed() {
    // The undo record relies on the unnamed register's text, so the two are dropped together.
    selectedRegister = nullptr;
    emptyRegister(unnamedRegister);
    forgetUndo();
}

}  // namespace

Outcome copyRegisterInto(Register* dest, Register* src) {
    if (!src->chain || src->lineCount <= 0) {
        emptyRegister(dest);
        return Outcome::done;
    }
    // Copying comes first because setRegister frees an owned old chain; a failed copy leaves dest
    // unchanged.
    LineNode* copy = copyChain(src->chain, src->lineCount, 0, WHOLE_LINE);
    if (!copy) {
        heapWaitNotice();
        return Outcome::failed;
    }
    setRegister(dest, copy, src->lineCount, RegisterState::owned, src->kind);
    return Outcome::done;
}

Outcome storeToSelected() {
    if (selectedRegister && copyRegisterInto(selectedRegister, unnamedRegister) == Outcome::failed) {
        dropUnnamed();
        return Outcome::failed;
    }
    selectedRegister = nullptr;
    return Outcome::done;
}

Outcome loadFromSelected() {
    Register* selected = selectedRegister;
    if (!selected) return Outcome::done;
    // An empty selection fails without touching the unnamed register or undo record.
    if (!selected->chain || selected->lineCount <= 0) {
        selectedRegister = nullptr;
        return Outcome::failed;
    }
    LineNode* copy = copyChain(selected->chain, selected->lineCount, 0, WHOLE_LINE);
    if (!copy) {
        heapWaitNotice();
        dropUnnamed();
        return Outcome::failed;
    }
    // Named registers only ever own their text; the copy is owned alike.
    setRegister(unnamedRegister, copy, selected->lineCount, RegisterState::owned, selected->kind);
    selectedRegister = nullptr;
    return Outcome::done;
}

}  // namespace zu
