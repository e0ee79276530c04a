#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vec3.h"

namespace GameName {

class BlockBase;
class CoinScript;
class HamburgerScript;

// One ring of the tower, or one layer of the bonus tower. It lists its blocks (owned by their
// pools), the food and coins above it, and the blocks that swing.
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

    // Notes where each swinging block starts.
    void DoRotTween();
};

}  // namespace GameName
