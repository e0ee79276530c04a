#pragma once

#include "engine/Component.h"

namespace GameName {

// An object shown and hidden by the character's height: hidden when it wakes, shown once it is
// less than 15 units below the character, hidden again once more than 10 above, never shown twice.
class DynamicObjBase : public engine::Component {
public:
    bool isShow = false;

    void Validate(float playerY);

    static constexpr float kShowBelow = 15.0f;
    static constexpr float kHideAbove = 10.0f;

protected:
    // Hides the object and registers it with the character's controller.
    void Awake() override;
};

}  // namespace GameName
