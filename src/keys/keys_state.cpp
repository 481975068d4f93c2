#include "keys/keys_state.h"

namespace zu {

KeysLayerState keysLayerState;

}  // namespace zu
