/*
 * Runs the editor on a thread of its own while the test's thread feeds it keys through a queue and
 * waits until it asks for more or has ended. Both sides meet in nextByte and waitUntilIdle over
 * one mutex and one condition variable, so the test can look at buffer, cursor and screen grid
 * while the editor stands still. Ctrl-C and size changes travel in the same queue as marks, in
 * order with the keys. A dispatch hook can record commands instead of running them, or count them
 * and let them run. Much of this state belongs to the whole process, hence one session at a time.
 */
#include "harness/session.h"
#include "harness/grid_text.h"
#include "harness/scratch_dir.h"

#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "console/console.h"
#include "platform/break_signal.h"
#include "platform/keyboard.h"
#include "platform/platform_test_hooks.h"
#include "platform/program.h"
#include "platform/screen_grid.h"
#include "platform/screen_size.h"
#include "shell/dispatch_commands.h"
#include "shell/dispatcher.h"
#include "shell/shell_test_hooks.h"
#include "shell/startup.h"
#include "text/line_list.h"

namespace zu::test {

namespace {

// Thrown out of readKey to unwind an editor that is still running when its
// session ends.
struct SessionEnded {};

// Thrown out of the dispatcher when a CommandCounter's limit is passed.
struct CommandLimitReached {};

// The marks are negative, so they cannot be taken for a key: keys() queues values from 0 to 255.
constexpr int BREAK_MARK = -2;
constexpr int RESIZE_MARK = -3;

// The functions in SESSION_KEYS take no object and find the session through this pointer. It is
// set before the editor's thread starts and cleared after that thread is joined.
Session* activeSession = nullptr;

int sessionReadByte() { return activeSession->nextByte(); }
bool sessionKeyWaiting() { return activeSession->byteWaiting(); }
const KeySource SESSION_KEYS = {sessionReadByte, sessionKeyWaiting};

}  // namespace

Session::Session(std::vector<std::string> args, std::map<std::string, std::string> files) {
    SessionSetup setup;
    setup.args = std::move(args);
    setup.files = std::move(files);
    start(std::move(setup));
}

Session::Session(SessionSetup setup) { start(std::move(setup)); }

void Session::start(SessionSetup setup) {
    if (activeSession) throw std::logic_error("one editor session at a time");
    directory_ = makeScratchDirectory("zu-session");
    if (directory_.empty()) throw std::runtime_error("no directory for the session");
    activeSession = this;
    previousDirectory_ = std::filesystem::current_path().string();
    // From here on, relative file names in the editor's arguments mean files in the session's
    // directory.
    std::filesystem::current_path(directory_);
    for (const auto& [name, content] : setup.files) writeFile(name, content);
    // Modes come after the contents, since a file made read-only first could not be written.
    for (const auto& [name, mode] : setup.modes) ::chmod(path(name).c_str(), mode);

    // A developer's own setup must not leak into a test.
    if (!setup.environment.count("EXINIT")) setup.environment["EXINIT"] = "";
    // The byte view whatever the locale the tests run in, unless a test
    // asks for the character view.
    if (!setup.environment.count("ZUCHARSET")) setup.environment["ZUCHARSET"] = "cp437";
    // Every name set is noted, but an old value is saved only where there was one. The destructor
    // uses the difference to choose between restoring a variable and unsetting it.
    for (const auto& [name, value] : setup.environment) {
        if (const char* old = std::getenv(name.c_str())) savedEnvironment_[name] = old;
        setEnvironment_.push_back(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    // An empty EXINIT becomes an absent one, also when the test itself asked for "".
    if (setup.environment["EXINIT"].empty()) ::unsetenv("EXINIT");

    setExitThrows(true);
    // Ctrl-C is caught as in the real program, and only the editor's thread
    // takes it: a command the editor runs may send it to the editor's
    // process (kill -INT $PPID), and it must reach the editor while the
    // command runs, not the test's thread after the command has ended.
    breakSignalStart();
    // A new thread inherits the signal mask of its creator, so SIGINT is blocked here before the
    // editor's thread exists and run() unblocks it there. The old mask is kept for the destructor.
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    ::pthread_sigmask(SIG_BLOCK, &interrupt, &savedSignalMask_);
    gridSetSink(ScreenSink::headless);
    gridReset(25, 0x07);
    setOwnScreenSize(setup.screenRows, setup.screenCols);
    breakClear();
    setKeySource(&SESSION_KEYS);

    // Queued before the thread starts, so no lock is needed yet.
    if (setup.passVersionScreen) queue_.push_back('\r');
    std::unique_lock<std::mutex> lock(mutex_);
    editor_ = std::thread([this, args = setup.args] { run(args); });
    // The constructor returns only when the editor has used up the queue and waits for a key, or
    // has already ended.
    waitUntilIdle(lock);
}

void Session::run(std::vector<std::string> args) {
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    ::pthread_sigmask(SIG_UNBLOCK, &interrupt, nullptr);
    // argv points into these strings, so all of them must be in place before the first pointer is
    // taken: a later push_back could move them. With one argument the count passed is 2, and argv
    // holds three pointers, the last one null.
    std::vector<std::string> storage;
    storage.push_back("zu");
    for (const auto& arg : args) storage.push_back(arg);
    std::vector<char*> argv;
    for (auto& arg : storage) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::string message;
    int code = -1;
    // The code stays -1 unless the editor leaves through ProgramExited. SessionEnded is the normal
    // end of a session whose editor was still running and leaves the message empty.
    try {
        editorMain(static_cast<int>(storage.size()), argv.data());
    } catch (const ProgramExited& exit) {
        message = exit.message;
        code = exit.code;
    } catch (const SessionEnded&) {
    } catch (const CommandLimitReached&) {
        message = COMMAND_LIMIT_MESSAGE;
    } catch (const CommandAbandoned&) {
        message = "<command abandoned outside the command loop>";
        ADD_FAILURE() << message;
    }
    // Results are stored under the lock together with exited_, so a thread woken by it sees the
    // message and code that belong to it.
    std::lock_guard<std::mutex> lock(mutex_);
    exited_ = true;
    exitMessage_ = message;
    exitCode_ = code;
    changed_.notify_all();
}

Session::~Session() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        shuttingDown_ = true;
        changed_.notify_all();
    }
    // The join comes before everything below: the editor's thread uses the key source, the hooks,
    // the directory and the environment until it ends.
    if (editor_.joinable()) editor_.join();
    ::pthread_sigmask(SIG_SETMASK, &savedSignalMask_, nullptr);
    setKeySource(nullptr);
    setDispatchHook(nullptr);
    setBreakAction(nullptr);
    breakClear();
    // Leave the session's directory before removing it.
    std::filesystem::current_path(previousDirectory_);
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
    for (const auto& name : setEnvironment_) {
        auto saved = savedEnvironment_.find(name);
        if (saved != savedEnvironment_.end()) ::setenv(name.c_str(), saved->second.c_str(), 1);
        else ::unsetenv(name.c_str());
    }
    activeSession = nullptr;
}

void Session::waitUntilIdle(std::unique_lock<std::mutex>& lock) {
    // A waiting editor alone is not enough: with bytes still queued it has merely not woken up
    // yet.
    changed_.wait(lock, [this] { return exited_ || (editorWaiting_ && queue_.empty()); });
}

void Session::keys(const std::string& keys) {
    if (keys.empty()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    if (exited_) {
        ADD_FAILURE() << "keys fed after the editor ended";
        return;
    }
    // Without the cast, a byte of 0xFE would be -2 where char is signed, and pass for BREAK_MARK.
    for (char c : keys) queue_.push_back(static_cast<unsigned char>(c));
    // Cleared by the feeding side. If it stayed true, the wait below could end as soon as the
    // editor took the last byte, while it was still acting on it.
    editorWaiting_ = false;
    changed_.notify_all();
    waitUntilIdle(lock);
}

void Session::breakKey() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (exited_) return;
    queue_.push_back(BREAK_MARK);
    editorWaiting_ = false;
    changed_.notify_all();
    waitUntilIdle(lock);
}

void Session::resize(int cols, int rows) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (exited_) return;
    queue_.push_back(RESIZE_MARK);
    // Stored as rows then cols, the reverse of the parameters, in the order setOwnScreenSize takes
    // them. Each RESIZE_MARK has one entry here, pushed under the same lock, so the front entry
    // belongs to the next mark.
    sizes_.emplace_back(rows, cols);
    editorWaiting_ = false;
    changed_.notify_all();
    waitUntilIdle(lock);
}

// Called on the editor's thread. Marks are carried out here and not returned, so the editor sees
// only key bytes. The lock is dropped before any editor code runs, because that code may ask
// byteWaiting(), which takes the same mutex.
int Session::nextByte() {
    int byte;
    std::pair<int, int> size{0, 0};
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (queue_.empty()) {
            editorWaiting_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return shuttingDown_ || !queue_.empty(); });
        }
        // Tested even when bytes are queued: a session that is closing drops what the editor has
        // not read.
        if (shuttingDown_) throw SessionEnded{};
        byte = queue_.front();
        queue_.pop_front();
        if (byte == RESIZE_MARK) {
            size = sizes_.front();
            sizes_.pop_front();
        }
    }
    if (byte == RESIZE_MARK) {
        // The size changes while the editor waits for a key: it repaints
        // then and there, and waits on.
        setOwnScreenSize(size.first, size.second);
        pollSizeChange();
        return nextByte();
    }
    if (byte == BREAK_MARK) {
        // Ctrl-C between two keys: the break is carried out where the
        // keyboard would notice it, before the next key is read.
        breakRaise();
        // The mark has already left the queue, so if the break unwinds from here by an exception,
        // the next read goes on with the key after it.
        pollBreak();
        return nextByte();
    }
    return byte;
}

// A queued mark counts as waiting input too.
bool Session::byteWaiting() {
    std::lock_guard<std::mutex> lock(mutex_);
    return !queue_.empty();
}

int Session::lineCount() const { return lastLineNo + 1; }

// Walks from the head sentinel, n counted from 0. Past the last line it returns a "<no line n>"
// text, so a comparison in a test fails readably instead of following a bad pointer.
std::string Session::line(int n) const {
    LineNode* node = headNode ? headNode->next : nullptr;
    for (int i = 0; node && node != tailNode && i < n; ++i) node = node->next;
    if (!node || node == tailNode || !node->text) return "<no line " + std::to_string(n) + ">";
    std::string text = node->text;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

std::vector<std::string> Session::lines() const {
    std::vector<std::string> all;
    for (int i = 0; i < lineCount(); ++i) all.push_back(line(i));
    return all;
}

int Session::cursorLine() const { return curLineNo; }
int Session::cursorColumn() const { return curCol; }

std::string Session::row(int r) const {
    return gridRowText(r);
}

std::string Session::rowText(int r) const {
    std::string text = row(r);
    // For a row of blanks find_last_not_of gives npos, and adding 1 wraps it to 0, so the whole
    // text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::uint8_t Session::attribute(int col, int r) const { return screenGrid.cells[r][col].attr; }

// Takes the last row of the grid at its present size, and strips NUL bytes as well as blanks from
// the end.
std::string Session::messageLine() const {
    std::string text = row(screenGrid.rows - 1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    return text;
}

int Session::cursorScreenRow() const { return screenGrid.cursorRow; }
int Session::cursorScreenCol() const { return screenGrid.cursorCol; }
int Session::bells() const { return screenGrid.bellCount; }

std::string Session::path(const std::string& name) const { return directory_ + "/" + name; }

// A missing file reads as ""; fileExists tells the two apart.
std::string Session::file(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool Session::fileExists(const std::string& name) const { return std::filesystem::exists(path(name)); }

// Directories in the name are made first, so "sub/a" works without preparation.
void Session::writeFile(const std::string& name, const std::string& content) const {
    std::filesystem::path target = path(name);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << content;
}

namespace {
// Guards the two containers below: the hook uses them on the editor's thread, the test on its own.
std::mutex recordMutex;
std::vector<std::string> recorded;
std::map<std::string, std::function<CommandResult()>> scriptedActions;

CommandResult recordCommand(const char* text) {
    std::function<CommandResult()> run;
    {
        std::lock_guard<std::mutex> lock(recordMutex);
        recorded.push_back(text);
        auto found = scriptedActions.find(text);
        if (found == scriptedActions.end()) return CommandResult::done;
        // Copied out so that it runs without the lock; an action may then call commands() or
        // script further results itself.
        run = found->second;
    }
    return run();
}
}  // namespace

RecordingDispatcher::RecordingDispatcher() {
    recorded.clear();
    scriptedActions.clear();
    setDispatchHook(recordCommand);
}

RecordingDispatcher::~RecordingDispatcher() { setDispatchHook(nullptr); }

// The command text must match exactly. A later result or action for the same text replaces the
// earlier one, and a command with neither counts as done without being run.
void RecordingDispatcher::result(const std::string& command, CommandResult value) {
    std::lock_guard<std::mutex> lock(recordMutex);
    scriptedActions[command] = [value] { return value; };
}

void RecordingDispatcher::action(const std::string& command, std::function<Outcome()> run) {
    std::lock_guard<std::mutex> lock(recordMutex);
    scriptedActions[command] = [run = std::move(run)] { return resultOf(run()); };
}

std::vector<std::string> RecordingDispatcher::commands() const {
    std::lock_guard<std::mutex> lock(recordMutex);
    return recorded;
}

namespace {
std::atomic<bool> counting{false};
std::atomic<long> commandsCounted{0};
std::atomic<long> commandLimit{0};
std::atomic<long> breakAtCommand{0};

CommandResult countCommand(const char* text) {
    long n = ++commandsCounted;
    // Checked before the command runs: with a limit of 3, three commands run and the fourth
    // throws.
    if (n > commandLimit) throw CommandLimitReached{};
    // The count starts at 1, so a breakAtCommand of 0 means no break.
    if (n == breakAtCommand) breakRaise();
    // The strings this command dispatches go straight to the dispatcher;
    // the hook comes back when it returns or is abandoned, unless the
    // counter has gone meanwhile.
    struct Rehook {
        ~Rehook() {
            if (counting) setDispatchHook(countCommand);
        }
    } rehook;
    setDispatchHook(nullptr);
    return dispatchCommand(text);
}
}  // namespace

CommandCounter::CommandCounter(long limit) {
    commandsCounted = 0;
    commandLimit = limit;
    breakAtCommand = 0;
    counting = true;
    // Set last, so the first command counted already meets the new limit and a count from zero.
    setDispatchHook(countCommand);
}

CommandCounter::~CommandCounter() {
    // Cleared before the hook is removed, so a command still running does not put it back when it
    // returns.
    counting = false;
    setDispatchHook(nullptr);
}

void CommandCounter::breakAt(long n) { breakAtCommand = n; }

long CommandCounter::count() const { return commandsCounted; }

}  // namespace zu::test
