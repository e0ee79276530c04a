/*
 * Owns the framework's modules in one process-wide state and drives their lifecycle from it. A
 * lookup resolves a class or name to its registry entry, and the address of that entry is the key
 * in the list. Start, the updates and Shutdown go through WalkModules, which works on a snapshot,
 * so modules may be created or dropped from inside a callback. Dropped modules are parked until
 * the outermost walk ends. The scene switches record what comes next in static fields and then
 * load the start-up scene, which reads them.
 */
#include "framework/core/GameFrameEntry.h"

#include <locale>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/core/GameFrameworkLoad.h"
#include "framework/core/GlobalData.h"
#include "framework/core/GlobalEventType.h"
#include "framework/core/InputManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/PresentationServices.h"
#include "framework/core/ResourcesServices.h"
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
    std::vector<GameFrameModule*> walkBuffer;
    // Walks under way, and the modules that left the entry during them: those are kept until the
    // outermost walk ends, so that no walk reaches a freed module (one may shut itself down). The
    // walks themselves then hold plain pointers, with no count to change for each module.
    int walks = 0;
    std::vector<std::shared_ptr<GameFrameModule>> leftDuringWalks;
};

EntryState& State() {
    static EntryState state;
    return state;
}

// Lets go of a module that left the entry: at once, or once the walks under way have ended.
void Release(std::shared_ptr<GameFrameModule> module) {
    EntryState& state = State();
    // With no walk under way the parameter is simply let go on return, which destroys the module
    // unless someone else still shares it.
    if (state.walks > 0) {
        state.leftDuringWalks.push_back(std::move(module));
    }
}

// Counts a walk for as long as it lives.
class WalkUnderWay {
public:
    WalkUnderWay() { ++State().walks; }
    ~WalkUnderWay() {
        EntryState& state = State();
        if (--state.walks == 0 && !state.leftDuringWalks.empty()) {
            // Moved out first: a module going may start walks of its own.
            const std::vector<std::shared_ptr<GameFrameModule>> left = std::move(state.leftDuringWalks);
            // `left` is destroyed at the end of this block, after the member is empty again, so
            // modules parked by a nested walk go into a fresh list.
            state.leftDuringWalks.clear();
        }
    }
    WalkUnderWay(const WalkUnderWay&) = delete;
    WalkUnderWay& operator=(const WalkUnderWay&) = delete;
};

// Calls `visit` on the modules in list order as they were when the walk began, skipping any that
// leave the entry meanwhile. A module that leaves stays alive until the walk ends.
template <class Visit>
void WalkModules(bool reversed, Visit&& visit) {
    EntryState& state = State();
    std::vector<GameFrameModule*> nested;
    // Only the outermost walk may use the shared buffer: a nested one would clear the list its
    // caller is still stepping through.
    std::vector<GameFrameModule*>& snapshot = state.walks == 0 ? state.walkBuffer : nested;
    snapshot.clear();
    for (const ModuleEntry& entry : state.modules) {
        snapshot.push_back(entry.module.get());
    }
    struct Done {
        std::vector<GameFrameModule*>& snapshot;
        ~Done() { snapshot.clear(); }
    } done{snapshot};
    // Declared after `done`, so it is destroyed first: parked modules are freed while the snapshot
    // still holds their addresses, but the loop is over and no longer reads them.
    const WalkUnderWay walk;
    const std::size_t count = snapshot.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Forward, three modules are visited as 0, 1, 2; reversed, the index is 3 - 1 - i, giving
        // 2, 1, 0.
        visit(*snapshot[reversed ? count - 1 - i : i]);
    }
}

// Empties the entry without calling OnShutdown. The list is cleared before the modules are let go,
// so a destructor that asks the entry does not find a half-destroyed module.
void Reset() {
    EntryState& state = State();
    std::vector<ModuleEntry> dropped = std::move(state.modules);
    state.modules.clear();
    state.isStarted = false;
    for (ModuleEntry& entry : dropped) {
        Release(std::move(entry.module));
    }
    dropped.clear();
    GameFrameEntry::GameMenuSceneName.clear();
    GameFrameEntry::IsGoGameMenu = false;
    GameFrameEntry::OpenHomeUITimes = 0;
}

}  // namespace

TOWER_REGISTER_RESET(GameFrameEntry, [] { Reset(); })

const engine::TypeInfo& GameFrameEntry::ResolveModuleType(const std::type_info& type) {
    const engine::TypeInfo* registered = engine::TypeRegistry::Find(type);
    // The usual answer, without making the name: the type is registered under its own name.
    if (registered != nullptr && registered->FullName().starts_with("GameFramework.") &&
        engine::TypeRegistry::Find(registered->FullName()) == registered) {
        return *registered;
    }
    // Reached for an unregistered class, a name outside the prefix or a name that leads to another
    // entry. The name picks the message, and the type comparison below catches a different class
    // under the same name.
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

GameFrameModule* GameFrameEntry::GetModule(std::string_view fullName) {
    if (!fullName.starts_with("GameFramework.")) {
        throw GameFrameworkException("You must get a Game Framework module, but '" + std::string(fullName) +
                                     "' is not.");
    }
    const engine::TypeInfo* found = engine::TypeRegistry::Find(fullName);
    if (found == nullptr || !found->IsA<GameFrameModule>()) {
        throw GameFrameworkException("Can not find Game Framework module type '" + std::string(fullName) +
                                     "'.");
    }
    return GetModule(*found);
}

GameFrameModule* GameFrameEntry::GetModule(const engine::TypeInfo& type) {
    std::vector<ModuleEntry>& modules = State().modules;
    for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
        if (it->type == &type) {
            return it->module.get();
        }
    }

    // The place is searched only after creation, since a constructor may itself ask for modules
    // and change the list.
    std::shared_ptr<GameFrameModule> module = type.Create<GameFrameModule>();
    if (!module) {
        throw GameFrameworkException("Can not create module '" + std::string(type.FullName()) + "'.");
    }
    const int priority = module->Priority();
    auto at = modules.begin();
    // Passing modules of equal priority keeps them in creation order. With 100, 80, 80 in the
    // list, a new 80 goes in at index 3 and a new 90 at index 1.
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
            // The module leaves the list before OnShutdown runs, so a lookup made from there no
            // longer finds it, and the local pointer keeps it alive through the call. The erase
            // also invalidates the iterator, hence the return straight after.
            std::shared_ptr<GameFrameModule> module = std::move(it->module);
            modules.erase(it);
            module->inEntry_ = false;
            module->OnShutdown();
            Release(std::move(module));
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
    // Set before OnInit, because a module may complete inside that call, as FsmManager does.
    module.InitializeOver = std::move(onDone);
    module.OnInit();
}

namespace {

// The framework formats numbers as en-US does: a point before the decimals and no grouping, which
// is what the classic locale writes.
void UseEnUsCulture() {
    std::locale::global(std::locale::classic());
}

}  // namespace

void GameFrameEntry::CommonSettings() {
    engine::Time::SetTargetFrameRate(60);
    engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
    UseEnUsCulture();
}

void GameFrameEntry::Start() {
    UseEnUsCulture();
    WalkModules(false, [](GameFrameModule& module) {
        // An earlier module's OnStart may have dropped this one since the snapshot was taken.
        if (module.inEntry_) {
            module.OnStart();
        }
    });
    // Set last, so an Update called from within the first Start's walk does nothing.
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
    // The modules stay listed while they shut down, so one can still reach the others through the
    // entry.
    WalkModules(true, [](GameFrameModule& module) {
        if (module.inEntry_) {
            module.OnShutdown();
        }
    });
    EntryState& state = State();
    std::vector<ModuleEntry> dropped = std::move(state.modules);
    state.modules.clear();
    // The flags are cleared for the whole list before the first module is let go, so an outer
    // walk, such as an Update that led here, skips the rest.
    for (ModuleEntry& entry : dropped) {
        entry.module->inEntry_ = false;
    }
    for (ModuleEntry& entry : dropped) {
        Release(std::move(entry.module));
    }
    dropped.clear();
    ResetInput();
    SdkServices::Instance().ClearPermissionRequests();
}

bool GameFrameEntry::IsStarted() {
    return State().isStarted;
}

void GameFrameEntry::ResourcesModuleUpdate(float elapseSeconds, float realElapseSeconds) {
    if (!State().isStarted) {
        return;
    }
    GameFrameModule* module = GetModule(ResourcesServices::Instance().ResourcesModuleName());
    // Kept like the modules of a walk: a load's handler may shut the framework down.
    const WalkUnderWay walk;
    module->OnUpdate(elapseSeconds, realElapseSeconds);
}

void GameFrameEntry::StartGame(const std::string& appName, const std::string& menuScene) {
    // The strings are captured by value, since the transition may run this after the caller's
    // arguments are gone.
    PresentationServices::Get().TransitionHide([appName, menuScene] {
        if (!menuScene.empty()) {
            GameMenuSceneName = menuScene;
        }
        MsgDispatcher::SendMessage(GlobalEventType::ReadyExitGame);
        SdkServices::Instance().HideBanner();
        IsGoGameMenu = false;
        GlobalData::MineAppName = appName;
        GameFrameworkLoad::LoadScene();
    });
}

void GameFrameEntry::BackToGameGameMenu() {
    PresentationServices::Get().TransitionHide([] {
        SdkServices::Instance().HideBanner();
        MsgDispatcher::SendMessage(GlobalEventType::ReadyExitGame);
        IsGoGameMenu = true;
        // The start-up scene reads this with IsGoGameMenu set: "-1" leads to GoUnionGameHome,
        // while "0" loads GameMenuSceneName if one is kept.
        GlobalData::MineAppName = SdkServices::Instance().IsGameHomeThisEngine() ? "0" : "-1";
        GameFrameworkLoad::LoadScene();
    });
}

void GameFrameEntry::StartOtherEngineGame(int engineType, const std::string& gameName) {
    if (engineType == 1) {
        CLog::Error("本引擎的游戏请使用StartGame启动");
        return;
    }
    MsgDispatcher::SendMessage(GlobalEventType::ReadyExitGame);
    IsGoGameMenu = false;
    // With IsGoGameMenu false, "-1" makes the start-up scene pass the two values below to
    // ShowUnionGame, unless its first-entry flag is still set.
    GlobalData::MineAppName = "-1";
    GlobalData::EngineType = engineType;
    GlobalData::GameName = gameName;
    GameFrameworkLoad::LoadScene();
}

void GameFrameEntry::EnterHomeUI() {
    // Counted first, so the first entry triggers with 1.
    ++OpenHomeUITimes;
    SdkServices::Instance().TriggerPermissionRequests(OpenHomeUITimes, engine::Time::TimeSinceStartup());
    SdkServices::Instance().ShowUpdateDialog();
}

void GameFrameEntry::ResetInput() {
    InputManager::Shutdown();
}

}  // namespace GameFramework
