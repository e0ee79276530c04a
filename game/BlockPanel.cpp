/*
 * Watches a tower ring or bonus layer until the character has passed it, then takes it apart.
 * Update compares heights each frame, and PassPanel, called from there or by a breaking block,
 * starts PassRoutine. That reports the pass through OnPass, where a ring scores and a bonus layer
 * pays coins, then moves coins and food out and throws, drops and recycles the blocks in timed
 * steps. Passed keeps this to one run per panel. LevelControl and PlayerControl hold the state
 * shared between panels, and calls into them may destroy this one, hence the repeated checks.
 */
#include "game/BlockPanel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Destroy.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/RandomHelper.h"
#include "framework/presentation/EffectModule.h"
#include "framework/presentation/PoolControl.h"
#include "game/BlockBase.h"
#include "game/CoinScript.h"
#include "game/ConfigMgr.h"
#include "game/GameObjFinder.h"
#include "game/HamburgerScript.h"
#include "game/LevelControl.h"
#include "game/PlayerControl.h"

TOWER_REGISTER_TYPE(GameName::BlockPanel, type) {
    using GameName::BlockPanel;
    type.Base<engine::Component>()
        .Field("isGenerated", &BlockPanel::isGenerated)
        .Field("checkDistance", &BlockPanel::checkDistance)
        .Field("blockBase_list", &BlockPanel::blockBase_list)
        .Field("Passed", &BlockPanel::Passed)
        .Field("IsNormalAndBarrierParent", &BlockPanel::IsNormalAndBarrierParent)
        .Field("playerApproach", &BlockPanel::playerApproach)
        .Field("regularPass", &BlockPanel::regularPass)
        .Field("panelIdx", &BlockPanel::panelIdx)
        .Field("coinScripts", &BlockPanel::coinScripts)
        .Field("hamburgerScripts", &BlockPanel::hamburgerScripts)
        .Field("tweenTransList", &BlockPanel::tweenTransList)
        .Field("tweenRot", &BlockPanel::tweenRot);
}

namespace GameName {

namespace {

// The slow super descent ends this long after the pass.
constexpr float kSlowEndSeconds = 0.1f;
// Pieces facing this arc about +Z (up to 95 degrees either way) fly to -X, the others to +X.
constexpr float kThrowArcLow = 95.0f;
// The mirror of the low end: 360 - 95 = 265. Both ends are compared strictly, so a yaw of exactly
// 95 or 265 lies outside the arc and its piece flies to +X.
constexpr float kThrowArcHigh = 265.0f;
constexpr float kTorquePerPiece = -300.0f;
// A bonus block paying more than one coin shows its reward this far towards the tower's axis.
constexpr engine::Vec3 kRewardOffset{0.0f, 0.0f, -2.5f};
// A bonus block pays 1 to 5 coins, each count with its own reward effect.
constexpr int kMaxRewardCoins = 5;

void ShowEffect(int id, engine::Vec3 offset, engine::Transform* parent) {
    GameFramework::GameFrameEntry::GetModule<GameFramework::EffectModule>()->Show(id, offset, parent, -1, -1);
}

void PlayCoinSound() {
    if (GameObjFinder* finder = GameObjFinder::instance(); finder && finder->jinbiSoundMixing) {
        finder->jinbiSoundMixing->PlaySound();
    }
}

// The yaw in [0, 360), read to a thousandth of a degree so that a piece placed at a whole angle
// reads that angle.
float ReadYaw(engine::Quat rotation) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below. The rounding then turns
    // 94.99996 into 95, which moves such a piece out of the arc.
    float yaw = std::fmod(rotation.EulerAngles().y, 360.0f);
    if (yaw < 0.0f) {
        yaw += 360.0f;
    }
    return std::round(yaw * 1000.0f) / 1000.0f;
}

// sin² of 5 degrees less and more a hundredth: how far past a quarter turn the arc's ends lie.
constexpr double kArcEndInside = 0.0075658461;   // sin²(4.99°), rounded down
// Between these two values the quick test in FacesForward gives no answer, and the rounded yaw
// decides.
constexpr double kArcEndOutside = 0.0076264609;  // sin²(5.01°), rounded up

}  // namespace

bool BlockPanel::CheckIfSetIntoGarbage() const {
    const engine::SceneObject* character = PlayerControl::I()->player.Get();
    if (!character) {
        return false;
    }
    // The panel has to be above the character by at least checkDistance: with a distance of 1 and
    // the character at height 10, a panel at 11 is passed and one at 10.9 is not.
    return GetTransform()->Position().y >= character->GetTransform()->Position().y + checkDistance;
}

void BlockPanel::Update() {
    if (Passed) {
        // Nothing more to watch for: the loop stops calling it, and its routines run on.
        SetEnabled(false);
        return;
    }
    if (CheckIfSetIntoGarbage()) {
        PassPanel();
    }
}

void BlockPanel::OnDestroy() {
    // The swing loops without end, so it has to be stopped together with the panel.
    KillRotTween();
}

void BlockPanel::PassPanel() {
    if (Passed) {
        return;
    }
    StartRoutine(PassRoutine());
}

engine::Routine BlockPanel::PassRoutine() {
    // PassPanel has tested this already; the second test covers two routines started before either
    // has set the flag.
    if (Passed) {
        co_return;
    }
    // Set before OnPass, so that a PassPanel call made from within the callbacks there returns at
    // once.
    Passed = true;
    const engine::Ref<BlockPanel> self(this);
    OnPass();
    if (!self || IsDestroyed()) {
        co_return;
    }
    LevelControl& level = *LevelControl::I();
    engine::Transform* keep = level.OtherTrans();
    // Coins and food get another parent before the panel goes to the garbage, so they do not share
    // the fate of its blocks.
    for (const engine::Ref<CoinScript>& coin : coinScripts) {
        if (coin) {
            coin->GetTransform()->SetParent(keep, true);
        }
    }
    for (const engine::Ref<HamburgerScript>& food : hamburgerScripts) {
        if (food) {
            food->GetTransform()->SetParent(keep, true);
        }
    }
    engine::Transform* garbage = level.GarbageObjects.Get();
    // Without a garbage parent the routine ends here: the pass has been reported, but no block is
    // thrown or recycled.
    if (!garbage) {
        co_return;
    }
    GetTransform()->SetParent(garbage, true);
    for (const engine::Ref<BlockBase>& block : blockBase_list) {
        if (block) {
            // Code that looks for blocks by tag no longer finds these; from here blingbling would
            // also flash a barrier as a normal block.
            block->GetObject()->SetTag("Untagged");
        }
    }

    // Every wait may outlive the panel (the level is cleared and its blocks recycled): the routine
    // ends with it, so no block goes back to its pool twice.
    co_await engine::Seconds(kSlowEndSeconds);
    if (IsDestroyed()) {
        co_return;
    }
    // Ends the slow motion that OnPlayerApproachPanel may have started for this panel.
    PlayerControl::I()->SetSlowMoveShort(false);
    for (const engine::Ref<BlockBase>& block : blockBase_list) {
        if (block && block->m_rigidbody) {
            ThrowPiece(*block->m_rigidbody.Get(), block->exBoxCollider.Get(), true);
        }
    }

    co_await engine::Seconds(PlayerControl::I()->BlockBreakDropTime);
    if (IsDestroyed()) {
        co_return;
    }
    // Until now the pieces flew without gravity, as Init left it off; this second step makes them
    // fall.
    for (const engine::Ref<BlockBase>& block : blockBase_list) {
        if (block && block->m_rigidbody) {
            DropPiece(*block->m_rigidbody.Get());
        }
    }

    co_await engine::Seconds(LevelControl::I()->BlockBreakTime);
    if (IsDestroyed()) {
        co_return;
    }
    // The list is emptied before the blocks go back, so the panel keeps no hold on blocks that the
    // pool may place in another one.
    std::vector<engine::Ref<BlockBase>> blocks = std::exchange(blockBase_list, {});
    auto& pools = *GameFramework::PoolControl::I();
    for (const engine::Ref<BlockBase>& block : blocks) {
        if (block) {
            pools.Recycle(block->GetObject());
        }
    }
}

void BlockPanel::ThrowPiece(engine::Rigidbody& body, engine::Collider* exBoxCollider, bool disableColliders) {
    // This must come before the forces, which do not act on a kinematic body. Clearing the
    // velocities keeps motion from an earlier use out of the throw.
    body.SetKinematic(false);
    body.SetConstraints(engine::RigidbodyConstraints::None);
    body.SetAngularVelocity(engine::Vec3::Zero());
    body.SetVelocity(engine::Vec3::Zero());
    if (disableColliders) {
        if (auto* collider = body.GetComponent<engine::Collider>()) {
            collider->SetEnabled(false);
        }
        if (exBoxCollider) {
            exBoxCollider->SetEnabled(false);
        }
    }
    // The scatter runs from -100 to 300 and so leans towards +X and upwards; it is added to the
    // main push and does not replace it.
    const auto rx = static_cast<float>(GameFramework::RandomHelper::Random(-100, 300));
    const auto ry = static_cast<float>(GameFramework::RandomHelper::Random(-100, 300));
    const LevelControl& level = *LevelControl::I();
    const float fx =
        FacesForward(body.GetTransform()->Rotation()) ? -level.BlockBreakForceX : level.BlockBreakForceX;
    body.AddForce({fx, level.BlockBreakForceY, 0.0f});
    body.AddForce({rx, ry, 0.0f});
    // One draw serves all three axes: a factor of 0.2 gives -60 on each, a factor of 10 gives
    // -3000.
    body.AddRelativeTorque(engine::Vec3::One() * (kTorquePerPiece * engine::Random::Range(0.2f, 10.0f)));
}

// The yaw is the angle of (m02, m22) of the rotation's matrix, as EulerAngles reads it: away from
// the arc's ends (and from looking straight up or down) the side of the ends that it falls on tells
// without the angle itself.
bool BlockPanel::FacesForward(engine::Quat rotation) {
    // The matrix terms below hold only for a quaternion of unit length.
    const engine::Quat q = rotation.Normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // This term has the size of the sine of the pitch. From 0.99, about 82 degrees up or down, the
    // yaw is too poorly defined for the quick test and is read from the angles instead.
    if (std::abs(2.0 * (qy * qz - qw * qx)) < 0.99) {
        const double m02 = 2.0 * (qx * qz + qw * qy);
        const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
        // Not negative means within 90 degrees of +Z on either side, which is well inside the arc.
        if (m22 >= 0.0) {
            return true;
        }
        // This is sin² of the angle past a quarter turn. A yaw of 92 gives sin²(2°), about 0.0012,
        // and is inside; 100 gives sin²(10°), about 0.030, and is outside. Squaring makes 268
        // count like 92.
        const double past = m22 * m22 / (m02 * m02 + m22 * m22);
        if (past < kArcEndInside) {
            return true;
        }
        if (past > kArcEndOutside) {
            return false;
        }
    }
    const float yaw = ReadYaw(rotation);
    return yaw < kThrowArcLow || yaw > kThrowArcHigh;
}

void BlockPanel::DropPiece(engine::Rigidbody& body) {
    body.SetUseGravity(true);
    // The minus sign turns the force downwards, so a positive BlockBreakDropForce speeds the fall.
    body.AddForce({0.0f, -static_cast<float>(PlayerControl::I()->BlockBreakDropForce), 0.0f});
}

void BlockPanel::OnPass() {
    // Turns false if one of the calls below destroys the panel; it is tested before members are
    // used again.
    const engine::Ref<BlockPanel> self(this);
    LevelControl& level = *LevelControl::I();
    PlayerControl& player = *PlayerControl::I();
    if (IsNormalAndBarrierParent) {
        level.PassCurPanel(*this);
    }
    level.OnPassPanel(*this);
    player.SetAllBlockBaseListValidate();
    if (!self) {
        return;
    }
    if (!IsNormalAndBarrierParent) {
        PayBonusLayer();
        return;
    }
    // A combo needs a pass in which no super touch on a normal block cleared regularPass, or else
    // the long super state.
    if ((player.isSuper && player.IsLongSuper()) || regularPass) {
        level.OnComboPassPanel();
    }
    if (player.isSuper) {
        level.OnSuperPassPanel(*this, !regularPass);
        if (!self) {
            return;
        }
        OnSuperPass();
    }
    // The blocks are about to be thrown, and the swing would go on writing their angles.
    KillRotTween();
}

void BlockPanel::PayBonusLayer() {
    PriceBlockScript* paying = nullptr;
    engine::Transform* transform = GetTransform();
    // The search stops at the first block that holds the character, so one pass pays for one block
    // at most, even where two triangles share an edge.
    for (int i = 0; i < transform->ChildCount() && !paying; ++i) {
        auto* block = transform->GetChild(i)->GetObject()->GetComponent<PriceBlockScript>();
        if (block && block->IsInside()) {
            paying = block;
        }
    }
    if (!paying) {
        return;
    }
    PlayCoinSound();
    LevelControl::I()->currentCoin += paying->CoinRewardNum;
    PlayerControl::I()->PriceCost();
    if (auto* renderer = paying->GetComponent<engine::MeshRenderer>()) {
        // Only the mesh is hidden; the block itself stays as the parent of the reward effect.
        renderer->SetEnabled(false);
    }
    const int coins = paying->CoinRewardNum;
    // Three coins show effect kRewardEffectBase + 3, shifted by kRewardOffset, while a single coin
    // shows its effect on the block itself. A count below 1 or above 5 shows none, though it has
    // already been added to currentCoin.
    if (coins == 1) {
        ShowEffect(kRewardEffectBase + 1, engine::Vec3::Zero(), paying->GetTransform());
    } else if (coins >= 2 && coins <= kMaxRewardCoins) {
        ShowEffect(kRewardEffectBase + coins, kRewardOffset, paying->GetTransform());
    }
}

void BlockPanel::OnSuperPass() {
    PlayerControl& player = *PlayerControl::I();
    if (!player.IsLongSuper() || !player.player) {
        return;
    }
    const engine::Ref<engine::Transform> target = player.player->GetTransform();
    for (const engine::Ref<CoinScript>& coin : coinScripts) {
        // The target is tested for every coin, as it is a Ref that can turn null while the loop
        // runs.
        if (coin && target) {
            coin->SetFlyToward(target.Get());
        }
    }
}

void BlockPanel::FlyPrices() {
    StartRoutine(FlyPricesRoutine());
}

// Uses the same waits as PassRoutine but works on the panel's children instead of blockBase_list,
// leaves their colliders on, and ends by destroying the panel instead of recycling blocks. It
// neither reads nor sets Passed.
engine::Routine BlockPanel::FlyPricesRoutine() {
    engine::Transform* garbage = LevelControl::I()->GarbageObjects.Get();
    if (!garbage) {
        co_return;
    }
    engine::Transform* transform = GetTransform();
    const int n = transform->ChildCount();
    transform->SetParent(garbage, true);
    for (int i = 0; i < n; ++i) {
        transform->GetChild(i)->GetObject()->SetTag("Untagged");
    }

    co_await engine::Seconds(kSlowEndSeconds);
    if (IsDestroyed()) {
        co_return;
    }
    PlayerControl::I()->SetSlowMoveShort(false);
    // The count n dates from before the wait, so the live count is checked too in case children
    // have left since.
    for (int i = 0; i < n && i < transform->ChildCount(); ++i) {
        if (auto* body = transform->GetChild(i)->GetObject()->GetComponent<engine::Rigidbody>()) {
            ThrowPiece(*body, nullptr, false);
        }
    }

    co_await engine::Seconds(PlayerControl::I()->BlockBreakDropTime);
    if (IsDestroyed()) {
        co_return;
    }
    for (int i = 0; i < transform->ChildCount(); ++i) {
        if (auto* body = transform->GetChild(i)->GetObject()->GetComponent<engine::Rigidbody>()) {
            DropPiece(*body);
        }
    }
    engine::Destroy(GetObject(), LevelControl::I()->BlockBreakTime);
}

void BlockPanel::OnPlayerApproachPanel() {
    if (playerApproach) {
        return;
    }
    playerApproach = true;
    PlayerControl& player = *PlayerControl::I();
    // Slow motion starts at most once per panel, and the pass or FlyPrices ends it 0.1 seconds
    // into its routine.
    if (player.isSuper && player.StartSuperMove()) {
        player.SetSlowMoveShort(true);
    }
}

void BlockPanel::PreloadEffects() {
    auto* effects = GameFramework::GameFrameEntry::GetModule<GameFramework::EffectModule>();
    effects->Preload(kNormalFlashEffect);
    effects->Preload(kBarrierFlashEffect);
    // Covers the same ids that PayBonusLayer can show, kRewardEffectBase + 1 to + 5; raising
    // kMaxRewardCoins extends both.
    for (int coins = 1; coins <= kMaxRewardCoins; ++coins) {
        effects->Preload(kRewardEffectBase + coins);
    }
}

void BlockPanel::blingbling() {
    engine::Transform* transform = GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) {
        engine::Transform* child = transform->GetChild(i);
        const int id = child->GetObject()->CompareTag("barrier") ? kBarrierFlashEffect : kNormalFlashEffect;
        ShowEffect(id, engine::Vec3::Zero(), child);
    }
}

void BlockPanel::DoRotTween() {
    if (tweenTransList.empty()) {
        return;
    }
    KillRotTween();
    for (const engine::Ref<engine::Transform>& block : tweenTransList) {
        // A missing block gets a zero angle in its place, because apply pairs blocks and angles by
        // index.
        startAngleList.push_back(block ? block->LocalEulerAngles() : engine::Vec3());
    }
    const auto& setting = ConfigMgr::Instance().gameGlobalSettingConfig;
    // A RotTweenSpeed of 100 gives 100 * 30 * 0.01 = 30 degrees per second, so a tweenRot of 60
    // takes 2 seconds each way. Without a setting the speed is 0 and the division gives infinity,
    // or NaN for a zero angle, which the check below turns away.
    const float speed = setting ? static_cast<float>(setting->RotTweenSpeed) * 30.0f * 0.01f : 0.0f;
    const float duration = std::abs(tweenRot) / speed;
    // No speed or no angle: nothing to swing (a zero-length endless loop would never yield).
    if (!std::isfinite(duration) || duration <= 0.0f) {
        return;
    }
    const engine::Ref<BlockPanel> self(this);
    // Captures a Ref and not the bare pointer, as the tween may still call it after the panel is
    // gone.
    auto apply = [self](float value) {
        if (!self) {
            return;
        }
        const std::size_t n = std::min(self->tweenTransList.size(), self->startAngleList.size());
        for (std::size_t i = 0; i < n; ++i) {
            if (engine::Transform* block = self->tweenTransList[i].Get()) {
                // The value is added to the stored start angle and not to the current one, so the
                // loops do not drift: a start of 90 and a value of 30 give 120. Tilt about x and z
                // is set to 0.
                block->SetLocalEulerAngles({0.0f, self->startAngleList[i].y + value, 0.0f});
            }
        }
    };
    // Both halves use this copy, so the way back starts where the way out ended even if tweenRot
    // changes meanwhile.
    const float rot = tweenRot;
    swing = engine::Sequence::Create();
    // Goes from 0 to rot and back to 0, so each restart continues without a jump.
    swing.Append(engine::Tween::To([] { return 0.0f; }, apply, rot, duration))
        .Append(engine::Tween::To([rot] { return rot; }, apply, 0.0f, duration))
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(this);
}

void BlockPanel::KillRotTween() {
    swing.Kill();
}

}  // namespace GameName
