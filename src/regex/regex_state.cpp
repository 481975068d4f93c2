#include "regex/regex_state.h"

namespace zu {

constinit RegexLayerState regexLayerState;

}  // namespace zu
