#include "motion/text_objects.h"

namespace zu {

// Arrives with the paragraph motions.
std::int16_t paragraphTarget(std::int16_t) { return -1; }

// Arrives with the section motions.
std::int16_t sectionTarget(int, const char*, std::int16_t) { return -1; }

// Arrives with the sentence motions, which need the search.
int sentenceTarget(char, std::int16_t, std::int16_t&, std::int16_t&) { return -1; }

// Arrives with the bracket match, which needs the search.
int matchBracket() { return -1; }

}  // namespace zu
