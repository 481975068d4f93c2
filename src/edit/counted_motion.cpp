// applyCountedMotion: the motions that the four operators d, c, y and !
// share. The cursor first moves back as far as the motion needs (b, B, h,
// k, and G to a line above); the operator then runs forward from there
// with a count and a motion of one letter.
#include <cstring>

#include "edit/change.h"
#include "edit/delete.h"
#include "edit/filter.h"
#include "edit/yank_put.h"
#include "motion/line_motions.h"
#include "motion/word_motions.h"

namespace zu {

namespace {

// A motion count has at most four digits.
constexpr int MOTION_COUNT_DIGITS = 4;

int runOperator(char op, std::int16_t count, const char* motion) {
    switch (op) {
    case '!':
        return filterLines(motion, count);
    case 'c':
        return changeText(count, motion);
    case 'd':
        return deleteText(count, motion, "");
    case 'y':
        return yankText(count, motion, curLine);
    default:
        return -1;
    }
}

}  // namespace

int applyCountedMotion(const char* motion, char op) {
    int digits = 0;
    int n = 0;
    while (motion[digits] >= '0' && motion[digits] <= '9') {
        if (digits == MOTION_COUNT_DIGITS) return -1;
        n = n * 10 + (motion[digits] - '0');
        ++digits;
    }
    char m = motion[digits];
    int c = n > 1 ? n : 1;
    const char operatorMotion[] = {op, '\0'};
    const char* handed = nullptr;
    switch (m) {
    case 'B':
    case 'b':
        if (wordMotion(m, static_cast<std::int16_t>(c)) == -1) return -1;
        handed = m == 'b' ? "w" : "W";
        break;
    case 'h':
        if (moveLeft(static_cast<std::int16_t>(c)) == -1) return -1;
        handed = "l";
        break;
    case 'k':
        if (moveUp(static_cast<std::int16_t>(c)) == -1) return -1;
        ++c;
        handed = operatorMotion;
        break;
    case 'j':
        ++c;
        handed = operatorMotion;
        break;
    case 'l':
        handed = "l";
        break;
    case 'w':
        handed = "w";
        break;
    case 'W':
        handed = "W";
        break;
    case '(':
        handed = "(";
        break;
    case ')':
        handed = ")";
        break;
    case '}':
        handed = "}";
        break;
    case 'G': {
        // Whole lines from the cursor line to line n, in whichever order
        // they lie; a line above is where the lines then start.
        int target = n > 0 ? n - 1 : lastLineNo;
        c = (target > curLineNo ? target - curLineNo : curLineNo - target) + 1;
        if (target < curLineNo && gotoLine(static_cast<std::int16_t>(target)) == -1) return -1;
        handed = operatorMotion;
        break;
    }
    default:
        return -1;
    }
    return runOperator(op, static_cast<std::int16_t>(c), handed);
}

}  // namespace zu
