// One pass of the UI event system over 1,000 raycast-target graphics on one canvas, beside a bare
// loop doing the same rectangle tests on a plain array of their screen rectangles. The pointer
// rests over one graphic, so the pass finds the same front-most hit every time and sends nothing.
// A third case moves one graphic before each pass, so that the raycaster rebuilds its rectangles.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Rect.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr int kPanels = 10;
constexpr int kPerPanel = 100;
const engine::Vec2 kPointer{515, 1005};

// Ten panels of 10 x 10 images, 40 pixels each with a gap, on a 1080 x 1920 screen.
std::vector<engine::Image*> BuildScene() {
    engine::Screen::SetSize(1080, 1920);
    engine::SceneObject* root = engine::SceneObject::Create("canvas");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    std::vector<engine::Image*> images;
    for (int p = 0; p < kPanels; ++p) {
        engine::SceneObject* panel = engine::SceneObject::Create("panel", root->GetTransform());
        auto* panelRect = engine::RectTransform::Require(panel);
        panelRect->SetAnchorMin({0, 0});
        panelRect->SetAnchorMax({0, 0});
        panelRect->SetPivot({0, 0});
        panelRect->SetSizeDelta({500, 500});
        panelRect->SetAnchoredPosition(
            {static_cast<float>(p % 2) * 510.0f, static_cast<float>(p / 2) * 380.0f});
        for (int i = 0; i < kPerPanel; ++i) {
            engine::SceneObject* object = engine::SceneObject::Create("image", panel->GetTransform());
            auto* rect = engine::RectTransform::Require(object);
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({0, 0});
            rect->SetPivot({0, 0});
            rect->SetSizeDelta({40, 30});
            rect->SetAnchoredPosition(
                {static_cast<float>(i % 10) * 50.0f, static_cast<float>(i / 10) * 38.0f});
            images.push_back(object->AddComponent<engine::Image>());
        }
    }
    engine::Input::QueueMousePosition(kPointer);
    engine::Loop::RunFrame(0.02);  // the pointer becomes visible and the rectangles are built
    return images;
}

void BM_EventSystemPass(benchmark::State& state) {
    BuildScene();
    for (auto _ : state) {
        engine::EventSystem::Process();
    }
    benchmark::DoNotOptimize(engine::EventSystem::Pointer(-1)->pointerEnter.GetHandle());
    state.SetItemsProcessed(state.iterations() * kPanels * kPerPanel);
    engine::ResetRegistry::ResetAll();
}

void BM_BareRectangleLoop(benchmark::State& state) {
    std::vector<engine::Rect> rects;
    for (const engine::Image* image : BuildScene()) {
        const auto corners = image->GetRectTransform()->ScreenCorners(nullptr);
        rects.emplace_back(corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                           corners[2].y - corners[0].y);
    }
    engine::ResetRegistry::ResetAll();
    for (auto _ : state) {
        int front = -1;
        const engine::Vec2 at = kPointer;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (rects[i].Contains(at)) {
                front = static_cast<int>(i);
            }
        }
        benchmark::DoNotOptimize(front);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(rects.size()));
}

void BM_EventSystemPassAfterAMove(benchmark::State& state) {
    std::vector<engine::Image*> images = BuildScene();
    engine::RectTransform* moved = images.back()->GetRectTransform();
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 5.0f ? 0.0f : x + 1.0f;
        moved->SetAnchoredPosition({x, 0});
        engine::EventSystem::Process();
    }
    state.SetItemsProcessed(state.iterations() * kPanels * kPerPanel);
    engine::ResetRegistry::ResetAll();
}

BENCHMARK(BM_BareRectangleLoop);
BENCHMARK(BM_EventSystemPass);
BENCHMARK(BM_EventSystemPassAfterAMove);

}  // namespace
