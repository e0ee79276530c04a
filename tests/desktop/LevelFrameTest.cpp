// A level of the game's own content drawn off-screen: the play scene and the first level loaded
// from the packed bundles through the framework, as the loading screen starts a level.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GamePath.h"
#include "framework/core/GlobalData.h"
#include "framework/core/UserDataPrefs.h"
#include "framework/presentation/PoolControl.h"
#include "framework/resources/DataManagerPool.h"
#include "framework/resources/ResLoadHelper.h"
#include "game/BlockPanel.h"
#include "game/ConfigMgr.h"
#include "game/GameObjFinder.h"
#include "game/LevelControl.h"
#include "game/LevelGenerate.h"
#include "tests/desktop/DesktopTestUtil.h"
#include "tests/support/Harness.h"
#include "tests/support/LoadingModulesBoot.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using GameFramework::ControlBase;
using GameName::LevelControl;
using testing_support::PackedFixture;

const PackedFixture& Content() {
    static const PackedFixture packed = PackedFixture::FromFolder(PackedFixture::SourceRoot() + "/content");
    return packed;
}

class LevelFrameTest : public desktop_test::OffScreenTest {};

TEST_F(LevelFrameTest, TheFirstLevelShowsItsTowerThroughTheSceneCamera) {
    testing_support::Harness h;
    testing_support::TempFolder temp;
    desktop::FrameRenderer& frame = MakeRenderer(540, 960);
    engine::Device::SetFolders(temp.File("data"), temp.File("persistent"), Content().StreamingFolder());
    GameFramework::AppSetting::SetMineGameName("Proj_vhmqa");
    GameFramework::UserDataPrefs::OnInit();
    GameFramework::GlobalData::SetLoginUserID("7");
    GameFramework::GamePath::Instance().FindMineGamePath();
    GameFramework::DataManagerPool::Instance().OnInit();
    auto& config = GameName::ConfigMgr::Instance();
    for (int i = 0; i < 6; ++i) {
        GameName::LevelConfig row;
        row.id = i;
        row.loadLevel_A = row.loadLevel_B = row.loadLevel_C = i + 1;
        config.dicLevel[i] = row;
    }
    config.gameGlobalSettingConfig.emplace();
    GameFramework::PoolControl::I()->OnInit();
    const auto& control = ControlBase<LevelControl>::I();
    control->OnInit();

    engine::SceneObject* bootObject = engine::SceneObject::Create("LoadingModulesBoot");
    engine::MarkPersistent(bootObject);
    auto* boot = bootObject->AddComponent<testing_support::LoadingModulesBoot>();
    boot->Begin();
    ASSERT_TRUE(h.RunUntil([&] { return boot->IsReady(); }, 100));
    bool loaded = false;
    GameFramework::ResLoadHelper::LoadScene(
        "MainPlayScene", [&](const std::shared_ptr<GameFramework::ResourcesInfo>&) { loaded = true; });
    ASSERT_TRUE(h.RunUntil([&] { return loaded; }, 100));
    control->StartLevel(true, [](float) {});
    const GameName::LevelGenerate& generator = *GameName::GameObjFinder::instance()->levelGenerate.Get();
    ASSERT_TRUE(h.RunUntil(
        [&] {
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
    const SDL_Point top = desktop_test::ToPixel(*camera, body->TransformPoint({0, 0.5f, 0}));
    EXPECT_TRUE(desktop_test::LooksLike(desktop_test::PixelAt(*shot, top.x, top.y), nearest->GetColor()));
    // Through the ring's middle nothing but the background.
    const SDL_Point middle =
        desktop_test::ToPixel(*camera, generator.BlockPanelArray[0]->GetTransform()->Position());
    const SDL_Color pixel = desktop_test::PixelAt(*shot, middle.x, middle.y);
    const engine::Color back = desktop::SceneRenderer::kBackground;
    EXPECT_NEAR(pixel.r, back.r * 255, 2);
    EXPECT_NEAR(pixel.b, back.b * 255, 2);
}

}  // namespace
