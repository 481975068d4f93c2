/*
 * Defines the one shared instance of each state record.
 */
#include "platform/platform_state.h"

namespace zu {

PlatformLayerState platformLayerState;
// Its initialisation calls bootScreen() to fill screenGrid.
PlatformProcessState platformProcessState;

}  // namespace zu
