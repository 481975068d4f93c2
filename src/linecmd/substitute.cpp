// The substitute command: every line of a range that the global pattern
// selects gets its first (or every) match of the pattern replaced by the
// expanded replacement. The line is worked on in a copy and written back
// once, so a line that would grow too long is left as it was.
#include "linecmd/substitute.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base/command_abandoned.h"
#include "base/scope_guard.h"
#include "console/console.h"
#include "console/message_line.h"
#include "edit/registers.h"
#include "edit/undo.h"
#include "motion/line_address.h"
#include "linecmd/global.h"
#include "linecmd/line_command.h"
#include "linecmd/search.h"
#include "motion/line_motions.h"
#include "options/option_values.h"
#include "platform/break_signal.h"
#include "screen/window.h"
#include "search/pattern_dialect.h"
#include "text/memory_guard.h"
#include "text/text_helpers.h"

namespace zu {

namespace {

// internalEdit is set while an editing operation runs line commands on its
// own behalf (the shift operator's substitution).
bool internalEditOn() { return internalEdit; }

// How far one substitute command has got; read again when Ctrl-C
// abandons it halfway, so that the lines changed so far can be undone.
struct SubstituteRun {
    std::int32_t count = 0;
    std::int16_t lastLine = 0;  // the last substitution
    std::int16_t lastCol = 0;
    bool stoppedTooLong = false;
};

// One line's text and the text the patterns are matched against, kept in
// step: with ic a lower-cased copy, else the text itself.
struct LineWork {
    char text[SUBSTITUTE_WORK_SIZE];
    char folded[SUBSTITUTE_WORK_SIZE];
    char* compare;
    int length;
};

// Replaces length characters at column by the expansion in both copies.
// False when the line would grow past the limit.
bool replaceAt(LineWork& work, int column, int length, const char* expansion, int expansionLength) {
    int newLength = work.length - length + expansionLength;
    if (newLength > SUBSTITUTE_LINE_LIMIT) return false;
    for (char* text : {work.text, work.compare}) {
        std::memmove(text + column + expansionLength, text + column + length,
                     static_cast<std::size_t>(work.length - column - length + 1));
        std::memcpy(text + column, expansion, static_cast<std::size_t>(expansionLength));
        if (work.compare == work.text) break;
    }
    if (work.compare != work.text) {
        char saved = work.compare[column + expansionLength];
        work.compare[column + expansionLength] = '\0';
        convertCase(work.compare + column, LetterCase::lower);
        work.compare[column + expansionLength] = saved;
    }
    work.length = newLength;
    return true;
}

// The match was found in the comparison copy; "&" and "\1" must insert
// the text as it stands in the line, capitals and all.
void pointSlotsAtText(PatternProgram* program, LineWork& work) {
    if (work.compare == work.text) return;
    for (int slot = 0; slot < MATCH_SLOTS; ++slot) {
        if (program->matchStart[slot]) program->matchStart[slot] = work.text + (program->matchStart[slot] - work.compare);
        if (program->matchEnd[slot]) program->matchEnd[slot] = work.text + (program->matchEnd[slot] - work.compare);
    }
}

// room is the length of the line's old text (its newline included). A new
// text that is no longer is written over the old one: its block has the
// room, and a substitute over a whole buffer then costs no memory.
void replaceLineText(LineNode* node, std::size_t room, const LineWork& work) {
    const auto length = static_cast<std::size_t>(work.length);
    char* text = node->text;
    if (length + 1 > room) {
        text = static_cast<char*>(guardedAlloc(length + 2, nullptr));
        guardedFree(node->text);
        node->text = text;
    }
    std::memcpy(text, work.text, length);
    text[length] = '\n';
    text[length + 1] = '\0';
    // The cursor must stay on a character of its line, also when Ctrl-C
    // ends the command before it places the cursor itself.
    if (node == curLine && curCol > lastIndexOf(text)) curCol = lastIndexOf(text);
}

// What the substitution of every line needs to know of its pattern.
struct PatternFacts {
    PatternProgram* program;
    bool anchored;        // at the line's start
    bool endsWithDollar;  // at its end
};

PatternFacts factsOf(PatternProgram* program, const char* pattern) {
    const std::size_t patternLength = std::strlen(pattern);
    return {program, anchoredAtLineStart(pattern), patternLength > 0 && pattern[patternLength - 1] == '$'};
}

// The substitutions of one selected line. Returns how many were made, or
// -1 when the line would grow too long (the line is then left unchanged).
int substituteInLine(LineWork& work, const PatternFacts& pattern, const char* replacement, bool allFlag,
                     std::int16_t& lastCol) {
    PatternProgram* program = pattern.program;
    const bool anchored = pattern.anchored;
    const bool endsWithDollar = pattern.endsWithDollar;
    char expansion[SUBSTITUTE_WORK_SIZE];
    int made = 0;
    std::int16_t position = 0;
    for (;;) {
        std::int16_t length;
        std::int16_t column =
            matchForward(work.compare, static_cast<std::size_t>(work.length), position, program, length);
        if (column < 0 || (anchored && column > 0)) break;
        pointSlotsAtText(program, work);
        int expansionLength = expandReplacement(program, replacement, expansion, sizeof expansion);
        if (expansionLength < 0 || !replaceAt(work, column, length, expansion, expansionLength)) return -1;
        ++made;
        lastCol = column;
        position = static_cast<std::int16_t>(column + expansionLength);
        // An empty match is replaced once a line; so is a match anchored
        // at either end.
        if (length == 0 || endsWithDollar || anchored || !allFlag) break;
    }
    return made;
}

void printLine(LineNode* node, std::int16_t lineNo, bool& printedAny) {
    if (!printedAny) clearMessageLine();
    printedAny = true;
    putLineNumber(lineNo);
    paintLine(node->text, numberMargin);
    conNewline();
}

void runSubstitution(SubstituteRun& run, std::int16_t first, std::int16_t last, const char* pattern,
                     const char* replacement, const char* globalPattern, bool printFlag, bool allFlag) {
    char global[PATTERN_TEXT_SIZE];
    std::snprintf(global, sizeof global, "%s", globalPattern ? globalPattern : "");
    if (ic) convertCase(global, LetterCase::lower);
    CompiledPattern globalProgram(global[0] ? compilePattern(global) : nullptr);
    CompiledPattern program(compilePattern(pattern));
    const PatternFacts facts = factsOf(program.program, pattern);
    bool globalAnchored = anchoredAtLineStart(global);

    run.lastLine = curLineNo;
    run.lastCol = curCol;
    bool printedAny = false;
    LineNode* node = nodeAtLine(first);
    for (std::int16_t lineNo = first; node && node != tailNode && lineNo <= last; ++lineNo, node = node->next) {
        pollBreak();
        LineWork work;
        // The text ends in its one newline.
        const std::size_t room = std::strlen(node->text);
        std::size_t length = room > 0 && node->text[room - 1] == '\n' ? room - 1 : room;
        // A line longer than the work buffer cannot be copied whole; it is
        // matched on what fits and refused if it would be changed.
        bool fits = length < sizeof work.text;
        work.length = static_cast<int>(fits ? length : sizeof work.text - 1);
        std::memcpy(work.text, node->text, static_cast<std::size_t>(work.length));
        work.text[work.length] = '\0';
        work.compare = work.text;
        if (ic) {
            work.compare = work.folded;
            std::memcpy(work.compare, work.text, static_cast<std::size_t>(work.length) + 1);
            convertCase(work.compare, LetterCase::lower);
        }

        if (globalProgram.program) {
            std::int16_t matchLength;
            std::int16_t at = matchForward(work.compare, static_cast<std::size_t>(work.length), 0,
                                           globalProgram.program, matchLength);
            if (at < 0 || (globalAnchored && at > 0)) continue;
        }
        std::int16_t lastCol = run.lastCol;
        int made = substituteInLine(work, facts, replacement, allFlag, lastCol);
        if (made < 0 || (made > 0 && !fits)) {
            run.stoppedTooLong = true;
            break;
        }
        if (made > 0) {
            replaceLineText(node, room, work);
            run.count += made;
            run.lastLine = lineNo;
            run.lastCol = lastCol;
        }
        if (printFlag) printLine(node, lineNo, printedAny);
    }
    if (printFlag) waitForReturn(1);

    if (!internalEditOn()) {
        {
            ScopedValue quiet(screenState, SCREEN_SUPPRESSED);
            gotoLine(run.lastLine);
            moveRight(run.lastCol);
        }
        redrawWindow();
    } else {
        redrawWindow();
        moveToColumnZero();
    }
    forgetUndo();
}

// The fields of "s/pattern/replacement/flags": each begins at the closing
// delimiter of the one before. False when the command is too short to
// hold a pattern.
struct SubstituteFields {
    char pattern[COMMAND_FIELD_SIZE];
    char replacement[COMMAND_FIELD_SIZE];
    bool allFlag = false;
    bool printFlag = false;
};

bool takeFields(const char* commandCopy, SubstituteFields& fields) {
    const char* text = commandCopy + 1;  // past the "s"
    while (*text == ' ' || *text == '\t') ++text;
    if (*text == '\0' || std::strlen(commandCopy) <= 3) return false;
    int patternEnd = extractDelimited(text, fields.pattern, sizeof fields.pattern);
    const char* rest = text + patternEnd;
    // Nothing is unescaped: a backslash before the delimiter stays in
    // both fields. In the pattern the dialect reads "\/" (a plain "/"
    // with magic on); in the replacement the expansion keeps a backslash
    // before anything but "&", "\\" and a digit, so "s/b/x\/y/" puts in
    // "x\/y", and another delimiter, "s#b#x/y#", puts in "x/y".
    int replacementEnd = extractDelimited(rest, fields.replacement, sizeof fields.replacement);
    rest += replacementEnd;
    char flags[COMMAND_FIELD_SIZE];
    extractDelimited(rest, flags, sizeof flags);
    const char* flag = flags;
    if (*flag == 'g') {
        fields.allFlag = true;
        ++flag;
    }
    if (*flag == 'p') fields.printFlag = true;
    return true;
}

void rememberSubstitute(const char* commandCopy) {
    if (std::strlen(commandCopy) < REPEAT_SUBSTITUTE_SIZE) std::strcpy(repeatSubstituteText, commandCopy);
}

}  // namespace

Outcome substituteCommand(std::int16_t first, std::int16_t last, const char* globalPattern, const char* commandCopy) {
    SubstituteFields fields;
    // A malformed command fails before anything is saved, so the undo
    // record of the last change stays good.
    if (!takeFields(commandCopy, fields)) {
        rememberSubstitute(commandCopy);
        return Outcome::failed;
    }
    const char* global = globalPattern ? globalPattern : "";
    char pattern[COMMAND_FIELD_SIZE];
    std::snprintf(pattern, sizeof pattern, "%s",
                  fields.pattern[0] ? fields.pattern : global[0] ? global : lastSearchPattern);
    if (ic) convertCase(pattern, LetterCase::lower);
    // Both patterns are compiled once before the lines are touched, so a
    // faulty one is reported before the undo copy replaces the last change.
    // The command is still what & repeats: & shows the error again rather
    // than running the substitute before it.
    try {
        CompiledPattern check(compilePattern(pattern));
        char folded[PATTERN_TEXT_SIZE];
        std::snprintf(folded, sizeof folded, "%s", global);
        if (ic) convertCase(folded, LetterCase::lower);
        CompiledPattern checkGlobal(folded[0] ? compilePattern(folded) : nullptr);
    } catch (const PatternError&) {
        rememberSubstitute(commandCopy);
        throw;
    }

    bool internal = internalEditOn();
    RangeSaved saved = RangeSaved::copied;
    if (!internal) {
        saved = saveRangeForUndo(first, last);
        if (saved == RangeSaved::declined) return Outcome::done;
    }
    showWait();
    std::int16_t restoreLine;
    std::int16_t restoreCol;
    rangeRestorePosition(first, last, restoreLine, restoreCol);
    rememberSubstitute(commandCopy);

    // Whether it ends normally, stops at a long line or is broken off by
    // Ctrl-C, the lines changed so far are changed for good and u swaps the
    // saved copy back in.
    SubstituteRun run;
    auto finish = [&] {
        if (internal) return;
        if (run.count > 0) modifiedFlag = true;
        if (saved == RangeSaved::withoutUndo)
            forgetUndo();
        else
            setUndo(first, -1, last, WHOLE_LINE, restoreLine, restoreCol);
    };
    try {
        runSubstitution(run, first, last, pattern, fields.replacement, global, fields.printFlag, fields.allFlag);
    } catch (PatternError& error) {
        // Shown before the run is finished, as the error came first.
        showPatternError(error);
        finish();
        throw;
    } catch (const CommandAbandoned&) {
        finish();
        throw;
    }
    finish();
    if (run.stoppedTooLong) {
        showMessage(CODE_HIGHLIGHT "Line would be too long" CODE_NORMAL);
        return Outcome::failed;
    }
    if (!internal)
        showMessage(joinPieces(nullptr, CODE_HIGHLIGHT, formatLong(run.count), " substitution(s)", CODE_NORMAL));
    return Outcome::done;
}

}  // namespace zu
