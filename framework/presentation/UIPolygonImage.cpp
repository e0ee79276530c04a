/*
 * Hit-tests pointer positions against a polygon collider and draws nothing itself. The collider is
 * looked up on demand and remembered through a reference that notices when it is gone.
 */
#include "framework/presentation/UIPolygonImage.h"

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/PolygonCollider2D.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/VertexHelper.h"

TOWER_REGISTER_TYPE(UIPolygonImage, type) {
    type.Base<engine::Image>();
}

UIPolygonImage::UIPolygonImage() {
    SetUseLegacyMeshGeneration(true);
}

engine::PolygonCollider2D* UIPolygonImage::Polygon() const {
    if (engine::PolygonCollider2D* live = areaPolygon.Get()) {
        return live;
    }
    engine::PolygonCollider2D* found = GetComponent<engine::PolygonCollider2D>();
    // A null result is stored too, so the next call searches again and picks up a collider added
    // later.
    areaPolygon = found;
    return found;
}

bool UIPolygonImage::IsRaycastLocationValid(engine::Vec2 screen, const engine::Camera* eventCamera) const {
    const engine::PolygonCollider2D* polygon = Polygon();
    if (!polygon) {
        if (!warnedNoPolygon_) {
            // Hit tests can run very often, so each image warns only once.
            warnedNoPolygon_ = true;
            engine::Log::Warning("UIPolygonImage on " + GetObject()->Name() + " has no PolygonCollider2D");
        }
        return false;
    }
    engine::Vec2 world = screen;
    if (eventCamera) {
        const engine::Vec3 w = eventCamera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
        world = {w.x, w.y};
    }
    return polygon->OverlapPoint(world);
}

void UIPolygonImage::OnPopulateMesh(engine::VertexHelper& vh) {
    // Leaves no vertices, so nothing is drawn whatever sprite or colour is set.
    vh.Clear();
}
