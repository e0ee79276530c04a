#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "framework/core/ELangType.h"
#include "framework/core/MsgDispatcher.h"

namespace GameFramework {
class GameFrameModule;
class ResourcesInfo;
}  // namespace GameFramework

namespace GameName {

// The game's main object, on the root "MineGameMain" of the main scene; it survives scene loads.
// It fixes the project settings, registers the framework's twelve modules and initialises them one
// per frame (each in the frame after the previous one reported completion), then starts the
// framework, applies the layer collision file, reads the configuration tables and starts the
// game: procedures, the tables of the language and audio modules, the four controllers, the
// platform side and the first procedure. From then on it forwards every frame's times to the
// entry. It saves on focus loss and quit and tears the game down on "ExitGame".
class MineGameMain final : public engine::Component {
public:
    // The layer collision asset, and the configuration bundle.
    static constexpr std::string_view kLayerCollisionAsset = "data/LayerCollisionMatrix.bytes";
    static constexpr std::string_view kConfigBundle = "data/config";

    std::string AppName;
    std::int32_t gameId = 0;
    bool IsInitialize = false;
    // The start-game procedure has been entered; focus changes count only while it is set.
    static inline bool EnterGame = false;
    GameFramework::LocalELangLibrary langLibrary = GameFramework::LocalELangLibrary::ZH_CN;
    GameFramework::ELangType appDefaultLangType = GameFramework::ELangType::ZH_CN;
    bool IsStartInitialize = false;
    bool InitializeNextGameFrameModule = false;
    std::queue<GameFramework::GameFrameModule*> queue;
    bool IsCanStartGame = false;
    bool IsDestory = false;

    // The modules in the order they were initialised (full names), for the start-up report.
    std::vector<std::string> InitializedModules;
    // Why the game cannot start (the configuration did not load or cannot run the game); empty
    // while nothing is wrong. Logged once as an error line when set.
    std::string StartFault;

    // The main object in the persistent scene, or null.
    static MineGameMain* Current();

    // Switches every pair of the 32 layers on, then off for each "a,b" pair of the text, pairs
    // joined by "_". A field that is not a number reads as layer 0; a piece of one field is
    // skipped, and so, with an error line, is a pair naming a layer outside 0-31.
    static void ApplyLayerCollisionMatrix(std::string_view text);
    static void EnableAllLayerCollisions();

    // Writes "OpenLoadingUI", opens the loading screen, waits until its object has loaded (or it was
    // disposed), then calls loadOver.
    engine::Routine OpenLoadingUI(std::function<void()> loadOver);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    static void MineGameDefaultProjectSetting();
    void RegisterModule();
    void InitializeNext();
    void OneGameFrameModuleInitializeOver();
    void UpdateInitialize();
    void GameFrameInitOver();
    void SetLayerCollisionMatrix();
    void LayerCollisionMatrixLoaded(const std::shared_ptr<GameFramework::ResourcesInfo>& info);
    void LoadConfigs();
    void ConfigLoadOver(const std::shared_ptr<GameFramework::ResourcesInfo>& bundle);
    void StartGame();
    static void RegisterProcedure();
    static void SetLangData();
    static void SetAutioData();
    static void SetEffectData();
    static void RegisterLogicCtr();
    void ExitGame(const GameFramework::MsgArgs* args);
    void Fail(std::string fault);
};

}  // namespace GameName
