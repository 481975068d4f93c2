#include "platform/rescue_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform_state.h"
#include "platform/platform_test_hooks.h"
#include "platform/write_all.h"

namespace zu {

namespace {

// All storage is in the process's state (platform_state.h): a signal
// handler may be the one writing.
auto& rescue = platformProcessState.rescueFile;
constexpr mode_t RESCUE_FILE_MODE = 0600;
constexpr char RESCUE_SUFFIX[] = ".rescue";
// What the file is called until it is whole: hidden, and named for what it
// is, so that nobody takes a rescue cut short (by a power cut, a SIGKILL)
// for a whole one.
constexpr char PART_PREFIX[] = ".";
constexpr char PART_SUFFIX[] = ".part";
// The stem when the buffer has no file name.
constexpr char NAMELESS_STEM[] = "zu";
// The temporary directory when TMPDIR names none.
constexpr char DEFAULT_TEMP_DIRECTORY[] = "/tmp";

// What became of the rescue; NOTHING_TRIED is the state's start value.
enum : int { NOTHING_TRIED = 0, RESCUED = 1, LOST = 2 };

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

void addDirectory(NameBuilder& name, const char* directory) {
    name.add(directory);
    if (name.length == 0 || name.out[name.length - 1] != '/') name.add("/");
}

// The final name without its number: the file's own name beside it, or its
// last part in the home or the temporary directory.
bool buildStem(const char* fileName, int place) {
    NameBuilder name = {rescue.stem, 0, false};
    rescue.stem[0] = '\0';
    bool named = fileName && *fileName && *lastPart(fileName);
    const char* base = named ? lastPart(fileName) : NAMELESS_STEM;
    if (place == 0) {
        name.add(named ? fileName : NAMELESS_STEM);
    } else if (place == 1) {
        if (!rescue.homeKnown) return false;
        addDirectory(name, rescue.homeDirectory);
        name.add(base);
    } else {
        addDirectory(name, rescue.tempDirectory);
        name.add(base);
    }
    name.add(RESCUE_SUFFIX);
    if (name.tooLong) return false;
    rescue.stemLength = name.length;
    rescue.directoryLength = static_cast<std::size_t>(lastPart(rescue.stem) - rescue.stem);
    return true;
}

// The stem with number (none for 0) into out; false when too long.
bool numberedName(char* out, bool part, int number) {
    NameBuilder name = {out, 0, false};
    if (part) {
        name.add(rescue.stem, rescue.directoryLength);
        name.add(PART_PREFIX);
        name.add(rescue.stem + rescue.directoryLength, rescue.stemLength - rescue.directoryLength);
    } else {
        name.add(rescue.stem, rescue.stemLength);
    }
    if (number > 0) name.addNumber(number);
    if (part) name.add(PART_SUFFIX);
    return !name.tooLong;
}

void writeOut(const char* data, std::size_t length) {
    if (rescue.writeFailed) return;
    if (!writeAll(rescue.rescueFd, data, length)) {
        rescue.writeFailed = true;  // a full disk, a file-size limit: this place will not do
        return;
    }
    rescue.bytesWritten += length;
    if (rescue.interruptAction && rescue.bytesWritten >= rescue.interruptAfterBytes) {
        void (*action)() = rescue.interruptAction;
        rescue.interruptAction = nullptr;
        action();
    }
}

void removePart() {
    if (rescue.rescueFd >= 0) ::close(rescue.rescueFd);
    rescue.rescueFd = -1;
    if (rescue.partExists) ::unlink(rescue.partName);
    rescue.partExists = 0;
}

// The whole part file takes the name; a name that exists, even a dangling
// link, is never replaced. Where the file system cannot rename without
// replacing, a second link is made and the part name removed.
int giveFinalName() {
    int result = ::renameat2(AT_FDCWD, rescue.partName, AT_FDCWD, rescue.finalName, RENAME_NOREPLACE);
    if (result == 0 || (errno != EINVAL && errno != ENOSYS)) return result;
    result = ::link(rescue.partName, rescue.finalName);
    if (result == 0) ::unlink(rescue.partName);
    return result;
}

// The new name lasts only once the directory holding it is on disk too.
void syncDirectory() {
    char directory[RESCUE_NAME_SIZE];
    if (rescue.directoryLength == 0) {
        std::memcpy(directory, ".", 2);
    } else {
        std::memcpy(directory, rescue.stem, rescue.directoryLength);
        directory[rescue.directoryLength] = '\0';
    }
    int fd = ::open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A terminal gone (EIO) leaves nobody to tell.
void writeLine(int fd, const char* text, std::size_t length) { writeAll(fd, text, length); }

void copyDirectory(char* out, const char* value, const char* fallback) {
    if (!value || !*value || std::strlen(value) >= RESCUE_NAME_SIZE) value = fallback;
    std::strcpy(out, value);
}

}  // namespace

void rescueFileStart() {
    const char* home = std::getenv("HOME");
    rescue.homeKnown = home && *home && std::strlen(home) < RESCUE_NAME_SIZE;
    if (rescue.homeKnown) std::strcpy(rescue.homeDirectory, home);
    copyDirectory(rescue.tempDirectory, std::getenv("TMPDIR"), DEFAULT_TEMP_DIRECTORY);
    rescue.outcome = NOTHING_TRIED;
    rescue.reported = 0;
    rescue.writtenName[0] = '\0';
}

bool rescueFileCreate(const char* fileName, int place) {
    removePart();
    if (!buildStem(fileName, place)) return false;
    for (int number = 0; number <= MAX_RESCUE_NUMBER; ++number) {
        if (!numberedName(rescue.partName, true, number)) return false;
        int fd;
        do {
            // Exclusive: an existing file, or a link planted in its place,
            // is never written through.
            fd = ::open(rescue.partName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, RESCUE_FILE_MODE);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0) {
            // The umask may only take bits away; the text is the user's alone.
            ::fchmod(fd, RESCUE_FILE_MODE);
            rescue.rescueFd = fd;
            rescue.partExists = 1;
            rescue.writeFailed = false;
            rescue.heldLength = 0;
            return true;
        }
        if (errno != EEXIST) return false;  // no directory, no permission, read-only
    }
    return false;
}

void rescueFileWrite(const char* data, std::size_t length) {
    if (rescue.rescueFd < 0 || rescue.writeFailed) return;
    while (length > 0) {
        if (rescue.heldLength == RESCUE_BUFFER_SIZE) {
            writeOut(rescue.held, rescue.heldLength);
            rescue.heldLength = 0;
            if (rescue.writeFailed) return;
        }
        std::size_t room = RESCUE_BUFFER_SIZE - rescue.heldLength;
        std::size_t n = length < room ? length : room;
        std::memcpy(rescue.held + rescue.heldLength, data, n);
        rescue.heldLength += n;
        data += n;
        length -= n;
    }
}

bool rescueFileFinish() {
    if (rescue.rescueFd < 0) return false;
    writeOut(rescue.held, rescue.heldLength);
    rescue.heldLength = 0;
    bool complete = !rescue.writeFailed && ::fsync(rescue.rescueFd) == 0;
    if (::close(rescue.rescueFd) != 0) complete = false;
    rescue.rescueFd = -1;
    if (!complete) {
        removePart();
        return false;
    }
    for (int number = 0; number <= MAX_RESCUE_NUMBER; ++number) {
        if (!numberedName(rescue.finalName, false, number)) break;
        if (giveFinalName() == 0) {
            rescue.partExists = 0;
            syncDirectory();
            std::memcpy(rescue.writtenName, rescue.finalName, std::strlen(rescue.finalName) + 1);
            rescue.outcome = RESCUED;
            return true;
        }
        if (errno != EEXIST) break;
    }
    removePart();
    return false;
}

void rescueFileGiveUp() {
    removePart();
    rescue.outcome = LOST;
}

void rescueFileAbandon() {
    if (!rescue.partExists) return;
    removePart();
    rescue.outcome = LOST;
}

const char* rescuedFileName() { return rescue.outcome == RESCUED ? rescue.writtenName : nullptr; }

void reportRescue() {
    if (rescue.outcome == NOTHING_TRIED || rescue.reported) return;
    rescue.reported = 1;
    char line[RESCUE_NAME_SIZE + 64];
    NameBuilder text = {line, 0, false};
    if (rescue.outcome == RESCUED) {
        text.add("zu: unsaved text rescued in \"");
        text.add(rescue.writtenName);
        text.add("\"\n");
    }
    if (rescue.outcome != RESCUED || text.tooLong) {
        text = {line, 0, false};
        text.add(rescue.outcome == RESCUED ? "zu: unsaved text rescued\n" : "zu: unsaved text could not be rescued\n");
    }
    writeLine(STDERR_FILENO, line, text.length);
}

bool isRescueSignal(int sig) {
    switch (sig) {
    case SIGHUP:
    case SIGQUIT:
    case SIGTERM:
    case SIGUSR1:
    case SIGUSR2:
    case SIGALRM:
    case SIGXCPU:
    case SIGVTALRM:
    case SIGPROF:
#ifdef SIGSTKFLT
    case SIGSTKFLT:
#endif
#ifdef SIGIO
    case SIGIO:
#endif
#ifdef SIGPWR
    case SIGPWR:
#endif
        return true;
    default:
        break;
    }
#ifdef SIGRTMIN
    // The real-time signals end the process too; those below SIGRTMIN are
    // the C library's own.
    if (sig >= SIGRTMIN && sig <= SIGRTMAX) return true;
#endif
    return false;
}

void addRescueSignals(sigset_t& set) {
    for (int sig = 1; sig < NSIG; ++sig)
        if (isRescueSignal(sig)) sigaddset(&set, sig);
}

RescueSignalHold::RescueSignalHold() {
    sigset_t set;
    sigemptyset(&set);
    addRescueSignals(set);
    ::pthread_sigmask(SIG_BLOCK, &set, &before);
}

RescueSignalHold::~RescueSignalHold() { ::pthread_sigmask(SIG_SETMASK, &before, nullptr); }

void interruptRescueAfter(std::size_t bytes, void (*action)()) {
    rescue.interruptAfterBytes = bytes;
    rescue.interruptAction = action;
    rescue.bytesWritten = 0;
}

}  // namespace zu
