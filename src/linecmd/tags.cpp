// The tag jump: the tags file is looked up for the name, the file it names
// is edited, and its search command puts the cursor on the definition.
#include "linecmd/tags.h"

#include <cstdio>
#include <cstring>

#include "base/scope_guard.h"
#include "console/message_line.h"
#include "linecmd/file_list.h"
#include "linecmd/line_command.h"
#include "linecmd/search.h"
#include "motion/line_motions.h"
#include "options/option_values.h"
#include "platform/files.h"
#include "search/pattern_dialect.h"
#include "text/file_reader.h"
#include "text/line_list.h"
#include "text/text_helpers.h"

namespace zu {

static_assert(TAG_LINE_SIZE >= READ_LINE_BUFFER_SIZE, "a tags line is read into a buffer of this size");

namespace {

const char* skipBlanks(const char* p) {
    while (isBlank(*p)) ++p;
    return p;
}

const char* skipField(const char* p) {
    while (*p && !isBlank(*p)) ++p;
    return p;
}

// Closes the tags file however the lookup ends.
struct OpenFile {
    std::FILE* file;
    ~OpenFile() {
        if (file) std::fclose(file);
    }
};

// The lines "!_TAG_..." that head a tags file describe the file; they are
// no tags, and an empty name would otherwise take the first of them.
bool isHeaderLine(const char* line, const char* name) {
    return line[0] == '!' && line[1] == '_' && name[0] != '!';
}

// The taken line of the tags file, without its newline, or null at the
// end of the file. A line too wide for the reader, and a last line without
// a line end, end the file.
bool findTagLine(std::FILE* file, const char* name, char* line) {
    std::size_t nameLength = std::strlen(name);
    std::int16_t length = 0;
    while (readTextLine(file, line, length) == LineEnd::lineFeed) {
        line[length - 1] = '\0';
        if (isHeaderLine(line, name)) continue;
        if (std::strncmp(line, name, nameLength) == 0) return true;
    }
    return false;
}

Outcome fail(const char* message) {
    showMessage(message);
    return Outcome::failed;
}

// The characters that stay operators under magic on and so need a
// backslash to stand for themselves. "+", "?", "(" and ")" are literal
// without one; "]" is ordinary outside a set.
constexpr const char* MAGIC_OPERATORS = ".*[^$|";

struct TextOut {
    char* text;
    int length = 0;
    int size;
    bool overflow = false;
    void put(char c) {
        if (length >= size - 1) {
            overflow = true;
            return;
        }
        text[length++] = c;
    }
    void put(const char* s) {
        while (*s) put(*s++);
    }
};

// One character of the line, written so that the magic dialect takes it
// as itself. A "/" gets a backslash too, so that a forward search does not
// end its pattern there.
void putLiteral(TextOut& out, char c) {
    if (c == '\\') {
        // "\\" would be read by the dialect as a backslash that leaves the
        // next character to itself, so "\\+" would lose the backslash; a
        // set of one is the backslash whatever follows.
        out.put("[\\]");
    } else if (c == '/' || std::strchr(MAGIC_OPERATORS, c)) {
        out.put('\\');
        out.put(c);
    } else {
        out.put(c);
    }
}

// The pattern for the line text body[from, to) with the anchors asked for.
void putPattern(TextOut& out, const char* body, int from, int to, bool start, bool end) {
    if (start) out.put('^');
    for (int i = from; i < to; ++i) putLiteral(out, body[i]);
    if (end) out.put('$');
}

// Whether the pattern fits the remembered pattern and the translated
// pattern of the search, so that neither cuts it.
bool patternFits(const char* body, int from, int to, bool start, bool end) {
    char pattern[SEARCH_PATTERN_SIZE];
    TextOut out{pattern, 0, SEARCH_PATTERN_SIZE};
    putPattern(out, body, from, to, start, end);
    if (out.overflow) return false;
    pattern[out.length] = '\0';
    char translated[PATTERN_TEXT_SIZE];
    ScopedValue magicOn(magic, true);
    return translatePattern(pattern, translated) >= 0;
}

// The search ends its pattern at the direction character, and a backslash
// before "?" would make it the repetition; so a backward search takes a
// direction character that its pattern does not hold (any character but
// "/" searches backward). 0 when every candidate is taken.
char backwardDirection(const char* pattern) {
    for (const char* c = "?!#%&,:;=@~"; *c; ++c)
        if (!std::strchr(pattern, *c)) return *c;
    return 0;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A file name that the edit command would read as something else (a
// +command, the alternate file, the current file) is given as a path in
// the current directory, which names the same file.
bool needsPathPrefix(const char* name) {
    return name[0] == '+' || name[0] == '#' || std::strcmp(name, "%") == 0;
}

// A line-number search command ("42", or "42;\"" with the extension
// fields): the cursor goes to that line when the file has it.
void goToTagLine(const char* field) {
    long number = 0;
    for (int i = 0; i < 6 && isDigit(field[i]); ++i) number = number * 10 + (field[i] - '0');
    if (number >= 1 && number <= lastLineNo + 1) gotoLine(static_cast<std::int16_t>(number - 1));
}

}  // namespace

Outcome lookupTag(const char* name, char* fileName, char* searchField) {
    OpenFile tags{openForReading(tagsFileName ? tagsFileName : "tags")};
    if (!tags.file) return fail(CODE_HIGHLIGHT "No tags file" CODE_NORMAL);
    char line[TAG_LINE_SIZE];
    if (!findTagLine(tags.file, name, line)) return fail(CODE_HIGHLIGHT "No match to label in tag file" CODE_NORMAL);
    std::fclose(tags.file);
    tags.file = nullptr;

    const char* p = skipBlanks(skipField(line));
    if (*p == '\0') return fail(CODE_HIGHLIGHT "Faulty tag file format" CODE_NORMAL);
    const char* end = skipField(p);
    std::memcpy(fileName, p, static_cast<std::size_t>(end - p));
    fileName[end - p] = '\0';
    std::FILE* target = openForReading(fileName);
    if (!target) return fail(CODE_HIGHLIGHT "Tag target file not found" CODE_NORMAL);
    std::fclose(target);

    p = skipBlanks(end);
    if (*p == '\0') return fail(CODE_HIGHLIGHT "Faulty tag file search string" CODE_NORMAL);
    std::strcpy(searchField, p);
    return Outcome::done;
}

Outcome tagSearchText(const char* searchField, char* out) {
    char delimiter = searchField[0];
    if (delimiter == '\0' || delimiter == '\\') return Outcome::failed;

    // The line text: the tags format escapes the delimiter and the
    // backslash; any other backslash is a character of the line.
    char body[TAG_LINE_SIZE];
    int length = 0;
    const char* p = searchField + 1;
    while (*p && *p != delimiter) {
        if (p[0] == '\\' && (p[1] == delimiter || p[1] == '\\')) ++p;
        body[length++] = *p++;
    }
    const char* suffix = *p == delimiter ? p + 1 : p;

    bool start = length > 0 && body[0] == '^';
    int from = start ? 1 : 0;
    bool end = length > from && body[length - 1] == '$';
    int to = end ? length - 1 : length;
    while (!patternFits(body, from, to, start, end)) {
        if (end)
            end = false;
        else if (to > from)
            --to;
        else
            return Outcome::failed;
    }

    char pattern[SEARCH_PATTERN_SIZE];
    TextOut text{pattern, 0, SEARCH_PATTERN_SIZE};
    putPattern(text, body, from, to, start, end);
    pattern[text.length] = '\0';
    char direction = delimiter == '/' ? '/' : backwardDirection(pattern);
    if (direction == 0) return Outcome::failed;
    // The search's own window placement is kept; what else follows the
    // pattern (";\"" and the extension fields) is for other readers.
    std::snprintf(out, TAG_LINE_SIZE, "%c%s%c%s", direction, pattern, direction, suffix[0] == 'z' ? suffix : "");
    return Outcome::done;
}

Outcome tagCommand(const char* word, const char* tagName) {
    // A name never holds a blank or tab: field 1 ends at the first.
    char name[TAG_LINE_SIZE];
    std::snprintf(name, sizeof name, "%.*s", static_cast<int>(std::strcspn(tagName, "\t")), tagName);
    char fileName[TAG_LINE_SIZE];
    char searchField[TAG_LINE_SIZE];
    if (lookupTag(name, fileName, searchField) == Outcome::failed) return Outcome::failed;

    // The search is made ready before the current file is left, so that a
    // search command that is none leaves it as it was.
    bool lineNumber = isDigit(searchField[0]);
    char search[TAG_LINE_SIZE];
    if (!lineNumber && tagSearchText(searchField, search) == Outcome::failed)
        return fail(CODE_HIGHLIGHT "Faulty tag file search string" CODE_NORMAL);

    const char* edit = aw && modifiedFlag ? "we "
                       : std::strcmp(word, "tag!") == 0 ? "e! "
                                                        : "e ";
    char command[TAG_LINE_SIZE + 8];
    std::snprintf(command, sizeof command, "%s%s%s", edit, needsPathPrefix(fileName) ? "./" : "", fileName);
    if (runLineCommand(command) == Outcome::failed) return Outcome::failed;

    if (lineNumber) {
        goToTagLine(searchField);
    } else {
        // The pattern is literal text, written for magic on; the search
        // starts on the first line, so it wraps to cover the whole file
        // whatever ws says (else a definition on line 1 is never found).
        ScopedValue magicOn(magic, true);
        ScopedValue wrap(ws, true);
        if (searchCommand(search[0], search + 1) == CommandResult::failed) return Outcome::failed;
    }
    return runLineCommand("f");
}

}  // namespace zu
