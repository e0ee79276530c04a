#include "game/RedDotItem.h"

#include "engine/TypeRegistry.h"

TOWER_REGISTER_TYPE(GameName::RedDotItem, type) {
    type.Base<GameFramework::RedDotItemBase>()
        .Field("redDotObj", &GameName::RedDotItem::redDotObj)
        .Field("redDots", &GameName::RedDotItem::redDots);
}

namespace GameName {

void RedDotItem::SaveRedDotTyoes() {
    if (redDots.empty()) {
        return;
    }
    std::vector<std::int32_t> types;
    types.reserve(redDots.size());
    for (const RedDotType type : redDots) {
        types.push_back(static_cast<std::int32_t>(type));
    }
    redDotTypes = std::move(types);
}

void RedDotItem::RefreshRedDot(bool shown) {
    if (engine::SceneObject* dot = redDotObj.Get()) {
        dot->SetActive(shown);
    }
}

}  // namespace GameName
