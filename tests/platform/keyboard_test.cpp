/*
 * Checks the keyboard from both ends. Raw bytes written into a pipe must come out of keyboardRead
 * as the right key values, and a scripted key source drives keyboardReadLine, whose echo is read
 * back from the headless screen grid. Hooks that throw bring control back to the test when input
 * ends or a break is carried out. The key source, hooks, break flag and grid are shared by the
 * whole process, so each fixture sets what it needs before a test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/break_signal.h"
#include "platform/keyboard.h"
#include "platform/platform_test_hooks.h"
#include "platform/program.h"
#include "platform/screen_grid.h"

namespace zu {
namespace {

struct InputEnded {};
struct BreakCarriedOut {};

int endOfInputCalls = 0;
void countEndOfInput() {
    ++endOfInputCalls;
    throw InputEnded{};
}
void throwBreak() { throw BreakCarriedOut{}; }

// The standard key source reading the far end of a pipe the test writes.
class PipeKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::pipe(fds_), 0);
        setKeySource(nullptr);
        setKeyboardInput(fds_[0]);
        setExitThrows(true);
        setEndOfInputAction(countEndOfInput);
        setBreakAction(nullptr);
        breakClear();
        endOfInputCalls = 0;
    }
    void TearDown() override {
        // The keyboard is turned away from the pipe before its descriptor is closed, so it never
        // holds a closed number.
        setKeyboardInput(0);
        setEndOfInputAction(nullptr);
        setBreakAction(nullptr);
        breakClear();
        ::close(fds_[0]);
        closeWriter();
    }
    void send(const std::string& bytes) {
        ASSERT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void closeWriter() {
        if (fds_[1] >= 0) ::close(fds_[1]);
        // The -1 keeps TearDown from closing the same number again after a test has ended the
        // input itself.
        fds_[1] = -1;
    }
    // Blocks until n values have come. An extended key counts as two, and its zero stays in the
    // string, so expected strings need an explicit length.
    std::string readKeys(int n) {
        std::string keys;
        for (int i = 0; i < n; ++i) keys += static_cast<char>(keyboardRead());
        return keys;
    }

    int fds_[2] = {-1, -1};
};

TEST_F(PipeKeyboard, ExtendedKeysArriveAsZeroAndScanCode) {
    // Up gives 0 H, j is itself, Ctrl-Left gives 0 s and F1 gives 0 ; which makes seven values.
    send("\x1b[Aj\x1b[1;5D\x1bOP");
    EXPECT_EQ(readKeys(7), std::string("\0Hj\0s\0;", 7));
}

TEST_F(PipeKeyboard, LoneEscapeIsAKeyAndNothingIsWaitingAfterIt) {
    send("\x1b");
    EXPECT_EQ(keyboardRead(), 27);
    EXPECT_FALSE(keyboardKeyWaiting());
    send("x");
    EXPECT_TRUE(keyboardKeyWaiting());
    EXPECT_EQ(keyboardRead(), 'x');
}

TEST_F(PipeKeyboard, EscapeBeforeAnOrdinaryKeyStaysAnEscape) {
    send("\x1bx\x1b\x1b[B");
    EXPECT_EQ(readKeys(5), std::string("\x1bx\x1b\0P", 5));
}

TEST_F(PipeKeyboard, SequenceSplitAcrossWritesIsStillOneKey) {
    std::thread writer([this] {
        send("\x1b[");
        // The pause lets the reader see an unfinished sequence. It must stay shorter than the
        // reader's patience after an Escape.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        send("6~");
    });
    int first = keyboardRead();
    int second = keyboardRead();
    writer.join();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 'Q');
}

TEST_F(PipeKeyboard, UnknownSequencesAreDroppedWhole) {
    // Dropping only part of a sequence would let its digits or tilde through as keys.
    send("a\x1b[23~b\x1b[200~c");
    EXPECT_EQ(readKeys(3), "abc");
}

TEST_F(PipeKeyboard, NulIsTheExtendedKeyZeroThree) {
    // The explicit length keeps the zero byte. Passed on as a bare 0, it would make z look like a
    // scan code.
    send(std::string("\0z", 2));
    EXPECT_EQ(readKeys(3), std::string("\0\3z", 3));
}

TEST_F(PipeKeyboard, SecondHalfOfAnExtendedKeyCountsAsWaiting) {
    send("\x1b[C");
    EXPECT_EQ(keyboardRead(), 0);
    EXPECT_TRUE(keyboardKeyWaiting());
    EXPECT_EQ(keyboardRead(), 'M');
    EXPECT_FALSE(keyboardKeyWaiting());
}

TEST_F(PipeKeyboard, EndOfInputRunsTheActionAfterTheLastKey) {
    send("q\x1b");
    closeWriter();
    EXPECT_EQ(keyboardRead(), 'q');
    // The Escape at the very end does not wait for a sequence that cannot come.
    EXPECT_EQ(keyboardRead(), 27);
    // An ended pipe counts as readable to select or poll, yet no key is waiting.
    EXPECT_FALSE(keyboardKeyWaiting());
    EXPECT_THROW(keyboardRead(), InputEnded);
    EXPECT_EQ(endOfInputCalls, 1);
}

TEST_F(PipeKeyboard, DefaultEndOfInputEndsTheProgramCleanly) {
    setEndOfInputAction(nullptr);
    closeWriter();
    try {
        keyboardRead();
        FAIL() << "keyboardRead returned at the end of the input";
    } catch (const ProgramExited& e) {
        EXPECT_EQ(e.code, 0);
        EXPECT_EQ(e.message, "");
    }
}

TEST_F(PipeKeyboard, PendingBreakIsCarriedOutBeforeTheKeyIsTaken) {
    setBreakAction(throwBreak);
    send("k");
    breakRaise();
    EXPECT_THROW(keyboardRead(), BreakCarriedOut);
    EXPECT_FALSE(breakPending());
    EXPECT_EQ(keyboardRead(), 'k');
}

TEST_F(PipeKeyboard, BreakDoesNotSplitAnExtendedKey) {
    setBreakAction(throwBreak);
    send("\x1b[A");
    EXPECT_EQ(keyboardRead(), 0);
    // Raised between the two halves, the break has to wait: H still arrives, and the next read
    // carries it out.
    breakRaise();
    EXPECT_EQ(keyboardRead(), 'H');
    EXPECT_THROW(keyboardRead(), BreakCarriedOut);
}

TEST_F(PipeKeyboard, CtrlCWhileWaitingForAKeyIsCarriedOut) {
    breakSignalStart();
    setBreakAction(throwBreak);
    pthread_t reader = pthread_self();
    std::thread interrupter([reader] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The signal is aimed at the reading thread, because one sent to the process could land on
        // this thread and leave the wait uninterrupted.
        pthread_kill(reader, SIGINT);
    });
    // The pipe stays empty: only the interrupted wait can end this read.
    EXPECT_THROW(keyboardRead(), BreakCarriedOut);
    interrupter.join();
}

// ---- Line input, from a test key source --------------------------------------

std::string scriptedKeys;
std::size_t scriptedPos = 0;
int scriptedRead() {
    // The cast keeps bytes from 0x80 up positive, so 0xFF is not mistaken for the -1 that ends the
    // script.
    return scriptedPos < scriptedKeys.size() ? static_cast<unsigned char>(scriptedKeys[scriptedPos++]) : -1;
}
bool scriptedWaiting() { return scriptedPos < scriptedKeys.size(); }
const KeySource SCRIPTED = {scriptedRead, scriptedWaiting};

class LineInput : public ::testing::Test {
protected:
    void SetUp() override {
        gridSetSink(ScreenSink::headless);
        gridReset(25, 0x07);
        setExitThrows(true);
        setKeySource(&SCRIPTED);
    }
    void TearDown() override { setKeySource(nullptr); }
    void script(const std::string& keys) {
        scriptedKeys = keys;
        scriptedPos = 0;
    }
    std::string rowText(int row, int from, int count) {
        std::string text;
        for (int c = from; c < from + count; ++c) text += static_cast<char>(screenGrid.cells[row][c].ch);
        return text;
    }
};

TEST_F(LineInput, EchoesAndErasesAtTheGridCursor) {
    gridSetCursor(10, 3);
    // b and c are each typed at column 11 and erased, then d lands there. The literal is split
    // because \x7fd would read as one hex escape.
    script("ab\bc\x7f" "d\r");
    char line[16];
    keyboardReadLine(line, sizeof line, 0x1E);
    EXPECT_STREQ(line, "ad");
    EXPECT_EQ(rowText(3, 10, 4), "ad  ");
    EXPECT_EQ(screenGrid.cells[3][11].attr, 0x1E);
    // Return echoes as a carriage return.
    EXPECT_EQ(screenGrid.cursorCol, 0);
    EXPECT_EQ(screenGrid.cursorRow, 3);
}

TEST_F(LineInput, NeverStoresMoreThanTheBufferHolds) {
    script("abcdef\n");
    char line[8] = "zzzzzzz";
    // A size of 4 leaves room for abc and the terminator, so d, e and f each ring the bell.
    // line[4] lies just past that size and must keep its z.
    keyboardReadLine(line, 4, 0x07);
    EXPECT_STREQ(line, "abc");
    EXPECT_EQ(line[4], 'z');
    EXPECT_EQ(screenGrid.bellCount, 3);
    EXPECT_EQ(rowText(0, 0, 4), "abc ");
}

TEST_F(LineInput, BackspaceOnAnEmptyLineAndExtendedKeysChangeNothing) {
    script(std::string("\b\0Hx\r", 5));
    char line[8];
    keyboardReadLine(line, sizeof line, 0x07);
    EXPECT_STREQ(line, "x");
    EXPECT_EQ(rowText(0, 0, 2), "x ");
}

TEST_F(LineInput, EchoWrapsAtTheEndOfTheRowAndBackspaceFollowsIt) {
    gridSetCursor(78, 5);
    // x and y fill columns 78 and 79, and z wraps to row 6. The two backspaces erase z, then y
    // back on row 5, where Q takes its place.
    script("xyz\b\bQ\r");
    char line[8];
    keyboardReadLine(line, sizeof line, 0x07);
    EXPECT_STREQ(line, "xQ");
    EXPECT_EQ(rowText(5, 78, 2), "xQ");
    EXPECT_EQ(rowText(6, 0, 1), " ");
}

}  // namespace
}  // namespace zu
