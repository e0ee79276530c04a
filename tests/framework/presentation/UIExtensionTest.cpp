/*
 * Exercises the UI helper functions on real scene objects: event binding, shared materials,
 * default font, child and corner lookup, and sprites that load later. Input tests bind callbacks
 * that append words to a log, let the harness click or drag, then compare the whole log, which
 * checks order as well as occurrence. The base fixture supplies built-in resources and a canvas; a
 * derived one adds resource services and a ready bundle module for the sprite tests. Sprite
 * requests need frames to run before their result can be read.
 */
#include "framework/presentation/UIExtension.h"

#include <gtest/gtest.h>

#include "engine/Renderer.h"

#include <string>
#include <vector>

#include "engine/BuiltInResources.h"
#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/Font.h"
#include "engine/Material.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "framework/core/AppSetting.h"
#include "framework/presentation/DragEventListener.h"
#include "framework/presentation/UIAtlas.h"
#include "framework/resources/BuiltInResourcePacker.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/framework/resources/BundleBuildForTests.h"
#include "tests/support/Harness.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::SceneObject;
using GameFramework::UIExtension;
using Lines = std::vector<std::string>;

class UIExtensionTest : public ::testing::Test {
protected:
    // Pack first, then point the engine at the result: the store file has to exist before
    // materials or the default font are asked for. A failed pack stops here, so the test body does
    // not run against missing resources.
    void SetUp() override {
        // The game's own built-in resources: the UI materials and the default font.
        const auto packed = GameFramework::BuiltInResourcePacker::Pack(
            testing_support::PackedFixture::SourceRoot() + "/content", store.File("BuiltIn.store"));
        ASSERT_TRUE(packed.ok);
        engine::BuiltInResources::SetStoreFile(store.File("BuiltIn.store"));
        engine::Screen::SetSize(400, 400);
        canvas = ui_test::MakeCanvas("canvas");
    }

    SceneObject* Image(const std::string& name, engine::Rect rect) {
        return ui_test::MakeImage(name, canvas, rect)->GetObject();
    }

    // Members are destroyed in reverse order, so the harness goes before the folder object that
    // holds the store file it was using.
    testing_support::TempFolder store;
    testing_support::Harness h;
    engine::Canvas* canvas = nullptr;
    Lines log;
};

TEST_F(UIExtensionTest, ObjectBindingsReplaceTheirSlotAndButtonBindingsAccumulate) {
    SceneObject* panel = Image("panel", {0, 0, 100, 100});
    UIExtension::AddClick(panel, [this] { log.push_back("first"); });
    int value = 1;
    std::string text = "a";
    // Binding to a plain object overwrites the earlier click handler, so "first" never appears in
    // the log. The extra arguments are copied when bound: 1 and "a" give "1a", although both
    // variables change before the click.
    UIExtension::AddClick(
        panel, [this](int v, const std::string& t) { log.push_back(std::to_string(v) + t); }, value, text);
    value = 2;  // taken at binding time
    text = "b";
    UIExtension::AddEnter(panel, [this] { log.push_back("enter"); });
    UIExtension::AddExit(panel->GetComponent<engine::Image>(), [this] { log.push_back("exit"); });
    UIExtension::AddDown(panel, [this] { log.push_back("down"); });
    UIExtension::AddUp(panel, [this] { log.push_back("up"); });
    ASSERT_TRUE(h.Click("canvas/panel"));
    // The simulated click also brings the pointer in and takes it out again, so enter and exit
    // frame the press. The click handler runs after up.
    EXPECT_EQ(log, (Lines{"enter", "down", "up", "1a", "exit"}));

    log.clear();
    UIExtension::AddClick(
        panel,
        GameFramework::PointerDataArgDelegate([this](const std::any& arg, engine::PointerEventData& data) {
            log.push_back(std::any_cast<std::string>(arg) + (data.position.x > 0 ? "+" : "-"));
        }),
        std::any(std::string("arg")));
    ASSERT_TRUE(h.Click("canvas/panel"));
    EXPECT_EQ(log, (Lines{"enter", "down", "up", "arg+", "exit"}));

    log.clear();
    SceneObject* ok = Image("ok", {200, 200, 100, 50});
    auto* button = ok->AddComponent<engine::Button>();
    // Binding to a Button adds a listener instead of replacing one, so both run, in the order they
    // were added.
    UIExtension::AddClick(button, [this] { log.push_back("one"); });
    UIExtension::AddClick(button, [this] { log.push_back("two"); });
    ASSERT_TRUE(h.Click("canvas/ok"));
    EXPECT_EQ(log, (Lines{"one", "two"}));
}

TEST_F(UIExtensionTest, AClickThatDestroysItsObjectEndsThere) {
    SceneObject* panel = Image("panel", {0, 0, 100, 100});
    // The log line is written before the destroy, and the handler touches no capture after it. The
    // rest of the click sequence then has to finish without the object.
    UIExtension::AddClick(panel, [panel, this] {
        log.push_back("click");
        engine::DestroyImmediate(panel);
    });
    ASSERT_TRUE(h.Click("canvas/panel"));
    EXPECT_EQ(log, (Lines{"click"}));
    EXPECT_EQ(SceneObject::Find("canvas/panel"), nullptr);
}

TEST_F(UIExtensionTest, ADragRaisesItsStepsAndNoClickAndATapRaisesTheClick) {
    SceneObject* card = Image("card", {0, 0, 100, 100});
    auto* drag = GameFramework::DragEventListener::Get(card, std::any(7));
    // A second Get on the same object returns the existing listener but overwrites its argument,
    // so 7 becomes 8. Code that shares a listener shares that one value.
    EXPECT_EQ(GameFramework::DragEventListener::Get(card, std::any(8)), drag);
    EXPECT_EQ(std::any_cast<int>(drag->arg), 8);
    drag->onBeginDrag = [this](engine::PointerEventData&) {
        log.push_back("begin");
    };
    drag->onDrag = [this](engine::PointerEventData&) {
        log.push_back("drag");
    };
    drag->onClick = [this](engine::PointerEventData&) {
        log.push_back("click");
    };
    // AddDragEnd works alongside the handlers set directly on the listener: its "end" closes the
    // same sequence that onBeginDrag opens.
    UIExtension::AddDragEnd(card, [this] { log.push_back("end"); });
    ASSERT_TRUE(h.Drag("canvas/card", {200, 0}, 4));
    EXPECT_EQ(log.front(), "begin");
    EXPECT_EQ(log.back(), "end");
    EXPECT_EQ(std::count(log.begin(), log.end(), "click"), 0);
    // Only a lower bound is checked, so the test does not depend on how many of the 4 moves are
    // spent before the drag counts as begun.
    EXPECT_GE(std::count(log.begin(), log.end(), "drag"), 3);
    EXPECT_FALSE(drag->IsDragging());
    log.clear();
    ASSERT_TRUE(h.Click("canvas/card"));
    EXPECT_EQ(log, (Lines{"click"}));

    // A drag whose begin destroys the object reads nothing of it afterwards.
    drag->onBeginDrag = [card](engine::PointerEventData&) {
        engine::DestroyImmediate(card);
    };
    // The drag starts from a screen point, (50, 50), which lies inside the card's 100 by 100 area.
    // The card is destroyed in the first callback, so the remaining moves and the release have no
    // object to go to.
    h.Drag(engine::Vec2{50, 50}, {200, 0}, 4);
    EXPECT_EQ(SceneObject::Find("canvas/card"), nullptr);
}

TEST_F(UIExtensionTest, MaterialsAreSharedAndOffGivesTheDefaultBack) {
    auto* a = Image("a", {0, 0, 10, 10})->GetComponent<engine::Image>();
    auto* b = Image("b", {0, 0, 10, 10})->GetComponent<engine::Image>();
    // Both images use one light material, so the brightness belongs to the material and not to the
    // image: setting b to 1.2 also changes a, which had asked for 2.0.
    UIExtension::SetLight(a, true, 2.0f);
    UIExtension::SetLight(b, true, 1.2f);
    ASSERT_NE(UIExtension::LightMaterial(), nullptr);
    EXPECT_EQ(a->GetMaterial(), b->GetMaterial());
    EXPECT_FLOAT_EQ(a->GetMaterial()->GetFloat("_Bright"), 1.2f);
    UIExtension::SetGray(a, false);  // removes the light as well
    EXPECT_FALSE(a->HasOwnMaterial());
    UIExtension::SetGray(a, true);
    // Comparing pointers shows that the image holds the shared grey material itself and not a copy
    // of it.
    EXPECT_EQ(a->GetMaterial(), UIExtension::GrayMaterial());
    UIExtension::Setflash(b, true);
    EXPECT_EQ(b->GetMaterial(), UIExtension::FlashMaterial());
    UIExtension::CloseAllLight(b);
    EXPECT_FALSE(b->HasOwnMaterial());

    // The object form: outline and shadow effects off while grey, on again after, also those
    // that were off before.
    SceneObject* row = Image("row", {0, 0, 10, 10});
    // The label sits below the row, so the checks on it show that the object form of SetGray
    // reaches children as well as the object passed in.
    SceneObject* label =
        ui_test::MakeImage("label", row->GetComponent<engine::Image>(), {0, 0, 5, 5})->GetObject();
    auto* outline = label->AddComponent<engine::Outline>();
    auto* shadow = row->AddComponent<engine::Shadow>();
    shadow->SetEnabled(false);
    UIExtension::SetGray(row, true);
    EXPECT_EQ(label->GetComponent<engine::Image>()->GetMaterial(), UIExtension::GrayMaterial());
    EXPECT_FALSE(outline->Enabled());
    UIExtension::SetGray(row, false);
    EXPECT_FALSE(label->GetComponent<engine::Image>()->HasOwnMaterial());
    EXPECT_TRUE(outline->Enabled());
    EXPECT_TRUE(shadow->Enabled());
    UIExtension::SetGrayByUIMark(row, true);
    EXPECT_EQ(row->GetComponent<engine::Image>()->GetMaterial(), UIExtension::MarkGrayMaterial());

    // Only the alpha may change. Red is read back as 1 to show that the rest of the colour was
    // kept.
    UIExtension::SetAlpha(a, 0.25f);
    EXPECT_FLOAT_EQ(a->GetColor().a, 0.25f);
    EXPECT_FLOAT_EQ(a->GetColor().r, 1.0f);
}

TEST_F(UIExtensionTest, TheDefaultFontOnlyForATextWithoutOne) {
    auto* plain = SceneObject::Create("plain")->AddComponent<engine::Text>();
    UIExtension::SetDefultFont(plain);
    ASSERT_NE(plain->GetFont(), nullptr);
    EXPECT_EQ(plain->GetFont(), UIExtension::DefaultFont());
    auto* own = SceneObject::Create("own")->AddComponent<engine::Text>();
    const auto font = std::make_shared<engine::Font>("Mine", "", engine::FontMetrics{});
    // A font set beforehand must survive the call, so the helper can be run over texts without
    // regard to which ones already have a font.
    own->SetFont(font);
    UIExtension::SetDefultFont(own);
    EXPECT_EQ(own->GetFont(), font);
}

TEST_F(UIExtensionTest, ChildrenAndScreenCorners) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject::Create("one", parent->GetTransform());
    SceneObject* two = SceneObject::Create("two", parent->GetTransform());
    SceneObject::Create("deep", two->GetTransform());
    // Direct children only, in the order they were created: "deep" is a grandchild and is left
    // out, which gives a size of 2.
    const auto children = UIExtension::GetChildrenTransform(parent);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[1], two->GetTransform());

    auto* rect = ui_test::MakeRect("box", canvas, {100, 100, 200, 100});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({200, 150});
    // The corners come back left pair first, higher y before lower y. With the centre at (200,
    // 150) and a size of 200 by 100 they are (100, 200), (100, 100), (300, 200) and (300, 100).
    const auto corners = UIExtension::GetRect4ScreenPointPoint(rect, nullptr);
    const engine::Vec2 centre{200, 150};
    EXPECT_TRUE(ui_test::Near(corners[0], centre + engine::Vec2{-100, 50}));
    EXPECT_TRUE(ui_test::Near(corners[1], centre + engine::Vec2{-100, -50}));
    EXPECT_TRUE(ui_test::Near(corners[2], centre + engine::Vec2{100, 50}));
    EXPECT_TRUE(ui_test::Near(corners[3], centre + engine::Vec2{100, -50}));
}

class UIExtensionSpriteTest : public UIExtensionTest {
protected:
    // The base class is built first, so the harness exists when ReadyModule needs it. The services
    // are a member and are therefore installed before this body asks for the module. SetUp, and
    // with it the canvas, comes later.
    UIExtensionSpriteTest() : services_(testing_support::PackedFixture::Shared("windows")) {
        GameFramework::AppSetting::SetMineGameName("FixtureGame");
        module_ = resources_test::ReadyModule(h);
    }
    // As a member of the derived class this is destroyed before the base's harness, so the
    // services end while the harness still exists.
    resources_test::InstalledServices services_;
    GameFramework::AssetbundleModule* module_ = nullptr;
};

TEST_F(UIExtensionSpriteTest, SpritesArriveLaterAndOnlyPublickIconFallsBackToDefault) {
    ASSERT_NE(module_, nullptr);
    auto* coin = Image("coin", {0, 0, 10, 10})->GetComponent<engine::Image>();
    auto* missing = Image("missing", {0, 0, 10, 10})->GetComponent<engine::Image>();
    auto* other = Image("other", {0, 0, 10, 10})->GetComponent<engine::Image>();
    auto* gone = Image("gone", {0, 0, 10, 10})->GetComponent<engine::Image>();
    UIExtension::SetSprite(coin, "coin", std::string(GameFramework::UIAtlas::PublickIcon), true);
    UIExtension::SetSprite(missing, "nothing", std::string(GameFramework::UIAtlas::PublickIcon));
    UIExtension::SetSprite(other, "nothing", "Shop");
    UIExtension::SetSprite(gone, "coin", std::string(GameFramework::UIAtlas::PublickIcon));
    // The request for this image is still pending when its object goes. The late result has to
    // notice that and leave the image alone.
    engine::DestroyImmediate(gone->GetObject());
    EXPECT_EQ(coin->GetSprite(), nullptr);  // not yet
    h.RunUntil([&] { return coin->GetSprite() != nullptr; }, 50);
    ASSERT_NE(coin->GetSprite(), nullptr);
    EXPECT_EQ(coin->GetSprite()->Name(), "coin");
    // The final true passed to SetSprite makes the rect take the sprite's size: it was created 10
    // by 10 and ends 8 by 8.
    EXPECT_EQ(coin->GetObject()->GetComponent<engine::RectTransform>()->Size(), (engine::Vec2{8, 8}));
    // The wait above ends as soon as "coin" is there. These extra steps let the other requests
    // finish, since a null sprite on "other" means something only once its lookup is over.
    h.Step(10);
    ASSERT_NE(missing->GetSprite(), nullptr);
    EXPECT_EQ(missing->GetSprite()->Name(), "Default");
    EXPECT_EQ(other->GetSprite(), nullptr);  // no fallback outside PublickIcon
}

// Sprite renderers fall back to "Default" in "PublickBK" only, the reverse of UI images.
TEST_F(UIExtensionSpriteTest, SpriteRenderersFallBackInPublickBKOnly) {
    ASSERT_NE(module_, nullptr);
    auto* wall = engine::SceneObject::Create("wall")->AddComponent<engine::SpriteRenderer>();
    auto* missing = engine::SceneObject::Create("missing")->AddComponent<engine::SpriteRenderer>();
    auto* icon = engine::SceneObject::Create("icon")->AddComponent<engine::SpriteRenderer>();
    const std::string background(GameFramework::UIAtlas::PublickBg);
    UIExtension::SetSpriteImage(wall, "wall", background);
    UIExtension::SetSpriteImage(missing, "nothing", background);
    // The same missing name as above but in the icon atlas, so the atlas alone decides whether a
    // fallback is used.
    UIExtension::SetSpriteImage(icon, "nothing", std::string(GameFramework::UIAtlas::PublickIcon));
    h.RunUntil([&] { return wall->GetSprite() != nullptr; }, 50);
    // Gives the two failing lookups time to finish after "wall" has arrived, so the null check on
    // "icon" is not simply too early.
    h.Step(10);
    ASSERT_NE(wall->GetSprite(), nullptr);
    EXPECT_EQ(wall->GetSprite()->Name(), "wall");
    ASSERT_NE(missing->GetSprite(), nullptr);
    EXPECT_EQ(missing->GetSprite()->Name(), "Default");
    EXPECT_EQ(icon->GetSprite(), nullptr);
}

}  // namespace
