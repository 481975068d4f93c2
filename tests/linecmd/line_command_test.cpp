// The line-command interpreter: addresses and ranges, the delimited
// fields, which texts begin with a range, how the command word is split
// off, and which row of the command table a word reaches.
#include <cstring>

#include "line_command_support.h"
#include "motion/line_address.h"
#include "linecmd/command_words.h"
#include "linecmd/line_command.h"
#include "text/marks.h"
#include "text/key_table.h"
#include "options/option_values.h"

namespace zu::test {
namespace {

// Ten lines, the eighth empty (a paragraph boundary), the cursor on the
// fifth; mark a on the second line and the context mark on the seventh.
struct Ranges : ::testing::Test {
    FreshFileCommands fresh;
    Session session{{"a.txt"}, {{"a.txt", lf({"line 1", "line 2", "line 3", "line 4", "line 5", "line 6", "line 7",
                                              "", "line 9", "line 10"})}}};
    Ranges() {
        session.keys("5G");
        setMark('a', 1, 0);
        setMark(CONTEXT_MARK, 6, 0);
    }
};

TEST_F(Ranges, AddressFormsOffsetsAndTheirLimits) {
    struct Case {
        const char* text;
        int used;  // -1: invalid
        int first;
        int last;
    };
    const Case cases[] = {
        {".", 1, 4, 4},
        {"$", 1, 9, 9},
        {"3", 1, 2, 2},
        {"3,5", 3, 2, 4},
        {"%", 1, 0, 9},
        {"g", 1, 0, 9},
        {"1,$", 3, 0, 9},
        {"$-2,$", 5, 7, 9},
        {".+3", 3, 7, 7},
        {".+++", 4, 7, 7},
        {"++-", 3, 5, 5},  // two pluses and a minus make +1
        {"-", 1, 3, 3},
        {"+", 1, 5, 5},
        {".-4", 3, 0, 0},
        {".+3+2", 3, 7, 7},  // one offset group; the rest is the command's
        {"'a", 2, 1, 1},
        {"''", 2, 6, 6},
        {"'a,.", 4, 1, 4},
        {"3,}", 3, 2, 7},  // "}" as a second address: the next paragraph boundary
        {"3  d", 3, 2, 2},  // blanks after the range count, tabs do not
        {"3\td", 1, 2, 2},
        {"9999", -1, 0, 0},   // four digits, beyond the last line
        {"12345", -1, 0, 0},  // five digits
        {"3+12345", -1, 0, 0},
        {".+9999", -1, 0, 0},
        {"0", -1, 0, 0},
        {"'b", -1, 0, 0},  // unset mark
        {"'a,'b", -1, 0, 0},
        {"'", -1, 0, 0},
        {"5,", -1, 0, 0},
        {"x", -1, 0, 0},
        {"", -1, 0, 0},
        {"/line 9/", 8, 8, 8},
        {"?line 2?", 8, 1, 1},
        {"/line 3", 7, 2, 2},  // no closing delimiter, and the search wraps
        {"/nowhere/", -1, 0, 0},
    };
    for (const Case& c : cases) {
        std::int16_t first = -5;
        std::int16_t last = -5;
        int used = parseRange(c.text, first, last);
        EXPECT_EQ(used, c.used) << c.text;
        if (c.used >= 0 && used >= 0) {
            EXPECT_EQ(first, c.first) << c.text;
            EXPECT_EQ(last, c.last) << c.text;
        }
    }
}

TEST_F(Ranges, AReversedRangeIsTheOneRangeErrorWithAMessage) {
    std::int16_t first = 0;
    std::int16_t last = 0;
    EXPECT_EQ(parseRange("5,3", first, last), -1);
    EXPECT_EQ(session.messageLine(), "First address exceeds second");
    EXPECT_EQ(parseRange("3,0+1", first, last), -1);
    EXPECT_EQ(session.messageLine(), "First address exceeds second");
    session.keys("\x0c");
    EXPECT_EQ(parseRange("9,99", first, last), -1);
    EXPECT_EQ(session.messageLine(), "");
    // The whole command fails and the lines stay.
    EXPECT_TRUE(commandFails(session, "5,3up"));
    EXPECT_EQ(session.messageLine(), "First address exceeds second");
    EXPECT_EQ(session.line(2), "line 3");
}

TEST_F(Ranges, OffsetsAlone) {
    struct Case {
        const char* text;
        int used;
        int offset;
    };
    const Case cases[] = {{"", 0, 0},   {"x", 0, 0},      {"+", 1, 1},       {"-", 1, -1},
                          {"+-+-", 4, 0}, {"+9999", 5, 9999}, {"-12", 3, -12}, {"+12345", -1, 0}};
    for (const Case& c : cases) {
        std::int16_t offset = 77;
        EXPECT_EQ(parseOffset(c.text, offset), c.used) << c.text;
        if (c.used >= 0) {
            EXPECT_EQ(offset, c.offset) << c.text;
        }
    }
}

TEST_F(Ranges, ABareRangeGoesToItsFirstLine) {
    struct Case {
        const char* command;
        bool fails;
        int line;
    };
    const Case cases[] = {
        {"8", false, 7},  {"2,9", false, 1}, {".+2", false, 4},  {"-", false, 1},   {"$", false, 9},
        {"% ", false, 0}, {"3\t", false, 2}, {"12345", true, 2}, {"99", true, 2},   {"", true, 2},
        // "0" and "}" are never taken as the start of a range.
        {"0", true, 2},   {"}", true, 2},
    };
    for (const Case& c : cases) {
        session.keys("3G");
        EXPECT_EQ(commandFails(session, c.command), c.fails) << c.command;
        EXPECT_EQ(session.cursorLine(), c.line) << c.command;
    }
}

TEST(ExtractDelimited, FieldsEndAtTheFirstUnescapedDelimiter) {
    struct Case {
        const char* text;
        const char* field;
        int index;
    };
    const Case cases[] = {
        {"/abc/def", "abc", 4},
        {"/abc", "abc", 4},           // no closing delimiter: the index of the NUL
        {"/a\\/b/c", "a\\/b", 5},     // an escaped delimiter is copied with its backslash
        {"/a\\\\/b", "a\\\\", 4},     // a doubled backslash escapes nothing
        {"#x/y#z", "x/y", 4},
        {"//", "", 1},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        char field[16] = "junk";
        EXPECT_EQ(extractDelimited(c.text, field, sizeof field), c.index) << c.text;
        EXPECT_STREQ(field, c.field) << c.text;
    }
    // A field longer than its buffer is cut, and the index still counts.
    char small[4];
    EXPECT_EQ(extractDelimited("/abcdef/", small, sizeof small), 7);
    EXPECT_STREQ(small, "abc");
}

struct CommandWords : ::testing::Test {
    FreshFileCommands fresh;
    Session session{{"a.txt"}, {{"a.txt", lf({"one", "two", "three"})}}};
};

TEST_F(CommandWords, ExactWordsMustStandAloneAfterARange) {
    // After a range the command word is the whole rest of the text: an
    // exact word fails with a blank after it, a prefix word does not.
    EXPECT_TRUE(commandFails(session, "2f "));
    EXPECT_FALSE(commandFails(session, "2 f"));
    EXPECT_EQ(session.messageLine(), "\"a.txt\" line 1 of 3 --33%--   0 chars of 17");
    EXPECT_FALSE(commandFails(session, "1,2up "));
    EXPECT_EQ(session.lines(), (std::vector<std::string>{"ONE", "TWO", "three"}));
    // Without a range the word is split off at a blank or "=". (up left
    // the cursor on the last line of its range.)
    EXPECT_EQ(session.cursorLine(), 1);
    EXPECT_FALSE(commandFails(session, "  lo  "));
    EXPECT_EQ(session.lines(), (std::vector<std::string>{"ONE", "two", "three"}));
    // A range and a command that takes words: only w is split.
    EXPECT_TRUE(commandFails(session, "2r a.txt"));
    EXPECT_EQ(session.lineCount(), 3);
    EXPECT_FALSE(commandFails(session, "2w part.txt"));
    EXPECT_EQ(session.file("part.txt"), "two\r\n");
}

TEST_F(CommandWords, PrefixAndExactRows) {
    struct Case {
        const char* command;
        bool fails;
        const char* message;  // null: not looked at
    };
    const Case cases[] = {
        // "abc" begins with "ab": the abbreviation listing.
        {"abc", true, "No abbrevs active"},
        {"abbreviate", true, "No abbrevs active"},
        {"unabbrev zz", true, "abbrev 'zz' not on list"},
        {"unmap! zz", true, "macro 'zz' not on list"},
        {"unmap zz", true, "macro 'zz' not on list"},
        {"args", false, "[a.txt]"},
        {"rewind", true, nullptr},
        {"file", true, nullptr},
        {"f", false, "\"a.txt\" line 1 of 3 --33%--   0 chars of 17"},
        {"set ai", false, nullptr},
        {"upper", false, nullptr},
        {"lower", false, nullptr},
        // "ma" is not "map": it is taken as m, whose destination is missing.
        {"ma", true, nullptr},
        {"t", true, nullptr},
        {"sx", true, nullptr},
        {"quit", true, nullptr},
        {"zz", true, nullptr},
    };
    for (const Case& c : cases) {
        session.keys("\x0c");
        EXPECT_EQ(commandFails(session, c.command), c.fails) << c.command;
        if (c.message) {
            EXPECT_EQ(session.messageLine(), c.message) << c.command;
        }
    }
    EXPECT_TRUE(ai);
    // "map!" is tried before "map".
    EXPECT_FALSE(commandFails(session, "map! qq xx"));
    char value[8];
    EXPECT_GT(keyTableFind(inputMaps, "qq", value, sizeof value), 0);
    EXPECT_EQ(keyTableFind(commandMaps, "qq", value, sizeof value), -1);
}

TEST_F(CommandWords, CallersTextIsNotChanged) {
    char text[] = "w copy.txt";
    EXPECT_EQ(runLineCommand(text), Outcome::done);
    EXPECT_STREQ(text, "w copy.txt");
    EXPECT_EQ(session.file("copy.txt"), crlf({"one", "two", "three"}));
}

// A fresh editor takes no words from a command text of the last one: the
// text may be long gone.
TEST(CommandWordsReset, AFreshEditorForgetsTheLastCommandText) {
    static char text[] = "w name rest";
    startCommandWords(text);
    EXPECT_STREQ(nextCommandWord(" "), "w");
    Session session({"a.txt"}, {{"a.txt", "one\n"}});
    EXPECT_STREQ(restOfCommand(), "");
    EXPECT_STREQ(nextCommandWord(" "), "");
}

}  // namespace
}  // namespace zu::test
