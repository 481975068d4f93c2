/*
 * Links a new head and a new tail sentinel to each other as an empty list, then hands fillBuffer
 * the lines with their newlines added.
 */
#include "harness/test_buffer.h"

#include "harness/buffer_fill.h"
#include "text/line_list.h"

namespace zu::test {

void buildTestBuffer(const std::vector<std::string>& lines) {
    headNode = newLineNode(nullptr);
    tailNode = newLineNode(nullptr);
    setNode(nullptr, headNode, nullptr, tailNode, nullptr);
    setNode(nullptr, tailNode, headNode, nullptr, nullptr);
    fillBuffer(static_cast<int>(lines.size()), [&](int i) { return lines[static_cast<std::size_t>(i)] + "\n"; });
}

}  // namespace zu::test
