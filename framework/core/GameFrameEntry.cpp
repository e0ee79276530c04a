#include "framework/core/GameFrameEntry.h"

#include <locale>
#include <string>
#include <vector>

#include "engine/ResetRegistry.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/core/SdkServices.h"

namespace GameFramework {
namespace {

struct ModuleEntry {
    const engine::TypeInfo* type;
    std::shared_ptr<GameFrameModule> module;
};

struct EntryState {
    std::vector<ModuleEntry> modules;
    bool isStarted = false;
    // Reused by walks so that a frame's update does not allocate; a nested walk makes its own.
    std::vector<std::shared_ptr<GameFrameModule>> walkBuffer;
    bool walking = false;
};

EntryState& State() {
    static EntryState state;
    return state;
}

// Calls `visit` on the modules in list order as they were when the walk began, skipping any that
// leave the entry meanwhile. The walk holds the modules, so one may shut itself down.
template <class Visit>
void WalkModules(bool reversed, Visit&& visit) {
    EntryState& state = State();
    std::vector<std::shared_ptr<GameFrameModule>> nested;
    const bool outer = !state.walking;
    std::vector<std::shared_ptr<GameFrameModule>>& snapshot = outer ? state.walkBuffer : nested;
    snapshot.clear();
    for (const ModuleEntry& entry : state.modules) {
        snapshot.push_back(entry.module);
    }
    state.walking = true;
    struct Done {
        std::vector<std::shared_ptr<GameFrameModule>>& snapshot;
        bool outer;
        ~Done() {
            snapshot.clear();
            if (outer) {
                State().walking = false;
            }
        }
    } done{snapshot, outer};
    const std::size_t count = snapshot.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<GameFrameModule>& module = snapshot[reversed ? count - 1 - i : i];
        visit(*module);
    }
}

void Reset() {
    EntryState& state = State();
    std::vector<ModuleEntry> dropped = std::move(state.modules);
    state.modules.clear();
    state.isStarted = false;
    dropped.clear();
}

}  // namespace

TOWER_REGISTER_RESET(GameFrameEntry, [] { Reset(); })

const engine::TypeInfo& GameFrameEntry::ResolveModuleType(const std::type_info& type) {
    const engine::TypeInfo* registered = engine::TypeRegistry::Find(type);
    const std::string fullName =
        registered != nullptr ? std::string(registered->FullName()) : engine::TypeRegistry::FullNameOf(type);
    if (!fullName.starts_with("GameFramework.")) {
        throw GameFrameworkException("You must get a Game Framework module, but '" + fullName + "' is not.");
    }
    const engine::TypeInfo* found = engine::TypeRegistry::Find(fullName);
    if (found == nullptr || found->CppType() != std::type_index(type)) {
        throw GameFrameworkException("Can not find Game Framework module type '" + fullName + "'.");
    }
    return *found;
}

GameFrameModule* GameFrameEntry::GetModule(const engine::TypeInfo& type) {
    std::vector<ModuleEntry>& modules = State().modules;
    for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
        if (it->type == &type) {
            return it->module.get();
        }
    }

    std::shared_ptr<GameFrameModule> module = type.Create<GameFrameModule>();
    if (!module) {
        throw GameFrameworkException("Can not create module '" + std::string(type.FullName()) + "'.");
    }
    const int priority = module->Priority();
    auto at = modules.begin();
    while (at != modules.end() && at->module->Priority() >= priority) {
        ++at;
    }
    module->inEntry_ = true;
    GameFrameModule* created = module.get();
    modules.insert(at, ModuleEntry{&type, std::move(module)});
    return created;
}

GameFrameModule* GameFrameEntry::FindFirst(const engine::TypeInfo& type) {
    for (const ModuleEntry& entry : State().modules) {
        if (entry.type == &type) {
            return entry.module.get();
        }
    }
    return nullptr;
}

void GameFrameEntry::ShutdownModule(const engine::TypeInfo& type) {
    std::vector<ModuleEntry>& modules = State().modules;
    for (auto it = modules.begin(); it != modules.end(); ++it) {
        if (it->type == &type) {
            std::shared_ptr<GameFrameModule> module = std::move(it->module);
            modules.erase(it);
            module->inEntry_ = false;
            module->OnShutdown();
            return;
        }
    }
}

std::queue<GameFrameModule*> GameFrameEntry::GetAllModule() {
    std::queue<GameFrameModule*> queue;
    for (const ModuleEntry& entry : State().modules) {
        queue.push(entry.module.get());
    }
    return queue;
}

void GameFrameEntry::Initialize(GameFrameModule& module, std::function<void()> onDone) {
    module.InitializeOver = std::move(onDone);
    module.OnInit();
}

void GameFrameEntry::Start() {
    // The framework formats numbers as en-US does: a point before the decimals and no grouping,
    // which is what the classic locale writes.
    std::locale::global(std::locale::classic());
    WalkModules(false, [](GameFrameModule& module) {
        if (module.inEntry_) {
            module.OnStart();
        }
    });
    State().isStarted = true;
}

void GameFrameEntry::Update(float elapseSeconds, float realElapseSeconds) {
    if (!State().isStarted) {
        return;
    }
    WalkModules(false, [&](GameFrameModule& module) {
        if (module.inEntry_) {
            module.OnUpdate(elapseSeconds, realElapseSeconds);
        }
    });
}

void GameFrameEntry::LateUpdate() {
    if (!State().isStarted) {
        return;
    }
    WalkModules(false, [](GameFrameModule& module) {
        if (module.inEntry_) {
            module.OnLateUpdate();
        }
    });
}

void GameFrameEntry::Shutdown() {
    WalkModules(true, [](GameFrameModule& module) {
        if (module.inEntry_) {
            module.OnShutdown();
        }
    });
    EntryState& state = State();
    std::vector<ModuleEntry> dropped = std::move(state.modules);
    state.modules.clear();
    for (ModuleEntry& entry : dropped) {
        entry.module->inEntry_ = false;
    }
    dropped.clear();
    ResetInput();
    SdkServices::Instance().ClearPermissionRequests();
}

bool GameFrameEntry::IsStarted() {
    return State().isStarted;
}

void GameFrameEntry::ResetInput() {
    // Where the input manager drops its touch state and listeners together with the framework.
}

}  // namespace GameFramework
