// Where the text layer's state lives: the edit buffer and the cursor, the
// marks, the key tables, the line ends of the buffer's file, the input
// file and what the reader, the list check and the text helpers keep
// between calls. A fresh editor starts from textLayerState = {} (after an
// input file left open is closed): no lines and no sentinels, no tables,
// the marks free, until startFreshEditor makes the buffer and the tables.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/files.h"
#include "text/mark_slots.h"

namespace zu {

struct LineNode;
struct KeyEntry;

// How the buffer's file ends its lines (text/line_ends.h).
enum class LineEnds { crlf, lf };

// How the buffer's text is shown and stepped through (text/text_view.h).
enum class TextView : char { bytes, characters };

// The rotating areas of the text helpers (text/text_helpers.h).
constexpr int NUMBER_AREA_SIZE = 50;
constexpr int KEY_LABEL_SLOTS = 10;
// The longest text a key label takes: a caret, the letter, the NUL.
constexpr int KEY_LABEL_SIZE = 3;
constexpr int MATCH_BUFFER_SIZE = 561;

struct TextLayerState {
    // The edit buffer (text/line_list.h).
    LineNode* headNode = nullptr;
    LineNode* tailNode = nullptr;
    std::int16_t lastLineNo = 0;
    LineNode* curLine = nullptr;
    std::int16_t curLineNo = 0;
    std::int16_t curCol = 0;
    bool modifiedFlag = false;
    std::int32_t linkedLines = 0;
    LineNode* listCheckNext = nullptr;
    // May start from 0 again: the list check's round starts again with it
    // (memoryGuard below, and listCheckNext).
    std::uint32_t listChanges = 0;

    // The mark table (text/marks.h).
    std::array<Mark, MARK_SLOTS> marks = startMarks();
    std::int16_t lastSlot = 0;

    // The key tables (text/key_table.h).
    KeyEntry* commandMaps = nullptr;
    KeyEntry* inputMaps = nullptr;
    KeyEntry* abbreviations = nullptr;
    KeyEntry* fileList = nullptr;
    KeyEntry* backedUpFiles = nullptr;
    // Not a letter, so @@ fails until some @ has run.
    char lastMacroRegister = 0;

    // The buffer's file (text/line_ends.h).
    LineEnds bufferLineEnds = LineEnds::crlf;
    bool bufferFromEmptyFile = false;
    TextView bufferView = TextView::bytes;

    // The file being read (text/file_reader.h).
    std::FILE* inputFile = nullptr;
    const char* readError = nullptr;

    // Private to line_ends.cpp: ZUEOL as it was when the editor started,
    // read once, as the rescue of the text on a signal must not look into
    // the environment.
    struct LineEndsPart {
        LineEndChoice choice = lineEndChoice();
    } lineEnds;

    // Private to memory_guard.cpp: the round of slices under way, how many
    // lines it has counted, and the list's change count when it began (a
    // round over a list that did not change meanwhile must count exactly
    // the lines the list holds).
    struct MemoryGuardPart {
        std::int32_t roundCount = 0;
        std::uint32_t roundChanges = 0;
    } memoryGuard;

    // Private to text_helpers.cpp: the rotating areas numbers and key
    // labels are formatted into, and the copy of a line for matching.
    struct TextHelpersPart {
        char numberArea[NUMBER_AREA_SIZE] = {};
        int numberPosition = 0;
        char longArea[NUMBER_AREA_SIZE] = {};
        int longPosition = 0;
        char keyLabelArea[KEY_LABEL_SLOTS * KEY_LABEL_SIZE] = {};
        int keyLabelPosition = 0;
        char matchBuffer[MATCH_BUFFER_SIZE] = {};
    } textHelpers;
};

extern TextLayerState textLayerState;

}  // namespace zu
