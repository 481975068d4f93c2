// Reading from a pipe whose writer is slow: Ctrl-C (a real SIGINT) while the
// read waits abandons the read through the break action; it is not taken
// for the end of the file, which would cut the text short unnoticed.
#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "platform/break_signal.h"
#include "text/file_reader.h"
#include "text_test_support.h"

namespace zu::test {
namespace {

using namespace std::chrono_literals;

TEST(PipeRead, CtrlCWhileAPipeWaitsAbandonsTheRead) {
    breakSignalStart();
    breakClear();
    setBreakAction(abandonRead);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::FILE* file = ::fdopen(ends[0], "rb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(::write(ends[1], "first\n", 6), 6);

    char buffer[READ_LINE_BUFFER_SIZE];
    std::int16_t length = 0;
    ASSERT_EQ(readTextLine(file, buffer, length), LineEnd::lineFeed);
    EXPECT_EQ(std::string(buffer, length), "first\n");

    // The writer stays and writes nothing more; Ctrl-C is pressed until the
    // read gives up (again and again, in case the first one comes before
    // the read waits).
    std::atomic<bool> finished{false};
    pthread_t reader = ::pthread_self();
    std::thread presser([&] {
        while (!finished) {
            std::this_thread::sleep_for(50ms);
            if (!finished) ::pthread_kill(reader, SIGINT);
        }
    });
    bool abandoned = false;
    try {
        readTextLine(file, buffer, length);
    } catch (const ReadAbandoned&) {
        abandoned = true;
    }
    finished = true;
    presser.join();
    EXPECT_TRUE(abandoned) << "the read ended by itself";
    setBreakAction(nullptr);
    breakClear();
    std::fclose(file);
    ::close(ends[1]);
}

}  // namespace
}  // namespace zu::test
