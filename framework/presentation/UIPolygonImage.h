#pragma once

#include "engine/Ref.h"
#include "engine/ui/CanvasRaycastFilter.h"
#include "engine/ui/Image.h"

namespace engine {
class PolygonCollider2D;
}

// An invisible image whose pointer hit area is the polygon of the 2D polygon collider on its
// object rather than its rectangle.
class UIPolygonImage : public engine::Image, public engine::ICanvasRaycastFilter {
public:
    UIPolygonImage();

    // Filled by the first lookup, also from a hit test.
    mutable engine::Ref<engine::PolygonCollider2D> areaPolygon;

    // The remembered collider while it lives, else the one on the object now (remembered).
    engine::PolygonCollider2D* Polygon() const;

    // Without a collider nothing is hit; without a camera (an overlay canvas) the screen point is
    // taken as the world point.
    bool IsRaycastLocationValid(engine::Vec2 screen, const engine::Camera* eventCamera) const override;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    mutable bool warnedNoPolygon_ = false;
};
