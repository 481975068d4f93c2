// The line-list check after every changing command, on a list long enough
// to be checked a slice at a time: damage anywhere is still found within a
// bounded number of commands, and no edit ever looks like damage.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "harness/session.h"
#include "text/line_list.h"
#include "text/memory_guard.h"

namespace zu::test {
namespace {

constexpr int LINES = 6000;
// A slice of 128 lines a check: a round of the whole list takes this many.
constexpr int ROUND_COMMANDS = LINES / 128 + 2;
// A command after which the list is checked (an append of nothing).
const std::string CHECKED = "A\x1b";

std::string manyLines() {
    std::string text;
    for (int n = 1; n <= LINES; ++n) text += "line " + std::to_string(n) + " of the list\n";
    return text;
}

LineNode* lineAt(int n) { return walkNodes(headNode, static_cast<std::int16_t>(n + 1)); }

TEST(ListCheck, DamageFarFromTheCursorIsFoundWithinARound) {
    const struct {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"a line skipped", [] { lineAt(4000)->next = lineAt(4002); }},
        {"a null link", [] { lineAt(5000)->next = nullptr; }},
        {"a line pointing back at itself", [] { lineAt(3000)->next = lineAt(3000); }},
        {"a lost text", [] { lineAt(2500)->text = nullptr; }},
        {"the count one too high", [] { ++lastLineNo; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Session s({"a.txt"}, {{"a.txt", manyLines()}});
        s.keys(CHECKED);  // a first checked command, the list still whole
        ASSERT_FALSE(s.exited());
        c.damage();
        for (int i = 0; i < ROUND_COMMANDS && !s.exited(); ++i) s.keys(CHECKED);
        ASSERT_TRUE(s.exited());
        EXPECT_EQ(s.exitMessage(), CORRUPTED_LIST_MESSAGE);
    }
}

TEST(ListCheck, EditsOfEveryKindOnALongListAreNeverTakenForDamage) {
    Session s({"a.txt"}, {{"a.txt", manyLines()}});
    const char* const commands[] = {
        "dd", "P", "u", "3000Gyy", "p", "5dd", "u", "u", "J", "u", "o new line\x1b", "O\x1b",
        "1G100dd", "G", "p", "2000G", "1000J", "u", ":%s/line/LINE/\r", "u", ":g/5 of/d\r", "u",
        ":1,3000m$\r", ":4000,$d\r", "u", "1G", ":r a.txt\r", "dG", "u", "ggdG", "u",
    };
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        s.keys(command);
        s.keys(CHECKED);
        ASSERT_FALSE(s.exited()) << s.exitMessage();
        EXPECT_EQ(linkedLines, lastLineNo + 1);
    }
    // A whole round over the edited list finds it intact.
    for (int i = 0; i < ROUND_COMMANDS; ++i) s.keys(CHECKED);
    EXPECT_FALSE(s.exited()) << s.exitMessage();
}

}  // namespace
}  // namespace zu::test
