/*
 * Checks the table of sorting layers: lookups between name, id and place in the drawing order, the
 * fallbacks for unknown layers, and adding a layer. The table is shared by the whole process, so
 * the test that adds to it resets it at the end.
 */
#include "engine/SortingLayer.h"

#include <gtest/gtest.h>

#include "engine/ResetRegistry.h"

using engine::SortingLayer;

namespace {

TEST(SortingLayerTest, TheBuiltInLayersDrawBackToFrontInTheirOrder) {
    struct Case {
        std::string_view name;
        int value;
    };
    // The value is the layer's place in the list, and a higher one draws in front.
    const Case cases[] = {{"Default", 0}, {"UIWindow", 1}, {"Top", 2}};
    ASSERT_EQ(SortingLayer::Layers().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto id = SortingLayer::NameToId(c.name);
        ASSERT_TRUE(id.has_value());
        EXPECT_EQ(SortingLayer::IdToName(*id), c.name);
        EXPECT_EQ(SortingLayer::FindById(*id)->name, c.name);
        EXPECT_EQ(SortingLayer::LayerValue(*id), c.value);
        EXPECT_EQ(SortingLayer::LayerValue(c.name), c.value);
    }
    EXPECT_EQ(SortingLayer::NameToId("Default"), SortingLayer::kDefaultId);
}

TEST(SortingLayerTest, UnknownLayersAreNamedByNothingAndCompareAsDefault) {
    EXPECT_FALSE(SortingLayer::NameToId("Nowhere").has_value());
    EXPECT_FALSE(SortingLayer::FindByName("default").has_value());  // names match exactly
    EXPECT_FALSE(SortingLayer::IsValid(77));
    EXPECT_EQ(SortingLayer::IdToName(77), "");
    // Unknown layers get 0, the same value as Default, so only IsValid or a name lookup can tell
    // the two apart.
    EXPECT_EQ(SortingLayer::LayerValue(77), 0);
    EXPECT_EQ(SortingLayer::LayerValue("Nowhere"), 0);
    // An empty name is refused, so no layer is added.
    EXPECT_FALSE(SortingLayer::Add("").has_value());
}

TEST(SortingLayerTest, AddedLayersGoInFrontWithNewIdsUntilTheReset) {
    const auto top = SortingLayer::NameToId("Top");
    EXPECT_EQ(SortingLayer::Add("Top"), top);  // already listed: same place, same id
    const auto overlay = SortingLayer::Add("Overlay");
    ASSERT_TRUE(overlay.has_value());
    EXPECT_NE(*overlay, *top);
    // A new layer goes to the end of the list, so its value passes that of Top, until now the
    // highest.
    EXPECT_GT(SortingLayer::LayerValue(*overlay), SortingLayer::LayerValue(*top));
    EXPECT_EQ(SortingLayer::Layers().back().name, "Overlay");

    // Drops the added layer, leaving the three built-in ones for whichever test runs next.
    engine::ResetRegistry::ResetAll();
    EXPECT_FALSE(SortingLayer::NameToId("Overlay").has_value());
    EXPECT_EQ(SortingLayer::Layers().size(), 3u);
}

}  // namespace
