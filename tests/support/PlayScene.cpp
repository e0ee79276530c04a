/*
 * Brings the game to the play scene in two steps that a test calls in order. PreparePlayScene
 * fills the singletons with folders, a user and small hand-made tables; BootAndLoadPlayScene then
 * starts the loading modules and loads the scene, stepping frames through the harness.
 */
#include "tests/support/PlayScene.h"

#include <memory>

#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/SceneObject.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GamePath.h"
#include "framework/core/GlobalData.h"
#include "framework/core/UserDataPrefs.h"
#include "framework/presentation/PoolControl.h"
#include "framework/resources/DataManagerPool.h"
#include "framework/resources/ResLoadHelper.h"
#include "game/ConfigMgr.h"
#include "game/LevelControl.h"
#include "tests/support/LoadingModulesBoot.h"

namespace testing_support {

void PreparePlayScene(const TempFolder& temp, const PackedFixture& content) {
    engine::Device::SetFolders(temp.File("data"), temp.File("persistent"), content.StreamingFolder());
    GameFramework::AppSetting::SetMineGameName("Proj_vhmqa");
    GameFramework::UserDataPrefs::OnInit();
    GameFramework::GlobalData::SetLoginUserID("7");
    GameFramework::GamePath::Instance().FindMineGamePath();
    GameFramework::DataManagerPool::Instance().OnInit();
    auto& config = GameName::ConfigMgr::Instance();
    for (int i = 0; i < 6; ++i) {
        GameName::LevelConfig row;
        row.id = i;
        // All three columns get the same number, so row 0 gives 1 and row 5 gives 6 whichever
        // column is read.
        row.loadLevel_A = row.loadLevel_B = row.loadLevel_C = i + 1;
        config.dicLevel[i] = row;
    }
    config.gameGlobalSettingConfig.emplace();
    GameFramework::PoolControl::I()->OnInit();
    GameFramework::ControlBase<GameName::LevelControl>::I()->OnInit();
}

bool BootAndLoadPlayScene(Harness& h) {
    engine::SceneObject* bootObject = engine::SceneObject::Create("LoadingModulesBoot");
    // Once ready, this object's Update is what drives GameFrameEntry each frame, so it has to
    // survive the scene load below.
    engine::MarkPersistent(bootObject);
    auto* boot = bootObject->AddComponent<LoadingModulesBoot>();
    boot->Begin();
    // The boot and the scene load each have their own limit of 100 frames, so the call can step up
    // to 200.
    if (!h.RunUntil([&] { return boot->IsReady(); }, 100)) {
        return false;
    }
    bool loaded = false;
    GameFramework::ResLoadHelper::LoadScene(
        "MainPlayScene", [&](const std::shared_ptr<GameFramework::ResourcesInfo>&) { loaded = true; });
    return h.RunUntil([&] { return loaded; }, 100);
}

}  // namespace testing_support
