// The compiled form: the node program byte by byte for each kind of
// structure the compiler builds, and the search hints it derives.
#include <vector>

#include "regex_test_support.h"

namespace zu::test {
namespace {

using ProgramTest = RegexTest;

// The program bytes from the magic byte through the final end node (the
// only node with code 0 that is not inside an operand).
std::vector<int> programBytes(const PatternProgram& program, std::size_t size) {
    return std::vector<int>(program.program, program.program + size);
}

TEST_F(ProgramTest, NodeLayoutOfEachStructure) {
    struct Case {
        const char* pattern;
        std::vector<int> bytes;
    };
    const Case cases[] = {
        // Literal run with its last character split off for a simple star;
        // the star's next offset leads past its operand.
        {"abc*", {0x9C, 6, 0, 17, 8, 0, 6, 'a', 'b', 0, 10, 0, 8, 8, 0, 0, 'c', 0, 0, 0, 0}},
        // Two alternatives: each alternative's next offset leads to the next
        // one, each chain to the end node.
        {"a|b", {0x9C, 6, 0, 8, 8, 0, 13, 'a', 0, 6, 0, 8, 8, 0, 5, 'b', 0, 0, 0, 0}},
        // A set with a range written out member by member.
        {"[a-c]", {0x9C, 6, 0, 10, 4, 0, 7, 'a', 'b', 'c', 0, 0, 0, 0}},
        // x?: A1 x A2 E.
        {"b?", {0x9C, 6, 0, 17, 6, 0, 8, 8, 0, 8, 'b', 0, 6, 0, 3, 9, 0, 3, 0, 0, 0}},
        // x* of a group: A1 x loop-back A2 E; the loop-back offset counts back to A1.
        {"(a)*", {0x9C, 6,  0, 29, 6, 0, 20, 21, 0, 3,  6, 0, 8, 8,  0, 5, 'a',
                  0,    31, 0, 3,  7, 0, 17, 6,  0, 3, 9, 0, 3, 0, 0, 0}},
        // x+ of a group: x A1 loop-back A2 E; the loop-back counts back to x.
        {"(a)+", {0x9C, 6,  0, 29, 21, 0, 3,  6, 0, 8, 8, 0, 5, 'a', 0, 31, 0,
                  3,    6, 0, 6,  7,  0, 17, 6, 0, 3, 9, 0, 3, 0,   0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        Program program = compile(c.pattern);
        EXPECT_EQ(programBytes(*program, c.bytes.size()), c.bytes);
    }
}

TEST_F(ProgramTest, NextNodeFollowsOffsetsAndCountsLoopBacksBackwards) {
    Program program = compile("(a)*");
    const std::uint8_t* loop = program->program + 21;
    ASSERT_EQ(nodeCode(loop), NODE_LOOP_BACK);
    EXPECT_EQ(nextNode(loop), program->program + 4);
    const std::uint8_t* end = program->program + 30;
    ASSERT_EQ(nodeCode(end), NODE_END);
    EXPECT_EQ(nextNode(end), nullptr);
}

TEST_F(ProgramTest, SearchHints) {
    struct Case {
        const char* pattern;
        char firstChar;
        bool anchored;
        const char* required;  // null: none
    };
    const Case cases[] = {
        {"abc", 'a', false, nullptr},
        {"", 0, false, nullptr},
        {"a|b", 0, false, nullptr},        // two top-level alternatives
        {"^abc", 0, true, nullptr},
        {"^x*a", 0, true, nullptr},        // begins with "^", not with a repetition
        {"\\.x", '.', false, nullptr},
        {"[a]bc", 0, false, nullptr},
        {"(abc)", 0, false, nullptr},
        {"ab*", 'a', false, nullptr},      // does not start with a repetition
        {"x*abc", 0, false, "abc"},
        {"x?abc", 0, false, "abc"},
        {"(ab)*c", 0, false, "c"},
        {".*foo.*barx", 0, false, "barx"},
        {"x*ab.cd", 0, false, "cd"},       // of equal lengths the later one
        {"a*bc*de", 0, false, "de"},
        {"x*ab(cdef)g", 0, false, "ab"},   // literals inside a group may be skipped
        {"x*(abc|d)", 0, false, nullptr},
        {"x*", 0, false, nullptr},         // the starred x itself may be absent
        {"x*ab|cd", 0, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        Program program = compile(c.pattern);
        EXPECT_EQ(program->firstChar, static_cast<std::uint8_t>(c.firstChar));
        EXPECT_EQ(program->anchored != 0, c.anchored);
        if (!c.required) {
            EXPECT_EQ(program->requiredText, nullptr);
            EXPECT_EQ(program->requiredLength, 0);
            continue;
        }
        ASSERT_NE(program->requiredText, nullptr);
        EXPECT_EQ(std::string(program->requiredText, program->requiredLength), c.required);
        // It points at a literal node's operand inside the program.
        const std::uint8_t* node = reinterpret_cast<const std::uint8_t*>(program->requiredText) - NODE_HEADER_SIZE;
        EXPECT_GT(node, program->program);
        EXPECT_EQ(nodeCode(node), NODE_LITERAL);
    }
}

TEST_F(ProgramTest, HintsDecideWhereTheMatcherLooks) {
    // Without the required literal, the text is turned away before any
    // node is tried.
    Program required = compile("x*y");
    EXPECT_EQ(execRegex(required.get(), "xxxz"), 0);
    EXPECT_EQ(matchStepCount(), 0);
    const std::string late = "xxxzy";
    EXPECT_EQ(execRegex(required.get(), late.c_str()), 1);
    EXPECT_EQ(slot(*required, 0, late), (Span{4, 5}));

    // An anchored program is tried at the first position only; one with a
    // first character only where it stands.
    std::string longText(2000, 'b');
    Program anchored = compile("^a");
    EXPECT_EQ(execRegex(anchored.get(), longText.c_str()), 0);
    EXPECT_LE(matchStepCount(), 3);
    Program first = compile("ab");
    std::string withA = longText + "ab";
    ASSERT_EQ(execRegex(first.get(), withA.c_str()), 1);
    EXPECT_LE(matchStepCount(), 3);
    EXPECT_EQ(slot(*first, 0, withA), (Span{2000, 2002}));
}

}  // namespace
}  // namespace zu::test
