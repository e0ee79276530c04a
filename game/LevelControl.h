#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/core/ControlBase.h"
#include "framework/core/IControl.h"
#include "game/AppHelp.h"
#include "game/LevelConfig.h"
#include "game/LevelGenerate.h"
#include "game/LevelManger.h"

namespace GameName {

// Runs a level: the saved progress, the tower turned under the first finger, the tuning values
// the panels read. Starting, passing panels and the level's end come with the character.
class LevelControl final : public GameFramework::ControlBase<LevelControl>, public GameFramework::IControl {
public:
    // A screen that reports no dpi turns the tower as a 96-dpi one would.
    static constexpr float kFallbackDpi = 96.0f;

    engine::Ref<LevelGenerate> m_levelGenerate;
    bool AIControl = false;
    engine::Ref<engine::SceneObject> currentLevelObject;
    engine::Ref<engine::Transform> GeneratedObjects;
    engine::Ref<engine::Transform> NearPanel;
    engine::Ref<engine::SceneObject> mainGo;
    engine::Ref<engine::Transform> GarbageObjects;
    std::shared_ptr<LevelManger> levelManger;
    std::array<float, 30> PricePosArray{};
    std::int32_t PassedPanelCount = 0;
    bool CanControlMove = false;
    float moveX = 0.0f;
    std::int32_t currentCoin = 0;
    float dpi = kFallbackDpi;
    std::int32_t rotateWeight = 0;
    float BlockBreakTime = 0.0f;
    float BlockBreakHeight = 0.0f;
    float BlockBreakForceX = 0.0f;
    float BlockBreakForceY = 0.0f;
    std::int32_t slightVibTime = 0;
    std::int32_t slightVib = 0;
    std::int32_t middleVibTime = 0;
    std::int32_t middleVib = 0;
    bool tipDisplay = false;
    bool success = false;
    // The character's object; steering waits for it.
    engine::Ref<engine::SceneObject> player;

    bool ActiveUpdate() const override { return activeUpdate_; }
    void ActiveUpdate(bool active) override { activeUpdate_ = active; }
    void OnInit() override;
    // Turns the tower by the first touch's sideways movement.
    void Updata(float elapseSeconds, float realElapseSeconds) override;
    void OnDispose() override {}

    void Clear() { CanControlMove = false; }
    std::int32_t CurrentLevelIndex() const;
    std::int32_t GetSaveRandomLevelID() const;
    // The row of the current level: its own while the table has one, else the saved random row.
    std::optional<LevelConfig> GetCurrentLevelConfig() const;
    // Advances the saved progress, drawing a new random row once past the table.
    void SetNextLevelIndex();
    // The level file a row names for a channel type.
    static std::int32_t LevelFileId(const LevelConfig& row, AppChanneType channel);
    // Degrees the tower turns for a sideways movement of `pixels` at `dpi`.
    static float TurnDegrees(float pixels, float dpi, std::int32_t rotateWeight);

private:
    bool activeUpdate_ = false;
};

}  // namespace GameName
