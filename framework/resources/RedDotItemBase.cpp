/*
 * Ties a badge to the red-dot module for its lifetime: the derived class names the types and
 * draws, while this base registers, asks the module and records the result.
 */
#include "framework/resources/RedDotItemBase.h"

#include "engine/TypeRegistry.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/resources/RedDotModule.h"

TOWER_REGISTER_TYPE(GameFramework::RedDotItemBase, type) {
    type.Base<engine::Component>();
}

namespace GameFramework {

void RedDotItemBase::Awake() {
    // Comes first so that the item already has its types when the module receives it.
    SaveRedDotTyoes();
    GameFrameEntry::GetModule<RedDotModule>()->RegisterItem(*this);
}

void RedDotItemBase::Start() {
    CheckRedDot();
}

void RedDotItemBase::OnDestroy() {
    if (auto* module = GameFrameEntry::HaveModule<RedDotModule>()) {
        module->UnregisterItem(*this);
    }
}

void RedDotItemBase::CheckRedDot() {
    auto* module = GameFrameEntry::GetModule<RedDotModule>();
    const bool shown = redDotTypes && module->IsRedDotShown(*redDotTypes);
    // RefreshRedDot is derived code and may destroy this item; the reference then tests false and
    // isShown is not written.
    const engine::Ref<RedDotItemBase> self(this);
    RefreshRedDot(shown);
    if (self) {
        isShown = shown;
    }
}

}  // namespace GameFramework
