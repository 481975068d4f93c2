// Shared pieces of the interpreter and file-command tests: the line
// commands' state fresh around a test, the stand-ins for failing disks put
// back, and running a line command as typed after ":".
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "harness/buffer_text.h"
#include "harness/session.h"
#include "linecmd/file_commands.h"
#include "platform/files.h"
#include "platform/platform_test_hooks.h"

namespace zu::test {

// Held ahead of a session: the line commands' state fresh before the
// session and again after it, and the disk stand-ins back to a healthy disk
// when the test ends. The file
// commands' tests check the written form the editor was designed with, CR
// LF on every line of every file (ZUEOL=crlf); the line ends a file keeps
// of its own are tested apart (line_ends_test.cpp).
struct FreshFileCommands {
    FreshFileCommands() {
        reset();
        ::setenv("ZUEOL", "crlf", 1);
    }
    ~FreshFileCommands() {
        reset();
        ::unsetenv("ZUEOL");
    }
    static void reset() {
        linecmdLayerState = {};
        failWritesAfter(-1);
        refuseFilesBeside(false);
        refuseFinalRename(false);
    }
};

// Runs a line command as typed after ":" and tells whether it failed (the
// bell rang).
inline bool commandFails(Session& session, const std::string& command) {
    int bells = session.bells();
    session.keys(":" + command + "\r");
    return session.bells() != bells;
}

// A file's text with LF line ends, beside crlf.
inline std::string lf(const std::vector<std::string>& lines) { return textOf(lines); }

inline std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

inline struct stat statOf(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

// Every screen row, joined with "|" after each.
inline std::string screenText(const Session& session) {
    std::string text;
    for (int row = 0; row < 25; ++row) text += session.row(row) + "|";
    return text;
}

}  // namespace zu::test
