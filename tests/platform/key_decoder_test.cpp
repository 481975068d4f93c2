/*
 * Checks how decodeKeySequence sorts the bytes at the start of a buffer: a key with a PC scan
 * code, a sequence to drop whole, the beginning of something longer, or no sequence. Most cases
 * are table rows, grouped into suites that all run through one parameterized test, which puts the
 * ESC in front and compares the result. The plain tests at the end cover what a row can't express:
 * bytes after the key, a buffer without ESC, an empty one, and overlong parameters.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/key_decoder.h"

namespace zu {
namespace {

struct SequenceCase {
    const char* bytes;  // what the terminal sent (after ESC)
    KeyDecode kind;
    // Counts the ESC too, so "[A" has length 3. Rows of the incomplete and notSequence kinds put 0
    // here, which is not compared.
    std::size_t length;
    // Compared for extendedKey rows only; the others hold 0.
    unsigned char scan;
};

// Lets a failing case print as readable text, such as ESC[1;5D. It must stay in the namespace of
// SequenceCase for gtest to find it.
std::ostream& operator<<(std::ostream& os, const SequenceCase& c) {
    std::string shown = "ESC";
    for (const char* p = c.bytes; *p; ++p) shown += *p;
    return os << shown;
}

class KeySequenceTable : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(KeySequenceTable, DecodesAsThePcKeyboardWould) {
    const SequenceCase& c = GetParam();
    std::string input = std::string("\x1b") + c.bytes;
    // The size leaves out the string's terminating zero, so an incomplete row really ends where
    // its bytes end.
    DecodedKey key = decodeKeySequence(reinterpret_cast<const unsigned char*>(input.data()), input.size());
    EXPECT_EQ(key.kind, c.kind);
    if (c.kind == KeyDecode::extendedKey || c.kind == KeyDecode::ignoredSequence) {
        EXPECT_EQ(key.length, c.length);
    }
    if (c.kind == KeyDecode::extendedKey) {
        EXPECT_EQ(key.scanCode, c.scan);
    }
}

// Short names keep each table row to one glance.
constexpr KeyDecode EXT = KeyDecode::extendedKey;
constexpr KeyDecode IGN = KeyDecode::ignoredSequence;
constexpr KeyDecode INC = KeyDecode::incomplete;
constexpr KeyDecode NOT = KeyDecode::notSequence;

// The characters are scan codes, not letters typed: 'H' is 0x48, the Up key. So "[A" gives 'H',
// while "[H", which is Home, gives 'G'.
INSTANTIATE_TEST_SUITE_P(CursorKeys, KeySequenceTable, ::testing::Values(
    SequenceCase{"[A", EXT, 3, 'H'}, SequenceCase{"[B", EXT, 3, 'P'},
    SequenceCase{"[C", EXT, 3, 'M'}, SequenceCase{"[D", EXT, 3, 'K'},
    SequenceCase{"OA", EXT, 3, 'H'}, SequenceCase{"OB", EXT, 3, 'P'},
    SequenceCase{"OC", EXT, 3, 'M'}, SequenceCase{"OD", EXT, 3, 'K'},
    SequenceCase{"[H", EXT, 3, 'G'}, SequenceCase{"[F", EXT, 3, 'O'},
    SequenceCase{"OH", EXT, 3, 'G'}, SequenceCase{"OF", EXT, 3, 'O'},
    SequenceCase{"[1~", EXT, 4, 'G'}, SequenceCase{"[7~", EXT, 4, 'G'},
    SequenceCase{"[4~", EXT, 4, 'O'}, SequenceCase{"[8~", EXT, 4, 'O'},
    SequenceCase{"[2~", EXT, 4, 'R'}, SequenceCase{"[3~", EXT, 4, 'S'},
    SequenceCase{"[5~", EXT, 4, 'I'}, SequenceCase{"[6~", EXT, 4, 'Q'}));

// The modifier number is one more than a sum of Shift 1, Alt 2 and Ctrl 4. Thus 5 is Ctrl, 6 is
// Ctrl with Shift, and 2 or 3 has no Ctrl. The lowercase "Od" and "Oc" mean Ctrl without any
// number.
INSTANTIATE_TEST_SUITE_P(CtrlArrows, KeySequenceTable, ::testing::Values(
    SequenceCase{"[1;5D", EXT, 6, 0x73}, SequenceCase{"[1;5C", EXT, 6, 0x74},
    SequenceCase{"[5D", EXT, 4, 0x73}, SequenceCase{"[5C", EXT, 4, 0x74},
    SequenceCase{"O5D", EXT, 4, 0x73}, SequenceCase{"O5C", EXT, 4, 0x74},
    SequenceCase{"Od", EXT, 3, 0x73}, SequenceCase{"Oc", EXT, 3, 0x74},
    // Ctrl+Shift still holds Ctrl.
    SequenceCase{"[1;6D", EXT, 6, 0x73},
    // Shift or Alt alone: the plain arrow.
    SequenceCase{"[1;2D", EXT, 6, 'K'}, SequenceCase{"[1;3C", EXT, 6, 'M'}));

// Ctrl changes the scan code of Left and Right only; Ctrl-Down, "[1;5B", is still 'P'. The length
// must nevertheless cover the modifier bytes.
INSTANTIATE_TEST_SUITE_P(ModifiedKeysAreUnmodified, KeySequenceTable, ::testing::Values(
    SequenceCase{"[1;2A", EXT, 6, 'H'}, SequenceCase{"[1;5B", EXT, 6, 'P'},
    SequenceCase{"[1;5H", EXT, 6, 'G'}, SequenceCase{"[1;2F", EXT, 6, 'O'},
    SequenceCase{"[3;5~", EXT, 6, 'S'}, SequenceCase{"[6;2~", EXT, 6, 'Q'},
    SequenceCase{"[15;2~", EXT, 7, '?'}, SequenceCase{"[1;2P", EXT, 6, ';'},
    SequenceCase{"Oa", EXT, 3, 'H'}, SequenceCase{"Ob", EXT, 3, 'P'}));

// F1 to F10 run without a gap from ';' (0x3B) to 'D' (0x44), though the numbers sent skip 16:
// "[15~" is '?' and "[17~" is '@'. After a second bracket, 'A' means F1 rather than Up.
INSTANTIATE_TEST_SUITE_P(FunctionKeys, KeySequenceTable, ::testing::Values(
    SequenceCase{"OP", EXT, 3, ';'}, SequenceCase{"OQ", EXT, 3, '<'},
    SequenceCase{"OR", EXT, 3, '='}, SequenceCase{"OS", EXT, 3, '>'},
    SequenceCase{"[11~", EXT, 5, ';'}, SequenceCase{"[12~", EXT, 5, '<'},
    SequenceCase{"[13~", EXT, 5, '='}, SequenceCase{"[14~", EXT, 5, '>'},
    SequenceCase{"[15~", EXT, 5, '?'}, SequenceCase{"[17~", EXT, 5, '@'},
    SequenceCase{"[18~", EXT, 5, 'A'}, SequenceCase{"[19~", EXT, 5, 'B'},
    SequenceCase{"[20~", EXT, 5, 'C'}, SequenceCase{"[21~", EXT, 5, 'D'},
    SequenceCase{"[[A", EXT, 4, ';'}, SequenceCase{"[[B", EXT, 4, '<'},
    SequenceCase{"[[C", EXT, 4, '='}, SequenceCase{"[[D", EXT, 4, '>'},
    SequenceCase{"[[E", EXT, 4, '?'}));

// Keys the PC keyboard did not have go whole, so none of their bytes turn
// into commands.
INSTANTIATE_TEST_SUITE_P(DroppedWhole, KeySequenceTable, ::testing::Values(
    SequenceCase{"[23~", IGN, 5, 0},    // F11
    SequenceCase{"[24;5~", IGN, 7, 0},  // Ctrl-F12
    SequenceCase{"[16~", IGN, 5, 0},    // the gap between F5 and F6
    SequenceCase{"[200~", IGN, 6, 0},   // start of a bracketed paste
    SequenceCase{"[Z", IGN, 3, 0},      // Shift-Tab
    SequenceCase{"[E", IGN, 3, 0},      // keypad 5
    SequenceCase{"[<0;10;5M", IGN, 10, 0},  // a mouse report
    SequenceCase{"[?1;2c", IGN, 7, 0},  // a terminal's identification reply
    SequenceCase{"[ q", IGN, 4, 0},     // intermediate byte
    SequenceCase{"Ox", IGN, 3, 0},      // keypad 8 in application mode
    SequenceCase{"OM", IGN, 3, 0},      // keypad Enter
    SequenceCase{"[[Z", IGN, 4, 0}));

// Each row could still grow into a key: "[1;5" needs just a 'D' to be Ctrl-Left. The empty row is
// an ESC on its own.
INSTANTIATE_TEST_SUITE_P(Incomplete, KeySequenceTable, ::testing::Values(
    SequenceCase{"", INC, 0, 0}, SequenceCase{"[", INC, 0, 0},
    SequenceCase{"O", INC, 0, 0}, SequenceCase{"[1", INC, 0, 0},
    SequenceCase{"[1;", INC, 0, 0}, SequenceCase{"[1;5", INC, 0, 0},
    SequenceCase{"[15", INC, 0, 0}, SequenceCase{"[[", INC, 0, 0},
    SequenceCase{"O5", INC, 0, 0}));

// An Escape followed by anything else is the Escape key, and what follows
// is read as keys of its own.
INSTANTIATE_TEST_SUITE_P(NotASequence, KeySequenceTable, ::testing::Values(
    SequenceCase{"x", NOT, 0, 0}, SequenceCase{"\x1b", NOT, 0, 0},
    SequenceCase{":wq", NOT, 0, 0}, SequenceCase{"[1\r", NOT, 0, 0},
    SequenceCase{"O\r", NOT, 0, 0}, SequenceCase{"[[\x1b", NOT, 0, 0}));

TEST(KeyDecoder, FollowingBytesAreNotPartOfTheKey) {
    const unsigned char bytes[] = {27, '[', 'A', 27, '[', 'B', 'j'};
    DecodedKey key = decodeKeySequence(bytes, sizeof bytes);
    EXPECT_EQ(key.kind, KeyDecode::extendedKey);
    // The second arrow starts at index 3, so a longer length would swallow part of it.
    EXPECT_EQ(key.length, 3u);
    EXPECT_EQ(key.scanCode, 'H');
}

TEST(KeyDecoder, BytesNotStartingWithEscapeAreNoSequence) {
    const unsigned char bytes[] = {'[', 'A'};
    EXPECT_EQ(decodeKeySequence(bytes, sizeof bytes).kind, KeyDecode::notSequence);
    // An empty buffer is notSequence, unlike a lone ESC, which is incomplete.
    EXPECT_EQ(decodeKeySequence(bytes, 0).kind, KeyDecode::notSequence);
}

TEST(KeyDecoder, EndlessParametersAreNotAKey) {
    // A run of parameter bytes longer than any key: the Escape stands alone
    // rather than swallowing everything after it.
    std::string input = "\x1b[" + std::string(40, '1');
    // A short unfinished run such as "[1" is incomplete; at 42 bytes the answer must change, or
    // the wait for a final byte would never end.
    DecodedKey key = decodeKeySequence(reinterpret_cast<const unsigned char*>(input.data()), input.size());
    EXPECT_EQ(key.kind, KeyDecode::notSequence);
    // Twenty nines exceed a 64-bit integer, yet the number must not turn into that of a known key.
    // The final '~' completes the sequence, so all 23 bytes are dropped together.
    std::string huge = "\x1b[" + std::string(20, '9') + "~";
    key = decodeKeySequence(reinterpret_cast<const unsigned char*>(huge.data()), huge.size());
    EXPECT_EQ(key.kind, KeyDecode::ignoredSequence);
    EXPECT_EQ(key.length, huge.size());
}

}  // namespace
}  // namespace zu
