// Filling: the lines of a range are gathered word by word into a pending
// line, which is cut into output lines whenever it reaches the fill limit
// (and, for the sentence-break variant, after every sentence end). The
// output replaces the range through the undo swap, so u brings the old
// lines back. Centring rewrites one line's text in place.
#include "edit/fill.h"

#include <cstring>

#include "edit/edit_columns.h"
#include "edit/registers.h"
#include "edit/undo.h"
#include "motion/line_motions.h"
#include "motion/text_objects.h"
#include "motion/word_motions.h"
#include "options/option_values.h"
#include "console/console.h"
#include "console/message_line.h"
#include "console/width_limits.h"
#include "screen/window.h"
#include "text/line_list.h"
#include "text/memory_guard.h"
#include "text/text_helpers.h"
#include "text/text_view.h"

namespace zu {

namespace {

bool isClosing(char c) { return c != '\0' && std::strchr("\"')}]", c); }
bool isTerminator(char c) { return c == '.' || c == '!' || c == '?'; }
bool isControl(char c) { return static_cast<unsigned char>(c) < 32 && c != '\t'; }

// The fill's width of text[0..index]: the display column of that
// character, margin included, with tabs to the next stop, a character of
// the character view in its cells and the control characters taking no
// cell (they are meant for a printer, not the page).
int fillWidth(const char* text, int index) {
    int cells = 0;
    const int inUse = tabStopInUse();
    const int stop = inUse > 0 ? inUse : 1;
    const bool characters = byCharacters();
    for (int i = 0; i <= index && text[i] != '\0';) {
        if (text[i] == '\t') {
            cells = (cells / stop + 1) * stop;
        } else if (characters && !isControl(text[i])) {
            CharacterUnit unit = unitAt(text, i);
            cells += unit.cells;
            i += unit.length;
            continue;
        } else if (!isControl(text[i])) {
            ++cells;
        }
        ++i;
    }
    return numberMargin + cells - 1;
}

// The bytes of text[0..length) beyond the cells its characters take: none
// in the byte view; in the character view those of every character of
// more bytes than cells (é has two bytes and one cell, 日 three and two).
int bytesBeyondCells(const char* text, int length) {
    if (!byCharacters()) return 0;
    int beyond = 0;
    for (int i = 0; i < length && text[i] != '\0';) {
        CharacterUnit unit = unitAt(text, i);
        if (unit.kind == UnitKind::character) beyond += unit.length - unit.cells;
        i += unit.length;
    }
    return beyond;
}

// The pending line: indent followed by the gathered text, without a
// newline. It grows as lines come in: a run of characters that take no
// cell never reaches the limit, so no fixed size would do.
struct PendingLine {
    char* text = nullptr;
    int length = 0;
    int capacity = 0;
    int indentLength = 0;

    ~PendingLine() { guardedFree(text); }

    // Room for more characters, the newline and the NUL; false when
    // memory ran out.
    bool reserve(int more) {
        int needed = length + more + 2;
        if (needed <= capacity) return true;
        int grown = needed * 2 > 256 ? needed * 2 : 256;
        auto* bigger = static_cast<char*>(guardedAlloc(static_cast<std::size_t>(grown), " "));
        if (!bigger) return false;
        if (text) std::memcpy(bigger, text, static_cast<std::size_t>(length) + 1);
        guardedFree(text);
        text = bigger;
        capacity = grown;
        return true;
    }
    bool append(const char* s, int n) {
        if (!reserve(n)) return false;
        std::memcpy(text + length, s, static_cast<std::size_t>(n));
        length += n;
        text[length] = '\0';
        return true;
    }
    bool hasText() const { return length > indentLength; }
    // Back to indent followed by text[from..], without the blanks that
    // begin that rest.
    void keepFrom(int from) {
        if (from > length) from = length;
        while (from < length && isBlank(text[from])) ++from;
        std::memmove(text + indentLength, text + from, static_cast<std::size_t>(length - from) + 1);
        length = indentLength + (length - from);
    }
    void clearText() {
        length = indentLength;
        text[length] = '\0';
    }
    int lastIndex() const { return length - 1; }
};

// The output lines, in order; they become the unnamed register.
struct OutputChain {
    LineNode* first = nullptr;
    LineNode* last = nullptr;
    std::int16_t count = 0;

    // text[0..n-1] and a newline as the next output line; false when memory
    // ran out.
    bool add(const char* text, int n) {
        auto* copy = static_cast<char*>(guardedAlloc(static_cast<std::size_t>(n) + 2, " "));
        if (!copy) return false;
        std::memcpy(copy, text, static_cast<std::size_t>(n));
        copy[n] = '\n';
        LineNode* node = newLineNode(nullptr, " ");
        if (!node) {
            guardedFree(copy);
            return false;
        }
        node->text = copy;
        node->prev = last;
        if (last) last->next = node;
        else first = node;
        last = node;
        ++count;
        return true;
    }
    void free() {
        if (first) freeLines(first, count);
        first = last = nullptr;
        count = 0;
    }
};

// A line that ends a paragraph passes through unchanged: a boundary line,
// or one whose first word would not fit after indent even on a line of
// its own.
bool passesThrough(const char* text, const char* indent) {
    if (isParagraphBoundary(text)) return true;
    const char* word = text;
    while (isBlank(*word)) ++word;
    std::size_t wordLength = std::strcspn(word, " \t\n");
    std::size_t indentLength = std::strlen(indent);
    // The measure runs over indent and the word as one text.
    char probe[PAINT_BUFFER_SIZE];
    if (indentLength + wordLength + 1 > sizeof probe) return true;
    std::memcpy(probe, indent, indentLength);
    std::memcpy(probe + indentLength, word, wordLength);
    probe[indentLength + wordLength] = '\0';
    return fillWidth(probe, static_cast<int>(indentLength + wordLength) - 1) >= rmar;
}

// Joins the text of a line (without newline and leading blanks) to the
// pending line: one blank between, two after a sentence end.
bool gather(PendingLine& pending, const char* text) {
    while (isBlank(*text)) ++text;
    int n = static_cast<int>(std::strcspn(text, "\n"));
    if (pending.hasText()) {
        while (pending.hasText() && isBlank(pending.text[pending.length - 1])) --pending.length;
        pending.text[pending.length] = '\0';
        int i = pending.length - 1;
        while (i >= pending.indentLength && isClosing(pending.text[i])) --i;
        bool sentenceEnd = i >= pending.indentLength && isTerminator(pending.text[i]);
        if (!pending.append("  ", sentenceEnd ? 2 : 1)) return false;
    }
    return pending.append(text, n);
}

// Where a line too wide is cut: the last character kept. From about the
// limit leftwards, back over a word and the blanks before it while the
// kept part is still too wide; a single word wider than the space is kept
// whole (cut after its end).
int widthCut(const PendingLine& pending, int limit) {
    const char* text = pending.text;
    // The search starts from the byte that would stand at the limit if
    // every byte took a cell, moved on by the bytes that take none; from
    // there the text is surely too wide, so the cut is found going back.
    int withoutCell = bytesBeyondCells(text, pending.length);
    for (int i = 0; i < pending.length; ++i)
        if (isControl(text[i])) ++withoutCell;
    int i = pending.lastIndex();
    if (limit + 1 + withoutCell < i) i = limit + 1 + withoutCell;
    while (fillWidth(text, i) >= limit) {
        while (i >= 0 && !isBlank(text[i])) --i;
        while (i >= 0 && isBlank(text[i])) --i;
        if (i < pending.indentLength) {
            // The word's end as E finds it, on the text with its newline.
            std::int16_t from = static_cast<std::int16_t>(pending.indentLength > 0 ? pending.indentLength - 1 : 0);
            pending.text[pending.length] = '\n';
            pending.text[pending.length + 1] = '\0';
            std::int16_t end = wordTarget(pending.text, from, 'E', 1);
            pending.text[pending.length] = '\0';
            if (end < pending.indentLength) end = static_cast<std::int16_t>(pending.lastIndex());
            // The word's last character is kept whole.
            return unitEndOf(pending.text, end);
        }
    }
    return i;
}

// A line of characters that take no cell never grows wide, but it may not
// grow longer than a line can be: such a line is cut at its last blank
// within that length (a word longer than that, at the length itself).
constexpr int LONGEST_FILLED_LINE = LAST_REAL_COLUMN;

int lengthCut(const PendingLine& pending) {
    int i = LONGEST_FILLED_LINE - 1;
    while (i > pending.indentLength && !isBlank(pending.text[i + 1])) --i;
    while (i > pending.indentLength && isBlank(pending.text[i])) --i;
    if (i > pending.indentLength) return i;
    // A word cut at the length is cut before the character that would
    // cross it, never inside one.
    return unitStartIndex(pending.text, LONGEST_FILLED_LINE) - 1;
}

// Cuts output lines off the pending line while it is too wide, or, with
// sentence breaks, while it holds a sentence end. false when memory ran
// out.
bool breakPending(PendingLine& pending, OutputChain& output, int limit, bool sentenceBreaks) {
    // Every cut takes at least one character of the text, so this ends;
    // indent alone is never cut, however wide.
    while (pending.hasText()) {
        int sentence = sentenceBreaks ? sentenceEndInLine(1, pending.text, 0) : -1;
        bool tooWide = fillWidth(pending.text, pending.lastIndex()) >= limit;
        bool tooLong = pending.length > LONGEST_FILLED_LINE;
        if (!tooWide && !tooLong && sentence < 0) return true;
        int cut = 0;
        int skip = 1;  // the character after the cut
        if (sentence >= 0 && fillWidth(pending.text, sentence) < limit && sentence < LONGEST_FILLED_LINE) {
            cut = sentence;
            skip = 2;  // and the second of the two blanks
        } else {
            cut = widthCut(pending, limit);
            // A cut by width can still leave more than a line can hold.
            if (cut >= LONGEST_FILLED_LINE) {
                cut = lengthCut(pending);
                if (!isBlank(pending.text[cut + 1])) skip = 0;
            }
        }
        if (!output.add(pending.text, cut + 1)) return false;
        pending.keepFrom(cut + 1 + skip);
    }
    return true;
}

}  // namespace

FillResult fillLines(std::int16_t first, std::int16_t last, bool sentenceBreaks, const char* indent) {
    int limit = rmar + numberMargin;
    auto indentLength = static_cast<int>(std::strlen(indent));
    if (limit - indentLength < FILL_MIN_WIDTH) return {FillOutcome::marginsTooClose, 0};
    showWait();

    PendingLine pending;
    OutputChain output;
    pending.indentLength = indentLength;
    bool ok = pending.append(indent, indentLength);
    LineNode* node = nodeAtLine(first);
    for (std::int16_t line = first; ok && node && node != tailNode && line <= last; ++line, node = node->next) {
        if (passesThrough(node->text, indent)) {
            if (pending.hasText()) ok = output.add(pending.text, pending.length);
            if (ok) ok = output.add(node->text, static_cast<int>(std::strlen(node->text)) - 1);
            pending.clearText();
            continue;
        }
        ok = gather(pending, node->text) && breakPending(pending, output, limit, sentenceBreaks);
    }
    if (ok && pending.hasText()) ok = output.add(pending.text, pending.length);
    if (!ok) {
        output.free();
        return {FillOutcome::outOfMemory, 0};
    }

    // The lines must fit the buffer before any old line leaves it (one
    // more for the line the swap may add at the end); roomForLines shows
    // why not.
    std::int16_t produced = output.count;
    if (!roomForLines(static_cast<std::int32_t>(produced) - (last - first + 1) + 1)) {
        output.free();
        return {FillOutcome::noRoomInBuffer, 0};
    }
    setRegister(unnamedRegister, output.first, produced, RegisterState::owned, TextShape::lines);
    if (replaceLinesFromRegister(first, last) == Outcome::failed) return {FillOutcome::noRoomInBuffer, 0};
    return {FillOutcome::filled, produced};
}

Outcome centreLine(char** textRef) {
    char* text = *textRef;
    std::int16_t rowsBefore = screenRowsOf(text);
    auto end = static_cast<int>(std::strcspn(text, "\n"));
    while (end > 0 && isBlank(text[end - 1])) --end;
    int start = 0;
    while (start < end && isBlank(text[start])) ++start;
    int length = end - start;
    std::memmove(text, text + start, static_cast<std::size_t>(length));
    text[length] = '\n';
    text[length + 1] = '\0';
    // The line is measured in cells: a character of several bytes takes
    // the cells it is shown in.
    const int beyond = bytesBeyondCells(text, length);
    if (length == 0 || length - beyond >= screenWidth - 1) return Outcome::failed;

    if (rowsBefore > 1) redrawWindow();
    // The control characters, the newline among them, take no place on the
    // printed page the column is meant for; nor do the bytes of a
    // character beyond its cells.
    int controls = beyond;
    for (int i = 0; i <= length; ++i)
        if (static_cast<unsigned char>(text[i]) < 32) ++controls;
    int blanks = (2 * centreColumnInUse() - (length - controls)) / 2 - 1;
    // A centre left of half the line cannot put it further left than the
    // margin.
    if (blanks < 0) blanks = 0;
    auto* centred = static_cast<char*>(guardedAlloc(static_cast<std::size_t>(blanks + length + 2), " "));
    if (!centred) return Outcome::failed;
    std::memset(centred, ' ', static_cast<std::size_t>(blanks));
    std::memcpy(centred + blanks, text, static_cast<std::size_t>(length) + 2);
    guardedFree(text);
    *textRef = centred;
    return Outcome::done;
}

}  // namespace zu
