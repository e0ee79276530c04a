#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Animator.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Vec3.h"
#include "engine/tween/Sequence.h"
#include "framework/core/ControlBase.h"
#include "framework/core/IControl.h"
#include "game/PlayerControlDisplay.h"
#include "game/PlayerState.h"

namespace GameFramework {
class ResourcesInfo;
}

namespace GameName {

class BarrierBlockScript;
class PlayerScript;

// The bouncing character of the running level: its power and body shape, its state with each
// state's entry and timed routines, its fall, its start at each level and its revive. Every
// operation that touches the character checks that it still exists, and its routines and tweens
// run on the character's own objects, so they end when the level clears it. Main thread only.
class PlayerControl final : public GameFramework::ControlBase<PlayerControl>,
                            public GameFramework::IControl,
                            public std::enable_shared_from_this<PlayerControl> {
public:
    static constexpr engine::Vec3 kStartPosition{0.0f, 4.2f, -2.0f};
    static constexpr float kGravityY = -9.81f;
    // Height of the bonus tower's layers above one another, and how far short of layer n + 1 a
    // descent of n layers stops.
    static constexpr int kPriceLayerCount = 30;
    static constexpr float kPriceStopAbove = 0.6f;

    GameName::PlayerState _playerState = GameName::PlayerState::IdelState;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<PlayerScript> playerScript;
    engine::Ref<engine::Animator> animator;
    std::int32_t InitPower = 0;
    std::int32_t IncreasePowerByFood = 0;
    std::int32_t DecreasePowerByJump = 0;
    std::int32_t MinPowerForDisplay = 0;
    std::int32_t MaxPowerForDisplay = 0;
    std::int32_t PowerToBeSuper = 0;
    std::int32_t MinPowerCanBreakBlock = 0;
    std::int32_t PowerCostBreakBlock = 0;
    std::int32_t currentPower = 100;
    bool AlreadyLongSupered = false;
    bool isSuper = false;
    bool hasPriced = false;
    bool hasGetOutPriceState = false;
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    bool isLongSuper = false;
    std::int32_t SuperCount = 0;
    std::int32_t curPassPanelIdx = 0;
    // The revive height: the last tower panel passed, or the start height until one is.
    float LastPassedPanelPosY = kStartPosition.y;
    float EndPosY = 0.0f;
    engine::Ref<BarrierBlockScript> dead_barrierBlockScript;
    float BounceHeight = 0.0f;
    float BounceTime = 0.0f;
    float DropSuperSpeed = 0.0f;
    float DropPriceSpeed = 0.0f;
    std::int32_t BlockBreakDropForce = 0;
    float BlockBreakDropTime = 0.0f;
    float DropInitSpeed = 0.0f;
    float DropAddedSpeed = 0.0f;
    float DropMaxSpeed = 0.0f;
    float nowSpeed = 0.0f;
    bool isSlowMove = false;
    bool isNormalState = false;
    bool startSuperMove = false;
    std::int32_t CanBreakPanelCount = 0;
    std::int32_t EndBreaklayerCount = 0;

    // Objects shown and hidden by the character's height. They register as they wake; the list
    // holds them weakly and calls their Validate(height).
    struct DynamicObj {
        engine::Ref<engine::Component> object;
        std::function<void(float playerY)> validate;
    };
    std::vector<DynamicObj> dynamicObjList;

    bool ActiveUpdate() const override { return activeUpdate_; }
    void ActiveUpdate(bool active) override { activeUpdate_ = active; }
    // Reads the tuning values once.
    void OnInit() override;
    // The free fall and the super descent.
    void Updata(float elapseSeconds, float realElapseSeconds) override;
    void OnDispose() override {}

    std::int32_t CurrentPower() const { return currentPower; }
    // Clamps to the display range, refreshes the display and the body, and makes the character
    // super the first time in a level that the power reaches the threshold.
    void CurrentPower(std::int32_t value);
    GameName::PlayerState PlayerState() const { return _playerState; }
    // Enters `state` unless the character is already in it (always from IdelState).
    void PlayerState(GameName::PlayerState state);
    bool IsLongSuper() const { return isLongSuper; }
    bool StartSuperMove() const { return startSuperMove; }

    // The display the character reports to while it is open (see IPlayerDisplay).
    void SetDisplay(std::weak_ptr<IPlayerDisplay> display) { display_ = std::move(display); }
    std::shared_ptr<IPlayerDisplay> Display() const { return display_.lock(); }

    void SetCurrentHeight(float endPosY) { EndPosY = endPosY; }
    // ResetLevelState, then the character's template is asked for.
    void LevelStart();
    // Steering on, the level's flags cleared, the revive point back at the start height.
    void ResetLevelState();
    void PlayerLoadCallBack(const std::shared_ptr<GameFramework::ResourcesInfo>& info);
    // Makes `character` (a copy of the template) the level's character and starts its fall.
    void StartCharacter(engine::SceneObject* character);
    void GeneratePlayer();
    void SetPlayerState(GameName::PlayerState state);
    void SetAni(PlayerAni ani);
    void EatFood(engine::Vec3 pos);
    void EatBigFood(engine::Vec3 pos);
    void ForceLongSuper();
    void GMSetSuper();
    void PriceCost() { CurrentPower(currentPower - PowerCostBreakBlock); }
    void SetSlowMoveShort(bool slow) { isSlowMove = slow; }
    void SetBlendShapeWithPower(bool needTween);
    void SetLevelProgress();
    template <class T>
    void RegisterDynamicObj(T* object) {
        if (object == nullptr) {
            return;
        }
        dynamicObjList.push_back(
            {engine::Ref<engine::Component>(object), [ref = engine::Ref<T>(object)](float y) {
                 if (T* live = ref.Get()) {
                     live->Validate(y);
                 }
             }});
    }
    void SetAllBlockBaseListValidate();
    void ClearBlockBaseList() { dynamicObjList.clear(); }
    // Puts the character back at the last passed panel and counts down before it falls again.
    void Relive();
    void HideDropEffect();
    void SuperEnd();
    void SetDropState();

    // State entries.
    void SetNormalState();
    void SetBounceState();
    void SetSuperState();
    void SetPriceState();
    void SetOverState();
    void SetDestinationState();
    void SetDeadState();

    // The bonus layers a descent breaks with `power`: one at least, all 30 at most. A cost of 0
    // or less makes every layer free.
    static std::int32_t PriceLayerCount(std::int32_t power, std::int32_t minPower, std::int32_t cost);
    // Weight of blend shape 0 for `power`: -40 at `minPower`, 120 at `superPower`. Equal bounds
    // count as a step at the threshold.
    static float ShapeWeight(std::int32_t power, std::int32_t minPower, std::int32_t superPower);

private:
    // The character's transform, which hosts its routines and carries its movements.
    engine::Transform* Host() const;
    void KillMovements();
    void EnterLongSuper(bool count);
    void SetShape(float weight0);
    void ReportLevelStart(std::int32_t levelNumber);

    void BounceCallBack();
    void PriceCallBack();
    void IdelCallBack();
    static engine::Routine OnGround(std::weak_ptr<PlayerControl> self);
    static engine::Routine SuperCharge(std::weak_ptr<PlayerControl> self);
    static engine::Routine SuperChange(std::weak_ptr<PlayerControl> self);
    static engine::Routine PriceCharge(std::weak_ptr<PlayerControl> self);
    static engine::Routine PriceChange(std::weak_ptr<PlayerControl> self);
    static engine::Routine IdelCallBack2(std::weak_ptr<PlayerControl> self);
    static engine::Routine ReliveRoutine(std::weak_ptr<PlayerControl> self);

    bool activeUpdate_ = false;
    std::weak_ptr<IPlayerDisplay> display_;
    engine::Sequence pulse_;
};

}  // namespace GameName
