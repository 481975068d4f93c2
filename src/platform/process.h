// Running command lines through the command interpreter: the shell escape's
// commands and its dialogue with the user, and the filter's commands with
// the two files they read and write.
#pragma once
#include <cstdio>

#include "base/outcome.h"

namespace zu {

// Results of runCommandLine other than 0.
constexpr int COMMAND_NOT_STARTED = -1;
// The interpreter's own answers that it could not run the command: none
// of that name (127) or not executable (126).
constexpr int COMMAND_NOT_FOUND = 127;
constexpr int COMMAND_NOT_EXECUTABLE = 126;

// The two files a filter passes lines through, named after the DOS
// editor's "pzutemp1.pzu" and "pzutemp2.pzu" with a random part added
// ("pzutemp1-1a2b3c4d.pzu"). Both are made fresh in the user's temporary
// directory ($TMPDIR, else /tmp), not the current one: the current
// directory may take no new files (a read-only tree, someone else's
// directory), and files of one command do not belong among the user's.
// They are private to the user (mode 0600); makeFilterFiles opens them with
// O_EXCL and O_NOFOLLOW, so no file that was there before and no planted
// link is ever opened in their place, and the random part keeps two
// editors (or two filters) from meeting on one name. Each name is removed
// as soon as its file is open: the files are used only through the open
// files (the command gets them as its standard input and output), and end
// with them, so nothing is left behind however the editor ends, SIGKILL
// included.
constexpr int FILTER_NAME_SIZE = 1024;
struct FilterFiles {
    std::FILE* input;   // the lines to filter, written by the caller
    std::FILE* output;  // the command's standard output
    // The names the files were made with, for messages; no file has them
    // any more.
    char inputName[FILTER_NAME_SIZE];
    char outputName[FILTER_NAME_SIZE];
};

// Makes both files; failed with nothing made.
Outcome makeFilterFiles(FilterFiles& files);
// The command's output from its start, for reading back. The caller owns
// the returned file and closes it; files.output is null from then on.
std::FILE* takeFilterOutput(FilterFiles& files);
// Closes what is still open, which ends the files; a second call does
// nothing.
void removeFilterFiles(FilterFiles& files);

// Runs text with the interpreter named by COMSPEC, else /bin/sh, as
// "interp -c text", with the terminal in its own mode (main screen, cooked
// input, cursor shown) while it runs. With files, the command's standard
// input is the filter's input file from its start and its standard output
// the (emptied) output file.
// 0 when the interpreter ran the command (whatever the command's own
// status); COMMAND_NOT_STARTED when the interpreter could not be started;
// COMMAND_NOT_FOUND or COMMAND_NOT_EXECUTABLE when it answered so.
// Ctrl-C and Ctrl-\ typed meanwhile go to the command, not the editor;
// interrupted (when given) tells whether one came, or the interpreter was
// ended by a signal, so that what the command wrote may be incomplete.
int runCommandLine(const char* text, FilterFiles* files = nullptr, bool* interrupted = nullptr);

// The shell escape's dialogue: from commandDialogueBegin to
// commandDialogueEnd the terminal stays in its own mode across all the
// commands, so what they write stays in view beside the prompts and the
// lines typed, as on the one screen of the DOS console. Without a terminal
// (or when the editor is not drawing on one) nothing changes: the screen
// grid, which the console layer writes, is then all there is.
void commandDialogueBegin();
void commandDialogueEnd();
// Shows text on the handed-over terminal (CR and LF act as they are;
// highlighted in reverse video); nothing without one.
void commandDialogueShow(const char* text, bool highlighted);
// Clears the rest of the terminal's row; nothing without one.
void commandDialogueClearRow();
// Reads one line typed for the dialogue (at most size - 1 bytes and a
// NUL): on the handed-over terminal with the terminal's own echo and line
// editing (the end of its input, Ctrl-D, ends the line); otherwise as
// keyboardReadLine does, echoed into the grid in attr. A Ctrl-C meanwhile
// is the editor's break.
void commandDialogueReadLine(char* buffer, int size, unsigned char attr);

}  // namespace zu
