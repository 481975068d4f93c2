// The character tables of a UTF-8 locale for one test, as the editor takes
// them where the terminal draws characters (ZUCHARSET=utf8). The tests run
// with ZUCHARSET=cp437; what ZUCHARSET and the C library's character type
// were is given back when the test ends.
#pragma once
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/character_set.h"

namespace zu::test {

class Utf8CharacterTables {
public:
    Utf8CharacterTables() : locale_(std::setlocale(LC_CTYPE, nullptr)) {
        if (const char* old = std::getenv("ZUCHARSET")) charset_ = old;
        ::setenv("ZUCHARSET", "utf8", 1);
        taken_ = takeCharacterTables();
    }
    ~Utf8CharacterTables() {
        if (charset_)
            ::setenv("ZUCHARSET", charset_->c_str(), 1);
        else
            ::unsetenv("ZUCHARSET");
        std::setlocale(LC_CTYPE, locale_.c_str());
    }
    Utf8CharacterTables(const Utf8CharacterTables&) = delete;
    Utf8CharacterTables& operator=(const Utf8CharacterTables&) = delete;

    // The system has UTF-8 tables (C.UTF-8 comes with the C library).
    bool taken() const { return taken_; }

private:
    std::string locale_;
    std::optional<std::string> charset_;
    bool taken_ = false;
};

}  // namespace zu::test
