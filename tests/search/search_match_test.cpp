// matchInLine: the first match from a column forward, the last match that
// starts at or before a column backward.
#include "regex/regex_test_support.h"
#include "search/pattern_dialect.h"
#include "search/text_search.h"

namespace zu::test {
namespace {

using MatchInLine = RegexTest;

TEST_F(MatchInLine, BothDirections) {
    struct Case {
        const char* pattern;
        const char* text;
        int direction;
        int column;
        int found;
        int length;  // forward only
    };
    const Case cases[] = {
        {"ab", "xxabab", 1, 0, 2, 2},
        {"ab", "xxabab", 1, 3, 4, 2},
        {"ab", "xxabab", 1, 5, -1, 0},
        {"ab", "xxabab", 1, 6, -1, 0},    // the end of the text
        {"ab", "xxabab", 1, 9, -1, 0},    // past it
        {"a*", "baaa", 1, 0, 0, 0},       // leftmost, empty
        {"a*", "baaa", 1, 1, 1, 3},
        {"$", "abc", 1, 1, 3, 0},
        {"ab", "xxabab", -1, 5, 4, 0},
        {"ab", "xxabab", -1, 4, 4, 0},
        {"ab", "xxabab", -1, 3, 2, 0},
        {"ab", "xxabab", -1, 1, -1, 0},
        {"ab", "xxabab", -1, -1, -1, 0},
        // Overlapping matches: each one after the start of the last kept.
        {"aa", "aaaa", -1, 3, 2, 0},
        {"a", "", -1, 0, -1, 0},
        {"x*", "", -1, 0, 0, 0},
        // Every run starts a text of its own, so "^" matches where the
        // forward search begins; the callers' "^" rule keeps it to column 0.
        {"^b", "ab", 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        Program program(compilePattern(c.pattern));
        std::int16_t length = -7;
        std::int16_t found = matchInLine(c.direction, c.text, static_cast<std::int16_t>(c.column), program.get(), length);
        EXPECT_EQ(found, c.found) << c.pattern << " in \"" << c.text << "\" dir " << c.direction << " from " << c.column;
        if (c.direction == 1) {
            EXPECT_EQ(length, c.length) << c.pattern << " in " << c.text;
        }
    }
}

}  // namespace
}  // namespace zu::test
