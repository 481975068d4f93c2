// Shared pieces of the editing tests: texts to edit, and readers for the
// registers and the undo record.
#pragma once
#include <string>
#include <vector>

#include "edit/input_mode.h"
#include "edit/registers.h"
#include "harness/buffer_text.h"
#include "harness/session.h"

namespace zu::test {

using Lines = std::vector<std::string>;

// Short names for the case tables.
constexpr TextShape LINES = TextShape::lines;
constexpr TextShape CHARS = TextShape::characters;
constexpr RegisterState OWNED = RegisterState::owned;
constexpr RegisterState IN_BUFFER = RegisterState::inBuffer;

// A register's texts, as stored (newlines included where they are).
inline Lines registerTexts(const Register* reg) {
    Lines texts;
    LineNode* node = reg->chain;
    for (int i = 0; i < reg->lineCount && node; ++i, node = node->next) texts.push_back(node->text);
    return texts;
}

inline std::vector<int> undoFields() {
    return {undoRecord->insFirstLine, undoRecord->insFirstCol, undoRecord->insLastLine,
            undoRecord->insLastCol,   undoRecord->restoreLine, undoRecord->restoreCol};
}

inline const std::vector<int> NOTHING_TO_UNDO{-1, -1, -1, -1, -1, -1};

// The environment of a session whose buffer is shown by characters (its
// file must be valid UTF-8); the tests' default is the byte view.
inline const std::map<std::string, std::string> CHARACTER_VIEW{{"ZUCHARSET", "utf8"}};

// A session on one file a.txt holding lines.
struct EditSession {
    Session session;
    explicit EditSession(const Lines& lines) : session({"a.txt"}, {{"a.txt", textOf(lines)}}) {}
    EditSession(const Lines& lines, std::map<std::string, std::string> environment)
        : session(setupFor(lines, std::move(environment))) {}

    static SessionSetup setupFor(const Lines& lines, std::map<std::string, std::string> environment) {
        SessionSetup setup;
        setup.args = {"a.txt"};
        setup.files = {{"a.txt", textOf(lines)}};
        setup.environment = std::move(environment);
        return setup;
    }
    int bellsAfter(const std::string& keys) {
        int before = session.bells();
        session.keys(keys);
        return session.bells() - before;
    }
};

// A run of typing from line 0, column 0 and what it leaves.
struct TypingCase {
    const char* name;
    Lines before;
    std::string keys;
    Lines after;
    int line;  // the cursor afterwards
    int col;
    Lines typed;  // the insert register
};

}  // namespace zu::test
