#pragma once

#include <map>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "framework/core/BaseConfig.h"
#include "framework/core/MsgDispatcher.h"

namespace GameFramework {
class GameFrameModule;
class ResourcesInfo;
}  // namespace GameFramework

namespace e2e {

// The fixture's tables, one in each text form.
struct BootLevel final : GameFramework::BaseConfig {
    int id = 0;
    std::string name;
    GameFramework::ConfigKey UniqueID() const override { return id; }
};
struct BootAudio final : GameFramework::BaseConfig {
    int id = 0;
    std::string res;
    GameFramework::ConfigKey UniqueID() const override { return id; }
};
struct BootSetting final : GameFramework::BaseConfig {
    int totalLevelNum = 0;
};
struct BootWords final : GameFramework::BaseConfig {};

// The game's main object as the start-up boot needs it, on the root object of the fixture's scene
// "MineGameMain": it survives scene loads, registers the framework modules that exist, initialises
// all modules one at a time through GameFrameEntry::Initialize (the first in its first frame, each
// next in the frame after the previous one reported completion), then starts the entry and has
// the configuration bundle read (every table through ConfigRead). Every frame it updates the entry once
// ready, or the resources module alone before. Leaving the game ("ReadyExitGame") removes it, as the game's
// exit does.
class TestMineGameMain final : public engine::Component {
public:
    // The modules it registers, by full name, in the game's order of registration.
    static std::vector<std::string> ModuleNames();
    // The one in the persistent scene, or null.
    static TestMineGameMain* Current();

    struct Step {
        std::string module;
        int frame;
    };
    // Each module it initialised and the frame it did so, and the frames of their reports.
    std::vector<Step> initialised;
    std::vector<int> reports;
    // The entry has been started (all modules ready).
    bool modulesReady = false;
    // The configuration tables have been read; from then on the entry is updated every frame.
    bool tablesRead = false;
    // Records read by table.
    std::map<std::string, std::size_t> tables;
    std::shared_ptr<GameFramework::ResourcesInfo> configBundle;
    int setting = 0;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitializeNext();
    void GameFrameInitOver();
    void ConfigLoadOver(const std::shared_ptr<GameFramework::ResourcesInfo>& bundle);
    engine::Routine WaitForTables();
    void OnReadyExitGame(const GameFramework::MsgArgs* args);

    std::queue<GameFramework::GameFrameModule*> queue_;
    bool initializing_ = false;
    bool next_ = false;
};

}  // namespace e2e
