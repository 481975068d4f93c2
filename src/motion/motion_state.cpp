/*
 * Defines the shared motion state, constant-initialized before any dynamic initializer runs.
 */
#include "motion/motion_state.h"

namespace zu {

constinit MotionLayerState motionLayerState;

}  // namespace zu
