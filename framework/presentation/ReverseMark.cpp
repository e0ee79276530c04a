/*
 * Swaps the image's material for a stencil variant that compares with NotEqual, which turns the
 * usual masking inside out.
 */
#include "framework/presentation/ReverseMark.h"

#include "engine/TypeRegistry.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::ReverseMark, type) {
    type.Base<engine::Image>();
}

std::shared_ptr<engine::Material> ReverseMark::GetModifiedMaterial(
    const std::shared_ptr<engine::Material>& base) {
    return StencilMaterialFor(base, engine::CompareFunction::NotEqual);
}

}  // namespace GameFramework
