// The targets that the operators d, c, y and ! take from a mark, a search,
// a sentence or a paragraph. The region itself is worked out with the
// other operator motions (edit/operator_motion.h); the search that finds a
// target is search/text_search.h's operatorSearchTarget.
#include <cstdio>

#include "edit/operator_motion.h"
#include "linecmd/search.h"

namespace zu {

int operatorTarget(const char* text, std::int16_t count, std::int16_t& startLine, std::int16_t& startColumn,
                   std::int16_t& endLine, std::int16_t& endColumn) {
    OperatorRange region{};
    if (targetRegion(text, count, region) == -1) return -1;
    startLine = region.firstLine;
    startColumn = region.firstCol;
    endLine = region.lastLine;
    endColumn = region.lastCol;
    return 0;
}

}  // namespace zu
