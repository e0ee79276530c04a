// A level of the game's own content drawn off-screen: the play scene and the first level loaded
// from the packed bundles through the framework, as the loading screen starts a level.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/BlockPanel.h"
#include "game/GameObjFinder.h"
#include "game/LevelControl.h"
#include "game/LevelGenerate.h"
#include "tests/desktop/DesktopTestUtil.h"
#include "tests/support/Harness.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/PlayScene.h"
#include "tests/support/TempFolder.h"

namespace {

using GameFramework::ControlBase;
using GameName::LevelControl;
using testing_support::PackedFixture;

const PackedFixture& Content() {
    // Packed on the first call and kept until the program ends, so the returned reference stays
    // valid for every caller.
    static const PackedFixture packed = PackedFixture::FromFolder(PackedFixture::SourceRoot() + "/content");
    return packed;
}

class LevelFrameTest : public desktop_test::OffScreenTest {};

TEST_F(LevelFrameTest, TheFirstLevelShowsItsTowerThroughTheSceneCamera) {
    testing_support::Harness h;
    testing_support::TempFolder temp;
    desktop::FrameRenderer& frame = MakeRenderer(540, 960);
    // The scene's content has to be prepared in the temporary folder before the boot below loads
    // from it.
    testing_support::PreparePlayScene(temp, Content());
    const auto& control = ControlBase<LevelControl>::I();

    ASSERT_TRUE(testing_support::BootAndLoadPlayScene(h));
    // The progress callback does nothing; the test learns that the level is complete from the
    // generator's lists instead.
    control->StartLevel(true, [](float) {});
    const GameName::LevelGenerate& generator = *GameName::GameObjFinder::instance()->levelGenerate.Get();
    ASSERT_TRUE(h.RunUntil(
        [&] {
            // Two empty lists have equal sizes too, so without the first condition the wait could
            // end before a single panel exists. With five panels and three entries in
            // BlockPanelArray it goes on.
            return !generator.panels.empty() && generator.BlockPanelArray.size() == generator.panels.size();
        },
        200));
    h.Step();
    frame.Render();
    const auto shot = frame.Capture();
    ASSERT_NE(shot, nullptr);
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);

    // The top panel's block nearest the camera: its top face in the block's colour.
    const engine::MeshRenderer* nearest = nullptr;
    // Read only once nearest is set, so the starting 0 never competes with a block whose z is
    // positive.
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
    const engine::Transform* body = nearest->GetTransform();
    // Taken in the block's own space and then projected, so the sample follows the block wherever
    // the level puts it and however it is scaled.
    const SDL_Point top = desktop_test::ToPixel(*camera, body->TransformPoint({0, 0.5f, 0}));
    EXPECT_TRUE(desktop_test::LooksLike(desktop_test::PixelAt(*shot, top.x, top.y), nearest->GetColor()));
    // Through the ring's middle nothing but the background.
    const SDL_Point middle =
        desktop_test::ToPixel(*camera, generator.BlockPanelArray[0]->GetTransform()->Position());
    // The panel's own position is the centre its blocks stand around, so a block drawn there would
    // show up as a colour other than the background.
    const SDL_Color pixel = desktop_test::PixelAt(*shot, middle.x, middle.y);
    const engine::Color back = desktop::SceneRenderer::kBackground;
    // The background's channels run from 0 to 1 and the pixel's from 0 to 255. A channel of 0.2
    // becomes 51, and 49 to 53 pass, which leaves room for rounding.
    EXPECT_NEAR(pixel.r, back.r * 255, 2);
    EXPECT_NEAR(pixel.b, back.b * 255, 2);
}

}  // namespace
