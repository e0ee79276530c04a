/*
 * Checks GameFrameworkLinkedList, which keeps removed nodes in a cache and hands them out again
 * for new values. The tests follow nodes by pointer through removal and reuse, use reference
 * counts to see when values are let go, and compare the order of values after mixed insertions.
 * The last test covers an empty list, nodes of another list and nodes already given back.
 */
#include "framework/core/GameFrameworkLinkedList.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

using GameFramework::GameFrameworkException;
using GameFramework::GameFrameworkLinkedList;

namespace {

template <class T>
std::vector<T> Values(const GameFrameworkLinkedList<T>& list) {
    return std::vector<T>(list.begin(), list.end());
}

TEST(GameFrameworkLinkedListTest, RemovedNodesAreCachedAndReusedOldestFirst) {
    GameFrameworkLinkedList<int> list;
    auto* a = list.AddLast(1);
    auto* b = list.AddLast(2);
    list.AddLast(3);
    EXPECT_EQ(list.CachedNodeCount(), 0u);

    // Removal goes b, a, then the node of 3; the next added value takes b and leaves two nodes in
    // the cache.
    list.Remove(b);
    list.Remove(a);
    list.RemoveFirst();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.CachedNodeCount(), 3u);

    auto* reused = list.AddFirst(9);
    EXPECT_EQ(reused, b);  // the node removed first
    EXPECT_EQ(list.CachedNodeCount(), 2u);
    EXPECT_EQ(Values(list), std::vector<int>{9});

    list.ClearCachedNodes();
    EXPECT_EQ(list.CachedNodeCount(), 0u);
    EXPECT_EQ(Values(list), std::vector<int>{9});
}

TEST(GameFrameworkLinkedListTest, GivenBackNodesDropTheirValues) {
    auto held = std::make_shared<int>(5);
    GameFrameworkLinkedList<std::shared_ptr<int>> list;
    list.AddLast(held);
    list.AddLast(held);
    // One count for held itself and one for each of the two nodes. Removing a node drops its value
    // at once, giving 2, although the node stays cached.
    EXPECT_EQ(held.use_count(), 3);
    EXPECT_TRUE(list.Remove(held));
    EXPECT_EQ(held.use_count(), 2);
    list.Clear();
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(list.CachedNodeCount(), 2u);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Last(), nullptr);
}

TEST(GameFrameworkLinkedListTest, KeepsOrderAcrossEveryInsertion) {
    GameFrameworkLinkedList<int> list;
    auto* middle = list.AddLast(3);
    list.AddFirst(1);
    list.AddBefore(middle, 2);
    auto* four = list.AddAfter(middle, 4);
    list.AddAfter(four, 5);
    // A second 3 lets Find and FindLast give different nodes.
    list.AddLast(3);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4, 5, 3}));
    EXPECT_EQ(list.First()->Value(), 1);
    EXPECT_EQ(list.Last()->Value(), 3);
    EXPECT_EQ(list.Find(3), middle);
    EXPECT_EQ(list.FindLast(3), list.Last());
    EXPECT_EQ(middle->Previous()->Value(), 2);
    EXPECT_EQ(middle->Next(), four);
    EXPECT_EQ(list.First()->Previous(), nullptr);
    EXPECT_EQ(list.Last()->Next(), nullptr);
    EXPECT_FALSE(list.Contains(7));

    EXPECT_TRUE(list.Remove(3));  // first occurrence
    EXPECT_FALSE(list.Remove(7));
    list.RemoveLast();
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 4, 5}));

    std::array<int, 6> copy{};
    // Four values from index 1 fill 1 to 4 and leave both ends at zero. From index 3 they would
    // need index 6, past the end, so that call throws.
    list.CopyTo(copy, 1);
    EXPECT_EQ(copy, (std::array<int, 6>{0, 1, 2, 4, 5, 0}));
    EXPECT_THROW(list.CopyTo(copy, 3), GameFrameworkException);
}

TEST(GameFrameworkLinkedListTest, MisuseThrows) {
    GameFrameworkLinkedList<int> list;
    struct Case {
        const char* message;
        void (*act)(GameFrameworkLinkedList<int>&);
    };
    const Case cases[] = {
        {"First is invalid.",
         [](GameFrameworkLinkedList<int>& l) {
             l.RemoveFirst();
         }},
        {"Last is invalid.",
         [](GameFrameworkLinkedList<int>& l) {
             l.RemoveLast();
         }},
    };
    for (const Case& c : cases) {
        try {
            c.act(list);
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const GameFrameworkException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }

    GameFrameworkLinkedList<int> other;
    auto* foreign = other.AddLast(1);
    // A node belongs to one list: being part of another one makes it unusable as an argument here,
    // both for removal and as an anchor.
    EXPECT_THROW(list.Remove(foreign), GameFrameworkException);
    EXPECT_THROW(list.AddAfter(foreign, 2), GameFrameworkException);
    other.Remove(foreign);
    EXPECT_THROW(other.Remove(foreign), GameFrameworkException);  // already given back
}

}  // namespace
