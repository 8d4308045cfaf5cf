/*
 * Exercises a stack, a random pick from a vector, two fixed-size arrays and two heaps, mostly by
 * copying or draining a container into a std::vector so that one comparison covers count, order
 * and values. The array and heap cases are typed suites: a body runs once per type in its list, so
 * both implementations must behave alike except where the body branches on TypeParam. Bad indexes
 * are expected to log errors and leave the contents alone, which scoped log captures count. The
 * random generator is global state, so it is seeded before any draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/math/Random.hpp"
#include "framework/containers/ArrayExtensions.hpp"
#include "framework/containers/BromArray.hpp"
#include "framework/containers/ZennArray.hpp"
#include "framework/containers/ZennStack.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

template <typename S>
std::vector<std::string> Items(const S& stack) {
    std::vector<std::string> out;
    for (int i = 0; i < stack.Count(); ++i)
        out.push_back(stack.GetAt(i));
    return out;
}

TEST(ZennStack, EmptyStackReadsDefaultAndIgnoresPop) {
    ZennStack<const char*> pointers;
    EXPECT_EQ(pointers.Top(), nullptr);
    pointers.Pop();
    EXPECT_EQ(pointers.Count(), 0);

    ZennStack<std::string> s;
    s.Push("a");
    s.Push("b");
    s.Push("a");
    EXPECT_EQ(s.Top(), "a");
    s.Remove("a");  // the bottom one
    EXPECT_EQ(Items(s), (std::vector<std::string>{"b", "a"}));
    s.Remove("zz");
    s.Push("c");
    // Index 0 is the bottom: the stack is b, a, c here, so this takes out the remaining "a".
    s.RemoveAt(1);
    EXPECT_EQ(Items(s), (std::vector<std::string>{"b", "c"}));
    s.Pop();
    EXPECT_EQ(s.Top(), "b");

    // The capture starts only now, so the two errors counted below come from the read at 5 and the
    // removal at -1, one each.
    engine::LogCapture log;
    EXPECT_EQ(s.GetAt(5), "");
    s.RemoveAt(-1);
    EXPECT_EQ(s.Count(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST(ArrayExtensions, RandomPicksEveryIndexAndNothingElse) {
    engine::Random::InitState(1234);
    const std::vector<int> items = {10, 20, 30};
    std::vector<int> hits(3, 0);
    for (int i = 0; i < 300; ++i) {
        const int v = ArrayExtensions::Random(items);
        // This must be fatal and come before the count: v / 10 - 1 maps 10, 20, 30 to 0, 1, 2, and
        // a foreign value could index outside hits.
        ASSERT_TRUE(v == 10 || v == 20 || v == 30) << v;
        ++hits[static_cast<size_t>(v / 10 - 1)];
    }
    // An even spread gives about 100 hits each, so a floor of 50 leaves wide room for chance while
    // still catching an index that is rarely picked.
    for (int h : hits)
        EXPECT_GT(h, 50);

    // An empty array is logged and draws nothing from the generator.
    engine::Random::InitState(99);
    const float expectedNext = engine::Random::Value();
    // The same seed replays the same sequence, so the final Value() matches expectedNext only if
    // the failed pick consumed no draw.
    engine::Random::InitState(99);
    engine::LogCapture log;
    EXPECT_EQ(ArrayExtensions::Random(std::vector<int>{}), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(engine::Random::Value(), expectedNext);
}

template <typename A>
std::vector<int> Contents(const A& a) {
    std::vector<int> out;
    for (int i = 0; i < a.GetSize(); ++i)
        out.push_back(a[i]);
    return out;
}

// Four inserts at index 0 push out every initial element, since the size never grows: 4 then 3,4
// then 2,3,4 then 1,2,3,4.
template <typename A>
A OneToFour() {
    A a(4);
    for (int i = 0; i < 4; ++i)
        a.Insert(4 - i, 0);  // inserting at the front shifts the rest up
    return a;
}

template <typename A>
class FixedArrayTest : public FrameworkTest {};
using ArrayTypes = ::testing::Types<BromLib::ZennArray<int>, BromLib1::BromArray<int>>;
TYPED_TEST_SUITE(FixedArrayTest, ArrayTypes);

TYPED_TEST(FixedArrayTest, InsertRemoveAndResizeKeepTheSize) {
    auto a = OneToFour<TypeParam>();
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 2, 3, 4}));
    // The elements from index 1 move up and the last one, 4, falls off the end. Inserting at the
    // last index, as done next, simply replaces what is there.
    a.Insert(9, 1);
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 9, 2, 3}));
    a.Insert(7, 3);
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 9, 2, 7}));

    auto b = OneToFour<TypeParam>();
    // 3 and 4 move down one place but the last slot is not cleared, so 4 shows up twice.
    b.Remove(1);
    EXPECT_EQ(Contents(b), (std::vector<int>{1, 3, 4, 4}));
    b.Remove(4);  // past the end: nothing
    b.Remove(3);  // the last place keeps its element
    EXPECT_EQ(Contents(b), (std::vector<int>{1, 3, 4, 4}));

    auto c = OneToFour<TypeParam>();
    c.Resize(2);
    EXPECT_EQ(Contents(c), (std::vector<int>{1, 2}));
    // Shrinking really dropped 3 and 4: growing again fills the new places with 0 instead of
    // bringing them back.
    c.Resize(6);
    EXPECT_EQ(Contents(c), (std::vector<int>{1, 2, 0, 0, 0, 0}));

    engine::LogCapture log;
    // With size 6 the valid indexes are 0 to 5, so 6 is the first bad one. The insert and the read
    // log one error each, and the read yields 0.
    c.Insert(5, 6);
    EXPECT_EQ(c[6], 0);
    EXPECT_EQ(Contents(c), (std::vector<int>{1, 2, 0, 0, 0, 0}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

// An item ranked by key only; tag tells equal keys apart.
struct Item {
    int key = 0;     // rank
    char tag = '-';  // identity among equal keys
};
// A positive result ranks a above b, which makes the largest key pop first. Keys in these tests
// are small, so the subtraction cannot overflow.
int ByKey(const Item& a, const Item& b) {
    return a.key - b.key;
}

template <typename H>
class HeapTest : public FrameworkTest {};
using HeapTypes = ::testing::Types<BromLib::ZennHeap<Item>, BromLib1::BromHeap<Item>>;
TYPED_TEST_SUITE(HeapTest, HeapTypes);

template <typename H>
std::vector<int> Drain(H& heap) {
    std::vector<int> out;
    while (heap.GetNumItems() > 0) {
        out.push_back(heap.PeekTop().key);
        heap.Pop();
    }
    return out;
}

TYPED_TEST(HeapTest, PopsInDescendingOrder) {
    TypeParam heap(4, ByKey);
    for (int k : {5, 1, 4, 2})
        heap.Push(Item{k, 'x'});
    EXPECT_EQ(Drain(heap), (std::vector<int>{5, 4, 2, 1}));

    // Many pseudo-random keys, with repeats, through several doublings.
    engine::LogCapture quiet;
    TypeParam big(1);
    // The heap was built without a comparer, so one has to be set before the first Push.
    big.SetCompareFunction(ByKey);
    std::vector<int> keys;
    uint32_t s = 12345;
    for (int i = 0; i < 200; ++i) {
        s = s * 1664525u + 1013904223u;
        // The top byte, 0 to 255, is reduced to 0 to 49, so 200 keys are bound to repeat.
        keys.push_back(static_cast<int>(s >> 24) % 50);
        big.Push(Item{keys.back(), 'r'});
    }
    // An ascending sort through reverse iterators leaves the vector descending, the order in which
    // the heap pops.
    std::sort(keys.rbegin(), keys.rend());
    EXPECT_EQ(Drain(big), keys);
}

TYPED_TEST(HeapTest, EqualItemsKeepTheirPlaces) {
    TypeParam heap(8, ByKey);
    heap.Push(Item{5, 'a'});
    heap.Push(Item{5, 'b'});  // equal to its parent: stays below
    EXPECT_EQ(heap.PeekTop().tag, 'a');

    TypeParam ties(8, ByKey);
    // Once x is popped, L and R compete for the top as equal siblings. If the right one were
    // preferred, the order would read xRLy.
    for (Item it : {Item{9, 'x'}, Item{5, 'L'}, Item{5, 'R'}, Item{1, 'y'}})
        ties.Push(it);
    std::string order;
    while (ties.GetNumItems() > 0) {
        order += ties.PeekTop().tag;
        ties.Pop();
    }
    EXPECT_EQ(order, "xLRy");  // between equal children the left one rises
}

TYPED_TEST(HeapTest, StorageDoublesWhenTheCountReachesIt) {
    engine::LogCapture log;
    TypeParam heap(2, ByKey);
    EXPECT_EQ(heap.GetSize(), 3);
    EXPECT_EQ(heap.PeekTop().key, 0);  // never held an item
    heap.Push(Item{1, 'a'});
    heap.Push(Item{2, 'b'});
    EXPECT_EQ(heap.GetSize(), 3);
    EXPECT_EQ(log.Entries().size(), 0u);
    // Storage is one larger than the number of items it holds, as positions start at 1. Three
    // slots are full with two items, so the third push doubles to 6, and the sixth doubles to 12.
    heap.Push(Item{3, 'c'});
    EXPECT_EQ(heap.GetSize(), 6);
    heap.Push(Item{4, 'd'});
    heap.Push(Item{5, 'e'});
    EXPECT_EQ(heap.GetSize(), 6);
    heap.Push(Item{6, 'f'});
    EXPECT_EQ(heap.GetSize(), 12);

    // Only ZennHeap reports its growth, one entry for each of the two doublings; BromHeap grows
    // silently.
    const bool logs = std::is_same_v<TypeParam, BromLib::ZennHeap<Item>>;
    EXPECT_EQ(log.Entries().size(), logs ? 2u : 0u);
    if (logs) {
        EXPECT_EQ(log.Entries()[0].text, "Size of storage array has been exceeded. Resizing.");
        EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Info);
    }
    EXPECT_EQ(Drain(heap), (std::vector<int>{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(heap.PeekTop().key, 1);  // empty: what position 1 last held
    heap.Pop();                        // nothing when empty
    EXPECT_EQ(heap.GetNumItems(), 0);
}

}  // namespace
