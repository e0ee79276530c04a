#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "framework/core/ControlBase.h"
#include "framework/core/IControl.h"
#include "game/AppHelp.h"
#include "game/LevelConfig.h"
#include "game/LevelControlLinks.h"
#include "game/LevelGenerate.h"
#include "game/LevelManger.h"

namespace engine {
class Camera;
}

namespace GameName {

class BlockPanel;

// Runs a level from start to end: it builds the tower of the saved level, turns it under the
// first finger, reacts to every panel the character passes (building ahead, recycling, combos,
// the super state's panel budget) and ends the level with success or failure, the result screen,
// the analytics report and the coin reward. The character, the displays and the panels' own
// actions are reached through `links`.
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
    engine::Ref<engine::Camera> SceneCamera;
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
    std::shared_ptr<LevelControlLinks> links = std::make_shared<LevelControlLinks>();

    bool ActiveUpdate() const override { return activeUpdate_; }
    void ActiveUpdate(bool active) override { activeUpdate_ = active; }
    void OnInit() override;
    // Turns the tower by the first touch's sideways movement.
    void Updata(float elapseSeconds, float realElapseSeconds) override;
    void OnDispose() override {}

    // Builds the tower of the current level, at once or one panel per frame, and starts the
    // character on it once it is ready.
    void StartLevel(bool isAsync, std::function<void(float)> AsyncProgress);
    // The tower is ready: the top panel's blocks collide, the bonus layers' heights are noted and
    // the character starts.
    void LoadCallBack();
    // Removes the character and starts the current level again, at once.
    void ClearLastLevel();

    // A panel has been passed; it calls these in this order, as far as they apply.
    void PassCurPanel(BlockPanel& panel);
    void OnPassPanel(BlockPanel& panel);
    void OnComboPassPanel();
    void OnSuperPassPanel(BlockPanel& panel, bool isHitBreak);

    // The end of the level, each as a timed routine: the wallet and the progress are saved at once,
    // the result screen opens after a pause. A failure while one is pending is ignored.
    void LevelSuccess();
    void LevelFailure();
    // The character revives after a rewarded video; the level goes on and may fail again.
    void Relive();

    void Clear() { CanControlMove = false; }
    std::int32_t CurrentLevelIndex() const;
    std::int32_t GetSaveRandomLevelID() const;
    // Panels of the tower.
    std::int32_t BlockArrayCount() const;
    // World height of the end pad; 0 without a tower.
    float EndPosY() const;
    engine::Transform* OtherTrans() const;
    // The level file id of the current level, by the channel type.
    std::int32_t CurrentLevelFileId() const;
    // The row of the current level: its own while the table has one, else the saved random row.
    std::optional<LevelConfig> GetCurrentLevelConfig() const;
    // Advances the saved progress, drawing a new random row once past the table.
    void SetNextLevelIndex();
    // The level file a row names for a channel type.
    static std::int32_t LevelFileId(const LevelConfig& row, AppChanneType channel);
    // Degrees the tower turns for a sideways movement of `pixels` at `dpi`.
    static float TurnDegrees(float pixels, float dpi, std::int32_t rotateWeight);

private:
    static engine::Routine SuccessRoutine(std::weak_ptr<LevelControl> self);
    static engine::Routine FailureRoutine(std::weak_ptr<LevelControl> self);
    void EnablePanelColliders(std::int32_t idx);
    std::string ActivityName() const;

    bool activeUpdate_ = false;
    // A failure of this play of the level is under way; a revive or a new start clears it.
    bool failed_ = false;
};

}  // namespace GameName
