#include "edit/delete.h"

namespace zu {

// Arrives with the delete operator.
int deleteText(std::int16_t, const char*, const char*) { return -1; }

}  // namespace zu
