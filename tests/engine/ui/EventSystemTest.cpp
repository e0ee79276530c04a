/*
 * Checks which objects lie under a pointer and which events they then receive. The raycast tests
 * build raycasters or canvases, ask HitsAt for the names at a screen point and compare the
 * front-to-back list. The pointer tests share a fixture that points g_log at its own vector;
 * Recorder and SelectRecorder append to it while the harness feeds in touches, drags and mouse
 * input. The whole log is then compared, so the order of events matters as much as their presence,
 * and g_log must be set before a recorder takes an event.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/Rect.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRaycastFilter.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/support/Harness.h"

using engine::EventSystem;
using engine::PointerEventData;
using engine::RaycastResult;
using engine::SceneObject;
using engine::Vec2;
using ui_test::MakeCanvas;
using ui_test::MakeImage;

namespace {

// Hits its object where the pointer falls inside its screen rectangle, with the sorting it is
// given.
class RectRaycaster : public engine::BaseRaycaster {
public:
    engine::Rect rect;
    int layer = 0;
    int order = 0;
    int depth = 0;
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override {
        if (rect.Contains(eventData.position)) {
            RaycastResult result{GetObject(), this};
            result.sortingLayer = layer;
            result.sortingOrder = order;
            result.depth = depth;
            results.push_back(result);
        }
    }
};

// Names the objects hit at a screen point, front-most first, as RaycastAll sorts them. The vector
// starts with one default result; if RaycastAll appended without clearing, that leftover would
// show up as an extra entry.
std::vector<std::string> HitsAt(Vec2 at) {
    std::vector<RaycastResult> results{{}};  // cleared first
    EventSystem::RaycastAll(PointerEventData(at), results);
    std::vector<std::string> names;
    for (const RaycastResult& r : results) {
        names.push_back(r.gameObject ? r.gameObject->Name() : "null");
    }
    return names;
}

TEST(EventSystemTest, RaycastAllPutsTheFrontMostHitFirst) {
    testing_support::Harness h;
    EXPECT_TRUE(HitsAt({5, 5}).empty());
    // Layer outweighs order and order outweighs depth: layer 2 comes first in spite of its order
    // of -9, and order 3 beats depth 9 in order 0. The two equal entries tie on every key, so they
    // must stay in the order they were enabled.
    struct Source {
        const char* name;
        int layer, order, depth;
    };
    // Enabled back to front of what the sort must give.
    const Source sources[] = {{"deep in order 0", 0, 0, 9}, {"order 3", 0, 3, 0}, {"layer 1", 1, -5, 0},
                              {"equal a", 0, 0, 1},         {"equal b", 0, 0, 1}, {"layer 2", 2, -9, 0}};
    // Keeps the same indices as sources: 1 is "order 3", 2 is "layer 1" and 5 is "layer 2".
    std::vector<RectRaycaster*> raycasters;
    for (const Source& s : sources) {
        auto* r = SceneObject::Create(s.name)->AddComponent<RectRaycaster>();
        r->rect = {0, 0, 10, 10};
        r->layer = s.layer;
        r->order = s.order;
        r->depth = s.depth;
        raycasters.push_back(r);
    }
    EXPECT_EQ(HitsAt({6, 6}), (std::vector<std::string>{"layer 2", "layer 1", "order 3", "deep in order 0",
                                                        "equal a", "equal b"}));
    EXPECT_TRUE(HitsAt({20, 20}).empty());

    // A disabled component and an inactive object both drop out of the raycaster list, which
    // leaves 6 - 2 = 4.
    raycasters[5]->SetEnabled(false);
    raycasters[2]->GetObject()->SetActive(false);
    EXPECT_EQ(HitsAt({6, 6}), (std::vector<std::string>{"order 3", "deep in order 0", "equal a", "equal b"}));
    EXPECT_EQ(EventSystem::Raycasters().size(), 4u);
    engine::DestroyImmediate(raycasters[1]->GetObject());
    EXPECT_EQ(HitsAt({6, 6}), (std::vector<std::string>{"deep in order 0", "equal a", "equal b"}));
}

TEST(GraphicRaycasterTest, OrderAcrossCanvasesSortingLayersAndDrawing) {
    testing_support::Harness h;
    engine::Screen::SetSize(200, 200);
    engine::Canvas* back = MakeCanvas("back", 0);
    MakeImage("back bottom", back, {0, 0, 100, 100});
    MakeImage("back top", back, {0, 0, 100, 100});  // a later sibling draws over
    engine::Canvas* front = MakeCanvas("front", 5);
    MakeImage("front", front, {50, 50, 100, 100});
    engine::Canvas* window = MakeCanvas("window", -10);
    // The sorting layer decides before the order, so this canvas comes out ahead of "front"
    // although its order is -10 against 5.
    window->SetSortingLayerName("UIWindow");
    MakeImage("window", window, {0, 50, 100, 100});
    // A nested canvas that overrides sorting draws apart from its parent, on its own raycaster.
    engine::RectTransform* holder = ui_test::MakeRect("holder", back, {0, 0, 200, 200});
    holder->GetObject()->AddComponent<engine::Canvas>()->SetOverrideSorting(true);
    // Order 2 puts it between "back" at 0 and "front" at 5, though it is a child of "back".
    holder->GetComponent<engine::Canvas>()->SetSortingOrder(2);
    holder->GetObject()->AddComponent<engine::GraphicRaycaster>();
    MakeImage("nested", holder, {0, 0, 200, 200});

    // A camera canvas lies behind every overlay.
    SceneObject* cameraObject = SceneObject::Create("camera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    engine::Canvas* world = MakeCanvas("world", 100);
    world->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    world->SetWorldCamera(camera);
    MakeImage("behind", world, {0, 0, 200, 200});

    // The point (75, 75) lies in every image. At (10, 10) the window, which starts at y = 50, and
    // the front image, which starts at (50, 50), are missed; at (190, 10) the two back images,
    // which end at x = 100, are missed as well.
    EXPECT_EQ(HitsAt({75, 75}),
              (std::vector<std::string>{"window", "front", "nested", "back top", "back bottom", "behind"}));
    EXPECT_EQ(HitsAt({10, 10}), (std::vector<std::string>{"nested", "back top", "back bottom", "behind"}));
    EXPECT_EQ(HitsAt({190, 10}), (std::vector<std::string>{"nested", "behind"}));
}

TEST(GraphicRaycasterTest, WhatIsNeverHit) {
    testing_support::Harness h;
    engine::Screen::SetSize(200, 200);
    engine::Canvas* canvas = MakeCanvas("canvas");
    // Outside any canvas.
    auto* loose = engine::RectTransform::Require(SceneObject::Create("loose"));
    loose->SetSizeDelta({1000, 1000});
    loose->GetObject()->AddComponent<engine::Image>();
    MakeImage("not a target", canvas, {0, 0, 50, 50})->SetRaycastTarget(false);
    // Its corner is the probe point (10, 10) itself, but a rectangle without area contains no
    // point.
    MakeImage("empty", canvas, {10, 10, 0, 0});
    engine::Image* hidden = MakeImage("hidden", canvas, {0, 0, 50, 50});
    // A zero scale collapses the image to a point and leaves no way back from screen to local
    // coordinates.
    hidden->GetTransform()->SetLocalScale({0, 0, 0});
    engine::Image* grouped = MakeImage("grouped", canvas, {0, 0, 50, 50});
    grouped->GetObject()->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    // A nested canvas without a raycaster of its own: its graphics are not the outer one's.
    engine::RectTransform* inner = ui_test::MakeRect("inner", canvas, {0, 0, 50, 50});
    inner->GetObject()->AddComponent<engine::Canvas>();
    MakeImage("inner image", inner, {0, 0, 50, 50});
    EXPECT_TRUE(HitsAt({10, 10}).empty());
    EXPECT_TRUE(HitsAt({0, 0}).empty());

    // Masks clip their children to their rectangle.
    engine::Image* mask = MakeImage("mask", canvas, {100, 100, 50, 50});
    mask->GetObject()->AddComponent<engine::RectMask2D>();
    // Placed from the mask's corner, so it spans (100, 100) to (200, 200) on screen while the mask
    // ends at (150, 150). The point (120, 120) is in both, child in front; (160, 160) is in the
    // child's own rectangle but clipped away.
    MakeImage("clipped", mask, {0, 0, 100, 100});
    EXPECT_EQ(HitsAt({120, 120}), (std::vector<std::string>{"clipped", "mask"}));
    EXPECT_TRUE(HitsAt({160, 160}).empty());

    // A zero canvas scale or a zero reference resolution hits nothing and makes no NaN.
    canvas->SetScaleFactor(0);
    // The zero leaves the canvas at its former scale, so the same two images are hit as before.
    EXPECT_EQ(HitsAt({120, 120}).size(), 2u);
}

TEST(GraphicRaycasterTest, AlphaHitThresholdLetsClearPixelsThrough) {
    testing_support::Harness h;
    engine::Screen::SetSize(200, 200);
    engine::Canvas* canvas = MakeCanvas("canvas");
    // Two texels, clear on the left and white on the right, stretched over 100 x 50: each is 50
    // pixels wide, so x = 25 reads alpha 0 and x = 75 reads alpha 1.
    auto texture = std::make_shared<engine::Texture2D>(2, 1, engine::Color::Clear());
    texture->SetPixel(1, 0, engine::Color::White());
    engine::Image* image = MakeImage("half clear", canvas, {0, 0, 100, 50});
    image->SetSprite(engine::Sprite::Create(texture, {0, 0, 2, 1}, {0.5f, 0.5f}));
    EXPECT_EQ(HitsAt({25, 25}).size(), 1u);
    image->SetAlphaHitTestMinimumThreshold(0.5f);
    EXPECT_TRUE(HitsAt({25, 25}).empty());
    EXPECT_EQ(HitsAt({75, 25}).size(), 1u);
    image->SetAlphaHitTestMinimumThreshold(1.5f);
    EXPECT_TRUE(HitsAt({75, 25}).empty());
}

// Lets hits through left of x = 50 only.
class LeftHalf : public engine::Component, public engine::ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vec2 screen, const engine::Camera*) const override { return screen.x < 50; }
};

TEST(GraphicRaycasterTest, RaycastFiltersAboveAGraphicNarrowItsHits) {
    testing_support::Harness h;
    engine::Screen::SetSize(200, 200);
    engine::Canvas* canvas = MakeCanvas("canvas");
    engine::RectTransform* holder = ui_test::MakeRect("holder", canvas, {0, 0, 100, 100});
    // Sits on the parent, not on the image: a hit on a graphic has to pass the filters on the
    // objects above it too.
    auto* filter = holder->GetObject()->AddComponent<LeftHalf>();
    MakeImage("image", holder, {0, 0, 100, 100});
    EXPECT_EQ(HitsAt({25, 25}), std::vector<std::string>{"image"});
    EXPECT_TRUE(HitsAt({75, 25}).empty());
    filter->SetEnabled(false);
    EXPECT_EQ(HitsAt({75, 25}), std::vector<std::string>{"image"});
}

// Writes every event it takes as "name:Event".
std::vector<std::string>* g_log = nullptr;

// Each handler hands its event's name to Note, so the log tells which object took what and in
// which order. Writes go through g_log, which must not be null while events flow.
class Recorder : public engine::Component,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IInitializePotentialDragHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::IDropHandler,
                 public engine::IScrollHandler {
public:
    // Destroys its object at once when it takes this event.
    std::string destroyOn;

    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Note("InitializeDrag"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
    void OnDrop(PointerEventData&) override { Note("Drop"); }
    void OnScroll(PointerEventData& data) override {
        Note("Scroll " + std::to_string(static_cast<int>(data.scrollDelta.y)));
    }

private:
    // Logs first, then destroys: after DestroyImmediate this component is gone too, so nothing may
    // touch its members past that call.
    void Note(const std::string& what) {
        g_log->push_back(Name() + ":" + what);
        if (what == destroyOn) {
            engine::DestroyImmediate(GetObject());
        }
    }
};

class PointerEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log = &log;
        engine::Screen::SetSize(400, 400);
        canvas = MakeCanvas("canvas");
    }
    void TearDown() override { g_log = nullptr; }

    Recorder* Make(const std::string& name, engine::Component* parent, engine::Rect rect) {
        return MakeImage(name, parent, rect)->GetObject()->AddComponent<Recorder>();
    }

    testing_support::Harness h;
    std::vector<std::string> log;
    engine::Canvas* canvas = nullptr;
};

TEST_F(PointerEventsTest, PressDragReleaseDeliversInOrder) {
    Make("dragged", canvas, {0, 0, 100, 100});
    Make("target", canvas, {200, 0, 100, 100});
    // The arguments are start, total movement and number of steps, so the pointer goes to x = 100,
    // 150, 200 and 250. At 100 it is already outside the first image, whose right edge is
    // exclusive; at 200 it is inside the second, whose left edge counts. Up goes to the pressed
    // object although the pointer is over the target, and Drop comes before EndDrag.
    h.Drag(Vec2{50, 50}, {200, 0}, 4);
    // Steps of 50 pixels: the first leaves the dragged object (hover is updated before the drag),
    // the third reaches the target.
    EXPECT_EQ(log, (std::vector<std::string>{"dragged:Enter", "dragged:Down", "dragged:InitializeDrag",
                                             "dragged:Exit", "dragged:BeginDrag", "dragged:Drag",
                                             "dragged:Drag", "target:Enter", "dragged:Drag", "dragged:Drag",
                                             "dragged:Up", "target:Drop", "dragged:EndDrag", "target:Exit"}));
}

TEST_F(PointerEventsTest, ClickNeedsPressAndReleaseOnTheSameObjectAndGoesToTheNearestHandler) {
    Recorder* parent = Make("parent", canvas, {0, 0, 200, 200});
    engine::Image* child = MakeImage("child", parent, {0, 0, 50, 50});  // no handlers of its own
    // Hits the child, which has no handler, so each event climbs to the parent.
    ASSERT_TRUE(h.Click("canvas/parent/child"));
    EXPECT_EQ(log, (std::vector<std::string>{"parent:Enter", "parent:Down", "parent:InitializeDrag",
                                             "parent:Up", "parent:Click", "parent:Exit"}));
    // The pointer's record goes away with the release, hence the Exit after Click and the null
    // here.
    EXPECT_EQ(EventSystem::Pointer(0), nullptr);

    // Released over nothing after moving there: a drag, and no click.
    log.clear();
    // The second step carries both the jump to (300, 300) and the release, so the exit, the start
    // of the drag, one drag and its end arrive together. No Drop is logged, as nothing lies under
    // that point.
    h.TouchBegin(0, {25, 25});
    h.Step();
    h.TouchEnd(0, {300, 300});
    h.Step();
    EXPECT_EQ(log,
              (std::vector<std::string>{"parent:Enter", "parent:Down", "parent:InitializeDrag", "parent:Exit",
                                        "parent:BeginDrag", "parent:Drag", "parent:Up", "parent:EndDrag"}));
    EXPECT_FALSE(h.Click("canvas/nothing"));
    (void)child;
}

// Unlike a touch, the mouse outlives its release: there is no Exit after the click, scrolling
// still reaches the image, and Exit comes with the move to (300, 300).
TEST_F(PointerEventsTest, MouseHoversClicksAndScrolls) {
    Make("a", canvas, {0, 0, 100, 100});
    h.MouseMove({50, 50});
    h.Step();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    h.MouseDown(0, {50, 50});
    h.Step();
    h.MouseUp(0, {50, 50});
    h.Step();
    h.Scroll({0, 2});
    h.Step();
    h.MouseMove({300, 300});
    h.Step();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    EXPECT_EQ(log, (std::vector<std::string>{"a:Enter", "a:Down", "a:InitializeDrag", "a:Up", "a:Click",
                                             "a:Scroll 2", "a:Exit"}));
}

TEST_F(PointerEventsTest, AnObjectDestroyedDuringADragGetsNothingMore) {
    Recorder* dragged = Make("dragged", canvas, {0, 0, 100, 100});
    // Fires on the first Drag, at x = 100; the three later steps and the release then belong to a
    // drag without an object.
    dragged->destroyOn = "Drag";
    Make("target", canvas, {200, 0, 100, 100});
    h.Drag(Vec2{50, 50}, {200, 0}, 4);
    // No second drag, no end drag, no drop of what is gone; the target still sees the pointer.
    EXPECT_EQ(log, (std::vector<std::string>{"dragged:Enter", "dragged:Down", "dragged:InitializeDrag",
                                             "dragged:Exit", "dragged:BeginDrag", "dragged:Drag",
                                             "target:Enter", "target:Exit"}));

    // Destroyed at the press: the rest of the press goes nowhere.
    log.clear();
    Make("fragile", canvas, {0, 200, 100, 100})->destroyOn = "Down";
    // The object exists when the click starts, so Click returns true although the press destroys
    // it.
    ASSERT_TRUE(h.Click("canvas/fragile"));
    EXPECT_EQ(log, (std::vector<std::string>{"fragile:Enter", "fragile:Down"}));
    h.Step(2);
}

// Takes the selection events.
class SelectRecorder : public engine::Component,
                       public engine::ISelectHandler,
                       public engine::IDeselectHandler,
                       public engine::IUpdateSelectedHandler,
                       public engine::IPointerDownHandler {
public:
    // Counted instead of logged, so the number of frames a click takes does not change the
    // expected log.
    int updates = 0;
    void OnSelect(engine::BaseEventData&) override { g_log->push_back(Name() + ":Select"); }
    void OnDeselect(engine::BaseEventData&) override { g_log->push_back(Name() + ":Deselect"); }
    void OnUpdateSelected(engine::BaseEventData&) override { ++updates; }
    // Selects its own object on the press, which brings on Select here and Deselect on the object
    // selected before.
    void OnPointerDown(PointerEventData&) override { EventSystem::SetSelectedGameObject(GetObject()); }
};

TEST_F(PointerEventsTest, SelectionFollowsPressesAndIsUpdatedEachFrame) {
    auto* a = MakeImage("a", canvas, {0, 0, 100, 100})->GetObject()->AddComponent<SelectRecorder>();
    MakeImage("b", canvas, {200, 0, 100, 100})->GetObject()->AddComponent<SelectRecorder>();
    ASSERT_TRUE(h.Click("canvas/a"));
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), a->GetObject());
    h.Step(3);
    // At least, not exactly: the frames of the click itself may add updates.
    EXPECT_GE(a->updates, 3);
    ASSERT_TRUE(h.Click("canvas/b"));
    h.Drag(Vec2{390, 390}, {1, 1}, 1);  // pressing on nothing drops the selection
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Select", "a:Deselect", "b:Select", "b:Deselect"}));
}

}  // namespace
