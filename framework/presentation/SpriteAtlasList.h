#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/SpriteAtlas.h"

namespace GameFramework {

// Holds atlases set in a scene so that they stay loaded; nothing reads them.
class SpriteAtlasList final : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::SpriteAtlas>> AtlasList;
};

}  // namespace GameFramework
