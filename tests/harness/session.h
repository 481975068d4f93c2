// A whole editor in-process on the headless screen. The editor runs on a
// thread of its own and is suspended inside readKey whenever it has used up
// the keys fed so far, so feeding keys in several steps behaves exactly like
// one continuous stream. Between feeds a test reads the buffer, the cursor,
// the screen grid, the files on disk, or how the program ended.
#pragma once
#include <signal.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/outcome.h"
#include "shell/command_reentry.h"

namespace zu::test {

// Extended keys as the keyboard delivers them: 0 and the scan code.
inline const std::string KEY_UP("\0H", 2);
inline const std::string KEY_DOWN("\0P", 2);
inline const std::string KEY_LEFT("\0K", 2);
inline const std::string KEY_RIGHT("\0M", 2);
inline const std::string KEY_HOME("\0G", 2);
inline const std::string KEY_END("\0O", 2);
inline const std::string KEY_PGUP("\0I", 2);
inline const std::string KEY_PGDN("\0Q", 2);
inline const std::string KEY_INSERT("\0R", 2);
inline const std::string KEY_DELETE("\0S", 2);
constexpr char ESC = 27;

struct SessionSetup {
    std::vector<std::string> args;                  // after the program name
    std::map<std::string, std::string> files;       // written into the session's directory first
    std::map<std::string, std::string> environment; // set for the session (EXINIT, ZUHEAP, ...)
    std::map<std::string, unsigned> modes;          // permission bits given to files written
    bool passVersionScreen = true;                  // answer the version screen with Return
    int screenRows = 25;                            // the size of the terminal the editor starts in
    int screenCols = 80;
};

class Session {
public:
    explicit Session(SessionSetup setup);
    Session(std::vector<std::string> args, std::map<std::string, std::string> files = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Feeds keys and waits until the editor wants another key or has ended.
    void keys(const std::string& keys);
    // Ctrl-C, in its place among the keys fed.
    void breakKey();
    // The terminal takes a new size, in its place among the keys fed, as a
    // resize reaches the editor while it waits for a key; returns when the
    // editor waits again.
    void resize(int cols, int rows);

    bool exited() const { return exited_; }
    const std::string& exitMessage() const { return exitMessage_; }
    int exitCode() const { return exitCode_; }

    // The buffer and the cursor.
    int lineCount() const;
    std::string line(int n) const;  // without its newline
    std::vector<std::string> lines() const;
    int cursorLine() const;
    int cursorColumn() const;

    // The screen.
    // The characters of a screen row: a glyph's byte, a character's UTF-8
    // bytes (a wide one once, for both its cells).
    std::string row(int r) const;
    std::string rowText(int r) const;  // the same without the blanks at its end
    std::uint8_t attribute(int col, int r) const;
    std::string messageLine() const;
    int cursorScreenRow() const;
    int cursorScreenCol() const;
    int bells() const;

    // The session's directory and its files.
    const std::string& directory() const { return directory_; }
    std::string path(const std::string& name) const;
    std::string file(const std::string& name) const;
    bool fileExists(const std::string& name) const;
    void writeFile(const std::string& name, const std::string& content) const;

    // Used by the key source the session installs.
    int nextByte();
    bool byteWaiting();

private:
    void start(SessionSetup setup);
    void run(std::vector<std::string> args);
    void waitUntilIdle(std::unique_lock<std::mutex>& lock);

    std::string directory_;
    std::string previousDirectory_;
    std::map<std::string, std::string> savedEnvironment_;
    std::vector<std::string> setEnvironment_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<int> queue_;
    std::deque<std::pair<int, int>> sizes_;  // for the resize marks in the queue, in order
    bool editorWaiting_ = false;
    bool exited_ = false;
    bool shuttingDown_ = false;
    std::string exitMessage_;
    int exitCode_ = -1;
    std::thread editor_;
    sigset_t savedSignalMask_{};  // the test thread's, given back at the end
};

// Stands in for the dispatcher and records the command strings that reach
// it. Results default to done; result() sets the answer for one string, and
// action() runs code on the editor's side when a string arrives, which
// answers as the operations below the dispatcher do (failed for the bell).
struct RecordingDispatcher {
    RecordingDispatcher();
    ~RecordingDispatcher();
    void result(const std::string& command, CommandResult value);
    void action(const std::string& command, std::function<Outcome()> run);
    std::vector<std::string> commands() const;
};

// Runs the real dispatcher and counts the command strings that reach it
// from the command loop (the strings those commands dispatch in turn are
// not counted). breakAt() makes a Ctrl-C come as a given one of them
// starts, as the terminal delivers it to an editor that is busy and reads
// no keys. Past the limit the editor is stopped: exited() becomes true,
// with COMMAND_LIMIT_MESSAGE, so a test of a loop that never ends fails
// instead of hanging.
inline const std::string COMMAND_LIMIT_MESSAGE = "<command limit reached>";
struct CommandCounter {
    explicit CommandCounter(long limit);
    ~CommandCounter();
    CommandCounter(const CommandCounter&) = delete;
    CommandCounter& operator=(const CommandCounter&) = delete;
    void breakAt(long n);
    long count() const;
};

}  // namespace zu::test
