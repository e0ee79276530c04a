/*
 * Drives object pools through the manager module and checks what they hand out, what they let go
 * and when. Pooled objects write each callback into a Thing that the test owns, so the order of
 * spawn, unspawn and release can be compared after the pool has dropped the object itself. Time
 * comes from two places: a fake clock dates the last use of an object, and the seconds passed to
 * Update drive the auto-release interval. The later tests cover the manager's registry and a
 * release that ends its own pool or the whole framework.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/TypeRegistry.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/core/ObjectPoolManager.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LogCapture.h"

namespace {

using GameFramework::GameFrameworkException;
using GameFramework::ObjectBase;
using GameFramework::ObjectPool;
using GameFramework::ObjectPoolManager;

// A pooled thing that records what the pool did to it.
struct Thing {
    // Kept outside the pooled object, so that "release" can still be read once the pool no longer
    // holds that object.
    std::vector<std::string> events;
};

class ThingObject final : public ObjectBase {
public:
    // The address of the Thing becomes the object's target. That is why tests compare Target()
    // with &a and give &a to Unspawn.
    ThingObject(std::string name, Thing& thing, bool locked = false, std::int32_t priority = 0)
        : ObjectBase(std::move(name), &thing, locked, priority), thing_(thing) {}
    void OnSpawn() override { thing_.events.push_back("spawn"); }
    void OnUnspawn() override { thing_.events.push_back("unspawn"); }
    void Release() override { thing_.events.push_back("release"); }

private:
    Thing& thing_;
};

// Destroys the pools of its type as it is released, or shuts the framework down.
class PoolEndingObject final : public ObjectBase {
public:
    PoolEndingObject(Thing& thing, bool shutDown)
        : ObjectBase("end", &thing, false, 0), thing_(thing), shutDown_(shutDown) {}
    // The event is recorded first, because the call after it ends the very pool that holds this
    // object.
    void Release() override {
        thing_.events.push_back("release");
        if (shutDown_) {
            GameFramework::GameFrameEntry::Shutdown();
        } else {
            GameFramework::GameFrameEntry::GetModule<ObjectPoolManager>()
                ->DestroyObjectPool<PoolEndingObject>();
        }
    }

private:
    Thing& thing_;
    bool shutDown_;
};

class ObjectPoolTest : public ::testing::Test {
protected:
    // Installed before the test body, so objects registered there get their last-use time from the
    // fake clock.
    void SetUp() override { engine::Clock::Install(clock_); }
    void TearDown() override { engine::Clock::Install(nullptr); }

    // Looks the module up on each call instead of keeping a reference, since a test may shut the
    // framework down in between, and the old manager is gone after that.
    ObjectPoolManager& Manager() { return *GameFramework::GameFrameEntry::GetModule<ObjectPoolManager>(); }

    std::shared_ptr<testing_support::FakeClock> clock_ = std::make_shared<testing_support::FakeClock>();
};

TEST_F(ObjectPoolTest, SpawnHandsOutFreeObjectsInRegistrationOrderAndLogs) {
    testing_support::LogCapture log;
    ObjectPool* pool = Manager().CreateSingleSpawnObjectPool<ThingObject>({.name = "Balls"});
    Thing a;
    Thing b;
    // Both objects share one name, so only the order of registration decides which comes first.
    // The false registers them as free.
    pool->Register(std::make_unique<ThingObject>("ball", a), false);
    pool->Register(std::make_unique<ThingObject>("ball", b), false);

    EXPECT_EQ(pool->Spawn("ball")->Target(), &a);
    EXPECT_EQ(pool->Spawn("ball")->Target(), &b);
    // Both balls are in use and a single-spawn pool lends an object once at a time, so the result
    // is null. An unknown name gives null too, not an exception.
    EXPECT_EQ(pool->Spawn("ball"), nullptr);
    EXPECT_EQ(pool->Spawn("other"), nullptr);
    pool->Unspawn(&a);
    EXPECT_EQ(pool->Spawn("ball")->Target(), &a);
    // Registering as free adds no event; the list holds just the two spawns with the unspawn
    // between them.
    EXPECT_EQ(a.events, (std::vector<std::string>{"spawn", "unspawn", "spawn"}));
    EXPECT_TRUE(log.Contains("Object pool '" + pool->FullName() + "' spawn 'ball'."));
    EXPECT_NE(pool->FullName().find(".Balls"), std::string::npos);
}

TEST_F(ObjectPoolTest, MultiSpawnHandsOutAnObjectInUseAgain) {
    ObjectPool* pool = Manager().CreateMultiSpawnObjectPool<ThingObject>();
    Thing a;
    // Registered as already spawned, the object starts with a count of 1. The Spawn that follows
    // raises it to 2, where a single-spawn pool would have returned null.
    pool->Register(std::make_unique<ThingObject>("x", a), true);
    EXPECT_EQ(pool->Spawn("x")->Target(), &a);
    EXPECT_EQ(pool->GetAllObjectInfos().at(0).SpawnCount, 2);
    EXPECT_EQ(pool->CanReleaseCount(), 0);
}

TEST_F(ObjectPoolTest, LowerCapacityReleasesAtOnceByPriorityNeverLockedOrInUse) {
    ObjectPool* pool = Manager().CreateSingleSpawnObjectPool<ThingObject>();
    Thing low, high, locked, used;
    // The locked and the used object get the lowest priority, -9. If priority alone decided, they
    // would be the first to go.
    pool->Register(std::make_unique<ThingObject>("high", high, false, 5), false);
    pool->Register(std::make_unique<ThingObject>("locked", locked, true, -9), false);
    pool->Register(std::make_unique<ThingObject>("used", used, false, -9), true);
    pool->Register(std::make_unique<ThingObject>("low", low, false, 1), false);

    // Four objects against a capacity of 3 leave one too many. Of the two that may go, "low" with
    // priority 1 leaves before "high" with 5.
    pool->Capacity(3);
    EXPECT_EQ(low.events, std::vector<std::string>{"release"});
    EXPECT_TRUE(high.events.empty());
    // Room for none asks for every object to go, but only "high" is free and unlocked. The pool
    // therefore stays above its capacity with 2 objects.
    pool->Capacity(0);
    EXPECT_EQ(high.events, std::vector<std::string>{"release"});
    EXPECT_TRUE(locked.events.empty());
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_THROW(pool->Capacity(-1), GameFrameworkException);
    EXPECT_THROW(pool->ExpireTime(-1.0f), GameFrameworkException);
}

TEST_F(ObjectPoolTest, AutoReleaseLetsExpiredObjectsGoOnTheClock) {
    testing_support::LogCapture log;
    ObjectPool* pool = Manager().CreateSingleSpawnObjectPool<ThingObject>(
        {.autoReleaseInterval = 5.0f, .expireTime = 10.0f});
    Thing old, fresh;
    pool->Register(std::make_unique<ThingObject>("old", old), false);
    clock_->Advance(8.0);
    pool->Register(std::make_unique<ThingObject>("fresh", fresh), false);

    // Only 4 of the 5 seconds have been counted, so no release runs yet.
    pool->Update(4.0f, 4.0f);
    EXPECT_TRUE(old.events.empty());
    // Brings the clock to 11 s. "fresh" was registered at 8 s, so it is 3 s old and stays below
    // the expiry time of 10 s.
    clock_->Advance(3.0);
    pool->Update(1.0f, 1.0f);  // 5 s since the last release; "old" was last used 11 s ago
    EXPECT_EQ(old.events, std::vector<std::string>{"release"});
    EXPECT_TRUE(fresh.events.empty());
    EXPECT_TRUE(log.Contains("auto release start."));
    EXPECT_TRUE(log.Contains("auto release complete."));
}

TEST_F(ObjectPoolTest, ReleaseFilterErrors) {
    ObjectPool* pool = Manager().CreateSingleSpawnObjectPool<ThingObject>();
    Thing a, stranger;
    pool->Register(std::make_unique<ThingObject>("a", a), false);
    // Lives on the stack and is not registered, so a filter that returns it names an object the
    // pool does not hold.
    ThingObject outside("s", stranger);
    EXPECT_THROW(pool->Release(GameFramework::ReleaseObjectFilterCallback{}), GameFrameworkException);
    EXPECT_THROW(pool->Release(1, [](auto, auto, auto) { return std::vector<ObjectBase*>{nullptr}; }),
                 GameFrameworkException);
    EXPECT_THROW(pool->Release(1, [&](auto, auto, auto) { return std::vector<ObjectBase*>{&outside}; }),
                 GameFrameworkException);
    // A valid filter returns some of the candidates it was given. That "a" is still among them,
    // and is released just once, shows that the three failed calls left the pool as it was.
    pool->Release(1, [](auto candidates, auto, auto) {
        return std::vector<ObjectBase*>(candidates.begin(), candidates.end());
    });
    EXPECT_EQ(pool->Count(), 0);
    EXPECT_EQ(a.events, std::vector<std::string>{"release"});
}

TEST_F(ObjectPoolTest, ManagerRegistryErrorsSortingAndShutdown) {
    ObjectPoolManager& manager = Manager();
    EXPECT_EQ(manager.Priority(), 70);
    // Created in the order 3, 1, 2, so that the sorted list and the list in creation order differ.
    ObjectPool* p3 = manager.CreateSingleSpawnObjectPool<ThingObject>({.name = "3", .priority = 3});
    ObjectPool* p1 = manager.CreateSingleSpawnObjectPool<ThingObject>({.name = "1", .priority = 1});
    ObjectPool* p2 = manager.CreateMultiSpawnObjectPool<ThingObject>({.name = "2", .priority = 2});
    EXPECT_EQ(manager.GetAllObjectPools(true), (std::vector<GameFramework::ObjectPoolBase*>{p1, p2, p3}));
    EXPECT_EQ(manager.GetAllObjectPools(), (std::vector<GameFramework::ObjectPoolBase*>{p3, p1, p2}));
    // The name "1" is already taken for this type. The priority left out here plays no part in the
    // check.
    EXPECT_THROW(manager.CreateSingleSpawnObjectPool<ThingObject>({.name = "1"}), GameFrameworkException);
    EXPECT_THROW(manager.CreateSingleSpawnObjectPool(nullptr), GameFrameworkException);
    EXPECT_THROW(manager.CreateSingleSpawnObjectPool(engine::TypeRegistry::Find<ObjectPoolManager>()),
                 GameFrameworkException);
    EXPECT_TRUE(manager.HasObjectPool<ThingObject>("2"));
    EXPECT_EQ(manager.GetObjectPool<ThingObject>("9"), nullptr);

    Thing a;
    // Registering as in use calls OnSpawn, hence the first event. Destroying the pool then
    // releases the object although it is in use, with no unspawn before it.
    p1->Register(std::make_unique<ThingObject>("a", a), true);
    EXPECT_TRUE(manager.DestroyObjectPool<ThingObject>("1"));
    EXPECT_FALSE(manager.DestroyObjectPool<ThingObject>("1"));
    EXPECT_EQ(a.events, (std::vector<std::string>{"spawn", "release"}));
    EXPECT_EQ(manager.Count(), 2);
    GameFramework::GameFrameEntry::Shutdown();
    EXPECT_EQ(GameFramework::GameFrameEntry::HaveModule<ObjectPoolManager>(), nullptr);
}

TEST_F(ObjectPoolTest, NullTargetAndUnknownUnspawnThrow) {
    // The null target is refused while the base class is being constructed, so no Bare object ever
    // comes into being.
    struct Bare final : ObjectBase {
        Bare() : ObjectBase("bare", nullptr) {}
        void Release() override {}
    };
    EXPECT_THROW(Bare(), GameFrameworkException);
    ObjectPool* pool = Manager().CreateSingleSpawnObjectPool<ThingObject>();
    Thing a;
    // The Thing was not registered, so no object in the pool has it as its target.
    EXPECT_THROW(pool->Unspawn(&a), GameFrameworkException);
    EXPECT_THROW(pool->Register(std::unique_ptr<ObjectBase>(), false), GameFrameworkException);
}

TEST_F(ObjectPoolTest, AReleaseThatDestroysItsPoolOrTheFrameworkEndsTheRelease) {
    // Two ways into a release from the manager. Each runs once with the pool being destroyed and
    // once with a full shutdown.
    const std::function<void(ObjectPoolManager&)> releases[] = {
        [](ObjectPoolManager& manager) { manager.ReleaseAllUnused(); },
        [](ObjectPoolManager& manager) { manager.Release(); },
    };
    for (const bool shutDown : {false, true}) {
        for (const auto& release : releases) {
            SCOPED_TRACE(shutDown ? "shut down" : "pool destroyed");
            // With a capacity of 0 both objects are surplus, so the plain Release has something to
            // let go as well.
            ObjectPool* pool = Manager().CreateSingleSpawnObjectPool<PoolEndingObject>({.capacity = 0});
            Thing first;
            Thing second;
            pool->Register(std::make_unique<PoolEndingObject>(first, shutDown), false);
            pool->Register(std::make_unique<PoolEndingObject>(second, shutDown), false);
            release(Manager());
            // The second object went with the pool, released once by its shut-down, or not at all.
            EXPECT_EQ(first.events, std::vector<std::string>{"release"});
            EXPECT_LE(second.events.size(), 1u);
            // Removes a pool that is still there, because the next round creates one of the same
            // type and name and a taken name throws. When the pool is already gone the call just
            // returns false.
            Manager().DestroyObjectPool<PoolEndingObject>();
        }
    }
}

}  // namespace
