/*
 * Checks how scene objects are parked, reused and destroyed when a pool gets its first copy from
 * an asset load. One test drives the single-object wrapper by hand and the others go through
 * NormalPool, whose Spawn answers by callback: some frames later while a load is pending, at once
 * when the asset is already there. The harness comes before any scene object, and the
 * ObjectPoolManager module has to be created before a pool is asked for.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/ObjectPoolManager.h"
#include "framework/presentation/NormalPool.h"
#include "framework/presentation/TemplateObject.h"
#include "tests/framework/resources/ResourcesTestWorld.h"
#include "tests/support/Harness.h"

namespace {

using GameFramework::GameFrameEntry;
using GameFramework::NormalPool;
using GameFramework::ObjectPoolManager;
using GameFramework::TemplateObject;

TEST(TemplateObjectTest, ParksUnderTheRootAndGoesBackUnderItsParent) {
    testing_support::Harness h;
    engine::SceneObject* root = engine::SceneObject::Create("Root");
    engine::SceneObject* parent = engine::SceneObject::Create("Parent");
    engine::SceneObject* target = engine::SceneObject::Create("Target", parent->GetTransform());
    TemplateObject pooled("t", target, root);

    // The target starts out active under Parent, so unspawning comes first; OnSpawn then has to
    // restore that same parent, not merely leave the root.
    pooled.OnUnspawn();
    EXPECT_FALSE(target->ActiveSelf());
    EXPECT_EQ(target->GetTransform()->Parent(), root->GetTransform());
    pooled.OnSpawn();
    EXPECT_TRUE(target->ActiveSelf());
    EXPECT_EQ(target->GetTransform()->Parent(), parent->GetTransform());

    // Without a form service a released object is destroyed all the same.
    engine::Ref<engine::SceneObject> ref(target);
    pooled.Release();
    // Destruction takes effect at the end of a frame, so the reference can only be tested after a
    // step.
    h.Step();
    EXPECT_FALSE(ref);
}

TEST(NormalPoolTest, SpawnsFromTheResourcesModuleAndReusesWhatWasPutBack) {
    testing_support::Harness h;
    const auto& packed = testing_support::PackedFixture::Shared("bundles");
    resources_test::ResourcesWorld world(h, packed);
    GameFrameEntry::GetModule<ObjectPoolManager>();
    engine::SceneObject* root = engine::SceneObject::Create("PoolRoot");

    NormalPool pool;
    pool.CreateObjectPool("Balls", 10, 60.0f, root, true);
    std::vector<engine::SceneObject*> got;
    pool.Spawn("Prefabs/Ball", [&](engine::SceneObject* object) { got.push_back(object); });
    // The first load needs frames to finish. The vector stops being empty even if the callback
    // delivers null, which is why the pointer is checked separately.
    ASSERT_TRUE(world.RunUntil([&] { return !got.empty(); }));
    ASSERT_NE(got[0], nullptr);
    EXPECT_TRUE(got[0]->ActiveSelf());

    pool.UnSpawn(got[0]);
    EXPECT_FALSE(got[0]->ActiveSelf());
    EXPECT_EQ(got[0]->GetTransform()->Parent(), root->GetTransform());
    pool.Spawn("Prefabs/Ball", [&](engine::SceneObject* object) { got.push_back(object); });
    // No frame runs between Spawn and this check, so the callback must have been called inside
    // Spawn.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], got[0]);
    EXPECT_TRUE(got[1]->ActiveSelf());
    // The template's record is kept: a second copy needs no new load.
    pool.Spawn("Prefabs/Ball", [&](engine::SceneObject* object) { got.push_back(object); });
    ASSERT_EQ(got.size(), 3u);
    // got[0] is in use again at this point, so handing it out a second time would give two callers
    // the same object.
    EXPECT_NE(got[2], got[0]);

    engine::Ref<engine::SceneObject> rootRef(root);
    pool.DestroyObjectPool();
    EXPECT_FALSE(GameFrameEntry::GetModule<ObjectPoolManager>()->HasObjectPool<TemplateObject>("Balls"));
    h.Step();
    EXPECT_FALSE(rootRef);
}

TEST(NormalPoolTest, LoadArrivingAfterThePoolIsGoneIsDropped) {
    testing_support::Harness h;
    const auto& packed = testing_support::PackedFixture::Shared("bundles");
    resources_test::ResourcesWorld world(h, packed);
    GameFrameEntry::GetModule<ObjectPoolManager>();
    bool called = false;
    {
        NormalPool pool;
        pool.CreateObjectPool("Gone", 10, 60.0f, engine::SceneObject::Create("R"), true);
        pool.Spawn("Prefabs/Ball", [&](engine::SceneObject*) { called = true; });
    }
    // The pool's destructor has run at the end of the block; ten frames give the pending load time
    // to finish and, if it were still connected, to call back.
    h.Step(10);
    EXPECT_FALSE(called);
}

TEST(NormalPoolTest, WithoutAManagerNothingIsCreated) {
    testing_support::Harness h;
    NormalPool pool;
    pool.CreateObjectPool("None", 10, 60.0f, nullptr, true);
    // HaveModule only looks the module up. GetModule would create it and make the check
    // meaningless.
    EXPECT_EQ(GameFrameEntry::HaveModule<ObjectPoolManager>(), nullptr);
}

}  // namespace
