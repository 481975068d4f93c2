#include "harness/test_buffer.h"

#include <cstdint>

#include "text/line_list.h"
#include "text/memory_guard.h"

namespace zu::test {

void buildTestBuffer(const std::vector<std::string>& lines) {
    headNode = static_cast<LineNode*>(guardedAlloc(sizeof(LineNode), nullptr));
    tailNode = static_cast<LineNode*>(guardedAlloc(sizeof(LineNode), nullptr));
    setNode(nullptr, headNode, nullptr, tailNode, nullptr);
    setNode(nullptr, tailNode, headNode, nullptr, nullptr);
    LineNode* after = headNode;
    for (const std::string& line : lines) {
        const std::string text = line + "\n";
        auto* node = static_cast<LineNode*>(guardedAlloc(sizeof(LineNode), nullptr));
        auto* buffer = static_cast<char*>(guardedAlloc(text.size() + 1, nullptr));
        setNode(text.c_str(), node, nullptr, nullptr, buffer);
        linkChainAfter(node, 1, after);
        after = node;
    }
    lastLineNo = static_cast<std::int16_t>(lines.size() - 1);
    curLine = headNode->next;
    curLineNo = 0;
    curCol = 0;
}

}  // namespace zu::test
