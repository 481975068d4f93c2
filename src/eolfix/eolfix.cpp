#include "eolfix/eolfix.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace zu {

namespace {

constexpr const char* PROGRAM_NAME = "eolfix";

// Each lone carriage return of a block gains a line feed, and a carriage
// return left at the end of the previous block may gain one more in front.
constexpr std::size_t CONVERTED_BLOCK_SIZE = 2 * EOLFIX_BUFFER_SIZE + 1;

// One line: "eolfix: <what> <name>: <reason>"; the reason is left out when
// the C library gave none.
void reportFailure(std::FILE* messages, const char* what, const char* name, int error)
{
    if (error != 0)
        std::fprintf(messages, "%s: %s %s: %s\n", PROGRAM_NAME, what, name, std::strerror(error));
    else
        std::fprintf(messages, "%s: %s %s\n", PROGRAM_NAME, what, name);
}

// True when file2 exists and is the very file already open as input; opening
// it "wb" would then truncate the input before it is read.
bool isSameFile(const struct stat& inputStat, const char* file2)
{
    struct stat outputStat;
    if (::stat(file2, &outputStat) != 0)
        return false;
    return outputStat.st_dev == inputStat.st_dev && outputStat.st_ino == inputStat.st_ino;
}

}  // namespace

// Block by block rather than byte by byte (getc/putc) for speed; the output is
// the same as copying with one byte of look-ahead, because that rule
// comes down to "every CR is followed by LF in the output, and an LF that
// already followed a CR in the input is that LF".
ConvertResult convertLineEnds(std::FILE* input, std::FILE* output)
{
    unsigned char block[EOLFIX_BUFFER_SIZE];
    unsigned char converted[CONVERTED_BLOCK_SIZE];
    // The previous block ended in a CR whose look-ahead byte is the first of this block.
    bool crAwaitsLookAhead = false;

    std::size_t got;
    do {
        got = std::fread(block, 1, sizeof block, input);
        if (got == 0)
            break;
        const unsigned char* from = block;
        const unsigned char* const end = block + got;
        unsigned char* to = converted;

        if (crAwaitsLookAhead) {
            if (*from != LINE_FEED)
                *to++ = LINE_FEED;
            crAwaitsLookAhead = false;
        }
        while (from < end) {
            const void* cr = std::memchr(from, CARRIAGE_RETURN, static_cast<std::size_t>(end - from));
            const unsigned char* const runEnd = cr ? static_cast<const unsigned char*>(cr) + 1 : end;
            std::memcpy(to, from, static_cast<std::size_t>(runEnd - from));
            to += runEnd - from;
            from = runEnd;
            if (!cr)
                break;
            if (from == end)
                crAwaitsLookAhead = true;
            else if (*from != LINE_FEED)
                *to++ = LINE_FEED;
        }

        const auto length = static_cast<std::size_t>(to - converted);
        if (std::fwrite(converted, 1, length, output) != length)
            return CONVERT_WRITE_FAILED;
        // A short block means the input ended or failed; asking again would read once more.
    } while (got == sizeof block);
    if (std::ferror(input))
        return CONVERT_READ_FAILED;
    // The input ended right after a CR.
    if (crAwaitsLookAhead && std::fputc(LINE_FEED, output) == EOF)
        return CONVERT_WRITE_FAILED;
    // A fully buffered stream reports most write failures only when it flushes.
    if (std::fflush(output) != 0)
        return CONVERT_WRITE_FAILED;
    return CONVERT_OK;
}

int fixLineEnds(const char* file1, const char* file2, std::FILE* messages)
{
    // setvbuf with a null buffer would let the C library pick its own size,
    // so the 4096-byte buffers are ours; both streams are closed before return.
    char inputBuffer[EOLFIX_BUFFER_SIZE];
    char outputBuffer[EOLFIX_BUFFER_SIZE];

    std::FILE* input = std::fopen(file1, "rb");
    if (!input) {
        reportFailure(messages, "cannot open", file1, errno);
        return EOLFIX_EXIT_FAILED;
    }
    struct stat inputStat;
    int statError = 0;
    if (::fstat(fileno(input), &inputStat) != 0)
        statError = errno;
    else if (S_ISDIR(inputStat.st_mode))
        statError = EISDIR;  // fopen accepts a directory; reading it would fail only later
    if (statError != 0) {
        std::fclose(input);
        reportFailure(messages, "cannot open", file1, statError);
        return EOLFIX_EXIT_FAILED;
    }
    std::setvbuf(input, inputBuffer, _IOFBF, sizeof inputBuffer);

    if (isSameFile(inputStat, file2)) {
        std::fclose(input);
        std::fprintf(messages, "%s: %s and %s are the same file\n", PROGRAM_NAME, file1, file2);
        return EOLFIX_EXIT_FAILED;
    }

    std::FILE* output = std::fopen(file2, "wb");
    if (!output) {
        const int openError = errno;
        std::fclose(input);
        reportFailure(messages, "cannot create", file2, openError);
        return EOLFIX_EXIT_FAILED;
    }
    std::setvbuf(output, outputBuffer, _IOFBF, sizeof outputBuffer);

    const ConvertResult result = convertLineEnds(input, output);
    const int convertError = errno;
    std::fclose(input);
    const bool closed = std::fclose(output) == 0;
    const int closeError = errno;

    if (result == CONVERT_READ_FAILED) {
        reportFailure(messages, "cannot read", file1, convertError);
        return EOLFIX_EXIT_FAILED;
    }
    if (result == CONVERT_WRITE_FAILED) {
        reportFailure(messages, "cannot write", file2, convertError);
        return EOLFIX_EXIT_FAILED;
    }
    if (!closed) {
        reportFailure(messages, "cannot write", file2, closeError);
        return EOLFIX_EXIT_FAILED;
    }
    return EOLFIX_EXIT_OK;
}

int eolfixMain(int argc, char** argv, std::FILE* out, std::FILE* messages)
{
    if (argc != 3) {
        std::fprintf(out, "%s\n", EOLFIX_USAGE);
        return EOLFIX_EXIT_OK;
    }
    return fixLineEnds(argv[1], argv[2], messages);
}

}  // namespace zu
