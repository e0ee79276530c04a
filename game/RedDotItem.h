#pragma once

#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "framework/resources/RedDotItemBase.h"

namespace GameName {

// The game's red-dot types.
enum class RedDotType : std::int32_t {
    None = 0,
    Text_test1 = 1,
    Text_test2 = 2,
};

// A badge item that shows or hides one object for its types.
class RedDotItem final : public GameFramework::RedDotItemBase {
public:
    engine::Ref<engine::SceneObject> redDotObj;
    std::vector<RedDotType> redDots;

    // Copies the types when the list has entries; leaves them as they are otherwise.
    void SaveRedDotTyoes() override;
    void RefreshRedDot(bool shown) override;
};

}  // namespace GameName
