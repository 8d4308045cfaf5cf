// The object heap: block sizes and alignments, reuse of given-back blocks, growth past a region,
// and scene objects living on it (an over-aligned component aligned as its type asks).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/base/ObjectHeap.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/BoxCollider.hpp"

namespace engine::coretest {
namespace {

// Takes the address as an integer and tests the remainder: 192 passes for 64 (3 * 64) but not for
// 128.
bool Aligned(const void* p, size_t to) {
    return reinterpret_cast<uintptr_t>(p) % to == 0;
}

TEST(ObjectHeapTest, BlocksAreAlignedDistinctAndReusedBySize) {
    struct Case {
        size_t size, alignment, expectAligned;
    };
    // The 64-byte row asks for 16 but expects 64, so the heap's own promise is stricter than the
    // request there. Size 0 must still give 20 different addresses.
    const Case cases[] = {{1, 16, 16},    {24, 16, 16},   {64, 16, 64},    {200, 64, 64},
                          {4096, 16, 64}, {4097, 16, 16}, {100, 128, 128}, {0, 16, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " alignment " << c.alignment);
        // The general heap (larger blocks, checked builds) promises the asked alignment only.
        const size_t aligned =
            ObjectHeap::Serves(c.size, c.alignment) ? c.expectAligned : std::max<size_t>(c.alignment, 16);
        std::vector<void*> blocks;
        for (int i = 0; i < 20; ++i) {
            void* b = ObjectHeap::Allocate(c.size, c.alignment);
            EXPECT_TRUE(Aligned(b, aligned));
            // Writes the full asked size, so a block shorter than c.size would spill into its
            // neighbour; for size 0 it writes nothing.
            std::memset(b, 0xAB, c.size);
            blocks.push_back(b);
        }
        EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
        void* last = blocks.back();
        // Free is told the same size and alignment as Allocate was.
        ObjectHeap::Free(last, c.size, c.alignment);
        void* again = ObjectHeap::Allocate(c.size, c.alignment);
        if (ObjectHeap::Serves(c.size, c.alignment)) {
            EXPECT_EQ(again, last);  // the newest given back first
        }
        // `last` was already given back. Replacing it by `again` lets the loop below free 20 live
        // blocks once each, also when the general heap returned a different address.
        blocks.back() = again;
        for (void* b : blocks)
            ObjectHeap::Free(b, c.size, c.alignment);
    }
    EXPECT_FALSE(ObjectHeap::Serves(ObjectHeap::kMaxBlock + 1));
    EXPECT_FALSE(ObjectHeap::Serves(16, 2 * ObjectHeap::kMaxAlignment));
    ObjectHeap::Free(nullptr, 16);  // ignored
}

TEST(ObjectHeapTest, GrowsPastARegionAndKeepsWhatItHandedOut) {
    if (!ObjectHeap::Serves(1024)) GTEST_SKIP() << "blocks come from the general heap in this build";
    // The counters are shared by the whole process, so the checks compare with this snapshot
    // instead of with zero.
    const ObjectHeap::Stats before = ObjectHeap::GetStats();
    std::vector<uint32_t*> blocks;
    for (size_t i = 0; i < 3 * ObjectHeap::kRegionSize / 1024; ++i) {
        auto* b = static_cast<uint32_t*>(ObjectHeap::Allocate(1024));
        b[0] = uint32_t(i);
        // 1024 bytes hold 256 words, so 0 and 255 are the first and last word of the block. For i
        // = 5 they hold 5 and 0xFFFFFFFA; a block overlapping another would lose one of its marks.
        b[255] = ~uint32_t(i);
        blocks.push_back(b);
    }
    const ObjectHeap::Stats grown = ObjectHeap::GetStats();
    EXPECT_GE(grown.regions, before.regions + 3);
    EXPECT_EQ(grown.liveBlocks, before.liveBlocks + blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
        ASSERT_EQ(blocks[i][0], uint32_t(i));
        ASSERT_EQ(blocks[i][255], ~uint32_t(i));
    }
    for (uint32_t* b : blocks)
        ObjectHeap::Free(b, 1024);
    const ObjectHeap::Stats after = ObjectHeap::GetStats();
    EXPECT_EQ(after.liveBlocks, before.liveBlocks);
    // Counted from `grown`, since the heap may have held free blocks before this loop.
    EXPECT_EQ(after.freeBlocks, grown.freeBlocks + blocks.size());
    EXPECT_EQ(after.regions, grown.regions);  // kept for the next objects, not given back
}

TEST(ObjectHeapTest, SceneObjectsLiveOnItAndGoBackToIt) {
    if (!ObjectHeap::Serves(sizeof(BoxCollider), alignof(BoxCollider)))
        GTEST_SKIP() << "blocks come from the general heap in this build";
    Runtime runtime;
    // Taken after the Runtime is built, so whatever its construction allocates is part of the
    // baseline.
    const size_t live = ObjectHeap::GetStats().liveBlocks;
    GameObject* go = GameObject::Create("Crate");
    auto* box = go->AddComponent<BoxCollider>();
    // Keeps the next check meaningful: at a smaller alignment an ordinary block could pass it by
    // chance.
    ASSERT_GE(alignof(BoxCollider), 64u);
    EXPECT_TRUE(Aligned(box, alignof(BoxCollider)));
    EXPECT_GE(ObjectHeap::GetStats().liveBlocks, live + 3);  // the object, its transform, the box
    box->mSize = {2, 3, 4};
    runtime.Frame(0.02f);
    DestroyImmediate(go);
    EXPECT_EQ(ObjectHeap::GetStats().liveBlocks, live);
    // The next box takes the block the last one gave back.
    GameObject* next = GameObject::Create("Crate2");
    // `box` dangles by now; its address is compared, its memory is not read.
    EXPECT_EQ(static_cast<void*>(next->AddComponent<BoxCollider>()), static_cast<void*>(box));
}

}  // namespace
}  // namespace engine::coretest
