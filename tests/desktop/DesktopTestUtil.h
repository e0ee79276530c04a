#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop/FrameRenderer.h"
#include "desktop/SdlSession.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/Device.h"
#include "engine/Quat.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace desktop_test {

// The colours of the test ring's blocks.
inline constexpr engine::Color kOrdinary{0.25f, 0.65f, 0.84f};
inline constexpr engine::Color kDeadly{0.84f, 0.18f, 0.13f};
inline constexpr engine::Color kFood{0.95f, 0.66f, 0.23f};

// SDL started on its dummy driver for the test, and a screen of `width` x `height`.
class OffScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        sdl_ = desktop::SdlSession::Start(true, error);
        ASSERT_NE(sdl_, nullptr) << error;
    }
    void TearDown() override {
        renderer_.reset();
        sdl_.reset();
    }
    desktop::FrameRenderer& MakeRenderer(int width, int height) {
        engine::Screen::SetSize(width, height);
        std::string error;
        renderer_ = desktop::FrameRenderer::OffScreen(width, height, error);
        EXPECT_NE(renderer_, nullptr) << error;
        return *renderer_;
    }

    std::unique_ptr<desktop::SdlSession> sdl_;
    std::unique_ptr<desktop::FrameRenderer> renderer_;
};

inline SDL_Color PixelAt(const SDL_Surface& surface, int x, int y) {
    const auto* row =
        static_cast<const Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
    const Uint8* p = row + static_cast<std::ptrdiff_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A colour reads as `expected` when its channels keep the same order of size and proportion
// (the renderer lights faces, so it is never exactly the colour given).
inline ::testing::AssertionResult LooksLike(SDL_Color actual, engine::Color expected) {
    const float r = actual.r / 255.0f;
    const float g = actual.g / 255.0f;
    const float b = actual.b / 255.0f;
    const float brightest = std::max({r, g, b});
    const float expectedBrightest = std::max({expected.r, expected.g, expected.b});
    if (brightest > 0.05f) {
        const float k = expectedBrightest / brightest;
        if (std::fabs(r * k - expected.r) < 0.08f && std::fabs(g * k - expected.g) < 0.08f &&
            std::fabs(b * k - expected.b) < 0.08f) {
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure()
           << "the pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
           << ") is not the colour (" << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

// The main camera, above and in front of the origin, looking down at it.
inline engine::Camera* MakeCamera(engine::Vec3 at = {0, 4, -8}, float pitchDegrees = 26.565f) {
    engine::SceneObject* object = engine::SceneObject::Create("Main Camera");
    object->SetTag(engine::Camera::kMainCameraTag);
    object->GetTransform()->SetPosition(at);
    object->GetTransform()->SetRotation(engine::Quat::Euler(pitchDegrees, 0, 0));
    return object->AddComponent<engine::Camera>();
}

// A ring of 24 slots of 15 degrees round the origin, as the tower's panels are laid out: slot i
// turned 15·i degrees from +Z towards +X, its body 2 units out. Slots 0 to 5 are ordinary blocks,
// 6 to 11 gaps, 12 to 23 deadly blocks.
inline engine::SceneObject* MakeRing(float y = 0.0f) {
    engine::SceneObject* panel = engine::SceneObject::Create("Panel");
    panel->GetTransform()->SetPosition({0, y, 0});
    for (int slot = 0; slot < 24; ++slot) {
        if (slot >= 6 && slot < 12) {
            continue;
        }
        engine::SceneObject* block =
            engine::SceneObject::Create("Slot" + std::to_string(slot), panel->GetTransform());
        block->GetTransform()->SetLocalRotation(engine::Quat::Euler(0, 15.0f * static_cast<float>(slot), 0));
        engine::SceneObject* body = engine::SceneObject::Create("Body", block->GetTransform());
        body->GetTransform()->SetLocalPosition({0, 0, 2});
        body->GetTransform()->SetLocalScale({0.5f, 0.3f, 1.0f});
        auto* renderer = body->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh("Cube");
        renderer->SetColor(slot < 6 ? kOrdinary : kDeadly);
    }
    return panel;
}

// Where the engine's camera puts a world point, in the renderer's pixels (y down).
inline SDL_Point ToPixel(const engine::Camera& camera, engine::Vec3 world) {
    const engine::Vec3 screen = camera.WorldToScreenPoint(world);
    return {static_cast<int>(std::lround(screen.x)),
            static_cast<int>(std::lround(static_cast<float>(engine::Screen::Height()) - screen.y))};
}

}  // namespace desktop_test
