// The option table: the defaults a reset gives, which global each option
// sets, and the order in which typed words are matched against the options.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "options/option_values.h"

namespace zu::test {
namespace {

// The documented defaults, written out rather than read from the table.
struct FlagDefault {
    const char* name;
    // Points at the live variable, so the reset test can spoil it through this field and the table
    // test can compare it with the address in the option's entry.
    bool* global;
    bool value;
};
const FlagDefault FLAG_DEFAULTS[] = {
    {"ai", &ai, false},       {"aw", &aw, true},      {"backup", &backup, false},
    {"beep", &beep, true},    {"ic", &ic, false},     {"showmode", &showmode, true},
    {"magic", &magic, true},  {"ws", &ws, true},
};
struct LetterDefault {
    const char* name;
    char* global;
    char value;
};
const LetterDefault LETTER_DEFAULTS[] = {
    {"esc2", &esc2, 27}, {"cursor", &cursorLetter, 'i'}, {"vid", &videoOutput, 'r'},
};
struct NumberDefault {
    const char* name;
    std::int16_t* global;
    std::int16_t value;
};
const NumberDefault NUMBER_DEFAULTS[] = {{"wm", &wm, 0}, {"ts", &ts, 8}, {"ctr", &ctr, 40}, {"rmar", &rmar, 70}};
// Kept out of the letter table because this default is a whole text: it is compared by content,
// not as one char.
const char* const SECTIONS_DEFAULT = "HUHXH bp";
// Held and reset by the console; the table only names them.
const char* const CONSOLE_HELD[] = {"nu", "colors", "lines"};

// Finds an entry by its exact full name, where findOption also accepts longer typed words. The
// table tests therefore do not lean on the matching they sit beside. An unknown name gives null,
// so callers assert before they dereference.
const OptionEntry* entryNamed(const char* name) {
    for (const OptionEntry& option : OPTION_TABLE)
        if (std::strcmp(option.name, name) == 0) return &option;
    return nullptr;
}

TEST(OptionTable, ResetGivesTheDocumentedDefaults) {
    // Each flag the opposite of its default, so that a reset that missed one shows.
    for (const FlagDefault& d : FLAG_DEFAULTS) *d.global = !d.value;
    // Neither '?' here nor -7 below is a default in the lists above, so a variable the reset
    // leaves alone fails its comparison.
    for (const LetterDefault& d : LETTER_DEFAULTS) *d.global = '?';
    for (const NumberDefault& d : NUMBER_DEFAULTS) *d.global = -7;
    std::strcpy(sections, "junk");
    std::strcpy(setupFileName, "junk");
    // This assignment is the whole reset. The globals named in the default lists must go back
    // through it alone, with no reset function called.
    optionsLayerState = {};
    for (const FlagDefault& d : FLAG_DEFAULTS) EXPECT_EQ(*d.global, d.value) << d.name;
    for (const LetterDefault& d : LETTER_DEFAULTS) EXPECT_EQ(*d.global, d.value) << d.name;
    for (const NumberDefault& d : NUMBER_DEFAULTS) EXPECT_EQ(*d.global, d.value) << d.name;
    EXPECT_STREQ(sections, SECTIONS_DEFAULT);
    // No option sets this name, but the same reset has to cover it.
    EXPECT_STREQ(setupFileName, "none");
}

// Compares addresses, not values: ai and ic both default to false, so two entries with their
// globals exchanged would still pass a check of defaults.
TEST(OptionTable, EveryOptionSetsItsOwnGlobal) {
    // Counts the entries accounted for: 8 flags, 3 letters, 4 numbers, the sections text and 3
    // held by the console make 19, which the table's size must equal.
    std::size_t documented = 0;
    for (const FlagDefault& d : FLAG_DEFAULTS) {
        const OptionEntry* option = entryNamed(d.name);
        ASSERT_NE(option, nullptr) << d.name;
        EXPECT_EQ(option->kind, OptionKind::FLAG) << d.name;
        EXPECT_EQ(option->flag, d.global) << d.name;
        ++documented;
    }
    for (const LetterDefault& d : LETTER_DEFAULTS) {
        const OptionEntry* option = entryNamed(d.name);
        ASSERT_NE(option, nullptr) << d.name;
        EXPECT_EQ(option->chars, d.global) << d.name;
        ++documented;
    }
    for (const NumberDefault& d : NUMBER_DEFAULTS) {
        const OptionEntry* option = entryNamed(d.name);
        ASSERT_NE(option, nullptr) << d.name;
        EXPECT_EQ(option->number, d.global) << d.name;
        ++documented;
    }
    const OptionEntry* sectionsOption = entryNamed("sections");
    ASSERT_NE(sectionsOption, nullptr);
    // Text and single letters share the chars pointer. For the text, textSize must also give the
    // size of the buffer behind it.
    EXPECT_EQ(sectionsOption->chars, sections);
    EXPECT_EQ(sectionsOption->textSize, SECTIONS_SIZE);
    ++documented;
    for (const char* name : CONSOLE_HELD) {
        const OptionEntry* option = entryNamed(name);
        ASSERT_NE(option, nullptr) << name;
        // With all three pointers null, the entry offers no variable to store a value in. Code
        // that uses the table must expect that.
        EXPECT_EQ(option->flag, nullptr) << name;
        EXPECT_EQ(option->chars, nullptr) << name;
        EXPECT_EQ(option->number, nullptr) << name;
        ++documented;
    }
    // No option in the table goes without a documented default.
    EXPECT_EQ(OPTION_TABLE.size(), documented);
}

// The words a typed word is tried against, first to last.
TEST(OptionTable, WordsAreTriedInTheDocumentedOrder) {
    // The 19 entries give these 28 words, nine of them no forms. Moving an entry in the table
    // changes this list.
    const std::vector<std::string> documented = {
        "nu", "nonu", "esc2", "wm", "ws",  "nows", "ba",  "noba",  "be",  "nobe", "ic", "noic", "sho",   "nosho",
        "ai", "noai", "aw",   "noaw", "ts", "ctr", "rmar", "ma", "noma", "sec", "cu", "co",   "lines", "v"};
    std::vector<std::string> tried;
    for (const OptionEntry& option : OPTION_TABLE) {
        tried.push_back(option.word);
        // A FLAG or MARGIN entry gives two words in a row, as nu and nonu. Other kinds give one,
        // as esc2.
        if (option.kind == OptionKind::FLAG || option.kind == OptionKind::MARGIN)
            tried.push_back(std::string("no") + option.word);
    }
    EXPECT_EQ(tried, documented);
}

TEST(OptionTable, BothNamesAndTheirNoFormsFindTheOption) {
    for (const OptionEntry& option : OPTION_TABLE) {
        bool switched = option.kind == OptionKind::FLAG || option.kind == OptionKind::MARGIN;
        for (std::string name : {option.word, option.name}) {
            // Starts out true so that the plain form passes only if findOption itself writes
            // false.
            bool cleared = true;
            EXPECT_EQ(findOption(name.c_str(), &cleared), &option) << name;
            EXPECT_FALSE(cleared) << name;
            std::string no = "no" + name;
            const OptionEntry* found = findOption(no.c_str(), &cleared);
            if (switched) {
                EXPECT_EQ(found, &option) << no;
                EXPECT_TRUE(cleared) << no;
            } else {
                // Asks only that this option is not found, not that nothing is: the no form may be
                // the beginning of some other option's word.
                EXPECT_NE(found, &option) << no;
            }
        }
    }
}

// A typed word matches when it begins with a table word: "beautify" starts with "be" and
// "nonumber" with "nonu", which also sets cleared. "autoindent" does not start with "ai", "w" is
// shorter than "wm" and "ws", and "nocu" fails because cu has no no form.
TEST(OptionTable, TypedWordsSelectByTheirBeginnings) {
    struct Case {
        const char* typed;
        const char* option;  // null: no option
        bool cleared;
    };
    const Case cases[] = {
        {"beautify", "beep", false}, {"bad", "backup", false},  {"number", "nu", false},
        {"nonumber", "nu", true},    {"nomagic", "magic", true},
        {"sectionsX", "sections", false}, {"colours", "colors", false}, {"video", "vid", false},
        {"autoindent", nullptr, false}, {"noautoindent", nullptr, false}, {"nocu", nullptr, false},
        {"", nullptr, false},        {"w", nullptr, false},
    };
    for (const Case& c : cases) {
        bool cleared = false;
        const OptionEntry* found = findOption(c.typed, &cleared);
        // With no option found, cleared has no meaning and is not checked.
        if (!c.option) {
            EXPECT_EQ(found, nullptr) << c.typed;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.typed;
        EXPECT_STREQ(found->name, c.option) << c.typed;
        EXPECT_EQ(cleared, c.cleared) << c.typed;
    }
}

TEST(OptionTable, ScreenWordsAloneWhenAskedFor) {
    bool cleared = false;
    for (const char* word : {"cursor", "co", "lines", "vid"}) {
        const OptionEntry* found = findOption(word, &cleared, true);
        ASSERT_NE(found, nullptr) << word;
        EXPECT_TRUE(found->screen) << word;
    }
    // Each of these words is in the table and is found by an ordinary search, so null here comes
    // from the third argument alone.
    for (const char* word : {"ts", "nu", "sec", "ai"}) EXPECT_EQ(findOption(word, &cleared, true), nullptr) << word;
}

}  // namespace
}  // namespace zu::test
