// Cutting text into what the character view shows.
#include "console/character_units.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/character_set.h"

namespace zu {
namespace {

class CharacterUnits : public testing::Test {
protected:
    void SetUp() override {
        saved_ = std::setlocale(LC_CTYPE, nullptr);
        ASSERT_TRUE(std::setlocale(LC_CTYPE, "C.UTF-8"));
    }
    void TearDown() override { std::setlocale(LC_CTYPE, saved_.c_str()); }

private:
    std::string saved_;
};

TEST_F(CharacterUnits, EachCharacterIsOneUnitInItsCells) {
    struct Case {
        const char* text;
        UnitKind kind;
        int length;
        int cells;
    };
    const Case cases[] = {
        {"a", UnitKind::glyphs, 1, 1},                         // ASCII looks the same as its glyph
        {"a\xC3\xA9", UnitKind::glyphs, 1, 1},
        {"a\xCC\x81", UnitKind::character, 3, 1},             // unless a mark joins it
        {"\xC3\xA9", UnitKind::character, 2, 1},               // é
        {"e\xCC\x81x", UnitKind::character, 3, 1},             // e and a combining acute
        {"\xE6\x97\xA5", UnitKind::character, 3, 2},           // 日, wide
        {"\xF0\x9F\x98\x80", UnitKind::character, 4, 2},       // an emoji, wide
        {"\xCC\x81" "a", UnitKind::glyphs, 2, 2},              // a mark with nothing to join
        {"\xC2\x85", UnitKind::glyphs, 2, 2},                  // a control character of Latin-1
        {"\x7F", UnitKind::glyphs, 1, 1},                      // DEL
        {"\x01", UnitKind::glyphs, 1, 1},
        {"\xE9" "a", UnitKind::glyphs, 1, 1},                  // a byte of no character
        {"\x80\x80", UnitKind::glyphs, 1, 1},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        CharacterUnit unit = characterUnitAt(text.data(), text.size());
        EXPECT_EQ(unit.kind, c.kind) << testing::PrintToString(text);
        EXPECT_EQ(unit.length, c.length) << testing::PrintToString(text);
        EXPECT_EQ(unit.cells, c.cells) << testing::PrintToString(text);
    }
}

TEST_F(CharacterUnits, MarksJoinOnlyAsFarAsACellHoldsThem) {
    // a and five combining acutes: 1 + 2 x 5 = 11 bytes fit, a sixth does not.
    std::string text = "a";
    for (int i = 0; i < 6; ++i) text += "\xCC\x81";
    CharacterUnit unit = characterUnitAt(text.data(), text.size());
    EXPECT_EQ(unit.kind, UnitKind::character);
    EXPECT_EQ(unit.length, 11);
    EXPECT_LE(unit.length, CELL_TEXT_BYTES);
    CharacterUnit rest = characterUnitAt(text.data() + unit.length, text.size() - unit.length);
    EXPECT_EQ(rest.kind, UnitKind::glyphs);
    EXPECT_EQ(rest.length, 2);
    // The limit ends a unit too: a mark past it is not looked at.
    CharacterUnit cut = characterUnitAt(text.data(), 2);
    EXPECT_EQ(cut.length, 1);
}

}  // namespace
}  // namespace zu
