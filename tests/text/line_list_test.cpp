// The list primitives on a small buffer: walking off both ends, taking a run
// out and putting it back, freeing more than is there, counting characters.
#include <gtest/gtest.h>

#include "text_test_support.h"

namespace zu::test {
namespace {

class LineListTest : public TextStoreTest {
protected:
    void SetUp() override {
        TextStoreTest::SetUp();
        buildBuffer({"zero", "one", "two"});
    }

    // Positions in the list: 0 the head sentinel, 1..3 the lines, 4 the tail.
    static LineNode* at(int position) { return walkNodes(headNode, static_cast<std::int16_t>(position)); }
};

TEST_F(LineListTest, WalkStopsOnlyAtNullLinks) {
    constexpr int NULL_NODE = -1;
    struct Case {
        int from;
        std::int16_t steps;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 0},          {0, 1, 1},  {1, 2, 3},
        {0, 4, 4},  // lastLineNo + 2 steps from the head reach the tail
        {0, 5, NULL_NODE},  {3, 2, NULL_NODE},
        {1, -1, 0},         {1, -2, NULL_NODE},
        {4, -4, 0},         {4, -1, 3},
    };
    std::vector<LineNode*> nodes;
    for (LineNode* node = headNode; node; node = node->next) nodes.push_back(node);
    ASSERT_EQ(nodes.size(), 5u);
    for (const Case& c : cases) {
        LineNode* expected = c.expected == NULL_NODE ? nullptr : nodes[c.expected];
        EXPECT_EQ(walkNodes(nodes[c.from], c.steps), expected) << "from " << c.from << " by " << c.steps;
    }
    EXPECT_EQ(walkNodes(nullptr, 1), nullptr);
}

TEST_F(LineListTest, UnlinkedRunKeepsItsOuterLinksAndLinksBackInPlace) {
    buildBuffer({"a", "b", "c", "d"});
    LineNode* a = at(1);
    LineNode* b = at(2);
    LineNode* c = at(3);
    LineNode* d = at(4);

    unlinkLines(b, 2);
    lastLineNo = 1;
    EXPECT_EQ(bufferTexts(), (std::vector<std::string>{"a\n", "d\n"}));
    EXPECT_EQ(d->prev, a);
    EXPECT_EQ(b->prev, a);
    EXPECT_EQ(c->next, d);

    linkChainAfter(b, 2, a);
    lastLineNo = 3;
    EXPECT_EQ(bufferTexts(), (std::vector<std::string>{"a\n", "b\n", "c\n", "d\n"}));
    // prev links mirror next links all the way back from the tail.
    std::vector<std::string> backwards;
    for (LineNode* node = tailNode->prev; node != headNode; node = node->prev) backwards.emplace_back(node->text);
    EXPECT_EQ(backwards, (std::vector<std::string>{"d\n", "c\n", "b\n", "a\n"}));
    EXPECT_EQ(checkLineList(), nullptr);
}

TEST_F(LineListTest, LinkAfterHeadAndBeforeTail) {
    // A detached run of two lines, as a file read makes it.
    auto* first = newLineNode(nullptr);
    auto* second = newLineNode(nullptr);
    setNode("x\n", first, nullptr, second, dupString("x\n"));
    setNode("y\n", second, first, nullptr, dupString("y\n"));

    linkChainAfter(first, 2, headNode);
    lastLineNo = 4;
    EXPECT_EQ(bufferTexts(), (std::vector<std::string>{"x\n", "y\n", "zero\n", "one\n", "two\n"}));
    EXPECT_EQ(first->prev, headNode);

    LineNode* lastLine = tailNode->prev;
    unlinkLines(first, 2);
    linkChainAfter(first, 2, lastLine);
    EXPECT_EQ(bufferTexts(), (std::vector<std::string>{"zero\n", "one\n", "two\n", "x\n", "y\n"}));
    EXPECT_EQ(tailNode->prev, second);
    EXPECT_EQ(checkLineList(), nullptr);
}

TEST_F(LineListTest, FreeLinesNeverPassesTheLastLine) {
    struct Case {
        int fromPosition;  // 0 is a null start
        std::int16_t count;
        std::size_t nodesFreed;
    };
    const Case cases[] = {
        {1, 1, 1}, {1, 3, 3}, {2, 10, 2}, {3, 32767, 1}, {1, 0, 0}, {1, -5, 0}, {0, 3, 0},
    };
    for (const Case& c : cases) {
        heapReleaseAll();
        buildBuffer({"zero", "one", "two"});
        const HeapUse before = heapUse();
        freeLines(c.fromPosition == 0 ? nullptr : at(c.fromPosition), c.count);
        const HeapUse after = heapUse();
        // Each line is one block, its node with its text inside; a freed
        // sentinel would show as one block more.
        EXPECT_EQ(before.blocks - after.blocks, c.nodesFreed) << "from " << c.fromPosition << " count " << c.count;
        EXPECT_TRUE(heapIsConsistent());
    }
}

TEST_F(LineListTest, FreeLinesStopsAtTheEndOfADetachedRun) {
    auto* first = newLineNode(nullptr);
    auto* second = newLineNode(nullptr);
    setNode("x\n", first, nullptr, second, dupString("x\n"));
    setNode("y\n", second, first, nullptr, dupString("y\n"));
    const HeapUse before = heapUse();
    freeLines(first, 5);
    EXPECT_EQ(before.blocks - heapUse().blocks, 4u);
    EXPECT_EQ(bufferTexts(), (std::vector<std::string>{"zero\n", "one\n", "two\n"}));
}

TEST_F(LineListTest, NewLineNodeCopiesTheTextOrLeavesNothingBehind) {
    char text[] = "abc\n";
    LineNode* node = newLineNode(text);
    text[0] = 'x';
    EXPECT_STREQ(node->text, "abc\n");
    EXPECT_EQ(node->prev, nullptr);
    EXPECT_EQ(node->next, nullptr);
    LineNode* bare = newLineNode(nullptr);
    EXPECT_EQ(bare->text, nullptr);
    freeLines(node, 1);
    guardedFree(bare);
    // A text too large for one block: with a message the failure is
    // survived, and the node allocated before it is given back.
    const std::string huge(MAX_BLOCK_SIZE + 1, 'x');
    const HeapUse before = heapUse();
    EXPECT_EQ(newLineNode(huge.c_str(), " "), nullptr);
    EXPECT_EQ(heapUse().blocks, before.blocks);
    EXPECT_TRUE(heapIsConsistent());
}

TEST_F(LineListTest, CountCharsCountsEachLineAsItsCrLfFileSize) {
    struct Case {
        std::vector<std::string> lines;
        std::int16_t count;
        std::int32_t expected;
    };
    const Case cases[] = {
        {{""}, 1, 2},
        {{"abc"}, 1, 5},
        {{"abc", "", "de"}, 3, 5 + 2 + 4},
        {{"abc", "", "de"}, 2, 5 + 2},
        {{"abc", "de"}, 3, -1},  // the run would take in the tail sentinel
        {{"abc", "de"}, 4, -1},  // and beyond
        {{"abc"}, 0, 0},
    };
    for (const Case& c : cases) {
        heapReleaseAll();
        buildBuffer(c.lines);
        EXPECT_EQ(countChars(headNode->next, c.count), c.expected)
            << c.lines.size() << " lines, count " << c.count;
    }
    EXPECT_EQ(countChars(nullptr, 1), -1);
}

TEST_F(LineListTest, ResetReturnsTheBufferGlobalsToTheirStart) {
    curLineNo = 2;
    curCol = 3;
    modifiedFlag = true;
    textLayerState = {};
    EXPECT_EQ(headNode, nullptr);
    EXPECT_EQ(tailNode, nullptr);
    EXPECT_EQ(curLine, nullptr);
    EXPECT_EQ(lastLineNo, 0);
    EXPECT_EQ(curLineNo, 0);
    EXPECT_EQ(curCol, 0);
    EXPECT_FALSE(modifiedFlag);
}

// A node's first text lives in the node's own block; the ways the editor
// replaces a text must free what is separate and nothing else, and give
// the budget back in full once the node goes.
TEST_F(LineListTest, ATextInsideItsNodeAndTextsThatReplaceIt) {
    struct Case {
        const char* name;
        int replacements;  // texts given to the node one after the other
    };
    const Case cases[] = {{"kept", 0}, {"replaced once", 1}, {"replaced three times", 3}};
    for (const Case& c : cases) {
        heapReleaseAll();
        const HeapUse empty = heapUse();
        LineNode* node = newLineNode("first text\n");
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(heapUse().blocks, 1u) << c.name << ": node and text are one block";
        EXPECT_STREQ(node->text, "first text\n");
        for (int i = 0; i < c.replacements; ++i) {
            const HeapUse before = heapUse();
            char* old = node->text;
            node->text = dupString(i % 2 ? "odd\n" : "a longer replacement text\n");
            guardedFree(old);
            const HeapUse after = heapUse();
            // The first replacement frees nothing (the old text is inside
            // the node); later ones free the text they replace.
            EXPECT_EQ(after.blocks, before.blocks + (i == 0 ? 1u : 0u)) << c.name << " step " << i;
            EXPECT_TRUE(heapIsConsistent()) << c.name;
        }
        node->prev = node->next = nullptr;
        freeLines(node, 1);
        EXPECT_EQ(heapUse(), empty) << c.name;
        EXPECT_TRUE(heapIsConsistent()) << c.name;
    }
}

TEST_F(LineListTest, NodeOfCountedBytesCopiesExactlyThoseBytes) {
    const char source[] = "abc\ndef";
    LineNode* node = newLineNodeOf(source, 4);
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(node->text, "abc\n");
    node->prev = node->next = nullptr;
    freeLines(node, 1);
    EXPECT_TRUE(heapIsConsistent());
}

}  // namespace
}  // namespace zu::test
