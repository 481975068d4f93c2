// The line-end converter: copies FILE1 to FILE2 and turns every
// carriage return that no line feed follows into a carriage return and line
// feed. Shares nothing with the editor.
#pragma once
#include <cstddef>
#include <cstdio>

namespace zu {

// Both streams are fully buffered with buffers of exactly this size.
constexpr std::size_t EOLFIX_BUFFER_SIZE = 4096;

constexpr unsigned char CARRIAGE_RETURN = 0x0D;
constexpr unsigned char LINE_FEED = 0x0A;

// Written, followed by a newline, to standard output for a wrong argument count.
inline constexpr const char* EOLFIX_USAGE = "Usage: EOLFIX FILE1 FILE2";

// Results of convertLineEnds.
enum class ConvertResult : char { ok, readFailed, writeFailed };
constexpr ConvertResult CONVERT_OK = ConvertResult::ok;
constexpr ConvertResult CONVERT_READ_FAILED = ConvertResult::readFailed;
constexpr ConvertResult CONVERT_WRITE_FAILED = ConvertResult::writeFailed;

// Exit statuses of the program.
constexpr int EOLFIX_EXIT_OK = 0;
constexpr int EOLFIX_EXIT_FAILED = 1;

// Copies input to output to its end, adding a line feed after every carriage
// return that is not followed by one (a carriage return at the very end
// included); every other byte is copied unchanged. The output is flushed but
// neither stream is closed. On failure errno tells why; the copy stops at the
// first failure.
ConvertResult convertLineEnds(std::FILE* input, std::FILE* output);

// The whole conversion of one file into another: opens file1 ("rb") and
// file2 ("wb"), buffers both with EOLFIX_BUFFER_SIZE bytes, converts and
// closes. Returns EOLFIX_EXIT_OK, or EOLFIX_EXIT_FAILED after writing one line
// naming the file to messages. file2 is neither created nor truncated when
// file1 cannot be opened or when both names denote the same file.
int fixLineEnds(const char* file1, const char* file2, std::FILE* messages);

// The program: the usage line on out for anything but two arguments (exit
// status 0), else fixLineEnds. Returns the exit status.
int eolfixMain(int argc, char** argv, std::FILE* out, std::FILE* messages);

}  // namespace zu
