// The filter: the range of lines, the command from the bottom line, the
// lines through the command by way of two temporary files, and the output
// swapped in for the range.
#include "edit/filter.h"

#include <cstdio>
#include <cstring>

#include "base/scope_guard.h"
#include "edit/delete.h"
#include "edit/operator_motion.h"
#include "edit/registers.h"
#include "edit/undo.h"
#include "motion/line_motions.h"
#include "platform/files.h"
#include "platform/process.h"
#include "console/message_line.h"
#include "screen/window.h"
#include "text/file_reader.h"
#include "text/line_list.h"

namespace zu {

namespace {

constexpr char FILTER_OPERATOR = '!';

// The temporary files are made fresh for each filter and have no name
// from the moment they are open; closing them ends them, however the
// filter ends: done, failed, broken off by Ctrl-C or a pattern error.
struct FilterFilesGuard {
    FilterFiles files{nullptr, nullptr, "", ""};
    FilterFilesGuard() = default;
    FilterFilesGuard(const FilterFilesGuard&) = delete;
    FilterFilesGuard& operator=(const FilterFilesGuard&) = delete;
    ~FilterFilesGuard() { removeFilterFiles(files); }
};

bool isCountedFilterMotion(char m) { return (m >= '0' && m <= '9') || (m != '\0' && std::strchr("jklhwbWB", m)); }

// The lines the filter works on, from the operators' motion table; only
// whole lines count, the columns of a target are not used. A target's
// region is asked for as whole lines: the character operators' rule that
// leaves out a later line reached only at its column 0 would leave out the
// line of a match at column 0, or the cursor line of a backward search
// from column 0. A backquote names a position, not lines, and is refused
// like any motion outside the filter's few. A counted motion is left to
// applyCountedMotion, which turns it into a count of lines and runs again.
enum class FilterTarget : char { range, countedMotion, none };
FilterTarget filterRange(const char* motion, std::int16_t count, OperatorRange& range) {
    auto target = [](Outcome found) { return found == Outcome::done ? FilterTarget::range : FilterTarget::none; };
    const char ownLetter[] = {FILTER_OPERATOR, '\0'};
    if (count >= 0) return target(motionRange(count, ownLetter, FILTER_OPERATOR, range));
    char m = motion[0];
    if (m == FILTER_OPERATOR || m == 'G') return target(motionRange(1, motion, FILTER_OPERATOR, range));
    if (m != '\0' && std::strchr("/'?()}", m)) return target(targetRegion(motion, 1, range, TargetEnd::wholeLines));
    if (isCountedFilterMotion(m)) return FilterTarget::countedMotion;
    return FilterTarget::none;
}

// The lines first to last as the command's input. Plain line feeds: the
// commands that read them are the system's own, to which a carriage return
// would be part of every line (sort, uniq and fmt would see it).
bool writeFilterInput(std::FILE* file, std::int16_t first, std::int16_t last) {
    LineNode* node = nodeAtLine(first);
    for (std::int16_t line = first; line <= last && node; ++line, node = node->next)
        if (std::fputs(node->text, file) == EOF) return false;
    return std::fflush(file) == 0;
}

Outcome fail() {
    returnToTextCursor();
    return Outcome::failed;
}

}  // namespace

Outcome filterLines(const char* motion, std::int16_t count) {
    OperatorRange range{};
    FilterTarget found = filterRange(motion, count, range);
    if (found == FilterTarget::countedMotion) return applyCountedMotion(motion, FILTER_OPERATOR);
    if (found == FilterTarget::none) return fail();
    std::int16_t first = range.firstLine;
    std::int16_t last = range.lastLine;
    if (first < 0 || first > last || last > lastLineNo) return fail();

    char command[BOTTOM_INPUT_KEYS];
    if (!readBottomLine(FILTER_OPERATOR, command).hasText()) return fail();

    FilterFilesGuard guard;
    FilterFiles& files = guard.files;
    if (makeFilterFiles(files) == Outcome::failed) return fail();
    if (!writeFilterInput(files.input, first, last)) return fail();

    // The command gets the two files as its standard input and output,
    // rather than "< file > file" added to its text: added redirections
    // would reach only the last command of a list or pipeline (in
    // "fmt | head" fmt would read the keyboard), and the files have no
    // names by now to open.
    bool interrupted = false;
    // A nonzero result is a command that could not be run (a mistyped
    // name included); a command broken off by Ctrl-C has written only part
    // of its output. Either way the lines stay as they are.
    if (runCommandLine(command, &files, &interrupted) != 0 || interrupted) return fail();

    inputFile = takeFilterOutput(files);
    if (!inputFile) return fail();
    long outputLength = openFileLength(inputFile);
    LineChain chain{nullptr, 0};
    const char* failure = nullptr;
    // The unnamed register keeps what it holds until the output has been
    // read (nothing is released to make room): it is the undo store, and a
    // filter whose output cannot be read changes nothing, the last change
    // that u takes back included.
    failure = readFileLines(&chain, files.outputName, 1, -1, false, nullptr);
    if (failure) {
        showMessage(failure);
        // Output that says nothing removes the range; output that could not
        // be read as lines (a line too long, too many lines, not text) is
        // no replacement for the lines, which stay.
        if (outputLength != 0) return fail();
    }
    removeFilterFiles(files);

    std::int32_t removed = last - first + 1;
    if (!roomForLines(chain.lineCount - removed)) {
        freeLines(chain.chain, chain.lineCount);
        return fail();
    }
    setRegister(unnamedRegister, chain.chain, chain.lineCount, RegisterState::owned, TextShape::lines);
    Outcome result = replaceLinesFromRegister(first, last);
    returnToTextCursor();
    return result;
}

}  // namespace zu
