// Decoding UTF-8 by characters: what counts as a character, stepping over
// whole characters both ways, and encoding back.
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace zu {
namespace {

struct DecodeCase {
    const char* bytes;
    char32_t code;
    int length;
};

TEST(Utf8, DecodesWellFormedCharactersAndRefusesEverythingElse) {
    const DecodeCase cases[] = {
        {"A", U'A', 1},
        {"\xC3\xA9", U'\u00E9', 2},           // é
        {"\xE6\x97\xA5", U'\u65E5', 3},       // 日
        {"\xF0\x9F\x98\x80", U'\U0001F600', 4},  // an emoji
        {"\xEF\xBF\xBF", U'\uFFFF', 3},
        {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},  // the last character
        {"\x80", 0, 0},                       // a continuation on its own
        {"\xC0\x80", 0, 0},                   // overlong NUL
        {"\xC1\xBF", 0, 0},                   // overlong 0x7F
        {"\xE0\x9F\xBF", 0, 0},               // overlong 0x7FF
        {"\xF0\x8F\xBF\xBF", 0, 0},           // overlong 0xFFFF
        {"\xED\xA0\x80", 0, 0},               // a surrogate
        {"\xF4\x90\x80\x80", 0, 0},           // past U+10FFFF
        {"\xF5\x80\x80\x80", 0, 0},
        {"\xFF", 0, 0},
        {"\xC3", 0, 0},                       // cut short by the end
        {"\xE6\x97", 0, 0},
        {"\xC3" "A", 0, 0},                   // cut short by another character
    };
    for (const DecodeCase& c : cases) {
        std::string bytes = c.bytes;
        Utf8Char got = decodeUtf8(bytes.data(), bytes.size());
        EXPECT_EQ(got.length, c.length) << testing::PrintToString(bytes);
        if (c.length > 0) {
            EXPECT_EQ(got.code, c.code) << testing::PrintToString(bytes);
        }
    }
}

TEST(Utf8, ValidityOfWholeTextsLooksAtEveryBytePastTheAsciiRuns) {
    EXPECT_TRUE(isValidUtf8("", 0));
    std::string text = "Caf\xC3\xA9 na\xC3\xAFve r\xC3\xA9sum\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC\n";
    EXPECT_TRUE(isValidUtf8(text.data(), text.size()));
    // A bad byte anywhere: inside a run of eight ASCII bytes, between
    // characters, last.
    const std::string good = std::string(20, 'a') + text;
    ASSERT_TRUE(isValidUtf8(good.data(), good.size()));
    for (std::size_t at : {std::size_t{0}, std::size_t{9}, std::size_t{23}, std::size_t{25}, good.size() - 1}) {
        std::string bad = good;
        bad[at] = '\xFF';
        EXPECT_FALSE(isValidUtf8(bad.data(), bad.size())) << at;
        bad = good;
        bad.insert(at, "\x80");
        EXPECT_FALSE(isValidUtf8(bad.data(), bad.size())) << at;
    }
    // A character cut short by the end of the data, as a file's last bytes.
    std::string cut = std::string(16, 'x') + "\xE6\x97";
    EXPECT_FALSE(isValidUtf8(cut.data(), cut.size()));
    // A code page 437 file (box drawing, accented letters) is not UTF-8.
    std::string dos = "\xC9\xCD\xCD\xBB Caf\x82\r\n";
    EXPECT_FALSE(isValidUtf8(dos.data(), dos.size()));
}

// The validity check takes its own short way through the bytes: it must
// say of every sequence what decoding says, over every first and second
// byte of two, three and four bytes, with tails that continue and tails
// that do not.
TEST(Utf8, ValidityAgreesWithDecodingForEveryLeadAndSecondByte) {
    const unsigned tails[] = {0x80, 0xBF, 0x41, 0xC0};
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead)
        for (unsigned second = 0; second <= 0xFF; ++second)
            for (unsigned third : tails)
                for (unsigned fourth : tails)
                    for (std::size_t length = 2; length <= 4; ++length) {
                        const char bytes[] = {static_cast<char>(lead), static_cast<char>(second),
                                              static_cast<char>(third), static_cast<char>(fourth)};
                        bool wanted = true;
                        for (std::size_t at = 0; wanted && at < length;) {
                            const Utf8Char c = decodeUtf8(bytes + at, length - at);
                            wanted = c.length > 0;
                            at += static_cast<std::size_t>(c.length);
                        }
                        ASSERT_EQ(isValidUtf8(bytes, length), wanted)
                            << std::hex << lead << " " << second << " " << third << " " << fourth << " of " << length;
                    }
}

TEST(Utf8, StepsOverWholeCharactersBothWays) {
    // a é 日 😀 b
    const std::string text = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80" "b\n";
    const std::size_t starts[] = {0, 1, 3, 6, 10, 11};
    for (std::size_t k = 0; k + 1 < std::size(starts); ++k)
        EXPECT_EQ(utf8NextChar(text.data(), text.size(), starts[k]), starts[k + 1]) << starts[k];
    EXPECT_EQ(utf8NextChar(text.data(), text.size(), text.size()), text.size());
    // Every byte maps to the start of the character holding it.
    const std::size_t startOf[] = {0, 1, 1, 3, 3, 3, 6, 6, 6, 6, 10, 11};
    for (std::size_t i = 0; i < text.size(); ++i) EXPECT_EQ(utf8CharStart(text.data(), i), startOf[i]) << i;
}

TEST(Utf8, StrayBytesStepOneAtATime) {
    // Continuation bytes with no first byte, and a first byte cut short.
    const std::string text = "\x80\x80\x80\x80\x80" "a\xE6" "b\n";
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(utf8CharStart(text.data(), i), i) << i;
        EXPECT_EQ(utf8NextChar(text.data(), text.size(), i), i + 1) << i;
    }
    EXPECT_EQ(utf8NextChar(text.data(), text.size(), 6), 7u);
    // A continuation after a complete character belongs to no character.
    const std::string extra = "\xC3\xA9\x80\n";
    EXPECT_EQ(utf8CharStart(extra.data(), 2), 2u);
}

TEST(Utf8, EncodesWhatItDecodes) {
    for (char32_t code : {U'\0', U'A', U'\u007F', U'\u0080', U'\u07FF', U'\u0800', U'\uD7FF', U'\uE000',
                          U'\uFFFF', U'\U00010000', U'\U0010FFFF'}) {
        char out[UTF8_MAX_BYTES];
        int n = encodeUtf8(code, out);
        ASSERT_GT(n, 0) << static_cast<unsigned>(code);
        Utf8Char back = decodeUtf8(out, static_cast<std::size_t>(n));
        EXPECT_EQ(back.length, n);
        EXPECT_EQ(back.code, code);
    }
    char out[UTF8_MAX_BYTES];
    EXPECT_EQ(encodeUtf8(0xD800, out), 0);
    EXPECT_EQ(encodeUtf8(0x110000, out), 0);
}

}  // namespace
}  // namespace zu
