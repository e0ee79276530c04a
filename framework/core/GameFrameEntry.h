#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <queue>
#include <typeinfo>

#include "engine/TypeRegistry.h"
#include "framework/core/GameFrameModule.h"

namespace GameFramework {

// The framework's entry: the modules in one list by descending priority (equal priorities in
// creation order), created on first request by their registered full name, updated in list order
// and shut down in reverse order. Main thread only.
class GameFrameEntry {
public:
    // The module of class T, created and inserted if there is none yet.
    template <class T>
    requires std::derived_from<T, GameFrameModule>
    static T* GetModule() { return static_cast<T*>(GetModule(ResolveModuleType(typeid(T)))); }

    // The registered module of class T, or null; never creates one.
    template <class T>
    requires std::derived_from<T, GameFrameModule>
    static T* HaveModule() { return static_cast<T*>(FindFirst(ResolveModuleType(typeid(T)))); }

    // Takes the first module of class T out of the list, then shuts it down.
    template <class T>
    requires std::derived_from<T, GameFrameModule>
    static void ShutdownModule() { ShutdownModule(ResolveModuleType(typeid(T))); }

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

    // Set at the end of the first Start; nothing clears it.
    static bool IsStarted();

private:
    static const engine::TypeInfo& ResolveModuleType(const std::type_info& type);
    static GameFrameModule* GetModule(const engine::TypeInfo& type);
    static GameFrameModule* FindFirst(const engine::TypeInfo& type);
    static void ShutdownModule(const engine::TypeInfo& type);
    static void ResetInput();
};

}  // namespace GameFramework
