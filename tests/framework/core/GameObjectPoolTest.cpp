/*
 * Writes a one-prefab store file, points the built-in resources at it, and takes one object name
 * through clone, parking, reuse and a failed lookup. The store file must be set before the first
 * GetObj, because the pool finds the prefab there under folder prefix plus object name.
 */
#include <gtest/gtest.h>

#include "engine/BuiltInResources.h"
#include "engine/BuiltInStore.h"
#include "engine/BundleWriter.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/core/GameObjectPool.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using GameFramework::GameObjectPool;

TEST(GameObjectPoolTest, ClonesUntilOneIsParkedThenReusesItAtTheNewPlace) {
    testing_support::Harness h;
    testing_support::TempFolder folder;
    engine::BuiltInStoreWriter store;
    engine::BundleWriter bundle("Prefabs/Coin");
    bundle.Add(*engine::Prefab::FromJson("Coin", {{"root", {{"name", "Coin"}}}}, nullptr));
    ASSERT_TRUE(store.Add("Prefabs/Coin", bundle));
    ASSERT_TRUE(store.WriteFile(folder.File("store")));
    engine::BuiltInResources::SetStoreFile(folder.File("store"));

    GameObjectPool& pool = GameObjectPool::GetInstance();
    engine::SceneObject* first = pool.GetObj("Coin", {1, 2, 3}, "Prefabs/");
    engine::SceneObject* second = pool.GetObj("Coin", {0, 0, 0}, "Prefabs/");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Name(), "Coin");
    EXPECT_EQ(first->GetTransform()->Position(), (engine::Vec3{1, 2, 3}));

    // Parking switches the object off but keeps it, so the next request for "Coin" returns the
    // same pointer, active again and moved to (4, 5, 6), instead of a third clone.
    pool.RecycleObj(first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(pool.GetObj("Coin", {4, 5, 6}, "Prefabs/"), first);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform()->Position(), (engine::Vec3{4, 5, 6}));

    // An unknown name gives a null pointer, and the log carries the full path, prefix included.
    testing_support::LogCapture log;
    EXPECT_EQ(pool.GetObj("Missing", {}, "Prefabs/"), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/Missing"));
}

}  // namespace
