/*
 * Draws the reference pool page inside a component and reads the recorded GUI output to check its
 * rows, headings and order. Two pools are filled first, one by adding spare objects and one by an
 * acquire and release, and the page is then stepped and searched by label. A click on the toggle
 * must change both the heading and the sort order.
 */
#include "debug/ReferencePoolInformationWindow.h"

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "framework/core/IReference.h"
#include "framework/core/ReferencePool.h"
#include "tests/debug/ConsoleFixture.h"

namespace zoo::b {
struct Ant : GameFramework::IReference {
    void Clear() override {}
};
}  // namespace zoo::b
namespace zoo::a {
struct Zebra : GameFramework::IReference {
    void Clear() override {}
};
}  // namespace zoo::a

namespace {

class PageDrawer : public engine::Component {
public:
    GameFramework::ReferencePoolInformationWindow page;

protected:
    void OnGUI() override {
        engine::gui::Gui::BeginArea({0, 0, 800, 600});
        page.OnDraw();
        engine::gui::Gui::EndArea();
    }
};

using ReferencePoolPageTest = debug_test::ConsoleTest;

TEST_F(ReferencePoolPageTest, GroupsByModuleAndTheToggleSwitchesHeaderAndSortOnOnePass) {
    GameFramework::ReferencePool::Add<zoo::a::Zebra>(2);
    // Taking and returning one object is enough to make the pool exist and be counted.
    GameFramework::ReferencePool::Release(GameFramework::ReferencePool::Acquire<zoo::b::Ant>());
    engine::SceneObject::Create("pools")->AddComponent<PageDrawer>();
    h.Step(2);
    EXPECT_EQ(Row("Reference Pool Count"), "2");
    EXPECT_EQ(Row("Enable Strict Check"), "False");
    EXPECT_TRUE(HasLabel("<b>Assembly: zoo</b>"));
    EXPECT_TRUE(HasLabel("<b>Class Name</b>"));
    // Matching on the end of the label finds both the short and the full form of a name.
    auto order = [&] {
        std::vector<std::string> names;
        for (const auto& r : rec.Transcript()) {
            if (r.kind == Kind::Label && (r.text.ends_with("Ant") || r.text.ends_with("Zebra"))) {
                names.push_back(r.text);
            }
        }
        return names;
    };
    EXPECT_EQ(order(), (std::vector<std::string>{"Ant", "Zebra"}));
    // Zebra: 2 unused, 2 added.
    EXPECT_EQ(Row("Zebra"), "2");
    // No step follows the click, so the new heading and order must already be in the output it
    // leaves.
    ASSERT_TRUE(rec.Click(Kind::Toggle, "Show Full Class Name"));
    EXPECT_TRUE(HasLabel("<b>Full Class Name</b>"));
    EXPECT_EQ(order(), (std::vector<std::string>{"zoo.a.Zebra", "zoo.b.Ant"}));
}

}  // namespace
