/*
 * Keeps the engine's callbacks in the shared regexLayerState and defines the defaults.
 */
#include "regex/engine_services.h"

#include <cstdlib>

#include "regex/regex_state.h"

namespace zu {

void* systemPatternAllocate(std::size_t bytes) { return std::calloc(1, bytes); }
void noPatternBreak() {}
char32_t keepCase(char32_t c) { return c; }

// Programs compiled earlier are then freed through the new release, so it must accept their
// blocks.
void setPatternServices(const PatternServices& given) { regexLayerState.services = given; }

const PatternServices& patternServices() { return regexLayerState.services; }

}  // namespace zu
