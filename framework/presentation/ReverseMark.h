#pragma once

#include <memory>

#include "engine/ui/Image.h"

namespace GameFramework {

// An inverted mask: inside masks it draws only where the masks' stencil bits are not all set, that
// is outside their shape, and never writes the stencil.
class ReverseMark : public engine::Image {
public:
    std::shared_ptr<engine::Material> GetModifiedMaterial(
        const std::shared_ptr<engine::Material>& base) override;
};

}  // namespace GameFramework
