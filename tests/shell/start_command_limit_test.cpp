// The +command of the command line at the edge of its buffer: a text that
// fits is run as it is; one longer is not run at all, because cut short it
// would be another command.
#include <gtest/gtest.h>

#include <string>

#include "harness/session.h"
#include "linecmd/file_list.h"

namespace zu::test {
namespace {

TEST(StartCommandLimit, FitsWholeOrIsNotRun) {
    const std::string x78(78, 'x');
    // Line 1 holds the 78 x's alone, line 2 the 78 x's and then "yz".
    const std::string text = "first\n" + x78 + "\n" + x78 + "yz\n";
    struct Case {
        const char* name;
        std::string command;  // after "+"
        const char* pending;  // what is kept (nullptr: the command itself)
        int line;             // the cursor line after the start
    };
    const Case cases[] = {
        {"the longest search that fits", "/" + x78, nullptr, 1},
        {"one byte more is not run", "/" + x78 + "y", "", 0},
        {"far longer is not run", "/" + x78 + "yz" + std::string(40, 'q'), "", 0},
    };
    for (const Case& c : cases) {
        Session session({"+" + c.command, "a.txt"}, {{"a.txt", text}});
        ASSERT_FALSE(session.exited()) << c.name;
        EXPECT_EQ(std::string(pendingStartCommand), c.pending ? std::string(c.pending) : c.command) << c.name;
        EXPECT_EQ(session.cursorLine(), c.line) << c.name;
    }
}

}  // namespace
}  // namespace zu::test
