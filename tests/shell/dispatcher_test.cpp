// The dispatcher: count rules, the characters that fail, the commands built
// from other command strings, ".", the register prefix, ZZ and the
// bottom-line commands.
#include <gtest/gtest.h>

#include <cstring>

#include "edit/input_mode.h"
#include "edit/registers.h"
#include "harness/session.h"
#include "linecmd/search.h"
#include "motion/char_find.h"
#include "motion/motion_test_support.h"
#include "options/option_values.h"
#include "shell/command_loop.h"
#include "shell/dispatch_commands.h"
#include "shell/dispatcher.h"
#include "text/line_list.h"

namespace zu::test {
namespace {

using Commands = std::vector<std::string>;

struct Dispatcher : ::testing::Test {
    Session session{{"a.txt"}, {{"a.txt", joinedLines({"abcdef", "", "  indented", "last"})}}};

    int bellsAfter(const std::string& keys) {
        int bells = session.bells();
        session.keys(keys);
        return session.bells() - bells;
    }
};

TEST_F(Dispatcher, CountsAreSixteenBitAndFailWhenNotPositive) {
    struct Case {
        const char* keys;
        int line;
        int bells;
    };
    const Case cases[] = {
        {"40000j", 0, 1},
        {"65536j", 0, 1},
        {"65537j", 1, 0},
        {"65539j", 3, 0},
        {"99999j", 0, 1},
        {"65538G", 1, 0},  // the count as typed is cut the same way
        // Even a command that ignores its count fails on a bad one.
        {"40000$", 0, 1},
    };
    for (const Case& c : cases) {
        session.keys("1G");
        EXPECT_EQ(bellsAfter(c.keys), c.bells) << c.keys;
        EXPECT_EQ(session.cursorLine(), c.line) << c.keys;
    }
    session.keys("1G");
    dispatchCommand("12j");
    EXPECT_STREQ(countText, "12");
    dispatchCommand("$");
    EXPECT_STREQ(countText, "");
}

TEST_F(Dispatcher, CharactersOutsideTheTableFail) {
    session.keys("1G2l");
    std::string failing = "\x01\x03\x09\x0a\x0b\x0e\x0f\x10\x11\x12\x13\x14\x16\x17\x18\x1a\x1b\x1c\x1f" "#*=KQV\\_gq";
    for (char c : failing) {
        const char text[] = {c, '\0'};
        EXPECT_EQ(dispatchCommand(text), CommandResult::failed) << int(c);
    }
    for (int c = 128; c < 256; ++c) {
        const char text[] = {static_cast<char>(c), '\0'};
        EXPECT_EQ(dispatchCommand(text), CommandResult::failed) << c;
    }
    // A sixth count digit is taken as the command character.
    for (const char* text : {"1", "9", "123456", ""}) EXPECT_EQ(dispatchCommand(text), CommandResult::failed) << text;
    EXPECT_EQ(session.cursorLine(), 0);
    EXPECT_EQ(session.cursorColumn(), 2);
}

// These commands are carried out by dispatching others; a recorder stands
// in for the inner dispatches.
TEST_F(Dispatcher, CommandsBuiltFromOtherCommandStrings) {
    struct Case {
        const char* position;  // keys for the real dispatcher, first
        char key;
        const char* argument;
        Commands dispatched;
    };
    const std::vector<Case> cases = {
        {"1G2l", 'D', "", {"4dl"}},
        {"1G5l", 'D', "", {"1dl"}},
        {"2G", 'D', "", {"1dl"}},
        {"1G2l", 'C', "", {"4cl"}},
        {"1G5l", 'C', "", {"1cl"}},
        {"2G", 'C', "", {"i"}},  // an empty line: input mode as with i
        {"1G2l", 'A', "", {"$", "a"}},
        {"1G2l", 'I', "", {"i"}},
        {"1G", '\r', "", {"^"}},
        {"1G", '+', "", {"^"}},
        {"4G", '\r', "", {}},  // the line move fails: no ^ step
        {"4G", '-', "", {"^"}},
        {"1G", '\x1d', "", {"e", "b"}},
        {"1G", 'Z', "Q", {}},
    };
    for (const Case& c : cases) {
        session.keys(c.position);
        RecordingDispatcher recorder;
        DispatchedCommand command{1, 0, c.key, c.argument};
        commandHandler(static_cast<unsigned char>(c.key))(command);
        EXPECT_EQ(recorder.commands(), c.dispatched) << c.position << " then " << c.key;
    }
    session.keys("1G");
    RecordingDispatcher recorder;
    lastFindCommand = 'F';
    lastFindChar = 'b';
    DispatchedCommand semicolon{3, 3, ';', ""};
    commandHandler(';')(semicolon);
    DispatchedCommand comma{2, 2, ',', ""};
    commandHandler(',')(comma);
    lastFindCommand = 't';
    commandHandler(',')(comma);
    EXPECT_EQ(recorder.commands(), (Commands{"3Fb", "2fb", "2Tb"}));
    // "," leaves what ";" repeats as it was.
    EXPECT_EQ(lastFindCommand, 't');
}

TEST_F(Dispatcher, FindRepeatsFailBeforeAnyFind) {
    EXPECT_EQ(bellsAfter(";"), 1);
    EXPECT_EQ(bellsAfter(","), 1);
}

TEST_F(Dispatcher, RepeatRunsTheRememberedCommandWithAutoindentOff) {
    ai = true;
    std::strcpy(lastCommand, "2j");
    session.keys("1G5.");  // a count before "." is not used
    EXPECT_EQ(session.cursorLine(), 2);
    EXPECT_TRUE(ai);
    EXPECT_FALSE(repeatInProgress);

    // While the repeated command runs (here it waits on the bottom line).
    std::strcpy(lastCommand, ":");
    session.keys(".");
    EXPECT_FALSE(ai);
    EXPECT_TRUE(repeatInProgress);
    session.keys("\b");
    EXPECT_TRUE(ai);
    EXPECT_FALSE(repeatInProgress);

    // A failing repeated command fails the repeat.
    std::strcpy(lastCommand, "9j");
    EXPECT_EQ(bellsAfter("."), 1);
    lastCommand[0] = '\0';
    EXPECT_EQ(bellsAfter("."), 1);
}

TEST_F(Dispatcher, BreakDuringARepeatEndsItAndGivesAutoindentBack) {
    ai = true;
    std::strcpy(lastCommand, ":");
    session.keys(".");
    EXPECT_FALSE(ai);
    session.breakKey();
    EXPECT_FALSE(session.exited());
    EXPECT_TRUE(ai);
    EXPECT_FALSE(repeatInProgress);
    // The next repeat keeps and gives back the user's ai as usual.
    session.keys("j");
    EXPECT_TRUE(ai);
    std::strcpy(lastCommand, "k");
    session.keys(".");
    EXPECT_EQ(session.cursorLine(), 0);
    EXPECT_TRUE(ai);
    EXPECT_FALSE(repeatInProgress);
}

TEST_F(Dispatcher, RegisterPrefixSelectsANamedRegister) {
    EXPECT_EQ(bellsAfter("\"c"), 0);
    EXPECT_EQ(selectedRegister, namedRegisters[2]);
    // Only lower-case letters; a failing prefix keeps the selection.
    for (const char* keys : {"\"C", "\"1", "\"\""}) {
        EXPECT_EQ(bellsAfter(keys), 1) << keys;
        EXPECT_EQ(selectedRegister, namedRegisters[2]) << keys;
    }
    // A count before the prefix is the prefix's, which ignores it.
    EXPECT_EQ(bellsAfter("3\"z"), 0);
    EXPECT_EQ(selectedRegister, namedRegisters[25]);
}

TEST_F(Dispatcher, EscapeAsTheReplacementOnlyClearsTheMessageLine) {
    EXPECT_NE(session.messageLine(), "");
    session.keys("1G2l");
    EXPECT_EQ(bellsAfter("5r\x1b"), 0);
    EXPECT_EQ(session.messageLine(), "");
    EXPECT_EQ(session.line(0), "abcdef");
    EXPECT_EQ(session.cursorColumn(), 2);
}

TEST_F(Dispatcher, BottomLineCommandsReturnCancelledWithoutTheBell) {
    for (const char* keys : {":\b", "/\b", "?\b"}) EXPECT_EQ(bellsAfter(keys), 0) << keys;
    EXPECT_EQ(lastSearchDirection, 0);
    session.keys("?abc\r");
    EXPECT_EQ(lastSearchDirection, '?');
}

TEST_F(Dispatcher, SearchAgainShowsTheDirectionAndThePattern) {
    std::strcpy(lastSearchPattern, "ind");
    session.keys("n");
    EXPECT_EQ(session.messageLine(), "/ind");
    session.keys("N");
    EXPECT_EQ(session.messageLine(), "?ind");
    lastSearchDirection = '?';
    session.keys("n");
    EXPECT_EQ(session.messageLine(), "?ind");
    session.keys("N");
    EXPECT_EQ(session.messageLine(), "/ind");
    EXPECT_EQ(lastSearchDirection, '?');
}

TEST_F(Dispatcher, ZZQuitsWithoutWritingAnUnchangedText) {
    EXPECT_EQ(bellsAfter("Zq"), 1);
    EXPECT_FALSE(session.exited());
    session.keys("ZZ");
    ASSERT_TRUE(session.exited());
    EXPECT_EQ(session.file("a.txt"), "abcdef\n\n  indented\nlast\n");
}

TEST(DispatcherWrite, ZZStopsWhenTheWriteFails) {
    // A directory edited as a file cannot be written back.
    Session session({"."});
    modifiedFlag = true;
    int bells = session.bells();
    session.keys("ZZ");
    EXPECT_FALSE(session.exited());
    EXPECT_EQ(session.bells(), bells + 1);
}

}  // namespace
}  // namespace zu::test
