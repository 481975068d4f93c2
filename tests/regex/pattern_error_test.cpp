// Every error of the engine: the exact message, and the command abandoned.
// How the editor shows it is tested with the pattern dialect.
#include <cstring>

#include "regex_test_support.h"

namespace zu::test {
namespace {

using PatternErrorTest = RegexTest;

// compileError hands back "<not abandoned>" when a pattern compiles, so one accepted by mistake
// fails the comparison just like a wrong message.
TEST_F(PatternErrorTest, CompileErrorsNameTheirCause) {
    struct Case {
        const char* pattern;
        const char* message;
    };
    const Case cases[] = {
        {"a**", "nested *?+"},
        {"a*?", "nested *?+"},
        {"(ab)+*", "nested *?+"},
        {"*a", "?+* follows nothing"},
        {"(+a)", "?+* follows nothing"},
        {"a|?b", "?+* follows nothing"},
        {"(|a)*", "*+ operand could be empty"},
        {"^*", "*+ operand could be empty"},
        {"$+", "*+ operand could be empty"},
        {"(a*)*", "*+ operand could be empty"},
        {"(a?)+", "*+ operand could be empty"},
        {"()*", "*+ operand could be empty"},
        {"(a|b*)+", "*+ operand could be empty"},
        {"[z-a]", "invalid [] range"},
        {"[a-c-b]", "invalid [] range"},  // the second range starts at c
        {"[\xe9-a]", "invalid [] range"},  // bytes compare unsigned
        {"[abc", "unmatched []"},
        {"[", "unmatched []"},
        {"[]", "unmatched []"},
        {"[^]", "unmatched []"},
        {"[a-", "unmatched []"},
        {"(a", "unmatched ()"},
        {"((a)", "unmatched ()"},
        {"a)", "unmatched ()"},
        {")", "unmatched ()"},
        {"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", "too many ()"},
        {"((((((((((a))))))))))", "too many ()"},
        {"a\\", "trailing \\"},
        {"(\\", "trailing \\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(compileError(c.pattern), c.message);
    }
}

TEST_F(PatternErrorTest, ItemsThatMayBeEmptyCanStillBeOptionalAndNineGroupsCompile) {
    // A "?" tries its operand at most once, so an operand that matches nothing cannot loop:
    // "(a*)?" compiles while the table above refuses "(a*)*". Nine groups are the most allowed;
    // the table's ten give "too many ()".
    for (const char* pattern : {"(|a)?", "^?", "$?", "(a*)?", "(^)?", "(a)(b)(c)(d)(e)(f)(g)(h)(i)"}) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(abandonMessage([&] { compile(pattern); }), "<not abandoned>");
    }
}

TEST_F(PatternErrorTest, TheEngineOnlyThrowsTheScreenIsLeftAlone) {
    conGoto(30, 12);
    EXPECT_EQ(compileError("[abc"), "unmatched []");
    EXPECT_EQ(messageLine(), "");
    EXPECT_EQ(screenGrid.cursorCol, 30);
    EXPECT_EQ(screenGrid.cursorRow, 12);
}

TEST_F(PatternErrorTest, MissingPatternText) {
    // Calls compileRegex directly because compile takes a std::string, which cannot be built from
    // a null pointer.
    EXPECT_EQ(abandonMessage([] { compileRegex(nullptr); }), "NULL argument");
}

TEST_F(PatternErrorTest, ProgramsOf32767BytesOrMoreAreTooBig) {
    // One literal: magic byte, alternative, literal node with its NUL, end.
    auto programSize = [](std::size_t literal) { return literal + 11; };
    // By the sum above, 32755 letters give 32766 bytes, the largest size accepted; one letter more
    // gives 32767 and is refused.
    std::string fits(32755, 'a');
    std::string tooBig(32756, 'a');
    ASSERT_EQ(programSize(fits.size()), 32766u);
    Program program = compile(fits);
    EXPECT_EQ(program->requiredText, nullptr);
    EXPECT_EQ(execRegex(program.get(), fits.c_str()), 1);
    EXPECT_EQ(compileError(tooBig), "regexp too big");
    // Ranges count byte by byte.
    std::string ranges;
    // Each set has 255 members, a header of 3 bytes and a NUL, 259 bytes in all, so 130 sets need
    // 33670 bytes although the pattern text has only 650 characters.
    for (int k = 0; k < 130; ++k) ranges += "[\x01-\xff]";
    EXPECT_EQ(compileError(ranges), "regexp too big");
}

TEST_F(PatternErrorTest, NoMemoryForTheProgram) {
    // Takes the untouched bytes off the budget and gives back 40. The nodes of "abcdefgh" need
    // only 8 + 11 = 19, but PatternProgram also holds the slot pointers and search hints, and the
    // whole must not fit.
    heapSetBudget(heapBudget() - static_cast<std::size_t>(heapUntouchedBytes()) + 40);
    EXPECT_EQ(compileError("abcdefgh"), "out of space");
    EXPECT_TRUE(heapIsConsistent());
}

// These tests compile a good program and then overwrite its bytes or slots, to reach the checks
// made while matching and replacing.
class DamagedProgramTest : public RegexTest {
protected:
    // Runs the program on text and returns the message it reported.
    static std::string runError(PatternProgram* program, const char* text) {
        return abandonMessage([&] { execRegex(program, text); });
    }
};

TEST_F(DamagedProgramTest, MatcherErrors) {
    EXPECT_EQ(runError(nullptr, "a"), "NULL parameter");
    Program any = compile("a");
    EXPECT_EQ(runError(any.get(), nullptr), "NULL parameter");

    // "a": magic, alternative at 1, literal at 4, end at 9.
    Program badMagic = compile("a");
    badMagic->program[0] = 0x9B;
    EXPECT_EQ(runError(badMagic.get(), "a"), "corrupted program");

    // The layouts in program_test put codes 21 and 31 around group 1, so 20 and 30 lie just below
    // the group codes.
    for (std::uint8_t code : {std::uint8_t{12}, std::uint8_t{20}, std::uint8_t{30}, std::uint8_t{40}, std::uint8_t{99}}) {
        Program badCode = compile("a");
        ASSERT_EQ(badCode->program[4], NODE_LITERAL);
        badCode->program[4] = code;
        EXPECT_EQ(runError(badCode.get(), "a"), "memory corruption") << int(code);
    }

    Program cutChain = compile("a");
    // Bytes 5 and 6 hold the literal's next offset, which was 5 and led from 4 to the end at 9.
    // Zero means no next node, so after matching "a" the chain stops short of the end node.
    cutChain->program[5] = 0;
    cutChain->program[6] = 0;
    EXPECT_EQ(runError(cutChain.get(), "xa"), "corrupted pointers");

    // "a*b": magic, alternative, simple star at 4 with its literal at 7.
    Program badOperand = compile("a*b");
    ASSERT_EQ(badOperand->program[4], NODE_SIMPLE_STAR);
    ASSERT_EQ(badOperand->program[7], NODE_LITERAL);
    // The text still has to contain "b", the required literal of "a*b", or the matcher would
    // return 0 before it reached the star.
    badOperand->program[7] = NODE_EMPTY;
    EXPECT_EQ(runError(badOperand.get(), "ab"), "internal foulup");
}

TEST_F(DamagedProgramTest, ReplacementErrors) {
    char out[40];
    Program program = compile("b");
    const char* text = "abc";
    ASSERT_EQ(execRegex(program.get(), text), 1);
    auto expandError = [&](PatternProgram* p, const char* templ, char* dest) {
        // sizeof is taken of the captured array, so the limit stays 40 even when dest is null;
        // sizeof dest would be the size of a pointer.
        return abandonMessage([&] { expandReplacement(p, templ, dest, sizeof out); });
    };
    EXPECT_EQ(expandError(nullptr, "&", out), "NULL parm to regsub");
    EXPECT_EQ(expandError(program.get(), nullptr, out), "NULL parm to regsub");
    EXPECT_EQ(expandError(program.get(), "&", nullptr), "NULL parm to regsub");

    Program damaged = compile("b");
    damaged->program[0] = 0;
    EXPECT_EQ(expandError(damaged.get(), "&", out), "damaged regexp fed to regsub");

    // A slot whose text runs over a NUL, and one that ends before it starts.
    const char broken[] = "ab\0cd";
    // The pattern "b" has no group, so slot 1 is set by hand for "\1" to read. Its four bytes are
    // a, b, NUL and c.
    program->matchStart[1] = broken;
    program->matchEnd[1] = broken + 4;
    EXPECT_EQ(expandError(program.get(), "\\1", out), "damaged match string");
    program->matchStart[1] = broken + 2;
    program->matchEnd[1] = broken + 1;
    EXPECT_EQ(expandError(program.get(), "\\1", out), "damaged match string");
    // Without a NUL inside, the same slot is fine.
    program->matchStart[1] = broken;
    program->matchEnd[1] = broken + 2;
    EXPECT_EQ(abandonMessage([&] { expandReplacement(program.get(), "<\\1>", out, sizeof out); }), "<not abandoned>");
    EXPECT_STREQ(out, "<ab>");
}

}  // namespace
}  // namespace zu::test
