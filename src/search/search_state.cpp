/*
 * Defines the search layer's shared state, initialized before any dynamic initializer runs.
 */
#include "search/search_state.h"

namespace zu {

constinit SearchLayerState searchLayerState;

}  // namespace zu
