// The slots of the mark table (text/marks.h) and what one holds, apart from
// the table so that the text layer's state can hold it.
#pragma once
#include <array>
#include <cstdint>

namespace zu {

constexpr int LETTER_MARK_SLOTS = 26;
constexpr int MARK_SLOTS = 27;
constexpr int CONTEXT_MARK_SLOT = 26;
constexpr char CONTEXT_MARK = '\'';

struct Mark {
    char name;            // 'a'..'z', ' for the context mark, 0 when free
    std::int16_t line;    // 0-based, -1 when unset
    std::int16_t column;  // byte index in the line, -1 when unset
};

// The table as an editor starts: every letter slot free, the context mark
// at the top of the text.
constexpr std::array<Mark, MARK_SLOTS> startMarks() {
    std::array<Mark, MARK_SLOTS> table{};
    for (Mark& mark : table) mark = {0, -1, -1};
    table[CONTEXT_MARK_SLOT] = {CONTEXT_MARK, 0, 0};
    return table;
}

}  // namespace zu
