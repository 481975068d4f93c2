#include "text/text_state.h"

namespace zu {

TextLayerState textLayerState;

}  // namespace zu
