#include "shell/shell_state.h"

namespace zu {

constinit ShellLayerState shellLayerState;

}  // namespace zu
