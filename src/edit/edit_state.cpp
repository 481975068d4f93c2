#include "edit/edit_state.h"

namespace zu {

constinit EditLayerState editLayerState;

}  // namespace zu
