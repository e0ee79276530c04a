/*
 * Checks what a mesh renderer keeps and derives: its sorting layer, its bounds in the world, and
 * the values it takes from a prefab template. The template test follows the data from JSON to a
 * prefab, to a live object and on to a copy of that object, and finds the same values at each
 * stage.
 */
#include "engine/Renderer.h"

#include <gtest/gtest.h>

#include "engine/Instantiate.h"
#include "engine/Material.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

using engine::Bounds;
using engine::MeshRenderer;
using engine::SceneObject;
using engine::Vec3;

namespace {

TEST(RendererTest, SortingLayersAreNamedOrFallBackToDefault) {
    testing_support::Harness h;
    auto* renderer = SceneObject::Create("Block")->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->SortingLayerName(), "Default");
    EXPECT_EQ(renderer->SortingOrder(), 0);
    struct Case {
        std::string_view name;
        std::string_view layer;
        int value;
    };
    // Names are case-sensitive: "top" is unknown and falls back to Default, as the empty name
    // does.
    const Case cases[] = {
        {"Top", "Top", 2}, {"UIWindow", "UIWindow", 1}, {"", "Default", 0}, {"top", "Default", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a layer other than Default, so a fallback shows as a real change
        // and not as a leftover.
        renderer->SetSortingLayerName("Top");
        renderer->SetSortingLayerName(c.name);
        EXPECT_EQ(renderer->SortingLayerName(), c.layer);
        EXPECT_EQ(renderer->SortingLayerValue(), c.value);
    }
    renderer->SetSortingLayerID(*engine::SortingLayer::NameToId("UIWindow"));
    EXPECT_EQ(renderer->SortingLayerName(), "UIWindow");
    // An ID that belongs to no layer falls back in the same way as an unknown name.
    renderer->SetSortingLayerID(99);
    EXPECT_EQ(renderer->SortingLayerName(), "Default");
}

TEST(RendererTest, WorldBoundsFollowTheTransform) {
    testing_support::Harness h;
    SceneObject* parent = SceneObject::Create("Panel");
    parent->GetTransform()->SetPosition({10, 0, 0});
    parent->GetTransform()->SetLocalScale({2, 2, 2});
    SceneObject* block = SceneObject::Create("Block", parent->GetTransform());
    // The parent's scale and position apply to this, so the block stands at (10, 2, 0) in the
    // world.
    block->GetTransform()->SetLocalPosition({0, 1, 0});
    block->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    auto* renderer = block->AddComponent<MeshRenderer>();
    // The centre is off the pivot, so it turns as well: (0.5, 0, 0) becomes (0, 0, -0.5), doubles
    // to (0, 0, -1) and, added to (10, 2, 0), gives (10, 2, -1).
    renderer->SetLocalBounds(Bounds({0.5f, 0, 0}, {1, 2, 4}));

    const Bounds world = renderer->WorldBounds();
    // Turned a quarter about y: x extent 1 becomes z, z extent 4 becomes x; then scaled by 2.
    EXPECT_TRUE(engine_test::Near(world.center, {10, 2, -1}));
    EXPECT_TRUE(engine_test::Near(world.size, {8, 4, 2}));
}

TEST(RendererTest, TemplateFieldsSetEveryRendererValue) {
    testing_support::Harness h;
    testing_support::LogCapture log;
    // In these brace lists, pairs that start with a string become JSON objects. The extra braces
    // under "components" make an array with one object in it.
    const nlohmann::json root = {{"name", "Coin"},
                                 {"components",
                                  {{{"type", "engine.MeshRenderer"},
                                    {"enabled", false},
                                    {"fields",
                                     {{"sortingLayer", "Top"},
                                      {"sortingOrder", 5},
                                      {"mesh", "Cylinder"},
                                      {"bounds", {{"center", {0, 0.5, 0}}, {"size", {1, 1, 0.2}}}},
                                      {"color", "FFD700"}}}}}}};
    std::vector<std::string> problems;
    auto prefab = engine::Prefab::FromJson("Coin", {{"root", root}}, &problems);
    ASSERT_NE(prefab, nullptr);
    EXPECT_TRUE(problems.empty());
    // Parsing and checking the field values are separate passes; both must find nothing here.
    EXPECT_TRUE(prefab->Tree().CheckFieldValues().empty());
    SceneObject* coin = engine::Instantiate(prefab);
    // Asked for by its base class, the lookup still finds the MeshRenderer.
    auto* renderer = coin->GetComponent<engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    // This comes from the component entry itself, not from its "fields".
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_EQ(renderer->SortingLayerName(), "Top");
    EXPECT_EQ(renderer->SortingOrder(), 5);
    EXPECT_EQ(static_cast<MeshRenderer*>(renderer)->Mesh(), "Cylinder");
    EXPECT_EQ(renderer->LocalBounds(), Bounds({0, 0.5f, 0}, {1, 1, 0.2f}));
    EXPECT_EQ(renderer->GetColor().ToHtmlRGB(), "FFD700");
    EXPECT_TRUE(log.Lines().empty());

    // A copy of the live object carries the same values.
    SceneObject* again = engine::Instantiate(coin);
    // This copy is made from the live object, not from the prefab, so the values have to be
    // carried over from the component.
    auto* copied = again->GetComponent<MeshRenderer>();
    EXPECT_EQ(copied->SortingLayerName(), "Top");
    EXPECT_EQ(copied->Mesh(), "Cylinder");
    EXPECT_EQ(copied->LocalBounds(), renderer->LocalBounds());

    nlohmann::json badLayer = root;
    // Replaces all the fields, so the unknown layer is the one value that can be wrong.
    badLayer["components"][0]["fields"] = {{"sortingLayer", "Nowhere"}};
    auto bad = engine::Prefab::FromJson("Coin", {{"root", badLayer}}, &problems);
    // An unknown layer name does not stop the prefab from being built; the check of the field
    // values reports it.
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->Tree().CheckFieldValues().size(), 1u);
}

}  // namespace
