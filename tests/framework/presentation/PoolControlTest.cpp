/*
 * Exercises a shared pool that keeps one free list per template object. CreatePool fills a list
 * with inactive copies under a common holder, Spawn takes the oldest one or makes a new copy, and
 * Recycle puts an instance back on the list of the template it came from. Instances that belong to
 * no list are destroyed with a logged warning. The pool is a singleton, so the fixture initialises
 * it before each test, and the holder exists only between OnInit and OnDispose.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/presentation/PoolControl.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using GameFramework::PoolControl;

class PoolControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        control_ = PoolControl::I().get();
        control_->OnInit();
        prefab_ = engine::SceneObject::Create("Block");
    }

    // Declared first so that the engine is running before SetUp creates objects and until the
    // other members are gone.
    testing_support::Harness h_;
    // Borrowed from the singleton. After OnDispose the disposal test goes through PoolControl::I()
    // again instead of using this pointer.
    PoolControl* control_ = nullptr;
    engine::SceneObject* prefab_ = nullptr;
};

TEST_F(PoolControlTest, CreatePoolTwiceKeepsTheFirstSizeAndTheTemplatesActiveFlag) {
    control_->CreatePool(prefab_, 3);
    control_->CreatePool(prefab_, 5);
    // The second call asked for 5, but the list already exists, so it is neither topped up nor
    // replaced.
    EXPECT_EQ(control_->FreeCount(prefab_), 3u);
    EXPECT_TRUE(prefab_->ActiveSelf());
    EXPECT_EQ(control_->Pool->GetTransform()->ChildCount(), 3);

    engine::SceneObject* inactive = engine::SceneObject::Create("Hidden");
    inactive->SetActive(false);
    // Copying must not switch the template on as a side effect: the earlier template was active
    // and stayed so, this one is inactive and has to stay so.
    control_->CreatePool(inactive, 1);
    EXPECT_FALSE(inactive->ActiveSelf());
    EXPECT_TRUE(control_->Pool->ActiveSelf() == false);
}

TEST_F(PoolControlTest, SpawnsPooledInstancesFirstInFirstOutThenNewCopies) {
    control_->CreatePool(prefab_, 2);
    engine::SceneObject* parent = engine::SceneObject::Create("Tower");
    parent->GetTransform()->SetPosition({0, 10, 0});

    engine::SceneObject* first = control_->Spawn(prefab_, parent->GetTransform(), {1, 0, 0}, {2, 2, 2});
    engine::SceneObject* second = control_->Spawn(prefab_, parent->GetTransform());
    // The pool holds 2, so this third Spawn finds the list empty and has to copy the template.
    engine::SceneObject* third = control_->Spawn(prefab_, parent->GetTransform());
    EXPECT_EQ(control_->FreeCount(prefab_), 0u);
    for (engine::SceneObject* spawned : {first, second, third}) {
        ASSERT_NE(spawned, nullptr);
        EXPECT_TRUE(spawned->ActiveSelf());
        EXPECT_EQ(spawned->GetTransform()->Parent(), parent->GetTransform());
    }
    EXPECT_EQ(first->GetTransform()->LocalPosition(), (engine::Vec3{1, 0, 0}));
    // The position passed to Spawn is local: the parent stands at y = 10, so local (1, 0, 0)
    // becomes (1, 10, 0) in the world.
    EXPECT_EQ(first->GetTransform()->Position(), (engine::Vec3{1, 10, 0}));
    EXPECT_EQ(first->GetTransform()->LocalScale(), (engine::Vec3{2, 2, 2}));

    // Returned in a different order from the spawns, so that the reuse order below can only come
    // from the order of recycling.
    control_->Recycle(second);
    control_->Recycle(first);
    control_->Recycle(third);
    // The extra copy joins the list as well, which therefore grows past its initial size of 2.
    EXPECT_EQ(control_->FreeCount(prefab_), 3u);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform()->Parent(), control_->Pool->GetTransform());
    EXPECT_EQ(control_->Spawn(prefab_, nullptr), second);
    EXPECT_EQ(control_->Spawn(prefab_, nullptr), first);
}

// Each spawned instance remembers where its template's free list is: pools made after the spawn
// (enough to regrow the table of pools) must not lose it.
TEST_F(PoolControlTest, InstancesGoBackToTheirOwnTemplatesListAfterMorePoolsAreMade) {
    engine::SceneObject* other = engine::SceneObject::Create("Coin");
    control_->CreatePool(prefab_, 1);
    // A size of 0 still registers the template, so copies made on demand can be recycled later.
    control_->CreatePool(other, 0);
    engine::SceneObject* block = control_->Spawn(prefab_, nullptr);
    engine::SceneObject* coin = control_->Spawn(other, nullptr);
    for (int i = 0; i < 64; ++i) {
        control_->CreatePool(engine::SceneObject::Create("Template" + std::to_string(i)), 0);
    }
    testing_support::LogCapture log;
    control_->Recycle(coin);
    control_->Recycle(block);
    EXPECT_FALSE(log.Contains("没回收物体"));
    EXPECT_EQ(control_->FreeCount(prefab_), 1u);
    EXPECT_EQ(control_->FreeCount(other), 1u);
    // Each list holds exactly one instance, so getting the same pointer back proves that the two
    // were not swapped.
    EXPECT_EQ(control_->Spawn(prefab_, nullptr), block);
    EXPECT_EQ(control_->Spawn(other, nullptr), coin);
}

TEST_F(PoolControlTest, RecyclingWhatThePoolDidNotHandOutWarnsAndDestroys) {
    testing_support::LogCapture log;
    // No pool exists for this template: Spawn still returns an active copy but does not create a
    // pool on the way.
    engine::SceneObject* loose = control_->Spawn(prefab_, nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_TRUE(loose->ActiveSelf());
    EXPECT_FALSE(control_->HasPool(prefab_));
    engine::Ref<engine::SceneObject> looseRef(loose);
    control_->Recycle(loose);
    // The object's name is still readable here because the destruction waits for the end of the
    // frame.
    EXPECT_TRUE(log.Contains("没回收物体，请检查代码" + loose->Name()));
    h_.Step();
    EXPECT_FALSE(looseRef);

    control_->CreatePool(prefab_, 0);
    engine::SceneObject* twice = control_->Spawn(prefab_, nullptr);
    engine::Ref<engine::SceneObject> twiceRef(twice);
    control_->Recycle(twice);
    // The first call has already put the object on the free list. The second one destroys it, so
    // the list must not hand it out afterwards.
    control_->Recycle(twice);
    EXPECT_NE(control_->Spawn(prefab_, nullptr), twice);
    h_.Step();
    EXPECT_FALSE(twiceRef);
}

TEST_F(PoolControlTest, MissingTemplateAndDisposal) {
    testing_support::LogCapture log;
    control_->CreatePool(nullptr, 2);
    EXPECT_TRUE(log.Contains("prefab 加载错误，请检查"));

    control_->CreatePool(prefab_, 1);
    // Spawned without a parent, so it is not under the holder and outlives it when the holder is
    // destroyed.
    engine::SceneObject* spawned = control_->Spawn(prefab_, nullptr);
    engine::Ref<engine::SceneObject> pool = control_->Pool;
    control_->OnDispose();
    h_.Step();
    EXPECT_FALSE(pool);
    EXPECT_NE(engine::Ref<engine::SceneObject>(spawned).Get(), nullptr);
    EXPECT_NE(PoolControl::I().get(), nullptr);
    // Asking for the singleton after disposal yields a usable instance, but one without a holder
    // until OnInit is called.
    EXPECT_FALSE(PoolControl::I()->Pool);
    PoolControl::I()->Recycle(spawned);  // no holder yet: nothing happens
    EXPECT_TRUE(spawned->ActiveSelf());
}

}  // namespace
