#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/TypeRegistry.h"
#include "framework/core/GameFrameModule.h"

namespace GameFramework {

// The framework's entry: the modules in one list by descending priority (equal priorities in
// creation order), created on first request by their registered full name, updated in list order
// and shut down in reverse order. It also holds the scene switches between this game, its menu
// scene and the platform's game hub, each of which ends by loading the start-up scene again
// (GameFrameworkLoad). Main thread only.
class GameFrameEntry {
public:
    // The module of class T, created and inserted if there is none yet.
    template <class T>
    requires std::derived_from<T, GameFrameModule>
    static T* GetModule() { return static_cast<T*>(GetModule(ModuleType<T>())); }

    // The module of the class registered under this full name ("GameFramework.X"), created and
    // inserted if there is none yet. For the modules of the layers below the core, whose classes
    // the core does not see. Throws as GetModule<T> does.
    static GameFrameModule* GetModule(std::string_view fullName);

    // The registered module of class T, or null; never creates one.
    template <class T>
    requires std::derived_from<T, GameFrameModule>
    static T* HaveModule() { return static_cast<T*>(FindFirst(ModuleType<T>())); }

    // Takes the first module of class T out of the list, then shuts it down.
    template <class T>
    requires std::derived_from<T, GameFrameModule>
    static void ShutdownModule() { ShutdownModule(ModuleType<T>()); }

    // The modules in list order; later insertions do not reach the queue.
    static std::queue<GameFrameModule*> GetAllModule();

    // Hands the module its completion callback, then initialises it.
    static void Initialize(GameFrameModule& module, std::function<void()> onDone);
    static void Start();
    static void Update(float elapseSeconds, float realElapseSeconds);
    static void LateUpdate();
    // Shuts the modules down last to first and empties the list, then clears the input manager's
    // listeners and the SDK bridge's permission requests.
    static void Shutdown();
    // Frame rate 60, the screen never sleeps, numbers formatted as en-US.
    static void CommonSettings();

    // Set at the end of the first Start; nothing clears it.
    static bool IsStarted();

    // --- Scene switches ---
    // The game menu scene to return to.
    static inline std::string GameMenuSceneName;
    // The next entry into the start-up scene goes to the menu or the platform's hub instead of
    // starting the game.
    static inline bool IsGoGameMenu = false;
    // How often the home screen was entered in this process.
    static inline int OpenHomeUITimes = 0;

    // Once started: updates the resources module alone (getting it, so creating it if missing).
    // The game's main object calls it every frame while its modules are still initialising.
    static void ResourcesModuleUpdate(float elapseSeconds, float realElapseSeconds);
    // Once the transition has covered the screen: keeps a non-empty menu scene, sends
    // "ReadyExitGame", hides the banner, clears IsGoGameMenu, chooses `appName` as the game and
    // loads the start-up scene.
    static void StartGame(const std::string& appName, const std::string& menuScene);
    // Once the transition has covered the screen: hides the banner, sends "ReadyExitGame", sets
    // IsGoGameMenu, chooses "0" as the game when the hub's home runs on this engine (else "-1")
    // and loads the start-up scene.
    static void BackToGameGameMenu();
    // A game of another engine (type 1, this engine, is refused with an error line): sends
    // "ReadyExitGame", clears IsGoGameMenu, chooses no game of this engine ("-1"), keeps the
    // engine type and game name for the hub and loads the start-up scene.
    static void StartOtherEngineGame(int engineType, const std::string& gameName);
    // Counts the home-screen entry, lets the permission request these values trigger run (with
    // the seconds of scaled game time since start-up) and asks for the platform's update dialog.
    static void EnterHomeUI();

private:
    // The registry is complete before main and refuses a second entry for a class or a name, so a
    // class resolves to the same entry for good: looked up once. A class that does not resolve
    // throws and is looked up again on the next call.
    template <class T>
    static const engine::TypeInfo& ModuleType() {
        static const engine::TypeInfo& type = ResolveModuleType(typeid(T));
        return type;
    }
    static const engine::TypeInfo& ResolveModuleType(const std::type_info& type);
    static GameFrameModule* GetModule(const engine::TypeInfo& type);
    static GameFrameModule* FindFirst(const engine::TypeInfo& type);
    static void ShutdownModule(const engine::TypeInfo& type);
    static void ResetInput();
};

}  // namespace GameFramework
