#pragma once

#include <queue>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace GameFramework {

class GameFrameModule;

// The boot component of the start-up scene "GameFrameworkLoad" (registered by code, LoadScene).
// It shuts down what a previous run left, decides by GameFrameEntry::IsGoGameMenu and
// GlobalData::MineAppName between the menu scene, the platform's hub and this game, and for this
// game creates the three loading modules, initialises them one at a time (each in the frame after
// the previous one reported completion), starts the entry and has the resources module load the
// game's main scene "MineGameMain". With no game chosen yet ("-1") the first entry waits for the
// platform's start-game request, which reaches it through the callback it stores with the SDK
// bridge; that callback does nothing once this component is gone, and refuses a game name that
// cannot be a folder name.
class GameFrameworkLoad final : public engine::Component {
public:
    static constexpr std::string_view kSceneName = "GameFrameworkLoad";
    static constexpr std::string_view kMineGameMainScene = "MineGameMain";

    // True until the first entry that waits for the platform's start-game request.
    static inline bool IsFirstEnterLoadScene = true;

    bool IsStartInitialize = false;
    // The module being initialised has reported completion.
    bool InitializeNextGameFrameModule = false;
    // Modules still to initialise.
    std::queue<GameFrameModule*> queue;

    // Registers the start-up scene (an object "GameFrameworkLoad" with this component) unless a
    // scene of that name is registered.
    static void RegisterScene();
    // Registers the start-up scene if needed and loads it.
    static void LoadScene();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnStartGameRequest(const std::string& gameName);
    void StartEngineGame();
    void InitializeNext();
    void OneGameFrameModuleInitializeOver();
    void GameFrameInitOver();
    void StartMineGame();
};

}  // namespace GameFramework
