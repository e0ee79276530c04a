#include "framework/resources/ConfigRead.h"

#include "engine/ResetRegistry.h"
#include "engine/Routine.h"
#include "framework/core/UpdateManager.h"

namespace GameFramework {
namespace {

engine::Routine WaitForCounts(engine::TaskSource<> done) {
    while (ConfigRead::loadCount != ConfigRead::loadedCount) {
        co_await engine::NextFrame();
    }
    done.SetResult();
}

}  // namespace

TOWER_REGISTER_RESET(ConfigRead, [] {
    ConfigRead::configRes.reset();
    ConfigRead::IsUseEngineJson = false;
    ConfigRead::loadCount = 0;
    ConfigRead::loadedCount = 0;
})

bool ConfigRead::HasBundle(bool report) {
    if (configRes) {
        return true;
    }
    if (report) {
        CLog::Error("ResourcesInfo为NULL");
    }
    return false;
}

std::shared_ptr<engine::TextAsset> ConfigRead::LoadText(std::string_view name, bool report) {
    std::shared_ptr<engine::TextAsset> asset = configRes->LoadAsset<engine::TextAsset>(nullptr, name);
    if (!asset && report) {
        CLog::Error("配置文件不存在" + std::string(name));
    }
    return asset;
}

engine::Task<> ConfigRead::waitLoadComplate() {
    engine::TaskSource<> done;
    engine::Task<> task = done.GetTask();
    UpdateManager::Instance()->StartRoutine(WaitForCounts(std::move(done)));
    return task;
}

}  // namespace GameFramework
