// Replacement expansion: the template's escapes, the match and its groups,
// and a destination that never receives more than it holds.
#include <cstring>

#include "platform/heap.h"
#include "regex_test_support.h"
#include "text/memory_guard.h"

namespace zu::test {
namespace {

using ReplacementTest = RegexTest;

TEST_F(ReplacementTest, TemplatesPutInTheMatchAndItsGroups) {
    struct Case {
        const char* pattern;
        const char* text;
        const char* replacementTemplate;
        const char* expected;
    };
    const Case cases[] = {
        {"b", "abc", "[&]", "[b]"},
        {"b", "abc", "&&", "bb"},
        {"b", "abc", "<\\0>", "<b>"},       // \0 is the whole match
        {"b", "abc", "x\\1y", "xy"},        // no group 1: nothing
        {"(a)(b)", "ab", "\\2\\1", "ba"},
        {"(a)(b)(c)(d)(e)(f)(g)(h)(i)", "abcdefghi", "\\9\\8-\\1", "ih-a"},
        {"(x)?b", "b", "[\\1]", "[]"},      // a group that took no part
        {"b", "abc", "\\\\", "\\"},
        {"b", "abc", "\\&", "&"},
        {"b", "abc", "\\n", "\\n"},         // any other character keeps the backslash
        {"b", "abc", "a\\", "a\\"},         // so does the end of the template
        {"b", "abc", "\\\\1", "\\1"},       // an escaped backslash before a digit
        {"b", "abc", "\\\\&", "\\b"},
        {"b", "abc", "\\\\\\&", "\\&"},
        {"b", "abc", "", ""},
        {"x*", "abc", "-&-", "--"},         // an empty match inserts nothing
        {"(a*)(b*)", "aabbb", "\\2\\1", "bbbaa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.replacementTemplate);
        Program program = compile(c.pattern);
        ASSERT_EQ(execRegex(program.get(), c.text), 1);
        char out[64];
        std::memset(out, '#', sizeof out);
        int length = expandReplacement(program.get(), c.replacementTemplate, out, sizeof out);
        EXPECT_STREQ(out, c.expected);
        EXPECT_EQ(length, static_cast<int>(std::strlen(c.expected)));
    }
}

TEST_F(ReplacementTest, ADestinationTooSmallReceivesTheCutTextAndNothingBeyond) {
    Program program = compile(".*");
    const char* text = "0123456789";
    ASSERT_EQ(execRegex(program.get(), text), 1);
    struct Case {
        const char* replacementTemplate;
        int capacity;
        const char* expected;
        int result;
    };
    const Case cases[] = {
        {"&", 11, "0123456789", 10},  // exactly fits with its NUL
        {"&", 10, "012345678", -1},
        {"<&>", 5, "<012", -1},
        {"abcdefgh", 4, "abc", -1},
        {"abc", 4, "abc", 3},
        {"&", 1, "", -1},
        {"", 1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.replacementTemplate) + " in " + std::to_string(c.capacity));
        // A block of exactly the capacity: the heap's guards catch any byte
        // written past it.
        auto* out = static_cast<char*>(guardedAlloc(static_cast<std::size_t>(c.capacity), nullptr));
        EXPECT_EQ(expandReplacement(program.get(), c.replacementTemplate, out, c.capacity), c.result);
        EXPECT_STREQ(out, c.expected);
        EXPECT_TRUE(heapIsConsistent());
        guardedFree(out);
    }
}

}  // namespace
}  // namespace zu::test
