/*
 * Constant-initialized, so references bound to this state during start-up find it ready.
 */
#include "linecmd/linecmd_state.h"

namespace zu {

constinit LinecmdLayerState linecmdLayerState;

}  // namespace zu
