#include "edit/yank_put.h"

namespace zu {

// Arrives with yank and put.
int yankText(std::int16_t, const char*, LineNode*) { return -1; }

// Arrives with yank and put.
int putRegister(Register*, std::int16_t, std::int16_t) { return -1; }

}  // namespace zu
