#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"

namespace GameFramework {

// A component that shows a badge for some red-dot types: its dot is shown when any of its types'
// triggers says so. It registers with the red-dot module when created, draws itself before its
// first frame and leaves the module when destroyed.
class RedDotItemBase : public engine::Component {
public:
    // The item's types; none until SaveRedDotTyoes fills them.
    std::optional<std::vector<std::int32_t>> redDotTypes;
    bool isShown = false;

    // Asks the triggers again and always redraws.
    void CheckRedDot();
    virtual void SaveRedDotTyoes() = 0;
    virtual void RefreshRedDot(bool shown) = 0;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace GameFramework
