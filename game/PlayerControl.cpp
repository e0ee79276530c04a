/*
 * Carries the character through a level: loads and places it, moves it down each frame, turns its
 * power into body shape and super state, and brings it back after a death. OnInit copies the
 * tuning values that the rest relies on. LevelStart resets the level's flags and requests the
 * prefab, and the load callback leads to StartCharacter, which sets the power, binds the animator
 * and mesh through GeneratePlayer and starts the fall. Later power changes pass through
 * CurrentPower, so clamping, display, super entry and shape stay in step. Relive runs a timed
 * routine that rebinds the same character through GeneratePlayer.
 */
#include "game/PlayerControl.h"

#include <algorithm>

#include "engine/Collider.h"
#include "engine/Instantiate.h"
#include "engine/Physics.h"
#include "engine/Prefab.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GlobalData.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesInfo.h"
#include "game/AppHelp.h"
#include "game/BlockBase.h"
#include "game/ConfigMgr.h"
#include "game/GlobalEventType.h"
#include "game/LevelControl.h"
#include "game/PlayerControlLevelLinks.h"
#include "game/PlayerScript.h"
#include "sdk/ReportManager.h"

namespace GameName {
namespace {

// Returns null when the config holds no global settings, so each caller needs a fallback or an
// early exit.
const GameGlobalSettingConfig* Setting() {
    const auto& setting = ConfigMgr::Instance().gameGlobalSettingConfig;
    return setting ? &*setting : nullptr;
}

// The settings store heights, times and speeds as whole hundredths: 250 becomes 2.5.
float Hundredths(std::int32_t value) {
    return static_cast<float>(value) / 100.0f;
}

LevelControl& Level() {
    return *GameFramework::ControlBase<LevelControl>::I();
}

}  // namespace

// Installs the level links before the settings check, so the level can reach the character even
// when no settings exist. In that case the tuning fields keep the values they already had.
void PlayerControl::OnInit() {
    PlayerLevelLinks::Install();
    GameFramework::GlobalData::SetSoundGameVolume(1.0f);
    GameFramework::GlobalData::SetVibration(0);
    const GameGlobalSettingConfig* setting = Setting();
    if (setting == nullptr) {
        return;
    }
    // Power amounts and the drop force are copied as they are; only the distances, times and
    // speeds further down go through Hundredths.
    InitPower = setting->initPower;
    IncreasePowerByFood = setting->foodIncreasePower;
    DecreasePowerByJump = setting->jumpDeceasePower;
    MinPowerForDisplay = setting->minPowerForDisplay;
    MaxPowerForDisplay = setting->maxPowerForDisplay;
    PowerToBeSuper = setting->superStateNeedPower;
    MinPowerCanBreakBlock = setting->minPowerCanBreakLayer;
    PowerCostBreakBlock = setting->priceSpendPowerPerLayer;
    BlockBreakDropForce = setting->blockBreakDropForce;
    BounceHeight = Hundredths(setting->bounceHeight);
    BounceTime = Hundredths(setting->bounceTime);
    DropSuperSpeed = Hundredths(setting->dropSpeedSuper);
    DropPriceSpeed = Hundredths(setting->dropSpeedPrice);
    BlockBreakDropTime = Hundredths(setting->blockBreakDropTime);
    DropInitSpeed = Hundredths(setting->dropInitSpeed);
    DropAddedSpeed = Hundredths(setting->dropAddedSpeed);
    DropMaxSpeed = Hundredths(setting->dropMaxSpeed);
}

// Gives null for a character that was never set, is gone or is marked destroyed. Callers use this
// one check before they touch the object.
engine::Transform* PlayerControl::Host() const {
    engine::SceneObject* character = player.Get();
    return character != nullptr && !character->IsDestroyed() ? character->GetTransform() : nullptr;
}

void PlayerControl::Updata(float elapseSeconds, float /*realElapseSeconds*/) {
    engine::Transform* self = Host();
    if (self == nullptr) {
        return;
    }
    // Down is taken in the character's own space, so a rotated character moves along its own down
    // axis, not the world's.
    const auto moveDown = [self](float distance) {
        self->SetPosition(self->Position() + self->TransformDirection(engine::Vec3::Down()) * distance);
    };
    if (isNormalState) {
        // The limit is tested before the step is added, so the speed can end slightly above it.
        // With a maximum of 10, an acceleration of 20 and a 0.02 s frame, 9.9 becomes 10.3 and
        // then stays there.
        if (nowSpeed < DropMaxSpeed) {
            nowSpeed += DropAddedSpeed * elapseSeconds;
        }
        moveDown(nowSpeed * elapseSeconds);
    } else if (isSuper && startSuperMove) {
        // Slow movement has its own speed and leaves nowSpeed alone, so the descent resumes at its
        // former speed when isSlowMove is cleared. Without settings the character stands still
        // here.
        if (isSlowMove) {
            const GameGlobalSettingConfig* setting = Setting();
            const float slow =
                setting != nullptr ? static_cast<float>(setting->SuperMoveSlowSpeed) * 0.01f : 0.0f;
            moveDown(slow * elapseSeconds);
        } else {
            // A super descent faster than the normal maximum brakes at half the fall's
            // acceleration until it reaches that maximum, instead of dropping to it at once.
            if (nowSpeed > DropMaxSpeed) {
                nowSpeed += DropAddedSpeed * -0.5f * elapseSeconds;
            }
            moveDown(nowSpeed * elapseSeconds);
        }
    }
}

// The display receives the change left after clamping. With a maximum of 100, going from 95 to a
// requested 105 reports 5.
void PlayerControl::CurrentPower(std::int32_t value) {
    // A table with the bounds the wrong way round must not make std::clamp misbehave.
    const std::int32_t low = std::min(MinPowerForDisplay, MaxPowerForDisplay);
    const std::int32_t high = std::max(MinPowerForDisplay, MaxPowerForDisplay);
    value = std::clamp(value, low, high);
    const std::int32_t old = currentPower;
    // An unchanged value does nothing, except at the maximum, where the body still pulses so that
    // food eaten at full power has a visible effect.
    if (value == old) {
        if (value == MaxPowerForDisplay) {
            SetBlendShapeWithPower(true);
        }
        return;
    }
    currentPower = value;
    if (const auto display = Display()) {
        display->RefreshPowerState(value - old);
    }
    // AlreadyLongSupered limits this automatic entry to once until ResetLevelState clears it.
    // isLongSuper is set before SetPlayerState, so the state entry already finds it true.
    if (value >= PowerToBeSuper && !AlreadyLongSupered && !AppHelp::IsBMec()) {
        isLongSuper = true;
        if (_playerState != GameName::PlayerState::SuperState) {
            SetPlayerState(GameName::PlayerState::SuperState);
        }
        AlreadyLongSupered = true;
        ++SuperCount;
    }
    SetBlendShapeWithPower(value - old > 0);
}

void PlayerControl::PlayerState(GameName::PlayerState state) {
    if (_playerState == GameName::PlayerState::IdelState || state != _playerState) {
        SetPlayerState(state);
    }
}

// Maps the power linearly onto a span of 160 that starts at -40. With minPower 20 and superPower
// 100, a power of 60 gives 40 * 160 / 80 - 40 = 40. Powers outside the two bounds extrapolate;
// equal bounds are handled first to avoid a division by zero.
float PlayerControl::ShapeWeight(std::int32_t power, std::int32_t minPower, std::int32_t superPower) {
    if (superPower == minPower) {
        return power >= superPower ? 120.0f : -40.0f;
    }
    return static_cast<float>(power - minPower) * 160.0f / static_cast<float>(superPower - minPower) - 40.0f;
}

// Shape 2 fades out as shape 0 grows: weight -40 gives it 100, weight 40 gives 20, and from 60
// upwards it is 0.
void PlayerControl::SetShape(float weight0) {
    engine::SkinnedMeshRenderer* mesh = skinnedMeshRenderer.Get();
    if (mesh == nullptr) {
        return;
    }
    mesh->SetBlendShapeWeight(0, weight0);
    mesh->SetBlendShapeWeight(2, std::clamp(60.0f - weight0, 0.0f, 100.0f));
}

void PlayerControl::SetBlendShapeWithPower(bool needTween) {
    engine::SkinnedMeshRenderer* mesh = skinnedMeshRenderer.Get();
    if (mesh == nullptr) {
        return;
    }
    const GameGlobalSettingConfig* setting = Setting();
    // Falls back to the values copied in OnInit when the settings are not available.
    const std::int32_t min = setting != nullptr ? setting->minPowerForDisplay : MinPowerForDisplay;
    const std::int32_t need = setting != nullptr ? setting->superStateNeedPower : PowerToBeSuper;
    // The running pulse has to stop first, or its setters would keep overwriting the new weight.
    // This also matters on the path without a tween, which sets the weight directly.
    pulse_.Kill();
    pulse_ = engine::Sequence::Create();
    pulse_.SetTarget(mesh);
    const float w = ShapeWeight(currentPower, min, need);
    if (!needTween) {
        SetShape(w);
        return;
    }
    const float shake = setting != nullptr ? static_cast<float>(setting->ShapeShakeValue) : 0.0f;
    // ShapeShakeTime counts tenths and covers the whole pulse, so each leg gets half: a value of 4
    // gives 0.2 up and 0.2 down.
    const float half =
        (setting != nullptr ? static_cast<float>(setting->ShapeShakeTime) : 0.0f) * 0.1f * 0.5f;
    // The tween callbacks hold the controller weakly, because pulse_ belongs to it and a strong
    // pointer would form an ownership cycle.
    const std::weak_ptr<PlayerControl> self = weak_from_this();
    const auto up = engine::Tween::To([w] { return w; },
                                      [self](float value) {
                                          if (const auto me = self.lock()) {
                                              me->SetShape(value);
                                          }
                                      },
                                      w + shake, half)
                        .SetTarget(mesh);
    // The second leg starts from the peak the first one reaches and returns to w, so the pulse
    // ends on the weight that matches the power. The floor of -40 is the weight at minimum power.
    const auto down = engine::Tween::To([w, shake] { return w + shake; },
                                        [self](float value) {
                                            if (const auto me = self.lock()) {
                                                me->SetShape(std::max(-40.0f, value));
                                            }
                                        },
                                        w, half)
                          .SetTarget(mesh);
    pulse_.Append(up).Append(down).Play();
}

// The flags are reset before the request, so the load callback finds a clean level state whenever
// it runs. The weak pointer lets the controller go away while the load is pending.
void PlayerControl::LevelStart() {
    ResetLevelState();
    const std::weak_ptr<PlayerControl> weak = weak_from_this();
    GameFramework::ResLoadHelper::LoadModelPrefab(
        "Player", [weak](const std::shared_ptr<GameFramework::ResourcesInfo>& info) {
            if (const auto self = weak.lock()) {
                self->PlayerLoadCallBack(info);
            }
        });
    static_cast<void>(Level().GetCurrentLevelConfig());
    if (const auto display = Display()) {
        display->SetProgress(0.0f);
    }
}

void PlayerControl::ResetLevelState() {
    Level().CanControlMove = true;
    AlreadyLongSupered = false;
    isSuper = false;
    hasPriced = false;
    hasGetOutPriceState = false;
    SuperCount = 0;
    // A death before the first panel is passed revives at the start, not at the last level's panel.
    LastPassedPanelPosY = kStartPosition.y;
    curPassPanelIdx = 0;
}

// A failed load or a main object that is not a prefab ends here without a new character.
void PlayerControl::PlayerLoadCallBack(const std::shared_ptr<GameFramework::ResourcesInfo>& info) {
    if (!info) {
        return;
    }
    const auto prefab = std::dynamic_pointer_cast<engine::Prefab>(info->mainObject());
    if (!prefab) {
        return;
    }
    StartCharacter(engine::Instantiate(prefab));
}

// The power is set before GeneratePlayer binds the new mesh, so the shape computed from it does
// not reach that mesh; the weights are written separately afterwards.
void PlayerControl::StartCharacter(engine::SceneObject* character) {
    if (character == nullptr) {
        return;
    }
    player = character;
    playerScript = character->GetComponent<PlayerScript>();
    character->GetTransform()->SetPosition(kStartPosition);
    CurrentPower(InitPower);
    GeneratePlayer();
    if (engine::SkinnedMeshRenderer* mesh = skinnedMeshRenderer.Get()) {
        // These are the weights SetShape produces at minimum power: -40 for shape 0 and 60 + 40 =
        // 100 for shape 2.
        mesh->SetBlendShapeWeight(0, -40.0f);
        mesh->SetBlendShapeWeight(2, 100.0f);
    }
    if (_playerState != GameName::PlayerState::DropState) {
        _playerState = GameName::PlayerState::DropState;
        SetNormalState();
    }
    SetAni(PlayerAni::DropAni);
    GameFramework::MsgDispatcher::SendMessage(GlobalEventType::StartGame);
    Level().PassedPanelCount = 0;
    // Runs once the character stands at the start position, since the registered objects are
    // checked against its current height.
    SetAllBlockBaseListValidate();
    // Reports count levels from 1, so index 0 is sent as level 1.
    ReportLevelStart(Level().CurrentLevelIndex() + 1);
}

void PlayerControl::ReportLevelStart(std::int32_t levelNumber) {
    QRXSDK::ReportManager* report = QRXSDK::ReportManager::Instance();
    if (report == nullptr) {
        return;
    }
    report->StartGameModel(GameFramework::MineGameModel::LevelModel);
    const auto record =
        report->GetNewReportJsonData<QRXSDK::NewReport::JsonProperties::game_start>(true, false);
    record->mode_level = levelNumber;
    report->NewReportGameStart(record.get(), levelNumber);
}

// Shared by level start and revive. The animator and mesh are read after GeneratePangzi and
// replace the references held before; clearing startSuperMove keeps a super descent from carrying
// on by itself.
void PlayerControl::GeneratePlayer() {
    PlayerScript* script = playerScript.Get();
    if (script != nullptr && Host() != nullptr) {
        script->GeneratePangzi();
        animator = script->animator;
        skinnedMeshRenderer = script->skinnedMeshRenderer;
    }
    startSuperMove = false;
    engine::Physics::SetGravity({0.0f, kGravityY, 0.0f});
}

void PlayerControl::SetAni(PlayerAni ani) {
    if (engine::Animator* body = animator.Get()) {
        body->SetInteger("SetState", static_cast<int>(ani));
    }
}

// The display is told the full food value even when the clamp in CurrentPower let less of it
// through.
void PlayerControl::EatFood(engine::Vec3 pos) {
    CurrentPower(currentPower + IncreasePowerByFood);
    if (const auto display = Display()) {
        display->FlyEatting(IncreasePowerByFood, {pos.x, pos.y});
    }
}

// Unlike the automatic entry in CurrentPower, this ignores AlreadyLongSupered, so every counted
// call adds to SuperCount. The state entry runs only when the character is not super yet.
void PlayerControl::EnterLongSuper(bool count) {
    isLongSuper = true;
    if (_playerState != GameName::PlayerState::SuperState) {
        _playerState = GameName::PlayerState::SuperState;
        SetSuperState();
    }
    if (count) {
        AlreadyLongSupered = true;
        ++SuperCount;
    }
}

void PlayerControl::EatBigFood(engine::Vec3 pos) {
    EatFood(pos);
    CurrentPower(MaxPowerForDisplay);
    EnterLongSuper(true);
}

void PlayerControl::ForceLongSuper() {
    CurrentPower(MaxPowerForDisplay);
    EnterLongSuper(true);
}

// Leaves the power, SuperCount and AlreadyLongSupered as they are, so the automatic entry stays
// available.
void PlayerControl::GMSetSuper() {
    EnterLongSuper(false);
}

// The panel index starts at 0, hence the + 1: index 4 of 10 panels shows 0.5. A level without
// panels is skipped, which also avoids dividing by zero.
void PlayerControl::SetLevelProgress() {
    const std::int32_t panels = Level().BlockArrayCount();
    if (panels <= 0) {
        return;
    }
    if (const auto display = Display()) {
        display->SetProgress(static_cast<float>(curPassPanelIdx + 1) / static_cast<float>(panels));
    }
}

void PlayerControl::SetAllBlockBaseListValidate() {
    engine::Transform* self = Host();
    if (self == nullptr) {
        return;
    }
    const float height = self->Position().y;
    // Walks backwards so that erasing a dead entry does not shift the ones still to be visited.
    // Objects that register during a callback are appended behind the current position and wait
    // for the next pass.
    for (std::size_t i = dynamicObjList.size(); i-- > 0;) {
        if (!dynamicObjList[i].object) {
            dynamicObjList.erase(dynamicObjList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A copy: Validate may register or clear objects.
        const auto validate = dynamicObjList[i].validate;
        validate(height);
        // A callback may have shortened the list. If it was cleared at index 3, i becomes 0 and
        // the loop ends instead of reading past the end.
        i = std::min(i, dynamicObjList.size());
    }
}

void PlayerControl::Relive() {
    engine::Transform* self = Host();
    if (self == nullptr) {
        return;
    }
    engine::RoutineScheduler::Start(self, ReliveRoutine(weak_from_this()));
}

// Takes the weak pointer by value, so the coroutine owns its copy for as long as it runs.
engine::Routine PlayerControl::ReliveRoutine(std::weak_ptr<PlayerControl> weak) {
    std::shared_ptr<PlayerControl> self = weak.lock();
    engine::Transform* host = self ? self->Host() : nullptr;
    if (host == nullptr) {
        co_return;
    }
    const engine::Vec3 at = host->Position();
    // Only the height changes; x and z stay where the character died.
    host->SetPosition({at.x, self->LastPassedPanelPosY, at.z});
    self->GeneratePlayer();
    if (engine::SkinnedMeshRenderer* mesh = self->skinnedMeshRenderer.Get()) {
        mesh->SetBlendShapeWeight(2, 100.0f);
    }
    // Comes after GeneratePlayer so that it acts on the newly bound mesh, and restores both
    // weights from the current power without a pulse.
    self->SetBlendShapeWithPower(false);
    engine::SceneObject* character = host->GetObject();
    if (auto* box = character->GetComponent<engine::BoxCollider>()) {
        box->SetEnabled(true);
    }
    if (auto* body = character->GetComponent<engine::Rigidbody>()) {
        // The body takes part in physics again but without gravity, because Updata computes the
        // fall itself.
        body->SetKinematic(false);
        body->SetUseGravity(false);
    }
    if (BarrierBlockScript* barrier = self->dead_barrierBlockScript.Get()) {
        if (engine::Transform* child = barrier->GetTransform()->GetChild(0)) {
            // Gives the barrier's first child its full size again, which depends on its name.
            child->SetLocalScale(child->Name() == "small" ? engine::Vec3{1.0f, 1.0f, 1.0f}
                                                          : engine::Vec3{1.2f, 2.0f, 1.2f});
        }
        // The collider its contact turned off, whatever its kind: the content's deadly blocks
        // carry a box.
        if (engine::Collider* collider = barrier->GetComponent<engine::Collider>()) {
            collider->SetEnabled(true);
        }
    }
    // Forgotten once restored, so a later revive does not touch this barrier again.
    self->dead_barrierBlockScript = nullptr;
    Level().PassedPanelCount = 0;
    const std::int32_t levelNumber = Level().CurrentLevelIndex() + 1;
    self->ReportLevelStart(levelNumber);
    Level().CanControlMove = true;
    self->SetAni(PlayerAni::DropAni);
    // Shows "2" and "1" for one second each, so the fall starts about two seconds after the revive
    // began.
    for (const char* step : {"2", "1"}) {
        if (const auto display = self->Display()) {
            display->SetCountdown(step);
        }
        // Dropping the strong pointer before the wait keeps the routine from holding the
        // controller alive. After each wait both the controller and the character are checked
        // again, since either may be gone.
        self.reset();
        co_await engine::Seconds(1.0f);
        self = weak.lock();
        if (!self || self->Host() == nullptr) {
            co_return;
        }
    }
    if (const auto display = self->Display()) {
        display->SetCountdown("");
    }
    self->PlayerState(GameName::PlayerState::DropState);
    self->SetAni(PlayerAni::DropAni);
    if (QRXSDK::ReportManager* report = QRXSDK::ReportManager::Instance()) {
        const auto record =
            report->GetNewReportJsonData<QRXSDK::NewReport::JsonProperties::game_revive>(true, false);
        record->mode_level_error = levelNumber;
        record->mode_level = levelNumber;
        report->NewReportGameRevive(record.get());
    }
}

}  // namespace GameName
