// yankText, the y operator. A whole-line yank copies nothing: the unnamed
// register refers to the buffer's lines, and a later put shows them as
// they are then. A character yank takes its own copy.
#include "edit/yank_put.h"

#include <cstring>

#include "edit/delete.h"
#include "edit/edit_commands.h"
#include "edit/register_copies.h"
#include "linecmd/search.h"
#include "motion/char_find.h"
#include "motion/line_motions.h"
#include "motion/word_motions.h"
#include "screen/message_line.h"
#include "text/memory_guard.h"
#include "text/text_helpers.h"

namespace zu {

namespace {

// From this many lines on, a yank says how many it took.
constexpr std::int16_t COUNT_MESSAGE_LINES = 5;

int yankLines(std::int16_t count, LineNode* startNode) {
    if (count < 1 || !startNode || !walkNodes(startNode, count)) return -1;
    setRegister(unnamedRegister, startNode, count, 'i', 'r');
    forgetUndo();
    if (storeToSelected() == -1) return -1;
    if (count >= COUNT_MESSAGE_LINES)
        showMessage(joinPieces(nullptr, 4, "\x02", formatNumber(count), " lines yanked", "\x01"));
    return 0;
}

int yankCharacters(std::int16_t count) {
    const char* text = curLine->text;
    int available = static_cast<int>(std::strlen(text)) - 1 - curCol;
    if (count < 1 || count > available) return -1;
    auto* node = static_cast<LineNode*>(guardedAlloc(sizeof(LineNode), nullptr));
    node->text = static_cast<char*>(guardedAlloc(static_cast<std::size_t>(count) + 1, nullptr));
    std::memcpy(node->text, text + curCol, static_cast<std::size_t>(count));
    if (saveToRegister != 'y') {
        freeLines(node, 1);
        return 0;
    }
    setRegister(unnamedRegister, node, 1, 'o', 's');
    forgetUndo();
    return storeToSelected();
}

int yankWords(std::int16_t count, char cmd) {
    const char* text = curLine->text;
    if (wordTarget(text, curCol, cmd, count) == -1) {
        if (cmd == 'w') cmd = 'e';
        else if (cmd == 'W') cmd = 'E';
    }
    std::int16_t target = wordTarget(text, curCol, cmd, count);
    if (target == -1) return -1;
    int n = target - curCol + (cmd == 'e' || cmd == 'E' ? 1 : 0);
    return yankCharacters(static_cast<std::int16_t>(n));
}

int yankToTarget(std::int16_t count, const char* motion) {
    std::int16_t startLine = 0;
    std::int16_t startCol = 0;
    std::int16_t endLine = 0;
    std::int16_t endCol = 0;
    if (operatorTarget(motion, count, startLine, startCol, endLine, endCol) == -1) return -1;
    auto lines = static_cast<std::int16_t>(endLine - startLine + 1);
    if (motion[0] == '\'') {
        int result = yankLines(lines, nodeAtLine(startLine));
        forgetUndo();
        return result;
    }
    if (gotoLine(startLine) == -1) return -1;
    if (startCol > 0) moveRight(startCol);
    LineNode* copy = copyChain(curLine, lines, startCol, endCol);
    if (!copy) {
        // The register keeps what it had; the notice is all that happens.
        heapWaitNotice();
        return 0;
    }
    setRegister(unnamedRegister, copy, lines, 'o', 's');
    if (storeToSelected() == -1) return -1;
    std::int32_t chars = 0;
    LineNode* node = copy;
    for (std::int16_t i = 0; i < lines && node; ++i, node = node->next)
        chars += static_cast<std::int32_t>(std::strlen(node->text));
    showMessage(joinPieces(nullptr, 6, "\x02", formatLong(chars), " characters from ", formatNumber(lines),
                           " line(s) yanked", "\x01"));
    forgetUndo();
    return 0;
}

}  // namespace

int yankText(std::int16_t count, const char* motion, LineNode* startNode) {
    char m = motion[0];
    switch (m) {
    case 'y':
        return yankLines(count, startNode);
    case 'l':
        return yankCharacters(count);
    case 'w':
    case 'e':
    case 'W':
    case 'E':
        return yankWords(count, m);
    case '\'':
    case '`':
    case '/':
    case '?':
    case '(':
    case ')':
    case '}':
        return yankToTarget(count, motion);
    case 'f':
    case 't':
    case 'F':
    case 'T':
        return operateToFoundChar(count, motion, "yl");
    case 'G':
        return yankLines(static_cast<std::int16_t>(lastLineNo - curLineNo + 1), curLine);
    case '$':
        return yankCharacters(static_cast<std::int16_t>(lastIndexOf(curLine->text) - curCol + 1));
    case '0': {
        std::int16_t old = curCol;
        moveToColumnZero();
        return yankCharacters(static_cast<std::int16_t>(old + 1));
    }
    default:
        if ((m >= '1' && m <= '9') || (m != '\0' && std::strchr("jkhbB", m))) return applyCountedMotion(motion, 'y');
        return -1;
    }
}

}  // namespace zu
