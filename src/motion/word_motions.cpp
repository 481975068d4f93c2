// Word motions. These are not the word motions users may know from other
// editors: the steps below are kept exactly, quirks included (e and E that
// cross a line stop on the first non-blank there, b that starts on a word
// start of one character goes on to the word before it).
#include "motion/word_motions.h"

#include <cstring>

#include "motion/line_motions.h"
#include "screen/window.h"
#include "shell/command_reentry.h"
#include "text/line_list.h"
#include "text/text_helpers.h"

namespace zu {

const char BLANKS[] = " \t";
const char PUNCTUATION[] = ",.\"():;!#$%&'*+-/<=>?@[\\]^`{|}~";
const char WORD_DELIMITERS[] = " \t,.\"():;!#$%&'*+-/<=>?@[\\]^`{|}~";

namespace {

bool inSet(const char* set, char c) { return c != '\0' && std::strchr(set, c) != nullptr; }

bool hits(const char* set, ScanFor mode, char c) { return mode == ScanFor::inSet ? inSet(set, c) : !inSet(set, c); }

}  // namespace

std::int16_t scanLine(const char* text, std::int16_t col, int dir, const char* set, ScanFor mode, bool back) {
    if (col == -1) return -1;
    std::int16_t last = lastIndexOf(text);
    const int step = back ? 1 : 0;
    if (dir > 0) {
        if (col >= last) return -1;
        for (int i = col + 1; i <= last; ++i)
            if (hits(set, mode, text[i])) return static_cast<std::int16_t>(i - step);
        return back ? last : -1;
    }
    if (col <= 0) return -1;
    for (int i = col - 1; i >= 0; --i)
        if (hits(set, mode, text[i])) return static_cast<std::int16_t>(i + step);
    return back ? 0 : -1;
}

namespace {

// One step of w or W from col.
std::int16_t forwardWordStart(const char* text, std::int16_t col, const char* set) {
    char c = text[col];
    if (isBlank(c)) return scanLine(text, col, 1, BLANKS, ScanFor::notInSet, false);
    if (!inSet(set, c)) {
        // From inside a word: to the first delimiter after it, and past
        // blanks to whatever follows them, punctuation too.
        col = scanLine(text, col, 1, set, ScanFor::inSet, false);
        if (col != -1 && isBlank(text[col])) col = scanLine(text, col, 1, BLANKS, ScanFor::notInSet, false);
        return col;
    }
    // Punctuation (w only): punctuation and blanks are crossed together up
    // to the next word character.
    return scanLine(text, col, 1, WORD_DELIMITERS, ScanFor::notInSet, false);
}

// One step of e, E, b or B from col, looking at the neighbour in the
// direction of travel.
std::int16_t wordEdge(const char* text, std::int16_t col, char cmd, int dir, const char* set) {
    bool bigWord = cmd == 'E' || cmd == 'B';
    if (col + dir < 0) return -1;
    char c = text[col + dir];
    if (!inSet(WORD_DELIMITERS, c)) return scanLine(text, col, dir, set, ScanFor::inSet, true);
    if (isBlank(c)) {
        col = scanLine(text, col, dir, BLANKS, ScanFor::notInSet, true);
        if (col == -1) return -1;
    }
    if (col + dir < 0) return -1;
    char c2 = text[col + dir];
    if (inSet(WORD_DELIMITERS, c2)) {
        if (bigWord) return scanLine(text, col, dir, BLANKS, ScanFor::inSet, true);
        return scanLine(text, col, dir, PUNCTUATION, ScanFor::notInSet, true);
    }
    return scanLine(text, col, dir, set, ScanFor::inSet, true);
}

}  // namespace

std::int16_t wordTarget(const char* text, std::int16_t col, char cmd, std::int16_t count) {
    if (!std::strchr("wWbBeE", cmd) || cmd == '\0') return -1;
    bool backward = cmd == 'b' || cmd == 'B';
    if (!backward && col == lastIndexOf(text)) return -1;
    if (backward && col == 0) return -1;
    int dir = backward ? -1 : 1;
    const char* set = (cmd == 'W' || cmd == 'B' || cmd == 'E') ? BLANKS : WORD_DELIMITERS;
    for (int step = 0; step < count; ++step) {
        if (cmd == 'w' || cmd == 'W') col = forwardWordStart(text, col, set);
        else col = wordEdge(text, col, cmd, dir, set);
        if (col == -1) return -1;
    }
    return col;
}

namespace {

// The "b" step that ends a backward crossing: from the end of the line
// above, to the last word start there. A line where it finds none (an
// empty line, a line of blanks) is crossed again, so b passes over them.
// Done as a loop rather than by dispatching "b" again: a long run of empty
// lines would otherwise nest one dispatch per line.
void previousLineWordStart() {
    for (;;) {
        std::int16_t t = wordTarget(curLine->text, curCol, 'b', 1);
        if (t != -1) {
            placeCursor(curLine, curLineNo, t);
            return;
        }
        if (dispatchCommand("k") == CommandResult::failed) return;
        dispatchCommand("$");
    }
}

}  // namespace

Outcome wordMotion(char cmd, std::int16_t count) {
    std::int16_t t = wordTarget(curLine->text, curCol, cmd, count);
    if (t != -1) {
        placeCursor(curLine, curLineNo, t);
        return Outcome::done;
    }
    // The whole count does not fit in the line: single steps, each of which
    // may cross a line, and crossing a line counts as one step.
    bool backward = cmd == 'b' || cmd == 'B';
    for (int step = 0; step < count; ++step) {
        t = wordTarget(curLine->text, curCol, cmd, 1);
        if (t != -1) {
            placeCursor(curLine, curLineNo, t);
        } else if (!backward) {
            if (dispatchCommand("+") == CommandResult::failed) return Outcome::failed;
        } else {
            if (dispatchCommand("k") == CommandResult::failed) return Outcome::failed;
            dispatchCommand("$");
            previousLineWordStart();
        }
    }
    return Outcome::done;
}

}  // namespace zu
