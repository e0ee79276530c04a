/*
 * Registers a sample data manager type and logs its init, save and release calls.
 */
#include "debug/TestDataManager.h"

#include "engine/TypeRegistry.h"
#include "framework/core/CLog.h"
#include "framework/resources/ModelRegister.h"

TOWER_REGISTER_TYPE(Proj_vhmqa::TestDataManager, type) {
    type.Base<GameFramework::DataManagerBase>().Mark(
        GameFramework::ModelRegister::kMark,
        GameFramework::ModelRegister{Proj_vhmqa::TestDataManager::kGameName, true});
}

namespace Proj_vhmqa {

void TestDataManager::OnInit() {
    GameFramework::CLog::Log("TestDataManager->OnInit");
    // The text read is logged but not put into tt, so OnSave writes tt's current value, whatever
    // was loaded here.
    const std::string text = ReadLocalData();
    GameFramework::CLog::Log("str:" + text);
}

void TestDataManager::OnSave() {
    GameFramework::CLog::Log("TestDataManager->OnSave");
    SaveLocalData(tt);
}

void TestDataManager::OnRelease() {
    GameFramework::CLog::Log("TestDataManager->OnRelease");
}

}  // namespace Proj_vhmqa
