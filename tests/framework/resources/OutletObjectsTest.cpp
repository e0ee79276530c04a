#include "framework/resources/OutletObjects.h"

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Destroy.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

using GameFramework::IUIoutlet;
using GameFramework::OutletInfo;
using GameFramework::OutletObjects;
using testing_support::LogCapture;

namespace {

class TestOutlet final : public engine::Component, public IUIoutlet {
public:
    engine::SceneObject* MgameObject() const override { return GetObject(); }
    const std::vector<OutletInfo>& OutletInfos() const override { return infos; }
    std::vector<OutletInfo> infos;
};

class Marker final : public engine::Component {};

TEST(OutletObjectsTest, NamesMapToTheListedObjects) {
    testing_support::Harness h;
    auto* layout = engine::SceneObject::Create("NativeAd");
    auto* title = engine::SceneObject::Create("Title", layout->GetTransform());
    title->AddComponent<Marker>();
    auto* icon = engine::SceneObject::Create("Icon", layout->GetTransform());
    auto* outlet = layout->AddComponent<TestOutlet>();
    outlet->infos = {{"title", "Text", title}, {"icon", "Image", icon}, {"none", "Image", nullptr}};

    OutletObjects outlets(layout);
    EXPECT_EQ(outlets.OwnerName(), "NativeAd");
    EXPECT_EQ(outlets.Count(), 3u);
    EXPECT_EQ(outlets.GetGameObject("title"), title);
    EXPECT_NE(outlets.GetComponen<Marker>("title"), nullptr);
    EXPECT_EQ(outlets.GetComponen<Marker>("icon"), nullptr);

    LogCapture log;
    EXPECT_EQ(outlets.GetGameObject("none"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(outlets.GetComponen<Marker>("button"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, "在[NativeAd]未找到GameObject对象,请在UIOutlet中设置:button");

    // A destroyed object reads as none.
    engine::DestroyImmediate(icon);
    EXPECT_EQ(outlets.GetGameObject("icon"), nullptr);

    outlets.Dispose();
    EXPECT_EQ(outlets.OwnerName(), "");
    EXPECT_EQ(outlets.Count(), 0u);
}

TEST(OutletObjectsTest, OwnersWithoutAnOutletStayEmpty) {
    testing_support::Harness h;
    LogCapture log;
    OutletObjects none(nullptr);
    EXPECT_EQ(none.Count(), 0u);
    EXPECT_TRUE(log.Lines().empty());

    OutletObjects bare(engine::SceneObject::Create("Bare"));
    EXPECT_EQ(bare.Count(), 0u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "[Bare]对象未挂载Outlet组件");
}

}  // namespace
