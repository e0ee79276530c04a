/*
 * Drives start-up as a small state machine spread over frames: Awake fills a queue of modules, and
 * Update takes at most one from it in a frame, and only while initializing_ and next_ are both
 * set. The completion callback does no more than set next_ again, so the following module is
 * started from Update and not from inside the previous one's completion. The frame that finds the
 * queue empty starts the entry and requests the configuration bundle. ConfigLoadOver ends the
 * sequence by setting either tablesRead or failure.
 */
#include "app/balltower/StandInMain.h"

#include <optional>
#include <string_view>

#include "engine/Destroy.h"
#include "engine/Time.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/resources/ConfigRead.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesInfo.h"
#include "game/ConfigMgr.h"

namespace balltower {
namespace {

// The framework's modules that exist so far, in the game's order of registration.
constexpr std::string_view kModules[] = {
    "GameFramework.VersionMondule",   "GameFramework.AssetbundleModule",   "GameFramework.ResourcesModule",
    "GameFramework.UIModule",         "GameFramework.TimeModule",          "GameFramework.FsmManager",
    "GameFramework.ProcedureManager", "GameFramework.MineGameLogicModule",
};

}  // namespace

void StandInMain::Awake() {
    engine::MarkPersistent(GetObject());
    for (const std::string_view name : kModules) {
        GameFramework::GameFrameEntry::GetModule(name);
    }
    queue_ = GameFramework::GameFrameEntry::GetAllModule();
    initializing_ = true;
    next_ = true;
}

void StandInMain::Update() {
    if (initializing_ && next_) {
        // Cleared before the step, not after it: if a module reports completion inside Initialize,
        // a later clear would wipe that signal and the queue would stall.
        next_ = false;
        if (!queue_.empty()) {
            InitializeNext();
        } else {
            initializing_ = false;
            GameFramework::GameFrameEntry::Start();
            GameFramework::ResLoadHelper::LoadAsset(
                GameFramework::ConfigRead::configAssetbundle,
                GameFramework::LoadAssetCompleteHandler(this, &StandInMain::ConfigLoadOver));
        }
    }
    if (tablesRead) {
        GameFramework::GameFrameEntry::Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
    } else {
        GameFramework::GameFrameEntry::ResourcesModuleUpdate(engine::Time::DeltaTime(),
                                                             engine::Time::UnscaledDeltaTime());
    }
}

void StandInMain::InitializeNext() {
    GameFramework::GameFrameModule* module = queue_.front();
    queue_.pop();
    // The callback holds a Ref instead of a bare this, so a completion that arrives after the
    // component is gone finds null and does nothing.
    GameFramework::GameFrameEntry::Initialize(*module, [self = engine::Ref<StandInMain>(this)] {
        if (StandInMain* main = self.Get()) {
            main->next_ = true;
        }
    });
}

void StandInMain::ConfigLoadOver(const std::shared_ptr<GameFramework::ResourcesInfo>& bundle) {
    using GameName::ConfigMgr;
    if (!bundle || !bundle->MyAssetBundle()) {
        failure = "the configuration bundle \"" + std::string(GameFramework::ConfigRead::configAssetbundle) +
                  "\" did not load";
        return;
    }
    ConfigMgr& config = ConfigMgr::Instance();
    config.SetConfigABRes(bundle);
    config.Initialize();
    if (const std::optional<std::string> fault = config.CheckConfigs()) {
        failure = *fault;
        return;
    }
    tables["LevelConfig"] = config.dicLevel.size();
    tables["MLanguageImageConfig"] = config.dicMLanguageImage.size();
    tables["AudioConfig"] = config.dicAudio.size();
    tables["EffectConfig"] = config.dicEffect.size();
    tables["VideoBtnConfig"] = config.dicVideoBtn.size();
    tables["LanguageConfig"] = config.dicLanguage.size();
    tables["GameGlobalSettingConfig"] = config.gameGlobalSettingConfig ? 1 : 0;
    // Set last, after the checks and the counts, because Update switches to the full entry update
    // on it; after a failure it stays false.
    tablesRead = true;
}

}  // namespace balltower
