/*
 * Drives the game's start one frame at a time and condenses the outcome into a report. Run loads
 * the start-up scene, then after a frame looks first for a failure and then for the open loading
 * screen, until one of them or the frame limit ends the loop. The state is read afresh from the
 * module entry, the active scene, the main object and the configuration manager; nothing is kept
 * here between calls, so the report shows what those held when the loop ended.
 */
#include "game/MineGameMainStartup.h"

#include <ctime>
#include <memory>
#include <typeinfo>

#include "engine/Scene.h"
#include "engine/TypeRegistry.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GameFrameworkLoad.h"
#include "framework/presentation/UIModule.h"
#include "framework/resources/VersionMondule.h"
#include "game/ConfigMgr.h"
#include "game/LoadingUI.h"
#include "game/MineGameMain.h"

namespace GameName {
namespace {

using GameFramework::GameFrameEntry;

// std::clock counts processor time from an unspecified start, so only the difference of two
// readings has a meaning; Run takes that difference. The leading 1000.0 keeps the arithmetic in
// floating point.
double CpuMilliseconds() {
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

std::string ModuleName(const GameFramework::GameFrameModule& module) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find(typeid(module));
    return type != nullptr ? std::string(type->FullName()) : engine::TypeRegistry::FullNameOf(typeid(module));
}

// Where a start that did not finish stands.
std::string Stage() {
    // The checks follow the order of the start, so the first one that is not met names the stage.
    // `modules` is a copy; popping it leaves the entry's own list as it was.
    auto modules = GameFrameEntry::GetAllModule();
    if (modules.empty()) {
        return "waiting for the platform's start-game request";
    }
    if (engine::SceneManager::ActiveSceneName() != GameFramework::GameFrameworkLoad::kMineGameMainScene) {
        return "loading the scene MineGameMain";
    }
    for (; !modules.empty(); modules.pop()) {
        if (!modules.front()->IsInitialized) {
            return "initialising " + ModuleName(*modules.front());
        }
    }
    const MineGameMain* main = MineGameMain::Current();
    if (main == nullptr || !main->IsInitialize) {
        return "reading the configuration tables";
    }
    return "opening the loading screen";
}

// Why the start cannot go on; empty while it can.
std::string Failure() {
    // A version load error takes precedence over the main object's fault, and can be reported
    // before a main object exists.
    if (const auto* version = GameFrameEntry::HaveModule<GameFramework::VersionMondule>();
        version != nullptr && version->HasLoadError()) {
        return version->LoadError();
    }
    if (const MineGameMain* main = MineGameMain::Current()) {
        return main->StartFault;
    }
    return {};
}

void Describe(MineGameMainStartup::Report& report) {
    for (auto modules = GameFrameEntry::GetAllModule(); !modules.empty(); modules.pop()) {
        const GameFramework::GameFrameModule& module = *modules.front();
        report.modules.push_back({ModuleName(module), module.Priority(), module.IsInitialized});
    }
    if (const MineGameMain* main = MineGameMain::Current()) {
        report.initialisedOrder = main->InitializedModules;
    }
    const ConfigMgr& config = ConfigMgr::Instance();
    if (config.IsInitialize) {
        // The tables stay empty until the configuration is initialised. The global settings are
        // one record, so they count as 1 or 0.
        report.tables = {
            {"LevelConfig", config.dicLevel.size()},
            {"MLanguageImageConfig", config.dicMLanguageImage.size()},
            {"AudioConfig", config.dicAudio.size()},
            {"EffectConfig", config.dicEffect.size()},
            {"VideoBtnConfig", config.dicVideoBtn.size()},
            {"LanguageConfig", config.dicLanguage.size()},
            {"GameGlobalSettingConfig", config.gameGlobalSettingConfig ? 1u : 0u},
        };
    }
}

}  // namespace

bool MineGameMainStartup::LoadingScreenOpen() {
    const auto* ui = GameFrameEntry::HaveModule<GameFramework::UIModule>();
    if (ui == nullptr) {
        return false;
    }
    // The window can be known to the UI module before its object has loaded, so both the object
    // and the start button are required.
    const auto loading = ui->GetUI<UI::MainMenu::LoadingUI>();
    return loading && loading->gameObject && loading->IsStartShown();
}

MineGameMainStartup::Report MineGameMainStartup::Run(const std::function<void()>& runFrame, int maxFrames) {
    Report report;
    GameFramework::GameFrameworkLoad::LoadScene();
    double cpuAfterFirst = 0.0;
    while (report.frames < maxFrames) {
        runFrame();
        ++report.frames;
        // The baseline is read after the first frame, which keeps that frame's work out of the
        // reported CPU time.
        if (report.frames == 1) {
            cpuAfterFirst = CpuMilliseconds();
        }
        // Failure is tested before the loading screen, so a fault wins when both appear in the
        // same frame.
        report.failure = Failure();
        if (!report.failure.empty()) {
            break;
        }
        if (LoadingScreenOpen()) {
            report.started = true;
            break;
        }
    }
    report.cpuMillisecondsAfterFirstFrame = CpuMilliseconds() - cpuAfterFirst;
    // With a limit of 600 and no module registered yet this reads "not within 600 frames, waiting
    // for the platform's start-game request".
    if (!report.started && report.failure.empty()) {
        report.failure = "not within " + std::to_string(maxFrames) + " frames, " + Stage();
    }
    Describe(report);
    return report;
}

}  // namespace GameName
