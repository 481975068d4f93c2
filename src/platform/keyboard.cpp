#include "platform/keyboard.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include "platform/break_signal.h"
#include "platform/key_decoder.h"
#include "platform/platform_state.h"
#include "platform/platform_test_hooks.h"
#include "platform/program.h"
#include "platform/screen_grid.h"
#include "platform/screen_size.h"
#include "platform/terminal.h"

namespace zu {

namespace {

constexpr unsigned char ESCAPE = 27;
// What the PC keyboard gave for Ctrl-@: the extended key 0 with scan code 3.
constexpr unsigned char CTRL_AT_SCAN = 3;

// How long "a further key is waiting" looks ahead: long enough for the rest
// of a key's escape sequence already on its way, short enough to go unseen.
constexpr int FURTHER_KEY_WAIT_MS = 10;
// How long a lone Escape waits for the rest of a possible sequence; the
// bytes of one key can arrive this far apart over ssh.
constexpr int ESCAPE_SEQUENCE_WAIT_MS = 30;

constexpr std::size_t INPUT_BUFFER_SIZE = KEYBOARD_BUFFER_SIZE;

// Where keys come from and what ends the program when they run out
// (platform_state.h).
auto& keyboard = platformProcessState.keyboard;

// ---- The standard source: bytes from a file descriptor ---------------------

auto& input = keyboard.input;

std::size_t available() { return input.end - input.start; }

long long nowMs() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Reads what is there into the buffer; false when nothing came.
bool readMore() {
    if (input.start == input.end) input.start = input.end = 0;
    if (input.end == INPUT_BUFFER_SIZE && input.start > 0) {
        std::memmove(input.bytes, input.bytes + input.start, available());
        input.end -= input.start;
        input.start = 0;
    }
    if (input.end == INPUT_BUFFER_SIZE) return false;
    for (;;) {
        ssize_t n = ::read(input.fd, input.bytes + input.end, INPUT_BUFFER_SIZE - input.end);
        if (n > 0) {
            input.end += static_cast<std::size_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR) {
            pollBreak();
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
        // 0 is the end of a pipe or file; EIO is a terminal that hung up.
        input.ended = true;
        return false;
    }
}

// poll() with Ctrl-C and the continuation after a stop held back until the
// wait has begun: a break or a continuation that comes after the last look
// at its flag still interrupts the wait instead of lying unseen (or the
// screen unpainted) until the next key. -1 with EINTR for a signal, and
// also when a break or a repaint is already due.
int waitReadable(struct pollfd& p, int timeoutMs) {
    sigset_t interrupt, normal;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    sigaddset(&interrupt, SIGCONT);
    sigaddset(&interrupt, SIGWINCH);
    ::pthread_sigmask(SIG_BLOCK, &interrupt, &normal);
    int r;
    // Only the terminal sink paints, so only it can make a repaint undue.
    bool repaintDue = gridSink() == ScreenSink::terminal && (terminalRepaintDue() || terminalSizeSignalPending());
    if (breakPending() || repaintDue) {
        r = -1;
        errno = EINTR;
    } else {
        struct timespec limit = {timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1000000L};
        r = ::ppoll(&p, 1, timeoutMs < 0 ? nullptr : &limit, &normal);
    }
    int error = errno;
    ::pthread_sigmask(SIG_SETMASK, &normal, nullptr);
    errno = error;
    return r;
}

// Waits up to timeoutMs (-1: for ever) for bytes and reads them. False
// when none came in time or the input has ended.
bool waitForBytes(int timeoutMs) {
    long long deadline = timeoutMs < 0 ? 0 : nowMs() + timeoutMs;
    while (!input.ended) {
        if (available() == INPUT_BUFFER_SIZE) return true;  // no room to read into
        int wait = -1;
        if (timeoutMs >= 0) {
            long long left = deadline - nowMs();
            wait = left > 0 ? static_cast<int>(left) : 0;
        }
        struct pollfd p = {input.fd, POLLIN, 0};
        int r = waitReadable(p, wait);
        if (r < 0) {
            if (errno != EINTR) {
                input.ended = true;
                return false;
            }
            // A signal: a Ctrl-Break is carried out at once, and a resized
            // or continued terminal is repainted while the key is still
            // awaited.
            pollBreak();
            pollSizeChange();
            gridFlush();
            continue;
        }
        if (r == 0) return false;
        if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
            if (readMore()) return true;
            if (input.ended) return false;
        }
        if (p.revents & POLLNVAL) {
            input.ended = true;
            return false;
        }
    }
    return false;
}

unsigned char takeByte() { return input.bytes[input.start++]; }

int standardReadByte() {
    if (input.pendingScan >= 0) {
        int scan = input.pendingScan;
        input.pendingScan = -1;
        return scan;
    }
    for (;;) {
        if (available() == 0) {
            if (input.ended) return -1;
            // About to block: the user must see the screen as it is, at
            // the size the terminal has.
            checkSizeChange();
            gridFlush();
            waitForBytes(-1);
            continue;
        }
        unsigned char b = input.bytes[input.start];
        if (b == 0) {
            ++input.start;
            input.pendingScan = CTRL_AT_SCAN;
            return 0;
        }
        if (b != ESCAPE) return takeByte();

        DecodedKey key = decodeKeySequence(input.bytes + input.start, available());
        if (key.kind == KeyDecode::incomplete) {
            long long deadline = nowMs() + ESCAPE_SEQUENCE_WAIT_MS;
            while (key.kind == KeyDecode::incomplete) {
                long long left = deadline - nowMs();
                if (left <= 0 || !waitForBytes(static_cast<int>(left))) break;
                key = decodeKeySequence(input.bytes + input.start, available());
            }
        }
        switch (key.kind) {
        case KeyDecode::extendedKey:
            input.start += key.length;
            input.pendingScan = key.scanCode;
            return 0;
        case KeyDecode::ignoredSequence:
            input.start += key.length;
            continue;
        case KeyDecode::notSequence:
        case KeyDecode::incomplete:  // nothing more came: the Escape key itself
            return takeByte();
        }
    }
}

bool standardKeyWaiting() {
    if (input.pendingScan >= 0 || available() > 0) return true;
    return waitForBytes(FURTHER_KEY_WAIT_MS);
}

const KeySource STANDARD_SOURCE = {standardReadByte, standardKeyWaiting};

// The source in use: a test's, or the standard one.
const KeySource& source() { return keyboard.source ? *keyboard.source : STANDARD_SOURCE; }

void defaultEndOfInput() { terminateProgram(0, nullptr); }

// ---- Line input ------------------------------------------------------------

constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_DELETE = 127;
constexpr int KEY_RETURN = 13;
constexpr int KEY_LINE_FEED = 10;

void echoAdvance(std::uint8_t attr) {
    std::int16_t col = screenGrid.cursorCol + 1;
    std::int16_t row = screenGrid.cursorRow;
    if (col >= screenGrid.cols) {
        col = 0;
        if (row + 1 >= screenGrid.rows)
            gridScrollBlock(0, screenGrid.rows - 1, true, attr);
        else
            ++row;
    }
    gridSetCursor(col, row);
}

void echoBackOne(std::uint8_t attr) {
    std::int16_t col = screenGrid.cursorCol;
    std::int16_t row = screenGrid.cursorRow;
    if (col > 0) {
        --col;
    } else if (row > 0) {
        --row;
        col = screenGrid.cols - 1;
    } else {
        return;
    }
    gridPut(col, row, ' ', attr);
    gridSetCursor(col, row);
}

}  // namespace

void setKeySource(const KeySource* newSource) {
    keyboard.source = newSource;
    keyboard.secondHalfDue = false;
}

void setKeyboardInput(int fd) {
    input.fd = fd;
    input.start = input.end = 0;
    input.ended = false;
    input.pendingScan = -1;
    keyboard.secondHalfDue = false;
}

void setEndOfInputAction(void (*action)()) { keyboard.endOfInputAction = action; }

int keyboardRead() {
    // The standard source brings the screen up to date itself, and only
    // when it has to wait, so that type-ahead is not slowed by drawing.
    if (keyboard.source) gridFlush();
    if (!keyboard.secondHalfDue) {
        pollBreak();
        pollSizeChange();
    }
    int key = source().readByte();
    if (key < 0) {
        keyboard.secondHalfDue = false;
        (keyboard.endOfInputAction ? keyboard.endOfInputAction : defaultEndOfInput)();
        // An action that came back cannot make more keys.
        terminateProgram(0, nullptr);
    }
    keyboard.secondHalfDue = key == 0 && !keyboard.secondHalfDue;
    return key;
}

bool keyboardKeyWaiting() { return source().keyWaiting(); }

void keyboardReadLine(char* buffer, int size, std::uint8_t attr) {
    if (!buffer || size <= 0) return;
    int length = 0;
    for (;;) {
        int key = keyboardRead();
        if (key == 0) {
            keyboardRead();  // the scan code of an extended key: no line editing keys here
            continue;
        }
        if (key == KEY_RETURN || key == KEY_LINE_FEED) {
            gridSetCursor(0, screenGrid.cursorRow);
            break;
        }
        if (key == KEY_BACKSPACE || key == KEY_DELETE) {
            if (length > 0) {
                --length;
                echoBackOne(attr);
            }
            continue;
        }
        if (length >= size - 1) {
            gridBell();
            continue;
        }
        buffer[length++] = static_cast<char>(key);
        gridPut(screenGrid.cursorCol, screenGrid.cursorRow, static_cast<std::uint8_t>(key), attr);
        echoAdvance(attr);
    }
    buffer[length] = '\0';
}

}  // namespace zu
