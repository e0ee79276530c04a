#include "game/LevelControl.h"

#include <algorithm>

#include "engine/Device.h"
#include "engine/Input.h"
#include "framework/resources/DataManagerPool.h"
#include "game/ConfigMgr.h"

namespace GameName {

void LevelControl::OnInit() {
    levelManger = GameFramework::DataManagerPool::Instance().GetModel<LevelManger>();
    if (const auto& setting = ConfigMgr::Instance().gameGlobalSettingConfig) {
        rotateWeight = setting->angleWhenTouch;
        BlockBreakTime = static_cast<float>(setting->stepDestroyTime) / 100.0f;
        BlockBreakHeight = static_cast<float>(setting->blockBreakHeight) / 500.0f;
        BlockBreakForceX = static_cast<float>(setting->bonusBreakingForceX);
        BlockBreakForceY = static_cast<float>(setting->bonusBreakingForceY);
        slightVibTime = setting->slightVibrateTime;
        slightVib = setting->slightVibrate;
        middleVibTime = setting->strongVibrateTime;
        middleVib = setting->strongVibrate;
    }
    const float screenDpi = engine::Screen::Dpi();
    dpi = screenDpi > 0.0f ? screenDpi : kFallbackDpi;
}

float LevelControl::TurnDegrees(float pixels, float dpi, std::int32_t rotateWeight) {
    const float inches = pixels / (dpi > 0.0f ? dpi : kFallbackDpi);
    return static_cast<float>(rotateWeight) * inches / 1000.0f;
}

void LevelControl::Updata(float, float) {
    if (!CanControlMove || !player || !currentLevelObject || engine::Input::TouchCount() == 0) {
        return;
    }
    const engine::Touch* touch = engine::Input::GetTouch(0);
    moveX = touch->deltaPosition.x / dpi;
    engine::Transform* tower = currentLevelObject->GetTransform();
    engine::Vec3 angles = tower->LocalEulerAngles();
    angles.y += TurnDegrees(touch->deltaPosition.x, dpi, rotateWeight);
    tower->SetLocalEulerAngles(angles);
    if (tipDisplay && moveX != 0.0f) {
        tipDisplay = false;
    }
}

std::int32_t LevelControl::CurrentLevelIndex() const {
    return levelManger ? levelManger->GetCurrentLevelIndex() : 0;
}

std::int32_t LevelControl::GetSaveRandomLevelID() const {
    return levelManger ? levelManger->GetSaveRandomLevelID() : 0;
}

std::optional<LevelConfig> LevelControl::GetCurrentLevelConfig() const {
    const auto& table = ConfigMgr::Instance().dicLevel;
    const auto rows = static_cast<std::int32_t>(table.size());
    if (rows == 0) {
        return std::nullopt;
    }
    const std::int32_t index = CurrentLevelIndex();
    const std::int32_t key = index < rows ? index : std::clamp(GetSaveRandomLevelID(), 1, rows) - 1;
    const auto found = table.find(key);
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->second;
}

void LevelControl::SetNextLevelIndex() {
    if (!levelManger) {
        return;
    }
    const std::int32_t index = levelManger->GetCurrentLevelIndex();
    levelManger->SetCurrentLevel(index + 1);
    if (static_cast<std::int32_t>(ConfigMgr::Instance().dicLevel.size()) < index + 2) {
        levelManger->ReSetRandomLevelID();
    }
}

std::int32_t LevelControl::LevelFileId(const LevelConfig& row, AppChanneType channel) {
    switch (channel) {
        case AppChanneType::A:
            return row.loadLevel_A;
        case AppChanneType::B:
            return row.loadLevel_B;
        default:
            return row.loadLevel_C;
    }
}

}  // namespace GameName
