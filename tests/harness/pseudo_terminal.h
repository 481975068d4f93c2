// A pseudo-terminal of 25 rows by 80 columns for the tests of the terminal
// code: the slave side is what the editor takes for its terminal, the
// master side what a terminal emulator would read (non-blocking).
#pragma once
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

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
