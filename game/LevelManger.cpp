/*
 * Holds the level progress in one record and leaves its storage to the data-manager base. OnInit
 * asks the base for the data, UpdateDataCallBack fills levelData from the JSON, and both setters
 * here change that record before calling OnSave.
 */
#include "game/LevelManger.h"

#include <algorithm>

#include "engine/TypeRegistry.h"
#include "framework/core/RandomHelper.h"
#include "framework/resources/ModelRegister.h"
#include "game/ConfigMgr.h"

TOWER_REGISTER_TYPE(GameName::LevelData, type) {
    type.Field("currentLevelIndex", &GameName::LevelData::currentLevelIndex)
        .Field("RandomLevelID", &GameName::LevelData::RandomLevelID);
}
TOWER_REGISTER_TYPE(GameName::LevelManger, type) {
    type.Base<GameFramework::DataManagerBase>().Mark(GameFramework::ModelRegister::kMark,
                                                     GameFramework::ModelRegister{"Proj_vhmqa", true});
}

namespace GameName {

void LevelManger::SetCurrentLevel(std::int32_t index) {
    levelData.currentLevelIndex = index;
    OnSave();
}

void LevelManger::ReSetRandomLevelID() {
    // Ten rows give the draw the bounds 6 and 10, four rows give 4 and 4; an empty table skips the
    // draw and stores 0.
    const auto rows = static_cast<std::int32_t>(ConfigMgr::Instance().dicLevel.size());
    // The table is checked for six rows at start-up; a shorter one still draws a row it has.
    levelData.RandomLevelID = rows > 0 ? GameFramework::RandomHelper::Random(std::min(6, rows), rows) : 0;
    OnSave();
}

void LevelManger::OnInit() {
    UpdataData(true);
}

void LevelManger::UpdateDataCallBack(const std::string& json) {
    ReadRecord(json, levelData);
}

void LevelManger::OnSave() {
    SaveRecord(levelData);
}

}  // namespace GameName
