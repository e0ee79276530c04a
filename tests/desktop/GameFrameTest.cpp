// The game as the program starts it on its own content, drawn off-screen: the loading screen, and
// the first level's tower once its start button is pressed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/BuiltInResources.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/PreferenceStore.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/SdkServices.h"
#include "framework/presentation/UIModule.h"
#include "framework/resources/BuiltInResourcePacker.h"
#include "game/BlockPanel.h"
#include "game/GameObjFinder.h"
#include "game/LevelGenerate.h"
#include "game/LoadingUI.h"
#include "game/MineGameMainStartup.h"
#include "platform/Phone.h"
#include "tests/desktop/DesktopTestUtil.h"
#include "tests/support/GameStart.h"
#include "tests/support/Harness.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::PathOf;

// Limit for the start and for the wait after the click, so a game that never gets there fails the
// test instead of hanging it.
constexpr int kMaxFrames = 1200;

// Asks the UI module afresh on each call, because the test waits for the answer to turn null as
// the sign that the loading screen is gone.
std::shared_ptr<GameName::UI::MainMenu::LoadingUI> Loading() {
    return GameFramework::GameFrameEntry::GetModule<GameFramework::UIModule>()
        ->GetUI<GameName::UI::MainMenu::LoadingUI>();
}

class GameFrameTest : public desktop_test::OffScreenTest {
protected:
    // The content, the phone's start request and the SDK have to be in place, in this order,
    // before the run begins. The checks are EXPECTs because ASSERT cannot be used in a function
    // that returns a value; the caller asserts on the report instead.
    GameName::MineGameMainStartup::Report Start() {
        EXPECT_TRUE(testing_support::PrepareGameStart(temp, testing_support::ReleaseContent()).ok);
        EXPECT_TRUE(platform::Phone::UseProfile(R"({"startGameRequests": [{"gameName": "Proj_vhmqa"}]})"));
        GameFramework::SdkServices::Instance().InitSDK();
        // The start gets its frames through this callback, so the same harness drives it and the
        // later steps of the test.
        return GameName::MineGameMainStartup::Run([this] { h.Step(); }, kMaxFrames);
    }

    testing_support::Harness h{1.0 / 60.0};
    testing_support::TempFolder temp;
};

TEST_F(GameFrameTest, TheLoadingScreenAndThenTheFirstLevelsTowerAreDrawn) {
    desktop::FrameRenderer& frame = MakeRenderer(540, 960);
    ASSERT_TRUE(Start().started);

    // The loading screen: its start button in its colour, with its label's glyphs on it.
    frame.Render();
    auto shot = frame.Capture();
    engine::SceneObject* start = Loading()->Get("btn_start");
    ASSERT_NE(start, nullptr);
    const auto* button = start->GetComponent<engine::Image>();
    ASSERT_NE(button, nullptr);
    const auto corners = start->GetComponent<engine::RectTransform>()->ScreenCorners(
        button->GetCanvas() != nullptr ? button->GetCanvas()->EventCamera() : nullptr);
    // Three pixels inwards from the corner on both axes. Screen y grows upwards and the shot's y
    // downwards, hence the flip by the height 960: a corner at (100, 200) is sampled at pixel
    // (103, 757).
    const SDL_Point inside{static_cast<int>(corners[0].x) + 3, 960 - static_cast<int>(corners[0].y) - 3};
    // The expected colour is the draw colour, multiplied channel by channel with the sprite's
    // texel when the texture is a fill: 0.5 over a fill of 0.8 gives 0.4.
    engine::Color colour = button->DrawColor();
    if (const auto& sprite = button->GetSprite();
        sprite && sprite->Texture() && sprite->Texture()->IsFill()) {
        const engine::Color fill = sprite->Texture()->GetPixel(0, 0);
        colour = {colour.r * fill.r, colour.g * fill.g, colour.b * fill.b, colour.a * fill.a};
    }
    EXPECT_TRUE(desktop_test::LooksLike(desktop_test::PixelAt(*shot, inside.x, inside.y), colour));
    EXPECT_GT(frame.Canvases().DrawnGraphics(), 3);

    ASSERT_TRUE(h.Click(PathOf(start)));
    ASSERT_TRUE(h.RunUntil([] { return Loading() == nullptr; }, kMaxFrames));
    h.Step(2);
    // The first shot still holds the loading screen, so the level needs a render and a capture of
    // its own.
    frame.Render();
    shot = frame.Capture();
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const GameName::LevelGenerate& generator = *GameName::GameObjFinder::instance()->levelGenerate.Get();
    ASSERT_FALSE(generator.BlockPanelArray.empty());
    // The top panel's block nearest the camera: its top face in the block's colour.
    const engine::MeshRenderer* nearest = nullptr;
    // Means nothing until nearest is set; the null test below lets the first block in whatever its
    // z. With z values 1.5, -2 and 0.3 the block at -2 wins, and of equal ones the first stays.
    float nearestZ = 0.0f;
    for (const auto* body :
         generator.BlockPanelArray[0]->GetObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
        const float z = body->GetTransform()->Position().z;
        if (nearest == nullptr || z < nearestZ) {
            nearest = body;
            nearestZ = z;
        }
    }
    ASSERT_NE(nearest, nullptr);
    // The point is half a unit up in the block's own space, so the block's position, rotation and
    // scale all carry over into the sampled pixel.
    const SDL_Point top =
        desktop_test::ToPixel(*camera, nearest->GetTransform()->TransformPoint({0, 0.5f, 0}));
    EXPECT_TRUE(desktop_test::LooksLike(desktop_test::PixelAt(*shot, top.x, top.y), nearest->GetColor()));
}

}  // namespace
