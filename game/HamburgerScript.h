#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace GameName {

// A food item above a panel slot, reset with Init each time it is placed from the pool.
class HamburgerScript final : public engine::Component {
public:
    // The one big food of a level, which gives a long super state.
    bool isSuperBigHamburger = false;
    engine::Ref<engine::SceneObject> EatenEffect;
    engine::Ref<engine::SceneObject> HBObject;

    // Tag "hb", collider on, pick-up effect hidden, body shown.
    void Init();
};

}  // namespace GameName
