// TEST HOOKS ONLY. What the editing layer keeps out of sight that a test
// must see to tell a kept node from a leaked one; nothing in the editor
// calls these.
#pragma once
#include <cstdint>

namespace zu {

// ---- registers (edit/registers.cpp) ----

// Detached nodes currently kept alive for the unnamed register
// (retireNode, edit/registers.h).
std::int16_t keptNodeCount();

}  // namespace zu
