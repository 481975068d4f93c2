// runInput: one input run. The cursor line is copied into the working line
// and every key edits that copy; line breaks finish lines into a chain of
// their own. Only when the run ends does the result replace the cursor
// line in the list, in one step.
#include <cstring>

#include "base/utf8.h"
#include "console/console.h"
#include "console/message_line.h"
#include "console/screen_scene.h"
#include "edit/edit_columns.h"
#include "edit/edit_screen.h"
#include "edit/input_mode.h"
#include "edit/input_run.h"
#include "edit/registers.h"
#include "keys/key_codes.h"
#include "keys/key_input.h"
#include "motion/word_motions.h"
#include "options/option_values.h"
#include "screen/window.h"
#include "text/memory_guard.h"
#include "text/text_view.h"

namespace zu {

const char TYPED_LINE_TOO_LONG[] = CODE_HIGHLIGHT "Line too long\n" CODE_NORMAL;

namespace {


bool fromKeyboard(const InputRun& run) { return run.source != KeysFrom::text; }

int nextKey(InputRun& run) {
    if (run.source != KeysFrom::text) return readKey();
    // The supplied text always ends with Escape; its end counts as one.
    char c = run.keys[run.keyPos];
    if (c == '\0') return KEY_ESCAPE;
    ++run.keyPos;
    return static_cast<unsigned char>(c);
}

bool endsRun(int key) { return key == KEY_ESCAPE || key == static_cast<unsigned char>(esc2); }

// ^D takes back autoindent only on a line this run (or o and O) began: the
// indent there belongs to the inserted text. On a line that was already
// there the characters before the cursor are the line's own, which the
// undo record would not give back, so ^D is an ordinary character.
bool indentIsOurs(const InputRun& run) { return run.newLines > 0 || openLineActive; }

// ^D at the start of the typing takes back one character of autoindent.
void eraseIndent(InputRun& run) {
    if (curCol == 0) {
        ringBell();
        return;
    }
    --curCol;
    run.eraseLimit = curCol;
    run.appendStep = 0;
    workRemove(run.work, curCol, 1);
    refreshWorkingLine(run, false);
}

// Mode R: the character of the working line from before to at is taken
// back. When it overwrote a character of the old line (oldChars its bytes
// before the newline), the replace offset follows that character, which
// may have had more or fewer bytes. Returns what the character had added
// to the typed count: the bytes of the old line it covered, or its own
// bytes when it was typed past the old line's end.
int takeBackOverwrite(InputRun& run, int before, int at, int oldChars) {
    int after = at + run.replaceOffset;
    if (after <= 0 || after > oldChars) return at - before;
    int start = previousUnitIndex(run.oldNode->text, after);
    run.replaceOffset = start - before;
    return after - start;
}

// Backspace and DEL take back one character, ^W the word before the
// cursor; none of them reaches before where this run's typing began. In
// mode R what was overwritten comes back.
void erase(InputRun& run, int key) {
    int limit = run.eraseLimit + run.appendStep;
    if (curCol <= limit) {
        ringBell();
        return;
    }
    const char* work = run.work.text;
    int to = key == KEY_CTRL_W ? wordTarget(work, curCol, 'b', 1) : previousUnitIndex(work, curCol);
    if (to < limit) to = limit;
    const int from = curCol;
    const bool replacing = run.mode == InputMode::replace;
    const char* old = run.oldNode->text;
    const int oldChars = replacing ? textLengthOf(old) : 0;
    if (replacing) {
        for (int at = from; at > to;) {
            int before = previousUnitIndex(work, at);
            if (before < to) before = to;
            run.typedCount -= takeBackOverwrite(run, before, at, oldChars);
            at = before;
        }
    } else {
        run.typedCount -= from - to;
    }
    curCol = static_cast<std::int16_t>(to);
    int oldPos = curCol + run.replaceOffset;
    if (replacing && oldPos >= 0 && oldPos < oldChars)
        workReplaceFrom(run.work, curCol, old + oldPos);
    else
        workRemove(run.work, curCol, from - curCol);
    refreshWorkingLine(run, false);
}

// Near the right edge (option wm) the word being typed moves to a new line
// of its own; a blank typed there breaks the line at that blank.
void wrapAtMargin(InputRun& run, int key) {
    int breakAt = 0;
    if (key == ' ' || key == '\t') {
        breakAt = curCol - 1;
    } else {
        int wordStart = wordTarget(run.work.text, curCol, 'B', 1);
        if (wordStart <= 0) return;
        breakAt = wordStart - 1;
    }
    if (static_cast<std::int32_t>(lastLineNo) + 1 + run.newLines + 1 > MAX_BUFFER_LINES) return;
    int moved = curCol - (breakAt + 1);
    curCol = static_cast<std::int16_t>(breakAt);
    workRemove(run.work, curCol, 1);
    // The break never takes a character away, in mode R neither: the
    // characters after it are the word just typed.
    breakLine(run, curCol, curCol);
    curCol = static_cast<std::int16_t>(curCol + moved);
    if (moved > 0) run.endedOnBreak = false;
    placeInputCursor(run);
}

// The bytes of one typed character, the length of them.
struct TypedCharacter {
    char bytes[UTF8_MAX_BYTES];
    int length;
};

// In mode R a character overwrites one character of the line, whatever
// the bytes of the two, except at the end of the line, where the line
// grows. The typed count goes up by the bytes of the old line covered
// (what R gives back to undo), or by the bytes typed.
void typeCharacter(InputRun& run, const TypedCharacter& typed) {
    if (run.mode == InputMode::replace && curCol < run.work.length - 1) {
        int replaced = unitAt(run.work.text, curCol).length;
        workRemove(run.work, curCol, replaced);
        workInsert(run.work, curCol, typed.bytes, typed.length);
        run.typedCount += replaced;
        run.replaceOffset += replaced - typed.length;
    } else {
        workInsert(run.work, curCol, typed.bytes, typed.length);
        run.typedCount += typed.length;
    }
    run.endedOnBreak = false;
    curCol = static_cast<std::int16_t>(curCol + typed.length);
    refreshWorkingLine(run, false);
    if (fromKeyboard(run) && run.wrapMargin > 0 && wantedColumn > screenWidth - run.wrapMargin)
        wrapAtMargin(run, static_cast<unsigned char>(typed.bytes[0]));
}

// A carriage return: in mode R it replaces the character under the
// cursor, unless the cursor is past the end of the line.
bool typeLineBreak(InputRun& run) {
    int restFrom = curCol;
    if (run.mode == InputMode::replace && curCol < run.work.length - 1) {
        restFrom = nextUnitIndex(run.work.text, curCol);
        // The break counts one; the bytes it covers beyond one count too.
        run.typedCount += restFrom - curCol - 1;
    }
    return breakLine(run, curCol, restFrom);
}

// The heap blocks of a run that Ctrl-C abandons go back; the list itself
// has not been touched yet.
struct AbandonedRun {
    InputRun& run;
    bool finished = false;
    ~AbandonedRun() {
        if (finished) return;
        LineNode* node = run.chainFirst;
        while (node) {
            LineNode* next = node->next;
            guardedFree(node->text);
            guardedFree(node);
            node = next;
        }
        workFree(run.work);
        // The typed characters are gone with the working line, so the
        // cursor goes back to where the typing began, on a character of the
        // line as the list still has it.
        int last = textLengthOf(curLine->text) - 1;
        std::int16_t col = static_cast<std::int16_t>(run.startCol > last ? (last > 0 ? last : 0) : run.startCol);
        // The cursor model followed the working line, which may have taken
        // more rows than the line has now: it is set again from the line
        // as the list has it, where the working line stood, and the window
        // is painted around it.
        int top = lastTextRow + 1 - screenRowsOf(curLine->text);
        if (run.lineTop < top) top = run.lineTop;
        setCursorInLine(static_cast<std::int16_t>(top > 0 ? top : 0), col);
        redrawWindow();
        if (cursorLetter == 'i') conSetCursorShape(CursorShape::underline);
    }
};

// The character a key starts: in the character view the bytes of a UTF-8
// sequence are read as one, from the keyboard (and its feeds) or from the
// supplied text, so nothing of the run ever holds half a character. Any
// other key is a character of one byte, and so is the key that ends the
// run, whatever byte esc2 is.
TypedCharacter readCharacter(InputRun& run, int key) {
    TypedCharacter typed{};
    typed.bytes[0] = static_cast<char>(key);
    typed.length = 1;
    if (!byCharacters() || key < 0x80 || endsRun(key)) return typed;
    if (fromKeyboard(run)) {
        typed.length = readCharacterKeys(key, typed.bytes);
        return typed;
    }
    // The key is the one before keyPos in the supplied text.
    const char* from = run.keys + run.keyPos - 1;
    Utf8Char c = decodeUtf8(from, strnlen(from, UTF8_MAX_BYTES));
    if (c.length > 1) {
        std::memcpy(typed.bytes, from, static_cast<std::size_t>(c.length));
        typed.length = c.length;
        run.keyPos += c.length - 1;
    }
    return typed;
}

void readKeys(InputRun& run) {
    char scratch[EXPAND_SCRATCH_SIZE];
    for (;;) {
        int key = nextKey(run);
        TypedCharacter typed = readCharacter(run, key);
        if (fromKeyboard(run) &&
            expandInputKey(typed.bytes, typed.length, curCol, run.eraseLimit, run.work.text, scratch))
            continue;
        if (endsRun(key)) return;
        if (lineSpan(run.work.text) >= MAX_LINE_CELLS) {
            run.pending = TYPED_LINE_TOO_LONG;
            return;
        }
        if (key == KEY_CTRL_D && ai && curCol <= run.eraseLimit + run.appendStep && indentIsOurs(run)) {
            eraseIndent(run);
        } else if (key == KEY_BACKSPACE || key == KEY_DELETE || key == KEY_CTRL_W) {
            erase(run, key);
        } else if (key == KEY_CTRL_V) {
            typeCharacter(run, readCharacter(run, nextKey(run)));
        } else if (key == KEY_RETURN) {
            if (!typeLineBreak(run)) return;
        } else {
            typeCharacter(run, typed);
        }
    }
}

}  // namespace

Outcome runInput(InputMode mode, KeysFrom source, const char* text) {
    if (cursorLetter == 'i') conSetCursorShape(CursorShape::block);
    modifiedFlag = true;
    if (source != KeysFrom::text && !repeatInProgress) showInputMode();
    // A replay that changed nothing reports it, so that R and r do not
    // rewrite the undo record for a change that did not happen.
    if (repeatInProgress) return repeatInput(mode);
    InputRun run{};
    run.mode = mode;
    run.source = source;
    run.keys = text ? text : "";
    run.wrapMargin = wm == 0 ? std::int16_t{0} : (wm > 2 ? wm : std::int16_t{2});
    run.startCol = curCol;
    run.eraseLimit = curCol;
    run.oldNode = curLine;
    run.chainFirst = newLineNode(nullptr);
    run.chainLast = run.chainFirst;
    AbandonedRun abandoned{run};
    workStart(run.work, curLine->text);
    run.startRows = screenRowsOf(curLine->text);
    run.shownRows = run.startRows;
    run.lineTop = cursorLineTopRow();
    if (mode == InputMode::append && curLine->text[0] != '\n') {
        curCol = nextUnitIndex(curLine->text, curCol);
        run.appendStep = static_cast<std::int16_t>(curCol - run.startCol);
    }
    run.insertStart = static_cast<std::int16_t>(run.startCol + run.appendStep);
    refreshWorkingLine(run, false);
    {
        // Only while keys are read: the end of the run puts the lines in
        // the list, and a wait after that (a "Line too long" prompt) has
        // the window under it again.
        SceneScope scene(paintInputScene, &run);
        readKeys(run);
    }
    abandoned.finished = true;
    endInputRun(run);
    return Outcome::done;
}

}  // namespace zu
