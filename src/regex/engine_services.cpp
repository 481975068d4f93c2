#include "regex/engine_services.h"

#include <cstdlib>

namespace zu {

namespace {

void* systemAllocate(std::size_t bytes) { return std::calloc(1, bytes); }
void noBreak() {}

PatternServices services = {systemAllocate, std::free, noBreak};

}  // namespace

void setPatternServices(const PatternServices& given) { services = given; }

const PatternServices& patternServices() { return services; }

}  // namespace zu
