// The editor's heap: zero-filled blocks under a budget, resizing, the block
// list walk and the damage check.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/heap.h"

namespace zu {
namespace {

struct HeapTest : ::testing::Test {
    void SetUp() override {
        heapReleaseAll();
        heapSetBudget(DEFAULT_HEAP_BUDGET);
    }
    void TearDown() override {
        heapReleaseAll();
        heapSetBudget(DEFAULT_HEAP_BUDGET);
    }
};

std::size_t blocksOnList() {
    std::size_t count = 0;
    heapWalk([](const HeapBlockInfo&, void* context) { ++*static_cast<std::size_t*>(context); }, &count);
    return count;
}

TEST_F(HeapTest, BlocksAreZeroFilledAndCounted) {
    auto* block = static_cast<unsigned char*>(heapAllocate(1000));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(block[i], 0) << i;
    std::int64_t left = heapUntouchedBytes();
    EXPECT_LT(left, static_cast<std::int64_t>(DEFAULT_HEAP_BUDGET) - 1000);
    heapFree(block);
    EXPECT_EQ(heapUntouchedBytes(), static_cast<std::int64_t>(DEFAULT_HEAP_BUDGET));
    EXPECT_EQ(blocksOnList(), 0u);
}

TEST_F(HeapTest, BudgetRunsOutAndFreeingGivesItBack) {
    heapSetBudget(10000);
    std::vector<void*> blocks;
    while (void* block = heapAllocate(1000)) blocks.push_back(block);
    EXPECT_GE(blocks.size(), 5u);
    EXPECT_LT(blocks.size(), 10u);
    EXPECT_EQ(heapAllocate(1000), nullptr);
    heapFree(blocks.back());
    blocks.pop_back();
    EXPECT_NE(heapAllocate(1000), nullptr);
    EXPECT_TRUE(heapIsConsistent());
}

TEST_F(HeapTest, ResizeKeepsContentsAndZeroesTheNewPart) {
    auto* block = static_cast<char*>(heapAllocate(10));
    std::memcpy(block, "abcdefghi", 10);
    void* other = heapAllocate(50);  // a neighbour on the list
    block = static_cast<char*>(heapResize(block, 5000));
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block, "abcdefghi");
    for (int i = 10; i < 5000; ++i) ASSERT_EQ(block[i], 0) << i;
    block = static_cast<char*>(heapResize(block, 4));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::memcmp(block, "abcd", 4), 0);
    EXPECT_TRUE(heapIsConsistent());
    EXPECT_EQ(blocksOnList(), 2u);
    heapFree(other);
    heapFree(block);
    EXPECT_TRUE(heapIsConsistent());
}

TEST_F(HeapTest, FailedResizeLeavesTheBlockAsItWas) {
    heapSetBudget(4000);
    auto* block = static_cast<char*>(heapAllocate(100));
    std::strcpy(block, "kept");
    std::int64_t left = heapUntouchedBytes();
    EXPECT_EQ(heapResize(block, 8000), nullptr);
    EXPECT_STREQ(block, "kept");
    EXPECT_EQ(heapUntouchedBytes(), left);
    EXPECT_TRUE(heapIsConsistent());
}

TEST_F(HeapTest, DamageIsDetected) {
    auto* block = static_cast<unsigned char*>(heapAllocate(16));
    void* neighbour = heapAllocate(16);
    ASSERT_TRUE(heapIsConsistent());
    // One byte past the end lands in the block's guard (ours, not foreign
    // memory), which the check must notice.
    unsigned char saved = block[16];
    block[16] = 0;
    EXPECT_FALSE(heapIsConsistent());
    block[16] = saved;
    EXPECT_TRUE(heapIsConsistent());
    // A header overwritten from the block before it.
    unsigned char* header = static_cast<unsigned char*>(neighbour) - 16;
    saved = *header;
    *header ^= 0xFF;
    EXPECT_FALSE(heapIsConsistent());
    *header = saved;
    EXPECT_TRUE(heapIsConsistent());
}

TEST_F(HeapTest, BudgetFromText) {
    struct Case {
        const char* text;
        std::size_t budget;
    };
    const Case cases[] = {
        {"100000", 100000},
        {"64K", 64 * 1024},
        {"64k", 64 * 1024},
        {"2M", 2 * 1024 * 1024},
        {"0", 0},
        {nullptr, DEFAULT_HEAP_BUDGET},
        {"", DEFAULT_HEAP_BUDGET},
        {"lots", DEFAULT_HEAP_BUDGET},
        {"12Q", DEFAULT_HEAP_BUDGET},
        {"-5", DEFAULT_HEAP_BUDGET},
        {"99999999999999999999M", std::size_t{1} << 40},
    };
    for (const Case& c : cases) EXPECT_EQ(heapBudgetFromText(c.text), c.budget) << (c.text ? c.text : "null");
}

TEST_F(HeapTest, HugeRequestsFailCleanly) {
    EXPECT_EQ(heapAllocate(static_cast<std::size_t>(-1)), nullptr);
    void* block = heapAllocate(10);
    EXPECT_EQ(heapResize(block, static_cast<std::size_t>(-1)), nullptr);
    EXPECT_TRUE(heapIsConsistent());
}

}  // namespace
}  // namespace zu
