// Opening FIFOs and pipes by name: an open never waits for the other end.
// A FIFO nobody writes (or reads) is refused at once with the reason; a
// pipe that has a writer is read to its end, also when the writer is slow.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform_test_support.h"

namespace zu {
namespace {

using namespace std::chrono_literals;
using test::ScratchDir;

// An open that still waits after a few seconds is let go by opening the
// FIFO's other end, so that an open that blocks shows as a failure of the
// test, not as a test that never ends.
class OpenWatchdog {
public:
    explicit OpenWatchdog(std::string fifo)
        : thread_([this, fifo] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (changed_.wait_for(lock, 3s, [this] { return done_; })) return;
              fired_ = true;
              int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
              lock.unlock();
              std::this_thread::sleep_for(200ms);
              if (fd >= 0) ::close(fd);
          }) {}
    ~OpenWatchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    bool fired() {
        std::lock_guard<std::mutex> lock(mutex_);
        return fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false;
    bool fired_ = false;
    std::thread thread_;
};

std::string readAll(std::FILE* file) {
    std::string text;
    char buffer[256];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    return text;
}

TEST(PipeFiles, AFifoWithNobodyAtTheOtherEndIsRefusedAtOnce) {
    ScratchDir dir;
    std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (bool writing : {false, true}) {
        bool lonePipe = false;
        std::FILE* file;
        bool fired;
        {
            OpenWatchdog watchdog(fifo);
            file = writing ? openForWriting(fifo.c_str(), false, false, &lonePipe)
                           : openForReading(fifo.c_str(), &lonePipe);
            fired = watchdog.fired();
        }
        EXPECT_FALSE(fired) << "the open waited; writing " << writing;
        EXPECT_EQ(file, nullptr) << "writing " << writing;
        EXPECT_TRUE(lonePipe) << "writing " << writing;
        if (file) std::fclose(file);
    }
    // The reason is given for a FIFO only: a name that is not there is
    // simply not opened.
    bool lonePipe = true;
    EXPECT_EQ(openForReading((dir / "missing").c_str(), &lonePipe), nullptr);
    EXPECT_FALSE(lonePipe);
}

TEST(PipeFiles, APipeWithAWriterIsReadToItsEndAsTheWriterGoesOn) {
    // As bash's <(...) gives it: the pipe named through /dev/fd, its writer
    // still running. The writer starts only after the open, so the reader
    // must wait for it rather than take the empty pipe for its end.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::string name = "/dev/fd/" + std::to_string(ends[0]);
    bool lonePipe = true;
    std::FILE* file = openForReading(name.c_str(), &lonePipe);
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(lonePipe);
    std::thread writer([&] {
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(::write(ends[1], "a\n", 2), 2);
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(::write(ends[1], "b\n", 2), 2);
        ::close(ends[1]);
    });
    EXPECT_EQ(readAll(file), "a\nb\n");
    writer.join();
    std::fclose(file);
    ::close(ends[0]);
}

TEST(PipeFiles, AFifoWithAWriterWaitingOrDoneIsRead) {
    ScratchDir dir;
    std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A writer that waits in its own open for a reader counts as a writer.
    std::thread writer([&] {
        int fd = ::open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::write(fd, "one\ntwo\n", 8), 8);
        ::close(fd);
    });
    std::this_thread::sleep_for(100ms);
    std::FILE* file;
    {
        OpenWatchdog watchdog(fifo);
        file = openForReading(fifo.c_str());
    }
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(readAll(file), "one\ntwo\n");
    std::fclose(file);
    writer.join();
}

TEST(PipeFiles, AFifoWithAReaderIsWritten) {
    ScratchDir dir;
    std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    bool lonePipe = true;
    std::FILE* file = openForWriting(fifo.c_str(), false, false, &lonePipe);
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(lonePipe);
    EXPECT_EQ(writeText(file, "x\n", true), Outcome::done);
    EXPECT_EQ(std::fclose(file), 0);
    char bytes[8] = {};
    EXPECT_EQ(::read(reader, bytes, sizeof bytes), 3);
    EXPECT_STREQ(bytes, "x\r\n");
    ::close(reader);
}

}  // namespace
}  // namespace zu
