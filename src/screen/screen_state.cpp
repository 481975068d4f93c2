#include "screen/screen_state.h"

namespace zu {

ScreenLayerState screenLayerState;

}  // namespace zu
