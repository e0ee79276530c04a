#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/BuiltInResources.h"
#include "engine/Destroy.h"
#include "engine/PersistentObject.h"
#include "engine/SceneObject.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GamePath.h"
#include "framework/core/GlobalData.h"
#include "framework/core/TimeModule.h"
#include "framework/core/UserDataPrefs.h"
#include "framework/presentation/LangModule.h"
#include "framework/presentation/UIModule.h"
#include "framework/resources/DataManagerPool.h"
#include "framework/resources/ResourcesInfo.h"
#include "game/ConfigMgr.h"
#include "game/CurrencyControl.h"
#include "game/LevelControl.h"
#include "game/PlayUI.h"
#include "game/PlayerControl.h"
#include "game/SettleUI.h"
#include "sdk/VideoBtnManager.h"
#include "tests/framework/presentation/WindowsTestWorld.h"
#include "tests/support/Harness.h"
#include "tests/support/LoadingModulesBoot.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedFixture.h"
#include "tests/support/TempFolder.h"

namespace screens_test {

// What the level asks of the character, recorded; the display's calls go on to the open display.
struct LevelCalls final : GameName::LevelControlLinks {
    int destroys = 0;
    int relives = 0;
    void DestroyPlayer() override { ++destroys; }
    void Relive() override { ++relives; }
};

// The game's own content packed once for the run.
inline const testing_support::PackedFixture& Content() {
    static const testing_support::PackedFixture packed =
        testing_support::PackedFixture::FromFolder(testing_support::PackedFixture::SourceRoot() + "/content");
    return packed;
}

// The game's screens over the packed content: the loading modules started, the UI canvas with the
// window module, the language and time modules, saved records in a temporary folder, the
// content's tables, with the advert thresholds at index 2 (banner) and 4 (interstitial).
class ScreensWorld {
public:
    explicit ScreensWorld(testing_support::Harness& h) : h_(h) {
        engine::Device::SetFolders(temp.File("data"), temp.File("persistent"), Content().StreamingFolder());
        GameFramework::AppSetting::SetMineGameName("Proj_vhmqa");
        GameFramework::UserDataPrefs::OnInit();
        GameFramework::GlobalData::SetLoginUserID("7");
        GameFramework::GamePath::Instance().FindMineGamePath();
        GameFramework::DataManagerPool::Instance().OnInit();
        engine::BuiltInResources::SetStoreFile(testing_support::PackedFixture::BuiltInStore());
        auto config = std::make_shared<GameFramework::ResourcesInfo>();
        config->SetAssetBundle(Content().Read(h, "data/config.bundle"));
        config->bundleName = "data/config.bundle";
        config->SetReady(true);
        GameName::ConfigMgr::Instance().SetConfigABRes(config);
        GameName::ConfigMgr::Instance().Initialize();
        GameName::ConfigMgr::Instance().gameGlobalSettingConfig->BannerLevel = 2;
        GameName::ConfigMgr::Instance().gameGlobalSettingConfig->InterstLevel = 4;
        // The content's revive row, as the game hands it to the video buttons.
        QRXSDK::VideoBtnData revive;
        revive.id = 1;
        revive.videFlag = QRXSDK::VideFlag::Flag2;
        revive.showType = QRXSDK::BtnShowType::SingleShow;
        revive.AudioId = 1000;
        revive.ReportLable = "relive";
        QRXSDK::VideoBtnManager::SetVideoBtnData({{1, revive}});
        GameName::CurrencyControl::I()->OnInit();
        level = GameName::LevelControl::I();
        level->OnInit();
        level->links = calls;
        GameName::PlayerControl& player = *GameName::PlayerControl::I();
        player.MinPowerForDisplay = 0;
        player.MaxPowerForDisplay = 100;
        player.PowerToBeSuper = 50;
        player.currentPower = 20;

        windows_test::MakeUICanvas();
        engine::SceneObject* bootObject = engine::SceneObject::Create("LoadingModulesBoot");
        engine::MarkPersistent(bootObject);
        auto* boot = bootObject->AddComponent<testing_support::LoadingModulesBoot>();
        boot->Begin();
        h.RunUntil([boot] { return boot->IsReady(); }, 100);
        bool uiReady = false;
        ui = GameFramework::GameFrameEntry::GetModule<GameFramework::UIModule>();
        GameFramework::GameFrameEntry::Initialize(*ui, [&uiReady] { uiReady = true; });
        auto* time = GameFramework::GameFrameEntry::GetModule<GameFramework::TimeModule>();
        GameFramework::GameFrameEntry::Initialize(*time, [] {});
        GameFramework::GameFrameEntry::GetModule<GameFramework::LangModule>()->SetLangType(
            GameFramework::ELangType::EN);
        h.RunUntil([&uiReady] { return uiReady; }, 60);
        ready = uiReady;
    }
    ~ScreensWorld() = default;
    ScreensWorld(const ScreensWorld&) = delete;
    ScreensWorld& operator=(const ScreensWorld&) = delete;

    // Opens the display and steps until it has run its opening.
    std::shared_ptr<GameName::UI::MainMenu::PlayUI> OpenPlayUI() {
        auto display = ui->Show<GameName::UI::MainMenu::PlayUI>();
        h_.RunUntil([&display] { return display && display->hasInit; }, 60);
        return display;
    }

    // Opens the result screen by name, as the level does, and steps until it has woken.
    std::shared_ptr<GameName::UI::MainMenu::SettleUI> OpenSettleUI(std::int32_t coins, bool success) {
        GameName::LevelControlLinks{}.OpenSettleUI(coins, success);
        std::shared_ptr<GameName::UI::MainMenu::SettleUI> screen;
        h_.RunUntil(
            [&] {
                screen = ui->GetUI<GameName::UI::MainMenu::SettleUI>();
                return screen && screen->gameObject;
            },
            60);
        return screen;
    }

    testing_support::TempFolder temp;
    std::shared_ptr<LevelCalls> calls = std::make_shared<LevelCalls>();
    std::shared_ptr<GameName::LevelControl> level;
    GameFramework::UIModule* ui = nullptr;
    bool ready = false;

private:
    testing_support::Harness& h_;
};

}  // namespace screens_test
