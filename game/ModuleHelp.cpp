/*
 * Hands out three of the entry's modules from one shared cache, checking the kept pointer against
 * the entry on every call.
 */
#include "game/ModuleHelp.h"

#include "engine/ResetRegistry.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/TimeModule.h"
#include "framework/presentation/LangModule.h"
#include "framework/presentation/UIModule.h"

namespace GameName {
namespace {

// Plain pointers that own nothing; the modules belong to the entry.
struct Cache {
    GameFramework::UIModule* uiModule = nullptr;
    GameFramework::LangModule* langModule = nullptr;
    GameFramework::TimeModule* timeModule = nullptr;
};

Cache& State() {
    static Cache cache;
    return cache;
}

// A cached module that the entry has since shut down is fetched again rather than read.
template <class T>
T* Cached(T*& slot) {
    // Only the addresses are compared, so a pointer to a module that is gone is never
    // dereferenced.
    if (slot == nullptr || slot != GameFramework::GameFrameEntry::HaveModule<T>()) {
        slot = GameFramework::GameFrameEntry::GetModule<T>();
    }
    return slot;
}

}  // namespace

// The engine's reset empties the cache too, through the same Init.
TOWER_REGISTER_RESET(ModuleHelp, [] { ModuleHelp::Init(); })

GameFramework::UIModule* ModuleHelp::UIModule() {
    return Cached(State().uiModule);
}

GameFramework::LangModule* ModuleHelp::LangModule() {
    return Cached(State().langModule);
}

GameFramework::TimeModule* ModuleHelp::TimeModule() {
    return Cached(State().timeModule);
}

void ModuleHelp::Init() {
    State() = Cache{};
}

}  // namespace GameName
