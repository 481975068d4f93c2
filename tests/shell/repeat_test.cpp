// "." after the commands that type text: the change commands and R and r,
// which repeat through the change of as many characters as were typed.
#include <gtest/gtest.h>

#include "harness/buffer_text.h"
#include "harness/session.h"
#include "edit/input_mode.h"

namespace zu::test {
namespace {

#define ESCAPE "\033"

using Lines = std::vector<std::string>;

TEST(Repeat, TypingCommandsRepeatWithTheirText) {
    struct Case {
        const char* name;
        Lines before;
        std::string keys;
        Lines after;
        Lines afterUndo;  // u after the repeat
    };
    const std::vector<Case> cases = {
        // S is repeated itself, not the x before it.
        {"S after x", {"one", "two", "three"}, "xjSnew" ESCAPE "j.", {"ne", "new", "new"}, {"ne", "new", "three"}},
        {"2S", {"a", "b", "c", "d", "e"}, "2Snew" ESCAPE "j.", {"new", "new", "e"}, {"new", "c", "d", "e"}},
        {"s after x", {"abcd", "abcd"}, "xjsX" ESCAPE "l.", {"bcd", "XXcd"}, {"bcd", "Xbcd"}},
        {"C after x", {"abcd", "abcd"}, "xjlCX" ESCAPE "0.", {"bcd", "X"}, {"bcd", "aX"}},
        {"cw after x", {"abcd", "ab cd"}, "xjcwX" ESCAPE "w.", {"bcd", "X X"}, {"bcd", "X cd"}},
        // R overwrites as many characters again, r one.
        {"R", {"abcdef"}, "Rxy" ESCAPE "ll.", {"xycxyf"}, {"xycdef"}},
        {"R near the line end", {"abcdef"}, "Rxy" ESCAPE "$.", {"xycdexy"}, {"xycdef"}},
        {"r", {"abc"}, "rxl.", {"xxc"}, {"xbc"}},
        {"r on another line", {"abc", "def"}, "rxj.", {"xbc", "xef"}, {"xbc", "def"}},
    };
    for (const Case& c : cases) {
        Session s({"a.txt"}, {{"a.txt", textOf(c.before)}});
        int bells = s.bells();
        s.keys(c.keys);
        EXPECT_EQ(s.bells(), bells) << c.name;
        EXPECT_EQ(s.lines(), c.after) << c.name;
        EXPECT_FALSE(repeatInProgress) << c.name;
        s.keys("u");
        EXPECT_EQ(s.lines(), c.afterUndo) << c.name << ": u";
    }
}

}  // namespace
}  // namespace zu::test
