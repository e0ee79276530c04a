// One frame of a full tower drawn off-screen at the phone's 1080 x 1920: 40 panels of 24 slots
// (ordinary and deadly blocks, 3 gap slots each, food over every gap), the 30-layer bonus tower,
// the end pad, and the in-game display's texts and power bar over it. Beside it two baselines in
// the same run: clearing the frame alone (the fill cost of the screen), and the same frame's
// triangles handed straight to SDL (the drawing cost without walking the scene).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "desktop/FrameRenderer.h"
#include "desktop/SdlSession.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Font.h"
#include "engine/Loop.h"
#include "engine/Quat.h"
#include "engine/Renderer.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kPanels = 40;
constexpr int kBonusLayers = 30;

// The pose is local, so a turned parent swings the object round the tower's axis. The cube mesh
// reaches 0.5 to each side, so the scale is the block's size in units.
engine::SceneObject* Cube(const std::string& name, engine::Transform* parent, engine::Vec3 at,
                          engine::Vec3 scale, engine::Color color, const char* mesh = "Cube") {
    engine::SceneObject* object = engine::SceneObject::Create(name, parent);
    object->GetTransform()->SetLocalPosition(at);
    object->GetTransform()->SetLocalScale(scale);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->SetColor(color);
    return object;
}

// With both anchors and the pivot at the lower left, the size delta is the size itself and the
// anchored position is the offset from the parent's lower left corner.
engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Rect at) {
    engine::SceneObject* object = engine::SceneObject::Create(name, parent);
    auto* rect = engine::RectTransform::Require(object);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta(at.Size());
    rect->SetAnchoredPosition(at.Min());
    return rect;
}

// Adds the scene to the engine's global state without clearing it first, so each caller must end
// with ResetRegistry::ResetAll(), directly or through Offscreen, or the next benchmark would build
// a second tower beside this one.
void BuildTower() {
    engine::Screen::SetSize(kWidth, kHeight);
    engine::SceneObject* eye = engine::SceneObject::Create("Main Camera");
    eye->SetTag(engine::Camera::kMainCameraTag);
    eye->GetTransform()->SetPosition({0, 5.4f, -10});
    eye->GetTransform()->SetRotation(engine::Quat::Euler(25, 0, 0));
    eye->AddComponent<engine::Camera>();

    const engine::Color ordinary{0.25f, 0.65f, 0.84f};
    const engine::Color deadly{0.84f, 0.18f, 0.13f};
    const engine::Color food{0.95f, 0.66f, 0.23f};
    engine::SceneObject* tower = engine::SceneObject::Create("LevelGenerate");
    for (int p = 0; p < kPanels; ++p) {
        engine::SceneObject* panel =
            engine::SceneObject::Create("Panel" + std::to_string(p), tower->GetTransform());
        panel->GetTransform()->SetLocalPosition({0, -3.0f * static_cast<float>(p), 0});
        // The gap moves on by 5 slots a panel. As 5 and 24 share no factor, it starts at 24
        // different slots before it repeats: panel 1 at 5, panel 5 at 25 % 24 = 1, panel 24 at 0
        // again.
        const int gap = (p * 5) % 24;
        for (int slot = 0; slot < 24; ++slot) {
            // Slots past the start of the gap, counted round the ring; adding 24 keeps the value
            // from going negative. With the gap at 20, slot 2 gives (2 - 20 + 24) % 24 = 6.
            // Distances 0 to 2 stay empty, which leaves 21 blocks a panel.
            const int fromGap = (slot - gap + 24) % 24;
            if (fromGap < 3) {
                continue;
            }
            engine::SceneObject* holder = engine::SceneObject::Create("Slot", panel->GetTransform());
            holder->GetTransform()->SetLocalRotation(
                engine::Quat::Euler(0, 15.0f * static_cast<float>(slot), 0));
            // Two deadly blocks a panel, none on the first: with the gap at 5 they are slots 13
            // and 21.
            const bool isDeadly = p > 0 && (fromGap == 8 || fromGap == 16);
            // At radius 2 a slot is about 2 * pi * 2 / 24 = 0.52 wide, so an ordinary block fits
            // and a deadly one overlaps its neighbours.
            Cube("Body", holder->GetTransform(), {0, 0, 2}, {isDeadly ? 1.1f : 0.5f, 0.3f, 1.0f},
                 isDeadly ? deadly : ordinary);
        }
        engine::SceneObject* hamburger = engine::SceneObject::Create("Hamburger", panel->GetTransform());
        // The middle of the three gap slots. With the gap at 23 this is 24 * 15 = 360 degrees, the
        // direction of slot 0, so no modulo is needed.
        hamburger->GetTransform()->SetLocalRotation(
            engine::Quat::Euler(0, 15.0f * static_cast<float>(gap + 1), 0));
        Cube("Body", hamburger->GetTransform(), {0, 1.25f, 2}, {0.35f, 0.35f, 0.35f}, food, "Sphere");
    }
    const engine::Color prices[5] = {{1, 0.88f, 0.54f},
                                     {1, 0.79f, 0.29f},
                                     {0.96f, 0.65f, 0.14f},
                                     {0.91f, 0.52f, 0.05f},
                                     {0.85f, 0.38f, 0.04f}};
    engine::SceneObject* bonus = engine::SceneObject::Create("PriceGroup", tower->GetTransform());
    bonus->GetTransform()->SetLocalPosition({0, -3.0f * kPanels - 1.0f, 0});
    for (int layer = 0; layer < kBonusLayers; ++layer) {
        engine::SceneObject* ring = engine::SceneObject::Create("Layer", bonus->GetTransform());
        ring->GetTransform()->SetLocalPosition({0, -1.2f * static_cast<float>(layer), 0});
        for (int piece = 0; piece < 12; ++piece) {
            engine::SceneObject* holder = engine::SceneObject::Create("Price", ring->GetTransform());
            holder->GetTransform()->SetLocalRotation(
                engine::Quat::Euler(0, 30.0f * static_cast<float>(piece), 0));
            // Adding the layer shifts the colours by one piece from ring to ring: piece 4 of layer
            // 3 takes colour 7 % 5 = 2.
            Cube("Body", holder->GetTransform(), {0, 0, 1.5f}, {1.0f, 0.3f, 1.0f},
                 prices[(layer + piece) % 5]);
        }
    }
    // The height is -120 - 36 - 2 = -158, which is 2.2 below the last bonus layer at -155.8.
    Cube("EndPad", tower->GetTransform(), {0, -3.0f * kPanels - 1.2f * kBonusLayers - 2.0f, 0}, {6, 0.2f, 6},
         {0.35f, 0.35f, 0.35f});

    // The in-game display: level numbers, coins and the power bar.
    engine::SceneObject* root = engine::SceneObject::Create("UIRoot");
    auto* canvas = root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({720, 1280});
    // Matches the height: 1920 / 1280 = 1.5 pixels a unit. The width gives 1080 / 720 = 1.5 too,
    // so the canvas is 720 x 1280 units.
    scaler->SetMatchWidthOrHeight(1.0f);
    (void)canvas;
    auto font = std::make_shared<engine::Font>("SIMHEI", "wqy-microhei.ttc");
    const char* texts[] = {"第 12 关", "13", "1250", "连击 x3"};
    for (int i = 0; i < 4; ++i) {
        auto* text =
            Rect("Text", root->GetTransform(), {40.0f + 170.0f * static_cast<float>(i), 1160, 160, 80})
                ->GetObject()
                ->AddComponent<engine::Text>();
        text->SetFont(font);
        text->SetFontSize(40);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->SetText(texts[i]);
    }
    Rect("PowerBack", root->GetTransform(), {110, 1100, 500, 30})
        ->GetObject()
        ->AddComponent<engine::Image>()
        ->SetColor({0.2f, 0.2f, 0.2f, 0.8f});
    // Covers the same rectangle as the back and is made after it, to lie on top. At 0.6 it fills
    // 300 of the 500 units and the back shows in the rest.
    auto* power =
        Rect("Power", root->GetTransform(), {110, 1100, 500, 30})->GetObject()->AddComponent<engine::Image>();
    power->SetColor({0.3f, 0.9f, 0.4f});
    power->SetType(engine::Image::Type::Filled);
    power->SetFillMethod(engine::Image::FillMethod::Horizontal);
    power->SetFillAmount(0.6f);
    // Lets the new components start before they are drawn. The timed loops never run the engine's
    // loop, so the scene stays still between passes.
    engine::Loop::RunFrame(1.0 / 60.0);
}

// Owns what an off-screen frame needs for the length of one benchmark. If either start fails,
// frame stays null and the error is already reported, so the caller tests frame alone and returns
// before its timed loop.
struct Offscreen {
    std::unique_ptr<desktop::SdlSession> sdl;
    std::unique_ptr<desktop::FrameRenderer> frame;

    explicit Offscreen(benchmark::State& state) {
        std::string error;
        sdl = desktop::SdlSession::Start(true, error);
        if (sdl) {
            frame = desktop::FrameRenderer::OffScreen(kWidth, kHeight, error);
        }
        if (!frame) {
            state.SkipWithError(error.c_str());
        }
    }
    ~Offscreen() {
        // Members are destroyed after the destructor's body, so without these explicit resets the
        // engine's state would be reset while the renderer and the SDL session were still alive.
        // The renderer goes first because it draws through SDL.
        frame.reset();
        sdl.reset();
        engine::ResetRegistry::ResetAll();
    }
};

void BM_RenderFullTower(benchmark::State& state) {
    Offscreen off(state);
    if (!off.frame) {
        return;
    }
    BuildTower();
    off.frame->Render();  // fonts and text textures made once
    for (auto _ : state) {
        off.frame->Render();
    }
    state.counters["renderers"] = off.frame->Scene().DrawnRenderers();
    state.counters["graphics"] = off.frame->Canvases().DrawnGraphics();
}
BENCHMARK(BM_RenderFullTower)->Unit(benchmark::kMillisecond);

// Baseline: the screen cleared, nothing drawn.
void BM_ClearOnly(benchmark::State& state) {
    std::string error;
    auto sdl = desktop::SdlSession::Start(true, error);
    desktop::SurfacePtr target(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 28, 33, 46, 255);
        SDL_RenderClear(renderer);
        // SDL may queue draw commands; the flush makes the clear happen inside the timed pass.
        SDL_RenderFlush(renderer);
    }
    // The software renderer draws into the surface but does not own it, so it must go before
    // target frees the pixels.
    SDL_DestroyRenderer(renderer);
}
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMillisecond);

// Baseline: the top face of every block of the tower, projected once beforehand and handed
// straight to SDL in one opaque call after the clear, off-screen ones too: SDL's own cost for
// the tower's geometry without the scene walk, the culling and the sort.
void BM_SubmitOnly(benchmark::State& state) {
    std::string error;
    auto sdl = desktop::SdlSession::Start(true, error);
    desktop::SurfacePtr target(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    // The same camera and blocks as the full tower, placed with the engine's own projection.
    BuildTower();
    const engine::Camera* camera = engine::Camera::Main();
    std::vector<SDL_Vertex> vertices;
    // Takes in the food and the end pad besides the blocks: 840 + 40 + 360 + 1 = 1241 bodies, each
    // sent as one quad, or 2482 triangles. The display's graphics hang under another root and are
    // left out.
    for (engine::MeshRenderer* body :
         engine::SceneObject::Find("LevelGenerate")->GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::Transform* t = body->GetTransform();
        // The corners go round the face in order, so that 0-1-2 and 0-2-3 split it along one
        // diagonal without overlapping.
        const engine::Vec3 corners[4] = {
            t->TransformPoint({-0.5f, 0.5f, -0.5f}), t->TransformPoint({-0.5f, 0.5f, 0.5f}),
            t->TransformPoint({0.5f, 0.5f, 0.5f}), t->TransformPoint({0.5f, 0.5f, -0.5f})};
        SDL_Vertex quad[4];
        for (int i = 0; i < 4; ++i) {
            const engine::Vec3 s = camera->WorldToScreenPoint(corners[i]);
            // The engine's screen y grows upwards and SDL's downwards: a y of 1900 becomes 20.
            quad[i] = {{s.x, static_cast<float>(kHeight) - s.y}, {60, 160, 210, 255}, {0, 0}};
        }
        vertices.insert(vertices.end(), {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 28, 33, 46, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        // Without an index array SDL takes the vertices three at a time, which is why the shared
        // corners 0 and 2 are stored twice for each quad.
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
        SDL_RenderFlush(renderer);
    }
    state.counters["triangles"] = static_cast<double>(vertices.size() / 3);
    SDL_DestroyRenderer(renderer);
    engine::ResetRegistry::ResetAll();
}
BENCHMARK(BM_SubmitOnly)->Unit(benchmark::kMillisecond);

}  // namespace
