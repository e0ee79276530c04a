/*
 * Tests looking up scene objects by name through a list of outlet records, built by hand or read
 * from a JSON template. A small component defined here holds the list as a registered field, so
 * template parsing, cloning and writing back can reach it. The tests build an object tree, wrap
 * its owner in an OutletObjects and compare the answers with the tree. A LogCapture opened before
 * the lookups tells which of them warn and which stay silent.
 */
#include "framework/resources/OutletObjects.h"

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Destroy.h"
#include "engine/Instantiate.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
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

// The registered names must match the template text used below: "OutletTest.TestOutlet" is what
// its "type" asks for, and "OutletInfos" is the key under "fields". Changing one side alone breaks
// the template test.
TOWER_REGISTER_TYPE(TestOutlet, type) {
    type.FullName("OutletTest.TestOutlet")
        .Base<engine::Component>()
        .StructList("OutletInfos", &TestOutlet::infos);
}

TEST(OutletObjectsTest, NamesMapToTheListedObjects) {
    testing_support::Harness h;
    auto* layout = engine::SceneObject::Create("NativeAd");
    auto* title = engine::SceneObject::Create("Title", layout->GetTransform());
    title->AddComponent<Marker>();
    auto* icon = engine::SceneObject::Create("Icon", layout->GetTransform());
    auto* outlet = layout->AddComponent<TestOutlet>();
    // Three situations: an object with a Marker, an object without one, and a listed name with no
    // object. The last still counts as an entry, hence the 3 below.
    outlet->infos = {{"title", "Text", title}, {"icon", "Image", icon}, {"none", "Image", nullptr}};

    OutletObjects outlets(layout);
    EXPECT_EQ(outlets.OwnerName(), "NativeAd");
    EXPECT_EQ(outlets.Count(), 3u);
    EXPECT_EQ(outlets.GetGameObject("title"), title);
    EXPECT_NE(outlets.GetComponen<Marker>("title"), nullptr);
    EXPECT_EQ(outlets.GetComponen<Marker>("icon"), nullptr);

    LogCapture log;
    // A name that is listed but has no object answers null without a warning; the unlisted
    // "button" further down also answers null but logs one.
    EXPECT_EQ(outlets.GetGameObject("none"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(outlets.GetComponen<Marker>("button"), nullptr);
    // ASSERT ends the test here if nothing was logged, so that Lines()[0] below is not read from
    // an empty list.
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

TEST(OutletObjectsTest, TemplateEntriesPointIntoEachCopy) {
    testing_support::Harness h;
    LogCapture log;
    // References are paths from the template's root, so "Buttons/btnTrue" goes down two levels.
    // The last entry has no Object and no ComponentType and must come out with a null object and a
    // blank type.
    const nlohmann::json root = nlohmann::json::parse(R"({
        "name": "ConfirmUI",
        "components": [{"type": "OutletTest.TestOutlet", "fields": {"OutletInfos": [
            {"Name": "btnTrue", "ComponentType": "Button", "Object": {"$ref": "Buttons/btnTrue"}},
            {"Name": "content", "ComponentType": "Text", "Object": {"$ref": "content"}},
            {"Name": "root", "Object": {"$ref": ""}},
            {"Name": "unset"}
        ]}}],
        "children": [{"name": "Buttons", "children": [{"name": "btnTrue"}]}, {"name": "content"}]})");
    std::vector<std::string> problems;
    const auto prefab = engine::Prefab::FromJson("ConfirmUI", {{"root", root}}, &problems);
    ASSERT_NE(prefab, nullptr);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    EXPECT_TRUE(prefab->Tree().CheckFieldValues().empty());

    engine::SceneObject* first = engine::Instantiate(prefab);
    engine::SceneObject* second = engine::Instantiate(prefab);
    engine::SceneObject* third = engine::Instantiate(second);  // a copy of a live copy
    for (engine::SceneObject* copy : {first, second, third}) {
        const auto& infos = copy->GetComponent<TestOutlet>()->infos;
        ASSERT_EQ(infos.size(), 4u);
        EXPECT_EQ(infos[0].Name, "btnTrue");
        EXPECT_EQ(infos[0].ComponentType, "Button");
        // The expected object is looked up in the copy itself. A reference still pointing into the
        // template, or into the copy that this one was cloned from, would fail here even though
        // the names agree.
        EXPECT_EQ(infos[0].Object.Get(), copy->GetTransform()->Find("Buttons/btnTrue")->GetObject());
        EXPECT_EQ(infos[1].Object.Get(), copy->GetTransform()->Find("content")->GetObject());
        EXPECT_EQ(infos[2].Object.Get(), copy);
        EXPECT_EQ(infos[3].Object.Get(), nullptr);
        EXPECT_EQ(infos[3].ComponentType, "");
        OutletObjects outlets(copy);
        EXPECT_EQ(outlets.GetGameObject("content"), infos[1].Object.Get());
    }
    EXPECT_TRUE(log.Lines().empty());

    // The written form reads back the same.
    const nlohmann::json written = prefab->Tree().ToTemplateJson();
    EXPECT_EQ(written["components"][0]["fields"]["OutletInfos"][0]["Object"],
              nlohmann::json({{"$ref", "Buttons/btnTrue"}}));

    nlohmann::json bad = root;
    // Bad entries do not stop the prefab from being made. Three of the four are reported while
    // parsing; the number given as a Name passes that stage and shows up in CheckFieldValues, so 3
    // + 1 accounts for the four.
    bad["components"][0]["fields"]["OutletInfos"] =
        nlohmann::json::parse(R"([{"Name": 5}, {"Object": {"$ref": "nowhere"}}, {"Colour": 1}, 7])");
    // The same list is reused, and the EXPECT above would not have stopped the test, so old
    // entries must go before counting.
    problems.clear();
    const auto faulty = engine::Prefab::FromJson("ConfirmUI", {{"root", bad}}, &problems);
    ASSERT_NE(faulty, nullptr);
    EXPECT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);  // path, field, item
    EXPECT_EQ(faulty->Tree().CheckFieldValues().size(), 1u);               // the number as a name
}

TEST(OutletObjectsTest, OwnersWithoutAnOutletStayEmpty) {
    testing_support::Harness h;
    LogCapture log;
    // A null owner is accepted silently, while a real object lacking the component gives the same
    // empty result plus one log line.
    OutletObjects none(nullptr);
    EXPECT_EQ(none.Count(), 0u);
    EXPECT_TRUE(log.Lines().empty());

    OutletObjects bare(engine::SceneObject::Create("Bare"));
    EXPECT_EQ(bare.Count(), 0u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "[Bare]对象未挂载Outlet组件");
}

}  // namespace
