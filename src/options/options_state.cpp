#include "options/options_state.h"

namespace zu {

OptionsLayerState optionsLayerState;

}  // namespace zu
