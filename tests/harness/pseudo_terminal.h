// A pseudo-terminal of 25 rows by 80 columns for the tests of the terminal
// code: the slave side is what the editor takes for its terminal, the
// master side what a terminal emulator would read (non-blocking).
#pragma once
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace zu::test {

class PseudoTerminalTest : public ::testing::Test {
protected:
    void SetUp() override {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(::grantpt(master_), 0);
        ASSERT_EQ(::unlockpt(master_), 0);
        slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave_, 0);
        struct winsize ws = {};
        ws.ws_row = 25;
        ws.ws_col = 80;
        ASSERT_EQ(::ioctl(slave_, TIOCSWINSZ, &ws), 0);
        ASSERT_EQ(::tcgetattr(slave_, &original_), 0);
        ::fcntl(master_, F_SETFL, O_NONBLOCK);
    }
    // What the terminal emulator would have received so far.
    std::string drain() {
        std::string got;
        char buf[4096];
        for (;;) {
            struct pollfd p = {master_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) break;
            ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }
    void TearDown() override {
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
        slave_ = master_ = -1;
    }

    int master_ = -1;
    int slave_ = -1;
    struct termios original_ = {};
};

}  // namespace zu::test
