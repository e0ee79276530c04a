// The effect module over a packed fixture with one template of each kind, under a UI canvas seen by
// an orthographic UI camera (one world unit a pixel, as the game's canvas is set up).
#include "framework/presentation/EffectModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Bundle.h"
#include "engine/BundleWriter.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/SortingLayer.h"
#include "engine/TextAsset.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/resources/AssetbundleModule.h"
#include "framework/resources/ConfigRead.h"
#include "framework/resources/ResourcesInfo.h"
#include "tests/framework/presentation/WindowsTestWorld.h"
#include "tests/framework/resources/BundleBuildForTests.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedFixture.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using GameFramework::BaseEffect;
using GameFramework::EffectData;
using GameFramework::EffectModule;
using testing_support::PackedFixture;

// These ids double as keys of the table built below. kUI and kTimedUI name the same Star template
// on purpose, so loading it for one id makes it available to the other; a later test depends on
// that.
constexpr int kUI = 1;
constexpr int kFly = 2;
constexpr int kLine = 3;
constexpr int kScene = 4;
constexpr int kTimedUI = 5;

EffectData Row(int id, int type, const char* res, double duration) {
    EffectData row;
    row.id = id;
    row.type = type;
    row.res = res;
    row.duration = duration;
    return row;
}

// Type 0 is a UI effect, 1 a fly effect, 2 a line and 3 a scene effect. A duration of 0 means the
// effect stays until it is closed. Coin's 10 s is far longer than the flight times the tests pass,
// so an effect that wrongly followed the row would still be there when its end is checked.
EffectModule::EffectTable Table() {
    EffectModule::EffectTable table;
    for (const EffectData& row : {Row(kUI, 0, "Star", 0), Row(kFly, 1, "Coin", 10), Row(kLine, 2, "Beam", 0),
                                  Row(kScene, 3, "Spark", 0), Row(kTimedUI, 0, "Star", 1.5)}) {
        table[row.id] = row;
    }
    return table;
}

// The game's UI canvas: camera space through an orthographic camera 100 units in front of it.
SceneObject* MakeCameraCanvas() {
    engine::Screen::SetSize(720, 1280);
    SceneObject* object = SceneObject::Create("GFUICanvas");
    object->SetTag("GFUICanvas");
    engine::RectTransform::Require(object);
    SceneObject* eye = SceneObject::Create("UICamera", object->GetTransform());
    eye->GetTransform()->SetLocalPosition({0, 0, -100});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is half the visible height: 1280 / 2 = 640, which makes 1280 world
    // units cover 1280 pixels. A different screen height needs a matching size here, or the
    // distances in the line test no longer hold.
    camera->SetOrthographicSize(640);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    return object;
}

// Sets up the scene, the packed bundles and an initialised module for each test. The table is left
// unset, so a test either calls SetEffectData first or has the module read its table from the
// config bundle.
class EffectModuleTest : public ::testing::Test {
protected:
    EffectModuleTest()
        : canvas_(MakeCameraCanvas()),
          windows_(h, PackedFixture::Shared("effects"), false),
          assets_(resources_test::ReadyModule(h)) {
        // No frame runs between this call and SetUp's check of IsInitialized, so the module has to
        // be ready when Initialize returns.
        effects = GameFramework::GameFrameEntry::GetModule<EffectModule>();
        GameFramework::GameFrameEntry::Initialize(*effects, [] {});
    }

    // The checks sit here and not in the constructor because a fatal ASSERT needs a function
    // returning void, and a failure here skips the test body.
    void SetUp() override {
        ASSERT_TRUE(windows_.ready);
        ASSERT_NE(assets_, nullptr);
        ASSERT_TRUE(effects->IsInitialized);
    }

    // Looks the effect up anew on every poll, since it may end or be closed while frames run. A
    // UID the module does not hold, including the 0 of a failed Show, uses up all the frames and
    // gives false.
    bool Loaded(int uid, int maxFrames = 30) {
        return h.RunUntil([&] { return effects->Get(uid) && effects->Get(uid)->EffectObject(); }, maxFrames);
    }
    // Null has two meanings: the module holds no such UID, or the effect is held but its copy has
    // not arrived. Tests that need to tell them apart ask effects->Get as well.
    SceneObject* ObjectOf(int uid) const {
        const auto effect = effects->Get(uid);
        return effect ? effect->EffectObject() : nullptr;
    }
    std::vector<std::string> Errors() const { return log.Texts(engine::LogLevel::Error); }

    // Members are built in the order they are declared, whatever the initialiser list says: the
    // harness first, then the log, the canvas, the windows world and the assets. Keep h on top, so
    // that it exists before any scene object is made and is destroyed last.
    testing_support::Harness h;
    testing_support::LogCapture log;
    EffectModule* effects = nullptr;

private:
    SceneObject* canvas_;
    windows_test::WindowsWorld windows_;
    GameFramework::AssetbundleModule* assets_;
};

TEST_F(EffectModuleTest, UIDsCountUpAcrossKindsAndEachKindFindsItsParent) {
    effects->SetEffectData(Table());
    SceneObject* from = SceneObject::Create("From", SceneObject::Find("GFUICanvas")->GetTransform());
    const int ui = effects->Show(kUI, nullptr);
    const int world = effects->Show(kScene, Vec3{1, 2, 3}, nullptr);
    // The third vector is the target and the 1.0f the flight time in seconds; the trailing -1, -1
    // leave sorting layer and order to the module.
    const int fly = effects->Show(kFly, {}, {}, {0, 100, 0}, 1.0f, nullptr, -1, -1);
    const int line = effects->Show(kLine, from->GetTransform());
    // Takes its number from the same counter as Show, hence UID 5 after four shown effects, but
    // the caller owns it: neither Effects nor CloseAll reaches it.
    const auto loose = effects->CreateEffect<GameFramework::UIEffect>(kUI, nullptr, -1);
    EXPECT_EQ((std::vector<int>{ui, world, fly, line}), (std::vector<int>{1, 2, 3, 4}));
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->UID, 5);
    EXPECT_EQ(effects->Effects().size(), 4u);  // a created effect is not held
    EXPECT_NE(std::dynamic_pointer_cast<GameFramework::FlyEffect>(effects->Get(fly)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<GameFramework::LineEffect>(effects->Get(line)), nullptr);

    ASSERT_TRUE(Loaded(ui) && Loaded(world) && Loaded(fly) && Loaded(line));
    EXPECT_EQ(ObjectOf(ui)->GetTransform()->Parent()->GetObject(), effects->UIRoot());
    EXPECT_EQ(effects->UIRoot()->GetTransform()->Parent()->GetObject(), SceneObject::Find("GFUICanvas"));
    EXPECT_EQ(ObjectOf(fly)->GetTransform()->Parent()->GetObject(), effects->UIRoot());
    EXPECT_EQ(ObjectOf(world)->GetTransform()->Parent()->GetObject(), effects->WorldRoot());
    EXPECT_EQ(ObjectOf(world)->GetTransform()->LocalPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(SceneObject::Find("/__WorldEffectRoot"), effects->WorldRoot());
    EXPECT_EQ(ObjectOf(line)->GetTransform()->Parent(), effects->LineRoot()->GetTransform());
    EXPECT_EQ(effects->LineRoot()->GetTransform()->Parent()->GetObject()->Name(), "UIRoot");
    const auto* lineCanvas = effects->LineRoot()->GetComponent<engine::Canvas>();
    EXPECT_TRUE(lineCanvas->OverrideSorting());
    EXPECT_EQ(lineCanvas->SortingOrder(), 100);
    EXPECT_EQ(lineCanvas->SortingLayerName(), "Top");

    // Effects without a duration stay until closed.
    h.RunFor(2.0);
    EXPECT_EQ(effects->Effects().size(), 3u);  // the fly effect has arrived
    // 12345 was never handed out; closing an unknown UID has to pass without effect.
    effects->Close(12345);
    effects->CloseAll();
    EXPECT_TRUE(effects->Effects().empty());
    // Closed copies leave the scene at the end of the frame, so the child count is right only
    // after a step.
    h.Step();
    EXPECT_EQ(effects->UIRoot()->GetTransform()->ChildCount(), 1);  // the loose one
}

// Checks where layer and order come from. A given order is used as it is, on layer Top unless a
// layer id comes with it. Without an order, the effect goes one above the nearest canvas and on
// that canvas's layer; with no canvas above, it stays at Default and -1.
TEST_F(EffectModuleTest, SortingOrdersFollowTheGivenOrderOrTheNearestCanvas) {
    effects->SetEffectData(Table());
    SceneObject* ui = SceneObject::Find("GFUICanvas");
    SceneObject* panel = SceneObject::Create("Panel", ui->GetTransform());
    engine::RectTransform::Require(panel);
    auto* panelCanvas = panel->AddComponent<engine::Canvas>();
    panelCanvas->SetOverrideSorting(true);
    panelCanvas->SetSortingLayerName("UIWindow");
    panelCanvas->SetSortingOrder(10);
    // Show takes a layer by id while the renderers are compared by name, so the case table needs
    // both forms.
    const int uiWindow = *engine::SortingLayer::NameToId("UIWindow");

    struct Case {
        const char* what;
        int id;
        engine::Transform* parent;
        int layerId;
        int order;
        const char* layer;
        int rendererOrder;
        int glowOrder;  // the template's own canvas of order 2; -1 without one
    };
    // A canvas inside the template keeps its distance from the effect's order. Under the panel: 10
    // + 1 = 11 for the renderer, 11 + 2 = 13 for the glow. Under the UI canvas: 0 + 1 = 1, then 1
    // + 2 = 3. With order 5 given: 5, then 5 + 2 = 7.
    const Case cases[] = {
        {"given order, layer Top", kUI, nullptr, -1, 5, "Top", 5, 7},
        {"given layer by id", kUI, nullptr, uiWindow, 3, "UIWindow", 3, 5},
        {"a canvas of order 10 above", kUI, panel->GetTransform(), -1, -1, "UIWindow", 11, 13},
        {"the UI canvas above", kUI, nullptr, -1, -1, "Default", 1, 3},
        {"no canvas above", kScene, nullptr, -1, -1, "Default", -1, -1},
        {"no canvas above, order given", kScene, nullptr, -1, 4, "Top", 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int uid = effects->Show(c.id, Vec3{}, c.parent, c.layerId, c.order);
        ASSERT_TRUE(Loaded(uid));
        SceneObject* object = ObjectOf(uid);
        const auto renderers = object->GetComponentsInChildren<engine::Renderer>();
        ASSERT_EQ(renderers.size(), 1u);
        EXPECT_EQ(renderers[0]->SortingLayerName(), c.layer);
        EXPECT_EQ(renderers[0]->SortingOrder(), c.rendererOrder);
        EXPECT_EQ(effects->Get(uid)->SortingOrder(), c.rendererOrder);
        const auto canvases = object->GetComponentsInChildren<engine::Canvas>();
        if (c.glowOrder == -1) {
            EXPECT_TRUE(canvases.empty());
        } else {
            ASSERT_EQ(canvases.size(), 1u);
            EXPECT_EQ(canvases[0]->SortingOrder(), c.glowOrder);
            EXPECT_EQ(canvases[0]->SortingLayerName(), c.layer);
        }
        effects->Close(uid);
    }
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The clock runs in three parts: 2 s at half speed give 1 s, 0.4 s more make 1.4 s, still short of
// 1.5, and another 0.2 s make 1.6 s, past it. The 0.1 s on either side absorbs the frames spent
// stepping, so keep that margin when changing a number.
TEST_F(EffectModuleTest, ATimedEffectEndsAfterItsDurationOfScaledTime) {
    effects->SetEffectData(Table());
    const int uid = effects->Show(kTimedUI, nullptr);
    effects->Get(uid)->SetWorldPosition({5, 6, 7});  // applied once the copy is there
    ASSERT_TRUE(Loaded(uid));
    h.Step();
    EXPECT_NEAR(Vec3::Distance(ObjectOf(uid)->GetTransform()->Position(), {5, 6, 7}), 0.0f, 1e-3f);
    EXPECT_DOUBLE_EQ(effects->GetEffectDuration(uid), 1.5);
    engine::Time::SetTimeScale(0.5f);
    h.RunFor(2.0);  // 1 s of game time
    ASSERT_NE(effects->Get(uid), nullptr);
    engine::Time::SetTimeScale(1.0f);
    h.RunFor(0.4);
    ASSERT_NE(effects->Get(uid), nullptr);
    // Taken while the effect lives, because ObjectOf gives null as soon as the module drops the
    // UID. The Ref shows separately that the copy itself was destroyed.
    engine::Ref<SceneObject> object(ObjectOf(uid));
    h.RunFor(0.2);
    EXPECT_EQ(effects->Get(uid), nullptr);
    // A UID that has ended answers 0 instead of failing.
    EXPECT_EQ(effects->GetEffectDuration(uid), 0.0);
    EXPECT_EQ(object.Get(), nullptr);
}

TEST_F(EffectModuleTest, ACopyOfATemplateAlreadyLoadedPlaysWithinTheShowCall) {
    effects->SetEffectData(Table());
    ASSERT_TRUE(Loaded(effects->Show(kUI, nullptr)));
    const int uid = effects->Show(kTimedUI, nullptr);
    // No frame may run between Show and this lookup: the point is that the copy is there when Show
    // returns. A step in between would let a slower, deferred load pass too.
    SceneObject* copy = ObjectOf(uid);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    // Its end was set up as it played: it goes after its duration like one that waited.
    engine::Ref<SceneObject> object(copy);
    h.RunFor(1.4);
    EXPECT_NE(effects->Get(uid), nullptr);
    h.RunFor(0.2);
    EXPECT_EQ(effects->Get(uid), nullptr);
    EXPECT_EQ(object.Get(), nullptr);
}

TEST_F(EffectModuleTest, APreloadedTemplatesFirstCopyPlaysWithinTheShowCall) {
    effects->SetEffectData(Table());
    effects->Preload(kScene);
    // The repeated call checks that asking twice for one template, while the first load may still
    // be running, does no harm.
    effects->Preload(kScene);
    // Loading only: no copy, no UID used up.
    EXPECT_TRUE(effects->Effects().empty());
    h.Step(30);
    // The leading slash looks at the scene root, where an unparented copy of the template would
    // turn up.
    EXPECT_EQ(SceneObject::Find("/Spark"), nullptr);
    const int uid = effects->Show(kScene, nullptr);
    EXPECT_EQ(uid, 1);
    SceneObject* copy = ObjectOf(uid);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    // Other kinds still load on their first showing.
    EXPECT_EQ(ObjectOf(effects->Show(kUI, nullptr)), nullptr);

    // An id without a row is reported when it is shown, not ahead.
    effects->Preload(999);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(EffectModuleTest, AFlyEffectTurnsTowardsItsTargetAndEndsOnArrival) {
    effects->SetEffectData(Table());  // its row's duration of 10 s plays no part
    const Vec3 target{300, 400, 0};
    const int uid = effects->Show(kFly, {}, {}, target, 0.5f, nullptr, -1, -1);
    int reported = 0;
    // The capture copies the present handler before the assignment replaces it. The wrapper passes
    // the call on, so whatever Show set up for the end still happens, and the count is added on
    // top.
    effects->Get(uid)->onComplete = [&reported, handler = effects->Get(uid)->onComplete](BaseEffect& e) {
        ++reported;
        handler(e);
    };
    ASSERT_TRUE(Loaded(uid));
    h.Step();
    engine::Ref<SceneObject> object(ObjectOf(uid));
    ASSERT_NE(object.Get(), nullptr);
    // Read after a step, so the effect may already have moved. As it flies straight, the direction
    // from here to the target is still the one it should face.
    const Vec3 start = object->GetTransform()->Position();
    const Vec3 up = object->GetTransform()->Rotation() * Vec3::Up();
    const Vec3 way = (target - start).Normalized();
    // The template's up axis is its front. Both vectors have length 1, so a dot product of 1 means
    // they point the same way; seen from the origin the way would be (0.6, 0.8, 0) over 500 units.
    EXPECT_NEAR(Vec3::Dot(up, way), 1.0f, 1e-4f);

    // 0.3 s of a 0.5 s flight leaves it under way; the second 0.3 s brings the total to 0.6 s,
    // past the arrival.
    h.RunFor(0.3);
    ASSERT_NE(effects->Get(uid), nullptr);
    const float left = Vec3::Distance(object->GetTransform()->Position(), target);
    EXPECT_GT(left, 0.0f);
    EXPECT_LT(left, Vec3::Distance(start, target));
    h.RunFor(0.3);
    EXPECT_EQ(effects->Get(uid), nullptr);
    EXPECT_EQ(object.Get(), nullptr);
    // Exactly one report: arrival and removal must not each raise the end.
    EXPECT_EQ(reported, 1);
}

TEST_F(EffectModuleTest, ALineStretchesFromItsParentToItsTarget) {
    effects->SetEffectData(Table());
    engine::Transform* ui = SceneObject::Find("GFUICanvas")->GetTransform();
    SceneObject* from = SceneObject::Create("From", ui);
    SceneObject* to = SceneObject::Create("To", ui);
    from->GetTransform()->SetLocalPosition({-256, 0, 0});
    to->GetTransform()->SetLocalPosition({256, 0, 0});
    // The parent is the line's starting point, and the target is a world position, not one local
    // to the parent.
    const int uid =
        effects->Show(kLine, {}, {}, to->GetTransform()->Position(), 0.0f, from->GetTransform(), -1, -1);
    ASSERT_TRUE(Loaded(uid));
    h.Step();
    engine::Transform* line = ObjectOf(uid)->GetTransform();
    // The ends are 512 units apart and the scale comes out at 2, so the template covers 256 units
    // at scale 1. Only y stretches; x stays at 1 to keep the line's width.
    EXPECT_NEAR(line->LocalScale().y, 2.0f, 1e-3f);
    EXPECT_NEAR(line->LocalScale().x, 1.0f, 1e-6f);
    EXPECT_NEAR(Vec3::Distance(line->Position(), from->GetTransform()->Position()), 0.0f, 1e-2f);
    // The line's length runs along its up axis, so for a target straight to the right, up must
    // turn into right.
    EXPECT_NEAR(Vec3::Dot(line->Rotation() * Vec3::Up(), Vec3::Right()), 1.0f, 1e-4f);
    const engine::Vec2 a = effects->WorldToRectLocalPoint(from->GetTransform()->Position());
    const engine::Vec2 b = effects->WorldToRectLocalPoint(to->GetTransform()->Position());
    // Compares the difference of two points, which does not depend on where the rect has its
    // origin. The 512 world units stay 512 because a unit is a pixel.
    EXPECT_NEAR((b - a).x, 512.0f, 1e-2f);
    EXPECT_NEAR((b - a).y, 0.0f, 1e-2f);
}

// An ended scene effect's copy is put aside at the end of the frame and handed out again by a
// later Show. The test leaves traces on the first showing, in parent, position, order, scale and
// active state, and checks that none shows in the second.
TEST_F(EffectModuleTest, AnEndedWorldEffectsCopyShowsAgainAsANewCopyWould) {
    effects->SetEffectData(Table());
    SceneObject* first = SceneObject::Create("First");
    SceneObject* second = SceneObject::Create("Second");
    const int uid = effects->Show(kScene, Vec3{1, 2, 3}, first->GetTransform(), -1, 4);
    ASSERT_TRUE(Loaded(uid));
    engine::Ref<SceneObject> copy(ObjectOf(uid));
    // Noted before the scale is changed, as the value the reused copy has to return to.
    const Vec3 madeScale = copy->GetTransform()->LocalScale();
    copy->GetTransform()->SetLocalScale({2, 2, 2});
    effects->Get(uid)->SetActive(false);
    effects->Close(uid);
    // Until the end of the frame it stays where it is, as a destroyed one would.
    EXPECT_EQ(copy->GetTransform()->Parent(), first->GetTransform());
    h.Step();
    ASSERT_NE(copy.Get(), nullptr);
    EXPECT_EQ(first->GetTransform()->ChildCount(), 0);
    EXPECT_FALSE(copy->ActiveInHierarchy());

    const int again = effects->Show(kScene, Vec3{4, 5, 6}, Vec3{0, 90, 0}, second->GetTransform());
    // Compared without running a frame: a reused copy is placed and active when Show returns.
    ASSERT_EQ(ObjectOf(again), copy.Get());
    engine::Transform* placed = copy->GetTransform();
    EXPECT_EQ(placed->Parent(), second->GetTransform());
    EXPECT_EQ(placed->LocalPosition(), (Vec3{4, 5, 6}));
    EXPECT_NEAR(placed->LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(placed->LocalScale(), madeScale);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    // Sorted as a new copy without a canvas above and without an order.
    const auto renderers = copy->GetComponentsInChildren<engine::Renderer>();
    ASSERT_EQ(renderers.size(), 1u);
    EXPECT_EQ(renderers[0]->SortingLayerName(), "Default");
    // The first showing asked for order 4. Sorting has to be worked out afresh, or that order
    // would stick to the copy.
    EXPECT_EQ(renderers[0]->SortingOrder(), -1);
}

// Covers the ways reuse is refused. Either the copy is not put aside at all, being a UI effect or
// altered while shown, or it is put aside but the next showing cannot take it because of its
// parent or its template.
TEST_F(EffectModuleTest, ACopyNoLongerAsMadeOrUnfitForTheNextShowingIsNotShownAgain) {
    effects->SetEffectData(Table());
    SceneObject* parent = SceneObject::Create("Parent");
    struct Case {
        const char* what;
        int id;
        void (*change)(SceneObject& copy);
        // What the next showing meets, after the end.
        void (*before)(SceneObject& parent);
        bool kept;  // the ended copy is still there (on the shelf)
    };
    auto none = [](SceneObject&) {
    };
    // The let-go case has to stay last: after it Spark does not load again, and any later case
    // that shows kScene would fail at its first Loaded.
    const Case cases[] = {
        {"a UI effect", kUI, none, none, false},
        {"a renderer turned off", kScene,
         [](SceneObject& copy) { copy.GetComponentsInChildren<engine::Renderer>()[0]->SetEnabled(false); },
         none, false},
        {"a child turned off", kScene,
         [](SceneObject& copy) { copy.GetTransform()->GetChild(0)->GetObject()->SetActive(false); }, none,
         false},
        {"a component added", kScene, [](SceneObject& copy) { copy.AddComponent<engine::Canvas>(); }, none,
         false},
        {"an inactive parent", kScene, none, [](SceneObject& p) { p.SetActive(false); }, true},
        {"the template let go", kScene, none,
         [](SceneObject&) {
             // Rebuilds the key under which the asset module caches the template, bundle name
             // followed by asset name, to destroy the cached object itself and not a copy of it.
             const std::string key =
                 GameFramework::AssetbundleModule::BundleNameOf("Effect/Scene/Spark.prefab") + "Spark";
             GameFramework::GameFrameEntry::HaveModule<GameFramework::AssetbundleModule>()
                 ->GetCacheObject(key)
                 ->Destroy();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the inactive parent case, which leaves the shared parent switched off.
        parent->SetActive(true);
        const int uid = effects->Show(c.id, parent->GetTransform());
        ASSERT_TRUE(Loaded(uid));
        engine::Ref<SceneObject> copy(ObjectOf(uid));
        c.change(*copy.Get());
        effects->Close(uid);
        // The decision between keeping and destroying shows only once the frame has ended.
        h.Step();
        EXPECT_EQ(copy.Get() != nullptr, c.kept);
        c.before(*parent);
        const int next = effects->Show(c.id, parent->GetTransform());
        // At this point the copy may not have arrived. Null is therefore allowed first, as a
        // destroyed copy also reads as null and the two would compare equal.
        EXPECT_TRUE(ObjectOf(next) == nullptr || ObjectOf(next) != copy.Get());
        // A template let go does not load again: then nothing arrives.
        Loaded(next);
        // Stricter than the check above. Where the old copy was destroyed, copy.Get() is null, so
        // a new copy must have arrived. Where it was kept, both a different copy and none at all
        // pass.
        EXPECT_NE(ObjectOf(next), copy.Get());
        effects->CloseAll();
        h.Step();
    }
}

// Three effects wait for the same template: one closed through the module, one kept, and one
// stopped by its owner. Both endings come before any frame runs, so the load finishes for effects
// that are already over.
TEST_F(EffectModuleTest, AnEffectClosedBeforeItsTemplateArrivesLeavesNothingBehind) {
    effects->SetEffectData(Table());
    const int closed = effects->Show(kUI, nullptr);
    const int kept = effects->Show(kUI, nullptr);
    int reported = 0;
    const auto loose = effects->CreateEffect(kUI, nullptr, -1);
    loose->onComplete = [&reported](BaseEffect&) {
        ++reported;
    };
    effects->Close(closed);
    loose->Stop();
    EXPECT_EQ(effects->Get(closed), nullptr);

    ASSERT_TRUE(Loaded(kept));
    h.Step(2);
    // Both closed copies arrived with the kept one and went at once, never placed.
    EXPECT_EQ(effects->UIRoot()->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(SceneObject::Find("/Star"), nullptr);
    EXPECT_EQ(loose->EffectObject(), nullptr);
    // Stopped before it loaded: its play finds no object and reports the end at once.
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(effects->Effects().size(), 1u);
}

// Show answers 0 for nothing shown, which cannot be mistaken for an effect since UIDs start at 1.
TEST_F(EffectModuleTest, AnUnknownIdOrALineWithoutParentShowsNothingWithOneErrorLine) {
    effects->SetEffectData(Table());
    EXPECT_EQ(effects->Show(999, nullptr), 0);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"未找到ID[999]为的特效"}));
    log.Clear();
    EXPECT_EQ(effects->Show(kLine, nullptr), 0);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(effects->CreateEffect(kLine, nullptr, 3), nullptr);
    EXPECT_TRUE(effects->Effects().empty());
    // The line root is made on demand; a refused line must not create it.
    EXPECT_EQ(effects->LineRoot(), nullptr);
    // No UID was used up.
    EXPECT_EQ(effects->Show(kScene, nullptr), 1);
}

// Builds a ready config bundle in memory with one text asset, so a test can choose the table's
// JSON without touching the packed fixture.
std::shared_ptr<GameFramework::ResourcesInfo> ConfigBundle(const std::string& effectTable) {
    engine::BundleWriter writer("data/config.bundle");
    writer.Add(engine::TextAsset("EffectConfig", effectTable));
    std::string error;
    auto info = std::make_shared<GameFramework::ResourcesInfo>();
    info->SetAssetBundle(engine::Bundle::FromBytes(writer.ToBytes(), "data/config.bundle", &error));
    // EXPECT and not ASSERT, because a fatal check cannot be used in a function that returns a
    // value.
    EXPECT_NE(info->MyAssetBundle(), nullptr) << error;
    info->bundleName = "data/config.bundle";
    info->SetReady(true);
    return info;
}

TEST_F(EffectModuleTest, TheTableIsReadFromTheBundleOnceWithTheFirstRowOfAnId) {
    EXPECT_EQ(effects->Show(kScene, nullptr), 0);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Effect:配置文件AB资源为null", "未找到ID[4]为的特效"}));
    // A failed read does not count as read, so the next Show tries again; that is what lets the
    // bundle set below be picked up.
    EXPECT_FALSE(effects->IsReadData());

    GameFramework::ConfigRead::configRes = ConfigBundle(R"([
        {"id": 4, "type": 3, "res": "Spark", "duration": 0.5},
        {"id": 4, "type": 0, "res": "Star", "duration": 0}])");
    log.Clear();
    const int uid = effects->Show(kScene, nullptr);
    EXPECT_EQ(uid, 1);
    EXPECT_TRUE(log.Contains("Effect:设置特效数据"));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"表[EffectConfig]中有相同键(4)"}));
    // 0.5 belongs to the first of the two rows with id 4; had the second replaced it, this would
    // be 0.
    EXPECT_EQ(effects->GetEffectDuration(uid), 0.5);
    // Taking the bundle away shows that the next Show uses the table already held. The pointer is
    // static as well, so left set it would carry over into later tests.
    GameFramework::ConfigRead::configRes.reset();
    EXPECT_EQ(effects->Show(kScene, nullptr), 2);  // not read again
}

TEST_F(EffectModuleTest, ShutDownDisposesEverythingAndLateEndsReachNoModule) {
    effects->SetEffectData(Table());
    const int timed = effects->Show(kTimedUI, nullptr);
    effects->Show(kScene, nullptr);
    const int pending = effects->Show(kUI, nullptr);
    ASSERT_TRUE(Loaded(timed));
    effects->Close(pending);
    effects->Show(kUI, nullptr);  // still loading when the module goes
    // Fetched before the shutdown; afterwards the test goes by this Ref and by scene lookups, no
    // longer through effects.
    engine::Ref<SceneObject> object(ObjectOf(timed));
    GameFramework::GameFrameEntry::ShutdownModule<EffectModule>();
    // Longer than the timed effect's 1.5 s, so its end would fall due after the module has gone.
    h.RunFor(2.0);
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_EQ(SceneObject::Find("__WorldEffectRoot"), nullptr);
    EXPECT_EQ(SceneObject::Find("_UIEffectRoot"), nullptr);
    EXPECT_EQ(SceneObject::Find("/Star"), nullptr);
}

// Every row of the game's effect table names a template that the game's content packs.
TEST(EffectContentTest, EveryRowOfTheGamesEffectTableHasItsTemplate) {
    const std::string root = PackedFixture::SourceRoot() + "/content";
    std::ifstream in(root + "/Data/Config/EffectConfig.json");
    // An unreadable or malformed file makes parse throw, which fails the test.
    const nlohmann::json table = nlohmann::json::parse(in);
    const PackedFixture packed = PackedFixture::FromFolder(root);
    const auto& bundles = packed.List().DicPatchInfo();
    // Without this an empty table would pass, as the loop would check nothing.
    ASSERT_FALSE(table["Datas"].empty());
    const std::map<int, std::string> folders = {{0, "ui/"}, {1, "fly/"}, {2, "line/"}, {3, "scene/"}};
    for (const nlohmann::json& row : table["Datas"]) {
        // Fatal, because the lookup by type just below would throw for a type without a folder.
        ASSERT_TRUE(folders.contains(row["type"].get<int>())) << row.dump();
        // A row of type 3 with res Spark gives effect/scene/Spark.prefab.bundle, which is then
        // lowered to effect/scene/spark.prefab.bundle to match the names in the patch list.
        std::string bundle =
            "effect/" + folders.at(row["type"].get<int>()) + row["res"].get<std::string>() + ".prefab.bundle";
        // The parameter is unsigned char because tolower is undefined for negative values, which a
        // plain char can hold.
        std::transform(bundle.begin(), bundle.end(), bundle.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // Not fatal, so one run lists every missing bundle.
        EXPECT_TRUE(bundles.contains(bundle)) << bundle;
    }
}

}  // namespace
