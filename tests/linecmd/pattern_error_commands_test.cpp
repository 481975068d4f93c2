// A pattern error as the user meets it in each kind of command: the
// message is the engine's, unless the command finishing its own work shows
// its own afterwards (the pattern delete's count), and the command loop
// goes on.
#include <gtest/gtest.h>

#include "harness/session.h"

namespace zu::test {
namespace {

const char* const TEXT = "one a two\nthree aa\nfour\nfive a\nsix\n";

struct ErrorCase {
    std::vector<std::string> args;  // before the file name
    std::string keys;
    std::string message;
    int cursorLine;
};

TEST(PatternErrorCommands, WhatTheMessageLineShowsAndTheLoopGoesOn) {
    const ErrorCase cases[] = {
        {{}, "/a**\r", "nested *?+", 0},
        {{}, "?a**\r", "nested *?+", 0},
        {{}, ":s/a**/b/\r", "nested *?+", 0},
        {{}, "3G:.,$s/a**/x/g\r", "nested *?+", 2},
        {{}, ":g/a/s/a**/b/\r", "nested *?+", 0},
        {{}, ":g/a**/p\r", "nested *?+", 0},
        // The delete finishes its run on the way out and reports its count.
        {{}, ":g/a**/d\r", "0 lines deleted", 0},
        {{}, "d/a**\r", "nested *?+", 0},
        {{}, "y?a**\r", "nested *?+", 0},
        {{}, ":/a**/p\r", "nested *?+", 0},
        {{}, ":e +/a** b.txt\r", "nested *?+", 0},
        // The start command: the loop is still entered.
        {{"+/a**"}, "", "nested *?+", 0},
        {{"+:s/a**/x/"}, "", "nested *?+", 0},
        {{"+:g/a**/d"}, "", "0 lines deleted", 0},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.keys.empty() ? c.args[0] : c.keys);
        std::vector<std::string> args = c.args;
        args.push_back("a.txt");
        Session s(args, {{"a.txt", TEXT}, {"b.txt", "b a\nb aa\n"}});
        s.keys(c.keys);
        EXPECT_EQ(s.messageLine(), c.message);
        EXPECT_EQ(s.cursorLine(), c.cursorLine);
        EXPECT_FALSE(s.exited());
        s.keys("x");
        EXPECT_EQ(s.bells(), 0);
    }
}

}  // namespace
}  // namespace zu::test
