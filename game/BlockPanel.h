#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/Vec3.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Rigidbody;
}

namespace GameName {

class BlockBase;
class CoinScript;
class HamburgerScript;

// One ring of the tower, or one layer of the bonus tower. It lists its blocks (owned by their
// pools), the food and coins above it, and the blocks that swing. Once the falling character is
// below it, it hands the pass to the level, pays a bonus layer's coins and shatters: its blocks
// fly apart, fall and go back to their pools (a bonus layer is destroyed instead).
class BlockPanel final : public engine::Component {
public:
    bool isGenerated = false;
    // The panel counts as passed once it is this far above the character.
    float checkDistance = 1.0f;
    std::vector<engine::Ref<BlockBase>> blockBase_list;
    bool Passed = false;
    // A tower ring, as opposed to a bonus layer.
    bool IsNormalAndBarrierParent = false;
    bool playerApproach = false;
    bool regularPass = true;
    std::int32_t panelIdx = 0;
    std::vector<engine::Ref<CoinScript>> coinScripts;
    std::vector<engine::Ref<HamburgerScript>> hamburgerScripts;
    std::vector<engine::Ref<engine::Transform>> tweenTransList;
    std::vector<engine::Vec3> startAngleList;
    float tweenRot = 0.0f;
    engine::Sequence swing;

    // Whether the character exists and is at least checkDistance below the panel.
    bool CheckIfSetIntoGarbage() const;
    // Handles the pass once: the scoring hooks, then the shatter.
    void PassPanel();
    // The scoring hooks of a pass.
    void OnPass();
    // A long super sends the panel's coins flying to the character.
    void OnSuperPass();
    // Shatters a passed bonus layer and destroys it.
    void FlyPrices();
    // The character touched one of the panel's blocks.
    void OnPlayerApproachPanel();
    // Flashes every child, deadly or not, when a super state ends on the panel.
    void blingbling();
    // Swings the blocks of tweenTransList tweenRot degrees and back without end.
    void DoRotTween();
    void KillRotTween();

    // The effects of a bonus block paying 1 to 5 coins, and the flashes over ordinary and deadly
    // blocks.
    static constexpr int kNormalFlashEffect = 2001;
    static constexpr int kBarrierFlashEffect = 2002;
    static constexpr int kRewardEffectBase = 3000;
    // Loads the templates of the flashes and rewards that passes show, ahead of the first pass.
    static void PreloadEffects();
    // Whether a piece turned so flies to -X: its yaw, read to a thousandth of a degree, is under 95
    // or over 265 degrees (it faces within 95 degrees of +Z).
    static bool FacesForward(engine::Quat rotation);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine PassRoutine();
    engine::Routine FlyPricesRoutine();
    void PayBonusLayer();
    // Frees a piece and sends it flying; `disableColliders` for tower blocks.
    static void ThrowPiece(engine::Rigidbody& body, engine::Collider* exBoxCollider, bool disableColliders);
    static void DropPiece(engine::Rigidbody& body);
};

}  // namespace GameName
