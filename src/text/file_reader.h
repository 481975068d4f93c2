// Turning a byte file into lines: one line under the display-width limit
// (readTextLine), and a range of lines of the open input file into a chain
// (readFileLines).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include "text/line_list.h"

namespace zu {

constexpr int MAX_LINE_WIDTH = 536;
constexpr int READ_LINE_BUFFER_SIZE = 560;
constexpr std::int16_t MAX_READ_LINES = 32000;
constexpr int INPUT_BUFFER_SIZE = 16384;
// readFileLines reads its file in blocks of this many bytes.
constexpr std::size_t READ_BLOCK_SIZE = 32 * 1024;

// The failure messages of readFileLines, with their attribute codes.
extern const char* const LINE_TOO_LONG_MESSAGE;
extern const char* const FILE_TOO_BIG_MESSAGE;
extern const char* const EMPTY_FILE_MESSAGE;

inline std::FILE*& inputFile = textLayerState.inputFile;
inline const char*& readError = textLayerState.readError;

// Closes the input file if one is open (a fresh editor closes one that a
// read left open before its state is dropped).
void closeInputFile();

// What ended a line read by readTextLine.
enum class LineEnd : char {
    lineFeed,
    endOfFile,   // the file ended first (length 0 when nothing was left)
    widthLimit,  // the line reached the width limit
};
// The width a line's text has as the reader counts it against
// MAX_LINE_WIDTH: a tab a whole stop, a control byte two, any other byte
// one; up to its newline or NUL. No line shows narrower in the byte view;
// in the character view a character of several bytes counts each of them.
std::int32_t widthAsRead(const char* text);

// buffer must hold READ_LINE_BUFFER_SIZE bytes.
LineEnd readTextLine(std::FILE* file, char* buffer, std::int16_t& length);

// Reads lines firstLine..lastLine (1-based) of inputFile into chainOut.
// makeRoom (may be null) runs once the "Reading" notice is shown, before
// the first line is read: it lets go of memory the new text may need (the
// editor empties the unnamed register, edit/registers.h).
// What a read also knows, so that no caller walks the new lines again: the
// chain's last node, the bytes the lines took in the file (their line ends
// as they were), whether any line ended in CR LF, whether every line read
// was valid UTF-8 (looked for only where the terminal draws characters,
// false elsewhere), and whether the file gave no byte at all (an empty
// file, which a failure then means).
struct ReadTotals {
    LineNode* last;
    std::int32_t characters;
    bool crlfSeen;
    bool validUtf8;
    bool nothingRead;
};

// Null on success, else the failure message (also left in readError);
// totals (may be null) is filled on success, and its nothingRead on
// failure too. With keepOnFailure the lines read before a failure stay in
// the chain.
const char* readFileLines(LineChain* chainOut, const char* name, std::int16_t firstLine,
                          std::int16_t lastLine, bool keepOnFailure, void (*makeRoom)(),
                          ReadTotals* totals = nullptr);

}  // namespace zu
