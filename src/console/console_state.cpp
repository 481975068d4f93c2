#include "console/console_state.h"

namespace zu {

ConsoleLayerState consoleLayerState;

}  // namespace zu
