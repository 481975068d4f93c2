// Every piece of mutable state of the search layer, in one place: a fresh
// editor starts from searchLayerState = {}.
#pragma once

#include "regex/pattern_program.h"
#include "search/pattern_dialect.h"

namespace zu {

constexpr int SEARCH_PATTERN_SIZE = 128;

struct SearchLayerState {
    // lastSearchPattern and lastSearchDirection (text_search.h).
    char lastSearchPattern[SEARCH_PATTERN_SIZE] = "";
    char lastSearchDirection = 0;

    // Private to global_pattern.cpp: the program of the last pattern
    // lineMatchesGlobalPattern was asked about, with the options and the
    // reading it was compiled under.
    struct GlobalPatternPart {
        PatternProgram* program = nullptr;
        char pattern[PATTERN_TEXT_SIZE] = "";
        bool magic = false;
        bool ic = false;
        bool byCharacters = false;
    } globalPattern;
};

extern SearchLayerState searchLayerState;

}  // namespace zu
