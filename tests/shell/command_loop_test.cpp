// How the command loop collects keys into command strings, through a whole
// editor whose dispatcher is replaced by a recorder.
#include <gtest/gtest.h>

#include <cstring>

#include "edit/input_mode.h"
#include "harness/session.h"
#include "options/option_values.h"
#include "platform/heap.h"
#include "platform/platform_test_hooks.h"
#include "shell/command_loop.h"
#include "shell/dispatcher.h"
#include "text/key_table.h"
#include "text/line_list.h"

namespace zu::test {
namespace {

using Commands = std::vector<std::string>;

struct CommandLoopTest : ::testing::Test {
    RecordingDispatcher dispatcher;
    Session session{{"a.txt"}, {{"a.txt", "one\ntwo\nthree\n"}}};
};

TEST_F(CommandLoopTest, CollectsCountCommandAndArguments) {
    struct Case {
        const char* keys;
        Commands dispatched;
    };
    const Case cases[] = {
        {"10j", {"10j"}},
        {"0", {"0"}},
        // Five count digits at most: the sixth key is the command character.
        {"123456j", {"123456", "j"}},
        {"dw", {"dw"}},
        {"3dw", {"3dw"}},
        {"d3w", {"d3w"}},
        {"dfx", {"dfx"}},
        {"y'a", {"y'a"}},
        // A motion count ends at its first non-digit, which takes no argument.
        {"d2fx", {"d2f", "x"}},
        {"d12345678l", {"d12345678l"}},
        {"rx", {"rx"}},
        {"\"ayy", {"\"a", "yy"}},
        {"ZZ", {"ZZ"}},
        {"mq'q", {"mq", "'q"}},
    };
    for (const Case& c : cases) {
        size_t before = dispatcher.commands().size();
        session.keys(c.keys);
        Commands all = dispatcher.commands();
        Commands got(all.begin() + static_cast<long>(before), all.end());
        EXPECT_EQ(got, c.dispatched) << "keys " << c.keys;
    }
}

TEST_F(CommandLoopTest, FailingCommandRingsTheBell) {
    dispatcher.result("123456", CommandResult::failed);
    int bells = session.bells();
    session.keys("123456j");
    EXPECT_EQ(session.bells(), bells + 1);
    EXPECT_EQ(dispatcher.commands(), (Commands{"123456", "j"}));
}

TEST_F(CommandLoopTest, RepeatableCommandsAreKeptWithTheirCount) {
    session.keys("5x");
    EXPECT_STREQ(lastCommand, "5x");
    session.keys("j.");
    // Neither a motion nor "." itself replaces what "." repeats.
    EXPECT_STREQ(lastCommand, "5x");
    session.keys("3dw");
    EXPECT_STREQ(lastCommand, "3dw");
    EXPECT_EQ(dispatcher.commands(), (Commands{"5x", "j", ".", "3dw"}));
}

TEST_F(CommandLoopTest, LoneEscapeRingsWithoutDispatching) {
    int bells = session.bells();
    session.keys("\x1b");
    EXPECT_EQ(session.bells(), bells + 1);
    EXPECT_TRUE(dispatcher.commands().empty());
    // An Escape with a key already waiting behind it is an ordinary key.
    session.keys("\x1bx");
    EXPECT_EQ(dispatcher.commands(), (Commands{"\x1b", "x"}));
}

TEST_F(CommandLoopTest, MapAppliesOnlyToTheFirstKeyOfACommand) {
    keyTableAdd(commandMaps, "", "x", "dd");
    session.keys("3x");
    session.keys("x");
    EXPECT_EQ(dispatcher.commands(), (Commands{"3x", "dd"}));
}

TEST_F(CommandLoopTest, CursorKeysRunTheirDefaultMapsWithoutMappingAgain) {
    // "k" itself mapped must not be applied to the keys an Up map feeds.
    keyTableAdd(commandMaps, "", "k", "zzz");
    session.keys(KEY_UP + KEY_DOWN + KEY_HOME + KEY_PGDN);
    EXPECT_EQ(dispatcher.commands(), (Commands{"k", "j", "1G", "\x06"}));
}

TEST_F(CommandLoopTest, KeysBeginningALongerMapRunAsOneCommand) {
    keyTableAdd(commandMaps, "", "gh", "j");
    session.keys("gh");
    session.keys("gx");
    EXPECT_EQ(dispatcher.commands(), (Commands{"j", "gx"}));
}

TEST_F(CommandLoopTest, FailingCommandEndsTheRunningMap) {
    keyTableAdd(commandMaps, "", "K", "jkl");
    dispatcher.result("k", CommandResult::failed);
    session.keys("K");
    EXPECT_EQ(dispatcher.commands(), (Commands{"j", "k"}));
    EXPECT_FALSE(mapFeedActive);
    session.keys("l");
    EXPECT_EQ(dispatcher.commands(), (Commands{"j", "k", "l"}));
}

TEST_F(CommandLoopTest, TenQuitKeystrokesInARowShowIPC) {
    dispatcher.result("q", CommandResult::failed);
    int bells = session.bells();
    session.keys("qqqqqqqqq");
    EXPECT_EQ(session.bells(), bells + 9);
    EXPECT_NE(session.messageLine(), "IPC");
    session.keys("q");
    EXPECT_EQ(session.bells(), bells + 10);
    EXPECT_EQ(session.messageLine(), "IPC");
}

TEST_F(CommandLoopTest, AnotherCommandResetsTheQuitRun) {
    dispatcher.result("q", CommandResult::failed);
    session.keys("qqqqqjqqqqq");
    EXPECT_NE(session.messageLine(), "IPC");
    session.keys("qqqqq");
    EXPECT_EQ(session.messageLine(), "IPC");
}

TEST_F(CommandLoopTest, BreakWhileWaitingForAnArgumentDropsThePartialCommand) {
    session.keys("d");
    session.breakKey();
    session.keys("x");
    // The break redraws the window (^L), and "x" starts a new command.
    EXPECT_EQ(dispatcher.commands(), (Commands{"\x0c", "x"}));
    EXPECT_FALSE(session.exited());
}

TEST_F(CommandLoopTest, DamagedLineListAfterAChangingCommandEndsTheProgram) {
    session.keys("j");  // a motion is not checked
    EXPECT_FALSE(session.exited());
    lastLineNo = 7;     // the list holds three lines
    session.keys("x");  // nor is x: it is not among the checked commands
    EXPECT_FALSE(session.exited());
    session.keys("dd");
    ASSERT_TRUE(session.exited());
    EXPECT_EQ(session.exitMessage(), "Corrupted pointer structure - program must abort");
}

TEST_F(CommandLoopTest, HeapLowWarningFollowsChangingCommandsOnly) {
    // Leave less than the probe's 5000 bytes.
    heapSetBudget(heapBudget() - static_cast<std::size_t>(heapUntouchedBytes()) + 1000);
    const std::string warning = "Warning: heap running low -- program may abort -- save your work and exit!";
    session.keys("jx");
    EXPECT_NE(session.messageLine(), warning);
    session.keys("dd");
    EXPECT_EQ(session.messageLine(), warning);
    EXPECT_FALSE(session.exited());
}

TEST_F(CommandLoopTest, OverlongCommandIsRefusedWhole) {
    int bells = session.bells();
    session.keys("d" + std::string(200, '7') + "w");
    EXPECT_TRUE(dispatcher.commands().empty());
    EXPECT_EQ(session.bells(), bells + 1);
    session.keys("x");
    EXPECT_EQ(dispatcher.commands(), (Commands{"x"}));
}

TEST_F(CommandLoopTest, MapFeedComesBeforePushbackBeforeKeyboard) {
    std::strcpy(pushbackFeed, "jk");
    pushbackActive = true;
    keyTableAdd(commandMaps, "", "Q", "w");
    session.keys("Qx");
    // The editor already waits at the keyboard, so Q comes first; its map
    // feed runs at once, then the pushed-back keys go ahead of the
    // keyboard's x.
    EXPECT_EQ(dispatcher.commands(), (Commands{"w", "j", "k", "x"}));
}

TEST_F(CommandLoopTest, OperatorWithASearchReadsThePatternOnTheBottomLine) {
    session.keys("d/tw");
    EXPECT_TRUE(dispatcher.commands().empty());
    EXPECT_EQ(session.messageLine(), "/tw");
    session.keys("o\r");
    EXPECT_EQ(dispatcher.commands(), (Commands{"d/two"}));
    EXPECT_STREQ(lastCommand, "d/two");
    session.keys("y?\x1b\r");
    // Escape on the bottom line is a character of the pattern.
    EXPECT_EQ(dispatcher.commands().back(), "y?\x1b");
}

TEST_F(CommandLoopTest, BackspaceOnTheEmptyPatternCancelsTheOperator) {
    int bells = session.bells();
    session.keys("d/\b");
    EXPECT_EQ(session.bells(), bells + 1);
    session.keys("x");
    EXPECT_EQ(dispatcher.commands(), (Commands{"x"}));
}

TEST_F(CommandLoopTest, LongestPatternIsRepeatedWhole) {
    std::string pattern(79, 'p');
    session.keys("5d/" + pattern + "\r");
    EXPECT_EQ(dispatcher.commands(), (Commands{"5d/" + pattern}));
    EXPECT_EQ(std::string(lastCommand), "5d/" + pattern);
}

TEST_F(CommandLoopTest, LineSnapshotFollowsTheCursorToANewLine) {
    dispatcher.action("j", [] {
        curLine = curLine->next;
        ++curLineNo;
        return Outcome::done;
    });
    dispatcher.action("e", [] {
        curLine->text[0] = 'T';  // an edit in place, the cursor stays
        return Outcome::done;
    });
    EXPECT_STREQ(lineSnapshot, "one\n");
    session.keys("j");
    EXPECT_STREQ(lineSnapshot, "two\n");
    session.keys("e");
    EXPECT_STREQ(lineSnapshot, "two\n");
    EXPECT_EQ(session.line(1), "Two");
}

// Loops that read their keys from the feeds, with the real dispatcher.
// Far more commands than any of them needs before the Ctrl-C; a loop that
// goes on past it never stopped.
constexpr long COMMAND_LIMIT = 20000;
constexpr long BREAK_AT_COMMAND = 200;

TEST(FeedLoops, CtrlCEndsAMacroThatCallsItself) {
    struct Case {
        const char* what;
        std::string setup;  // leaves the buffer as it was
        std::string start;
    };
    const Case cases[] = {
        {"a macro that calls itself", "O@a\x1b\"add", "@a"},
        {"a macro that calls itself through @@", "O@@\x1b\"add", "@a"},
        {"a map that runs a macro calling itself", ":map K @a\rO@a\x1b\"add", "K"},
        // The input map's keys are fed back by input mode: the Escape ends
        // the input run, "@a" starts the macro, and the "x" left in that
        // feed must not run once the macro is broken off.
        {"an input map that starts the macro", ":map! ;; \x1b@ax\rO@a\x1b\"add", "A;;"},
    };
    for (const Case& c : cases) {
        Session s({"a.txt"}, {{"a.txt", "one\r\ntwo\r\n"}});
        s.keys(c.setup);
        ASSERT_EQ(s.lines(), (Commands{"one", "two"})) << c.what;
        CommandCounter counter(COMMAND_LIMIT);
        counter.breakAt(BREAK_AT_COMMAND);
        s.keys(c.start);
        if (s.exited()) {
            ADD_FAILURE() << c.what << ": " << s.exitMessage();
            continue;
        }
        EXPECT_LT(counter.count(), BREAK_AT_COMMAND + 10) << c.what;
        EXPECT_FALSE(mapFeedActive) << c.what;
        EXPECT_FALSE(pushbackActive) << c.what;
        // The editor takes commands again, and nothing of the macro runs
        // after them.
        s.keys("1GIhey\x1b:w\r");
        EXPECT_EQ(s.file("a.txt"), "heyone\r\ntwo\r\n") << c.what;
    }
}

TEST(FeedLoops, CtrlCEndsARunningRepeat) {
    Session s({"a.txt"}, {{"a.txt", "one\ntwo\nx1\nthree\nfour\nx2\n"}});
    s.keys(":se ai\rd/x\r");
    const Commands before = s.lines();
    ASSERT_EQ(before, (Commands{"", "x1", "three", "four", "x2"}));
    CommandCounter counter(COMMAND_LIMIT);
    // Ctrl-C comes as "." starts; the search of the repeated d/x notices
    // it on its way down and the repeat is broken off.
    counter.breakAt(1);
    s.keys(".");
    ASSERT_FALSE(s.exited()) << s.exitMessage();
    EXPECT_EQ(s.lines(), before);
    EXPECT_FALSE(repeatInProgress);
    EXPECT_TRUE(ai);
    // Input mode reads the keys typed, instead of replaying the last insert.
    s.keys("ihey\x1b");
    EXPECT_EQ(s.line(0), "hey");
}

TEST(FeedLoops, AMacroThatCallsItselfEndsWhenItFails) {
    // No depth limit: a recursive macro runs until one of its commands
    // fails, here x on a line it has emptied.
    {
        Session s({"a.txt"}, {{"a.txt", std::string(300, 'z') + "\nkeep\n"}});
        s.keys("Ox@a\x1b\"add");
        CommandCounter counter(COMMAND_LIMIT);
        s.keys("@a");
        ASSERT_FALSE(s.exited()) << s.exitMessage();
        EXPECT_EQ(s.lines(), (Commands{"", "keep"})) << s.messageLine();
    }
    // A macro that opens a line each time ends when the buffer is full.
    {
        std::string text;
        for (int i = 0; i < 32000; ++i) text += "y\n";  // as many as a file may bring
        Session s({"a.txt"}, {{"a.txt", text}});
        s.keys("Oox\x16\x1b@a\x1b\"add");
        ASSERT_EQ(s.lineCount(), 32000);
        CommandCounter counter(COMMAND_LIMIT);
        s.keys("@a");
        ASSERT_FALSE(s.exited()) << s.exitMessage();
        EXPECT_EQ(s.lineCount(), 32767);
        EXPECT_EQ(s.messageLine(), "File too big");
        EXPECT_FALSE(mapFeedActive);
    }
}

}  // namespace
}  // namespace zu::test
