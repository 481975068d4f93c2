#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "platform/break_signal.h"
#include "platform/platform_test_hooks.h"
#include "platform/program.h"

namespace zu {
namespace {

int breakActions = 0;
void countBreak() { ++breakActions; }

class BreakFlag : public ::testing::Test {
protected:
    void SetUp() override {
        breakActions = 0;
        breakClear();
        setExitThrows(true);
        setBreakAction(countBreak);
    }
    void TearDown() override {
        setBreakAction(nullptr);
        breakClear();
    }
};

TEST_F(BreakFlag, PollCarriesOutTheActionOncePerBreak) {
    pollBreak();
    EXPECT_EQ(breakActions, 0);
    breakRaise();
    EXPECT_TRUE(breakPending());
    pollBreak();
    EXPECT_EQ(breakActions, 1);
    EXPECT_FALSE(breakPending());
    pollBreak();
    EXPECT_EQ(breakActions, 1);
}

TEST_F(BreakFlag, SigintOnlySetsTheFlag) {
    breakSignalStart();
    std::raise(SIGINT);
    EXPECT_TRUE(breakPending());
    EXPECT_EQ(breakActions, 0);  // nothing runs inside the signal handler
    pollBreak();
    EXPECT_EQ(breakActions, 1);
}

TEST_F(BreakFlag, ClearDropsAPendingBreak) {
    breakRaise();
    breakClear();
    pollBreak();
    EXPECT_EQ(breakActions, 0);
}

TEST_F(BreakFlag, UnhandledBreakEndsTheProgram) {
    setBreakAction(nullptr);
    breakRaise();
    try {
        pollBreak();
        FAIL() << "an unhandled break did not end the program";
    } catch (const ProgramExited& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_FALSE(breakPending());
}

TEST(Program, ExitInTestsThrowsWithTheMessageAsGiven) {
    setExitThrows(true);
    try {
        terminateProgram(3, "\x02" "Corrupted pointer structure - program must abort" "\x01");
        FAIL();
    } catch (const ProgramExited& e) {
        EXPECT_EQ(e.code, 3);
        EXPECT_EQ(e.message, "\x02" "Corrupted pointer structure - program must abort" "\x01");
    }
    EXPECT_THROW(terminateProgram(0, nullptr), ProgramExited);
}

// The real exit, in a child process: the message is printed with its codes
// dropped (standard output is not a terminal here) and the code returned.
TEST(ProgramDeathTest, RealExitPrintsTheMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setExitThrows(false);
            // stdout is redirected to stderr so the death test can see it.
            std::fflush(stdout);
            ::dup2(2, 1);
            terminateProgram(4, "\x02" "bye" "\x01");
        },
        ::testing::ExitedWithCode(4), "^bye\n$");
}

}  // namespace
}  // namespace zu
