#include "platform/rescue_file.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zu {

namespace {

// Room for any path the system takes. All storage is static: a signal
// handler may be the one writing.
constexpr std::size_t RESCUE_NAME_SIZE = 4096;
constexpr std::size_t RESCUE_BUFFER_SIZE = 65536;
constexpr mode_t RESCUE_FILE_MODE = 0600;
constexpr char RESCUE_SUFFIX[] = ".rescue";
// The stem when the buffer has no file name.
constexpr char NAMELESS_STEM[] = "zu";

char homeDirectory[RESCUE_NAME_SIZE];
bool homeKnown = false;

char writingName[RESCUE_NAME_SIZE];
char writtenName[RESCUE_NAME_SIZE];
int rescueFd = -1;
bool writeFailed = false;
char held[RESCUE_BUFFER_SIZE];
std::size_t heldLength = 0;

enum : int { NOTHING_TRIED = 0, RESCUED = 1, LOST = 2 };
volatile std::sig_atomic_t outcome = NOTHING_TRIED;
volatile std::sig_atomic_t reported = 0;

// A name put together piece by piece in a fixed buffer; too long a name
// marks itself as unusable rather than being cut short.
struct NameBuilder {
    char* out;
    std::size_t length;
    bool tooLong;

    void add(const char* text, std::size_t n) {
        if (tooLong || length + n >= RESCUE_NAME_SIZE) {
            tooLong = true;
            return;
        }
        std::memcpy(out + length, text, n);
        length += n;
        out[length] = '\0';
    }
    void add(const char* text) { add(text, std::strlen(text)); }
    void addNumber(int n) {
        char digits[12];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n > 0 && count < 11);
        char ordered[12];
        for (int i = 0; i < count; ++i) ordered[i] = digits[count - 1 - i];
        add(ordered, static_cast<std::size_t>(count));
    }
};

const char* lastPart(const char* name) {
    const char* slash = std::strrchr(name, '/');
    return slash ? slash + 1 : name;
}

// The name without its number: the file's own name beside it, or its last
// part in the home directory.
bool buildStem(NameBuilder& stem, const char* fileName, int place) {
    bool named = fileName && *fileName && *lastPart(fileName);
    if (place == 0) {
        stem.add(named ? fileName : NAMELESS_STEM);
    } else {
        if (!homeKnown) return false;
        stem.add(homeDirectory);
        if (stem.length == 0 || homeDirectory[stem.length - 1] != '/') stem.add("/");
        stem.add(named ? lastPart(fileName) : NAMELESS_STEM);
    }
    stem.add(RESCUE_SUFFIX);
    return !stem.tooLong;
}

void writeOut(const char* data, std::size_t length) {
    while (length > 0 && !writeFailed) {
        ssize_t n = ::write(rescueFd, data, length);
        if (n > 0) {
            data += n;
            length -= static_cast<std::size_t>(n);
        } else if (!(n < 0 && errno == EINTR)) {
            writeFailed = true;  // a full disk: this place will not do
        }
    }
}

void writeLine(int fd, const char* text, std::size_t length) {
    while (length > 0) {
        ssize_t n = ::write(fd, text, length);
        if (n > 0) {
            text += n;
            length -= static_cast<std::size_t>(n);
        } else if (!(n < 0 && errno == EINTR)) {
            return;  // the terminal is gone (EIO): nobody to tell
        }
    }
}

}  // namespace

void rescueFileStart() {
    const char* home = std::getenv("HOME");
    homeKnown = home && *home && std::strlen(home) < RESCUE_NAME_SIZE;
    if (homeKnown) std::strcpy(homeDirectory, home);
    outcome = NOTHING_TRIED;
    reported = 0;
    writtenName[0] = '\0';
}

bool rescueFileCreate(const char* fileName, int place) {
    if (rescueFd >= 0) ::close(rescueFd);
    rescueFd = -1;
    char stem[RESCUE_NAME_SIZE];
    NameBuilder stemBuilder = {stem, 0, false};
    stem[0] = '\0';
    if (!buildStem(stemBuilder, fileName, place)) return false;
    for (int number = 0; number <= MAX_RESCUE_NUMBER; ++number) {
        NameBuilder name = {writingName, 0, false};
        name.add(stem, stemBuilder.length);
        if (number > 0) name.addNumber(number);
        if (name.tooLong) return false;
        int fd;
        do {
            // Exclusive: an existing file, or a link planted in its place,
            // is never written through.
            fd = ::open(writingName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, RESCUE_FILE_MODE);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0) {
            // The umask may only take bits away; the text is the user's alone.
            ::fchmod(fd, RESCUE_FILE_MODE);
            rescueFd = fd;
            writeFailed = false;
            heldLength = 0;
            return true;
        }
        if (errno != EEXIST) return false;  // no directory, no permission, read-only
    }
    return false;
}

void rescueFileWrite(const char* data, std::size_t length) {
    if (rescueFd < 0 || writeFailed) return;
    while (length > 0) {
        if (heldLength == RESCUE_BUFFER_SIZE) {
            writeOut(held, heldLength);
            heldLength = 0;
            if (writeFailed) return;
        }
        std::size_t room = RESCUE_BUFFER_SIZE - heldLength;
        std::size_t n = length < room ? length : room;
        std::memcpy(held + heldLength, data, n);
        heldLength += n;
        data += n;
        length -= n;
    }
}

bool rescueFileFinish() {
    if (rescueFd < 0) return false;
    writeOut(held, heldLength);
    heldLength = 0;
    bool complete = !writeFailed && ::fsync(rescueFd) == 0;
    if (::close(rescueFd) != 0) complete = false;
    rescueFd = -1;
    if (!complete) {
        ::unlink(writingName);
        return false;
    }
    std::memcpy(writtenName, writingName, std::strlen(writingName) + 1);
    outcome = RESCUED;
    return true;
}

void rescueFileGiveUp() {
    if (rescueFd >= 0) {
        ::close(rescueFd);
        ::unlink(writingName);
        rescueFd = -1;
    }
    outcome = LOST;
}

const char* rescuedFileName() { return outcome == RESCUED ? writtenName : nullptr; }

void reportRescue() {
    if (outcome == NOTHING_TRIED || reported) return;
    reported = 1;
    char line[RESCUE_NAME_SIZE + 64];
    NameBuilder text = {line, 0, false};
    if (outcome == RESCUED) {
        text.add("zu: unsaved text rescued in \"");
        text.add(writtenName);
        text.add("\"\n");
    }
    if (outcome != RESCUED || text.tooLong) {
        text = {line, 0, false};
        text.add(outcome == RESCUED ? "zu: unsaved text rescued\n" : "zu: unsaved text could not be rescued\n");
    }
    writeLine(STDERR_FILENO, line, text.length);
}

}  // namespace zu
