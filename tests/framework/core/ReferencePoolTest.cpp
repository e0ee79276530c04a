/*
 * Exercises the shared store behind ReferencePool with a small counting type, then the collection
 * pools for vectors and sets. The pool tests move Note objects between in use and idle and mostly
 * read the totals back through NoteInfo. Those totals belong to one process-wide store, so the
 * exact numbers asserted need a store with no earlier Note counts. Calls that must fail go through
 * ExpectThrows, which compares the whole message. The strict check is a global switch as well, and
 * it changes which calls throw.
 */
#include "framework/core/ReferencePool.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/CollectionPools.h"
#include "framework/core/GameFrameworkException.h"

namespace pool_test {

struct Note : GameFramework::IReference {
    int value = 0;
    int clears = 0;
    // Counts its runs, so a test can tell an object that was cleared from one that merely holds 0.
    void Clear() override {
        value = 0;
        ++clears;
    }
};

// Gives Clear no body and so stays abstract: the pool has to refuse it although it derives from
// IReference.
struct Abstract : GameFramework::IReference {};
struct NotAReference {};

}  // namespace pool_test

// The type-based calls need these registrations. Messages spell the registered name with a dot, as
// in pool_test.NotAReference.
TOWER_REGISTER_TYPE(pool_test::Note, type) {
    type.Base<GameFramework::IReference>();
}
TOWER_REGISTER_TYPE(pool_test::Abstract, type) {
    type.Base<GameFramework::IReference>();
}
TOWER_REGISTER_TYPE(pool_test::NotAReference, type) {}

namespace {

using GameFramework::GameFrameworkException;
using GameFramework::HashSetPool;
using GameFramework::IReference;
using GameFramework::ListPool;
using GameFramework::ReferencePool;
using GameFramework::ReferencePoolInfo;
using pool_test::Note;

const engine::TypeInfo* NoteType() {
    return engine::TypeRegistry::Find<Note>();
}

// Falls back to an entry typed void when the pool has no store for Note; a caller that must tell a
// missing store from an empty one has to look at Type.
ReferencePoolInfo NoteInfo() {
    for (const ReferencePoolInfo& info : ReferencePool::GetAllReferencePoolInfos()) {
        if (info.Type == typeid(Note)) {
            return info;
        }
    }
    return {typeid(void)};
}

// Catches GameFrameworkException alone; another exception type leaves the helper and is reported
// by GoogleTest as a failure of the test.
void ExpectThrows(const std::function<void()>& act, const std::string& message) {
    try {
        act();
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const GameFrameworkException& e) {
        EXPECT_EQ(e.what(), message);
    }
}

TEST(ReferencePoolTest, ReleasedReferencesAreClearedAndHandedOutOldestFirst) {
    auto first = ReferencePool::Acquire<Note>();
    auto second = ReferencePool::Acquire<Note>();
    first->value = 5;
    ReferencePool::Release(first);
    ReferencePool::Release(second);
    EXPECT_EQ(first->value, 0);
    EXPECT_EQ(first->clears, 1);

    EXPECT_EQ(ReferencePool::Acquire<Note>(), first);
    EXPECT_EQ(ReferencePool::Acquire(NoteType()), second);  // one store for both forms
    const ReferencePoolInfo info = NoteInfo();
    // Four acquires needed only two new objects, because the last two took the released pair. In
    // use is therefore 4 - 2 = 2, and nothing is idle.
    EXPECT_EQ(info.UnusedReferenceCount, 0);
    EXPECT_EQ(info.UsingReferenceCount, 2);
    EXPECT_EQ(info.AcquireReferenceCount, 4);
    EXPECT_EQ(info.ReleaseReferenceCount, 2);
    EXPECT_EQ(info.AddReferenceCount, 2);
    EXPECT_EQ(ReferencePool::Count(), 1);
}

TEST(ReferencePoolTest, ADoubleReleaseIsStoredTwiceUnlessTheStrictCheckIsOn) {
    auto note = ReferencePool::Acquire<Note>();
    ReferencePool::Release(note);
    ReferencePool::Release(note);
    EXPECT_EQ(ReferencePool::Acquire<Note>(), note);
    // Without the strict check the store keeps duplicates, so the same object now has two users at
    // once.
    EXPECT_EQ(ReferencePool::Acquire<Note>(), note);

    ReferencePool::SetEnableStrictCheck(true);
    ReferencePool::Release(note);
    ExpectThrows([&] { ReferencePool::Release(note); }, "The reference has been released.");
    // The throw comes before the second copy is stored, so the idle count stays at 1.
    EXPECT_EQ(NoteInfo().UnusedReferenceCount, 1);
}

TEST(ReferencePoolTest, AddAndRemoveChangeTheIdleReferences) {
    ReferencePool::Add(NoteType(), 3);
    EXPECT_EQ(NoteInfo().UnusedReferenceCount, 3);
    EXPECT_EQ(NoteInfo().AddReferenceCount, 3);

    // Asking for more than is idle takes what there is: 3 of the 5, and the removal total grows by
    // 3, not 5.
    ReferencePool::Remove(NoteType(), 5);
    EXPECT_EQ(NoteInfo().UnusedReferenceCount, 0);
    EXPECT_EQ(NoteInfo().RemoveReferenceCount, 3);

    ReferencePool::Add<Note>(2);
    ReferencePool::Remove<Note>(1);
    EXPECT_EQ(NoteInfo().UnusedReferenceCount, 1);
    ReferencePool::RemoveAll<Note>();
    EXPECT_EQ(NoteInfo().UnusedReferenceCount, 0);
    // 3 from the first removal, 1 from Remove<Note>(1) and 1 from RemoveAll. Emptying a store
    // keeps its totals.
    EXPECT_EQ(NoteInfo().RemoveReferenceCount, 5);

    ReferencePool::Add<Note>(1);
    ReferencePool::ClearAll();
    // ClearAll drops the stores themselves, whereas RemoveAll above left an empty one behind.
    EXPECT_EQ(ReferencePool::Count(), 0);
}

TEST(ReferencePoolTest, ChecksTypeArguments) {
    const engine::TypeInfo* abstract = engine::TypeRegistry::Find<pool_test::Abstract>();
    const engine::TypeInfo* notReference = engine::TypeRegistry::Find<pool_test::NotAReference>();
    struct Case {
        bool strict;
        std::function<void()> act;
        std::string message;
    };
    // RemoveAll looks at the type only in strict mode, as the call after the loop shows. The cases
    // with strict off are refused in either mode's absence of that check, so their messages must
    // not depend on it.
    const Case cases[] = {
        {true, [] { ReferencePool::Acquire(nullptr); }, "Reference type is invalid."},
        {true, [&] { ReferencePool::Remove(abstract, 1); },
         "Reference type is not a non-abstract class type."},
        {true, [&] { ReferencePool::RemoveAll(notReference); },
         "Reference type 'pool_test.NotAReference' is invalid."},
        {false, [] { ReferencePool::Add(nullptr, 1); }, "ReferenceType is invalid."},
        {false, [&] { ReferencePool::Acquire(abstract); },
         "Reference type is not a non-abstract class type."},
        {false, [&] { ReferencePool::Add(notReference, 1); },
         "Reference type 'pool_test.NotAReference' is invalid."},
        {false, [] { ReferencePool::Release(nullptr); }, "Reference is invalid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ReferencePool::SetEnableStrictCheck(c.strict);
        ExpectThrows(c.act, c.message);
    }
    ReferencePool::SetEnableStrictCheck(false);
    ReferencePool::RemoveAll(notReference);  // unchecked: an empty store of its own
}

// Also meant for a ThreadSanitizer build (-fsanitize=thread), which reports any unguarded access.
TEST(ReferencePoolTest, KeepsCountsWhenUsedFromManyThreads) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < kRounds; ++i) {
                auto note = ReferencePool::Acquire<Note>();
                note->value = i;
                ReferencePool::Release(std::move(note));
                if (i % 100 == 0) {
                    // Mixes a full read of the totals into the changes, five times in each thread
                    // (i = 0, 100, 200, 300 and 400).
                    ReferencePool::GetAllReferencePoolInfos();
                }
            }
        });
    }
    // The totals are final only once each thread has ended.
    for (std::thread& thread : threads) {
        thread.join();
    }
    const ReferencePoolInfo info = NoteInfo();
    EXPECT_EQ(info.UsingReferenceCount, 0);
    EXPECT_EQ(info.AcquireReferenceCount, kThreads * kRounds);
    EXPECT_EQ(info.ReleaseReferenceCount, kThreads * kRounds);
    EXPECT_EQ(info.UnusedReferenceCount, info.AddReferenceCount);
    // A thread holds one Note at a time, so four threads never need more than four objects.
    EXPECT_LE(info.AddReferenceCount, kThreads);
}

TEST(CollectionPoolsTest, AReleasedCollectionComesBackEmpty) {
    std::vector<int> list{1, 2, 3, 4};
    // Moving a vector hands its buffer on and clearing keeps it, so an equal address later proves
    // that the allocation was reused.
    const int* storage = list.data();
    ListPool<int>::Release(std::move(list));
    std::vector<int> again = ListPool<int>::Get();
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(again.data(), storage);
    EXPECT_GE(again.capacity(), 4u);
    EXPECT_EQ(ListPool<int>::Get().capacity(), 0u);  // none idle: a new one

    std::unordered_set<std::string> set{"a", "b"};
    // Clearing keeps the bucket array too; a set has no data pointer to compare, so the count
    // stands in for it.
    const std::size_t buckets = set.bucket_count();
    HashSetPool<std::string>::Release(std::move(set));
    const std::unordered_set<std::string> reused = HashSetPool<std::string>::Get();
    EXPECT_TRUE(reused.empty());
    EXPECT_EQ(reused.bucket_count(), buckets);
}

}  // namespace
