// Word motions. These are not the word motions users may know from other
// editors: the steps below are kept exactly, quirks included (e and E that
// cross a line stop on the first non-blank there, b that starts on a word
// start of one character goes on to the word before it).
#include "motion/word_motions.h"

#include <cstring>

#include "base/utf8.h"
#include "motion/line_motions.h"
#include "platform/character_set.h"
#include "screen/window.h"
#include "shell/command_reentry.h"
#include "text/line_list.h"
#include "text/text_helpers.h"
#include "text/text_view.h"

namespace zu {

const char BLANKS[] = " \t";
const char PUNCTUATION[] = ",.\"():;!#$%&'*+-/<=>?@[\\]^`{|}~";
const char WORD_DELIMITERS[] = " \t,.\"():;!#$%&'*+-/<=>?@[\\]^`{|}~";

namespace {

bool inSet(const char* set, char c) { return c != '\0' && std::strchr(set, c) != nullptr; }

bool hits(const char* set, ScanFor mode, char c) { return mode == ScanFor::inSet ? inSet(set, c) : !inSet(set, c); }

// What the word rules are told of a character outside ASCII, which none of
// their sets holds: a letter or a digit stands in as a letter, anything
// else as punctuation.
constexpr char AS_LETTER = 'a';
constexpr char AS_PUNCTUATION = '!';

// A line as the word rules walk it, each position read as the byte that
// stands for it. The steps are the same for both views; each view has its
// own walk, so the byte view runs the plain byte loop it always ran.
struct ByteLine {
    const char* text;

    int next(int index) const { return index + 1; }
    // -1 before the first position.
    int previous(int index) const { return index - 1; }
    char at(int index) const { return text[index]; }
};

// Unit by unit (text/text_view.h); a unit that starts with a character
// outside ASCII (a mark joined to it does not count) is classed by that
// character.
struct CharacterLine {
    const char* text;

    int next(int index) const { return nextUnitIndex(text, index); }
    int previous(int index) const { return previousUnitIndex(text, index); }
    char at(int index) const {
        char c = text[index];
        if (static_cast<unsigned char>(c) < 0x80) return c;
        Utf8Char decoded = decodeUtf8(text + index, UTF8_MAX_BYTES);
        return decoded.length > 0 && characterIsAlphanumeric(decoded.code) ? AS_LETTER : AS_PUNCTUATION;
    }
};

// The neighbour of index the way dir points, or -1 before the start.
template <class Line>
int neighbourOf(const Line& line, int index, int dir) {
    return dir > 0 ? line.next(index) : line.previous(index);
}

template <class Line>
std::int16_t scanLine(const Line& line, std::int16_t col, int dir, const char* set, ScanFor mode, bool back) {
    if (col == -1) return -1;
    std::int16_t last = lastIndexOf(line.text);
    if (dir > 0) {
        if (col >= last) return -1;
        for (int before = col, i = line.next(col); i <= last; before = i, i = line.next(i))
            if (hits(set, mode, line.at(i))) return static_cast<std::int16_t>(back ? before : i);
        return back ? last : -1;
    }
    if (col <= 0) return -1;
    for (int after = col, i = line.previous(col); i >= 0; after = i, i = line.previous(i))
        if (hits(set, mode, line.at(i))) return static_cast<std::int16_t>(back ? after : i);
    return back ? 0 : -1;
}

// One step of w or W from col.
template <class Line>
std::int16_t forwardWordStart(const Line& line, std::int16_t col, const char* set) {
    char c = line.at(col);
    if (isBlank(c)) return scanLine(line, col, 1, BLANKS, ScanFor::notInSet, false);
    if (!inSet(set, c)) {
        // From inside a word: to the first delimiter after it, and past
        // blanks to whatever follows them, punctuation too.
        col = scanLine(line, col, 1, set, ScanFor::inSet, false);
        if (col != -1 && isBlank(line.at(col))) col = scanLine(line, col, 1, BLANKS, ScanFor::notInSet, false);
        return col;
    }
    // Punctuation (w only): punctuation and blanks are crossed together up
    // to the next word character.
    return scanLine(line, col, 1, WORD_DELIMITERS, ScanFor::notInSet, false);
}

// One step of e, E, b or B from col, looking at the neighbour in the
// direction of travel.
template <class Line>
std::int16_t wordEdge(const Line& line, std::int16_t col, char cmd, int dir, const char* set) {
    bool bigWord = cmd == 'E' || cmd == 'B';
    int neighbour = neighbourOf(line, col, dir);
    if (neighbour < 0) return -1;
    char c = line.at(neighbour);
    if (!inSet(WORD_DELIMITERS, c)) return scanLine(line, col, dir, set, ScanFor::inSet, true);
    if (isBlank(c)) {
        col = scanLine(line, col, dir, BLANKS, ScanFor::notInSet, true);
        if (col == -1) return -1;
    }
    neighbour = neighbourOf(line, col, dir);
    if (neighbour < 0) return -1;
    char c2 = line.at(neighbour);
    if (inSet(WORD_DELIMITERS, c2)) {
        if (bigWord) return scanLine(line, col, dir, BLANKS, ScanFor::inSet, true);
        return scanLine(line, col, dir, PUNCTUATION, ScanFor::notInSet, true);
    }
    return scanLine(line, col, dir, set, ScanFor::inSet, true);
}

template <class Line>
std::int16_t targetInLine(const Line& line, std::int16_t col, char cmd, std::int16_t count) {
    bool backward = cmd == 'b' || cmd == 'B';
    if (!backward && col == lastIndexOf(line.text)) return -1;
    if (backward && col == 0) return -1;
    int dir = backward ? -1 : 1;
    const char* set = (cmd == 'W' || cmd == 'B' || cmd == 'E') ? BLANKS : WORD_DELIMITERS;
    for (int step = 0; step < count; ++step) {
        if (cmd == 'w' || cmd == 'W') col = forwardWordStart(line, col, set);
        else col = wordEdge(line, col, cmd, dir, set);
        if (col == -1) return -1;
    }
    return col;
}

}  // namespace

std::int16_t scanLine(const char* text, std::int16_t col, int dir, const char* set, ScanFor mode, bool back) {
    if (byCharacters()) return scanLine(CharacterLine{text}, col, dir, set, mode, back);
    return scanLine(ByteLine{text}, col, dir, set, mode, back);
}

std::int16_t wordTarget(const char* text, std::int16_t col, char cmd, std::int16_t count) {
    if (!std::strchr("wWbBeE", cmd) || cmd == '\0') return -1;
    if (!byCharacters()) return targetInLine(ByteLine{text}, col, cmd, count);
    // A column inside a character counts as that character's start.
    return targetInLine(CharacterLine{text}, unitStartIndex(text, col), cmd, count);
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
