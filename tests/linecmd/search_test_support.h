// Shared pieces of the search, substitute and global tests: buffers to
// search, keys that place the cursor, and a way to run a call on the
// editor's own thread in the middle of a session.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/outcome.h"
#include "harness/buffer_text.h"
#include "harness/session.h"
#include "shell/dispatch_commands.h"
#include "shell/dispatcher.h"
#include "shell/shell_test_hooks.h"

namespace zu::test {

// While one exists, the command "K" (which the editor does not know) runs
// the call given to run() on the editor's thread, as a command of its own:
// what it returns, as the operations answer (failed for the bell), is the
// command's result, and a CommandAbandoned it
// throws returns to the command loop like any abandoned command. Every
// other command goes to the real dispatcher.
class EditorCall {
public:
    EditorCall() { setDispatchHook(hook); }
    ~EditorCall() {
        setDispatchHook(nullptr);
        pending() = nullptr;
    }
    EditorCall(const EditorCall&) = delete;
    EditorCall& operator=(const EditorCall&) = delete;

    void run(Session& session, std::function<Outcome()> call) {
        pending() = std::move(call);
        session.keys("K");
        pending() = nullptr;
    }

private:
    static std::function<Outcome()>& pending() {
        static std::function<Outcome()> call;
        return call;
    }
    struct Rehook {
        ~Rehook() { setDispatchHook(hook); }
    };
    static CommandResult hook(const char* text) {
        if (text[0] == 'K' && text[1] == '\0' && pending()) {
            std::function<Outcome()> call = pending();
            return resultOf(call());
        }
        setDispatchHook(nullptr);
        Rehook rehook;
        return dispatchCommand(text);
    }
};

}  // namespace zu::test
