// Word motions: the target inside one line, as the steps read, and the
// command that crosses lines when the line runs out.
#include <gtest/gtest.h>

#include "harness/session.h"
#include "motion/word_motions.h"
#include "motion_test_support.h"

namespace zu::test {
namespace {

TEST(WordTarget, StepsInsideOneLine) {
    struct Case {
        const char* text;  // without its newline
        int col;
        char cmd;
        int count;
        int target;
    };
    const Case cases[] = {
        {"abc def", 0, 'w', 1, 4},
        {"abc def", 4, 'w', 1, -1},  // the last word: nothing more in the line
        {"abc def", 6, 'w', 1, -1},
        {"foo.bar", 0, 'w', 1, 3},   // a word stops on punctuation right after it
        {"foo.bar", 3, 'w', 1, 4},
        {"foo .bar", 0, 'w', 1, 4},  // past the blanks onto the punctuation
        {"a,;  b", 1, 'w', 1, 5},    // punctuation and blanks crossed together
        {"foo.bar baz", 0, 'W', 1, 8},
        {"one two three four", 0, 'w', 3, 14},
        {"one two", 0, 'w', 3, -1},
        {"foo.bar", 0, 'e', 1, 2},
        {"foo.bar", 2, 'e', 1, 3},   // onto the end of the punctuation run
        {"foo.bar", 0, 'E', 1, 6},
        {"foo   bar", 2, 'e', 1, 8},
        {"a.,b", 0, 'e', 1, 2},
        {"ab  ", 1, 'e', 1, -1},     // only blanks left
        {"x  (y)", 4, 'b', 1, 3},    // back over the punctuation run
        {"x  (y)", 3, 'b', 1, 0},
        {"x  (y)", 4, 'B', 1, 3},
        {"foo bar", 6, 'b', 1, 4},
        {"foo bar", 4, 'b', 1, 0},
        {"foo.bar", 6, 'B', 1, 0},
        {"one a", 4, 'b', 1, 0},     // from a one-letter word to the word before
        {"  ab", 2, 'b', 1, -1},     // only blanks before
        {"abc", 0, 'b', 1, -1},
        {"", 0, 'w', 1, -1},
        {"", 0, 'b', 1, -1},
        {"\tx", 0, 'w', 1, 1},
        {"abc def", 0, 'q', 1, -1},
    };
    for (const Case& c : cases) {
        std::string text = std::string(c.text) + "\n";
        EXPECT_EQ(wordTarget(text.c_str(), static_cast<std::int16_t>(c.col), c.cmd, static_cast<std::int16_t>(c.count)),
                  c.target)
            << '"' << c.text << "\" from " << c.col << " " << c.count << c.cmd;
    }
}

TEST(WordTarget, ScanLineStopsBeforeTheHitOnlyWhenAskedTo) {
    constexpr ScanFor IN = ScanFor::inSet;
    constexpr ScanFor NOT_IN = ScanFor::notInSet;
    struct Case {
        const char* text;
        int col;
        int dir;
        ScanFor mode;
        bool back;
        int result;
    };
    const Case cases[] = {
        {"ab cd", 0, 1, IN, false, 2},
        {"ab cd", 0, 1, IN, true, 1},
        {"abcd", 0, 1, IN, false, -1},
        {"abcd", 0, 1, IN, true, 3},   // no blank: the end of the line
        {"ab cd", 4, -1, IN, false, 2},
        {"ab cd", 4, -1, IN, true, 3},
        {"abcd", 3, -1, IN, true, 0},
        {"abcd", 3, -1, IN, false, -1},
        {"  x", 0, 1, NOT_IN, false, 2},
        {"abcd", 3, 1, IN, true, -1},  // already at the last index
        {"abcd", 0, -1, IN, true, -1},
        {"abcd", -1, 1, IN, false, -1},
    };
    for (const Case& c : cases) {
        std::string text = std::string(c.text) + "\n";
        EXPECT_EQ(scanLine(text.c_str(), static_cast<std::int16_t>(c.col), c.dir, BLANKS, c.mode, c.back), c.result)
            << '"' << c.text << "\" from " << c.col << " dir " << c.dir << (c.mode == IN ? " in" : " not in")
            << (c.back ? " back" : "");
    }
}

struct Case {
    const char* start;  // keys that place the cursor
    const char* keys;
    int line;
    int col;
    bool bell;
};

void runCases(Session& session, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        session.keys(c.start);
        int bells = session.bells();
        session.keys(c.keys);
        EXPECT_EQ(session.cursorLine(), c.line) << c.start << " then " << c.keys;
        EXPECT_EQ(session.cursorColumn(), c.col) << c.start << " then " << c.keys;
        EXPECT_EQ(session.bells(), bells + (c.bell ? 1 : 0)) << c.start << " then " << c.keys;
    }
}

TEST(WordMotion, CrossesLinesOneStepAtATime) {
    Session session({"a.txt"}, {{"a.txt", textOf({
                                              "abc def",      // 0
                                              "  ghi jkl",    // 1
                                              "",             // 2
                                              "one two",      // 3
                                              "",             // 4
                                              "    ",         // 5
                                              "x",            // 6
                                              "last (word)",  // 7
                                          })}});
    runCases(session, {
        // The last word of a line: on to the next line's first non-blank.
        {"1G4l", "w", 1, 2, false},
        {"1G4l", "W", 1, 2, false},
        // e crossing stops there too, not at the end of that word.
        {"1G6l", "e", 1, 2, false},
        {"1G6l", "E", 1, 2, false},
        // The whole count does not fit: single steps, crossing counts as one.
        {"1G", "3w", 1, 6, false},
        {"1G", "4w", 2, 0, false},  // an empty line stops w at its column 0
        {"3G", "w", 3, 0, false},
        // b passes over empty lines and lines of blanks.
        {"4G", "b", 1, 6, false},
        {"7G", "b", 3, 4, false},
        {"7G", "B", 3, 4, false},
        {"7G", "2b", 3, 0, false},
        {"1G4l", "b", 0, 0, false},
        {"8G6l", "b", 7, 5, false},
        // A line that is one one-letter word: the b step starts on that
        // word's start and so goes on, here over the blank lines above.
        {"8G", "b", 3, 4, false},
    });
}

TEST(WordMotion, FailsOnlyWhenThereIsNoLineToCrossTo) {
    Session session({"a.txt"}, {{"a.txt", textOf({"first", "a b", "end word"})}});
    runCases(session, {
        {"1G", "b", 0, 0, true},
        {"3G5l", "w", 2, 5, true},
        {"3G5l", "e", 2, 7, false},
        {"3G7l", "e", 2, 7, true},
        // Steps already made stay made when a later one finds no line.
        {"2G", "5w", 2, 4, true},
        {"2G2l", "9b", 0, 0, true},
    });
}

}  // namespace
}  // namespace zu::test
