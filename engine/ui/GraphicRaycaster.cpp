/*
 * Finds the graphics of one canvas that lie under a screen point. Rebuild flattens the object tree
 * into two parallel lists, screen bounds and target details, with masks, canvas groups and drawing
 * depth already worked out. Raycast rebuilds them only when its key of revisions and screen size
 * has changed, then runs the cheap rectangle tests before the virtual and hierarchy checks. Hits
 * are appended in drawing order, back to front, and ordering them across raycasters is left to the
 * event system.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <limits>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRaycastFilter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChange.h"
#include "engine/ui/UiFieldJson.h"

namespace engine {
namespace {

// The extremes start inverted so that the first corner replaces them all. lowest() is needed for
// the maxima, since min() of a float is a small positive number.
Rect BoundsOf(const std::array<Vec2, 4>& corners) {
    float xMin = std::numeric_limits<float>::max();
    float yMin = xMin;
    float xMax = std::numeric_limits<float>::lowest();
    float yMax = xMax;
    for (const Vec2& c : corners) {
        xMin = std::min(xMin, c.x);
        yMin = std::min(yMin, c.y);
        xMax = std::max(xMax, c.x);
        yMax = std::max(yMax, c.y);
    }
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

// Rectangles that do not meet give a size of 0, not a negative one: spans 0 to 10 and 20 to 30
// yield xMin 20 and width max(0, 10 - 20) = 0.
Rect Intersect(Rect a, Rect b) {
    const float xMin = std::max(a.XMin(), b.XMin());
    const float yMin = std::max(a.YMin(), b.YMin());
    const float xMax = std::min(a.XMax(), b.XMax());
    const float yMax = std::min(a.YMax(), b.YMax());
    return {xMin, yMin, std::max(0.0f, xMax - xMin), std::max(0.0f, yMax - yMin)};
}

// Inside a convex quadrilateral given in order around it, either way round.
bool InQuad(const std::array<Vec2, 4>& q, Vec2 p) {
    bool positive = false;
    bool negative = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 a = q[i];
        const Vec2 b = q[(i + 1) % 4];
        // The sign tells which side of the edge the point is on. For the square (0,0), (0,10),
        // (10,10), (10,0), the point (5,5) gives -50 at every edge and is inside; (15,5) gives
        // -150 at the first and +50 at the third, so it is outside. A zero, on an edge's line,
        // counts for neither side.
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        positive = positive || cross > 0.0f;
        negative = negative || cross < 0.0f;
    }
    return !(positive && negative);
}

// Every enabled filter from the graphic's object up to its canvas's object lets the point through.
bool FiltersAgree(const SceneObject& object, const SceneObject& canvasObject, Vec2 p, const Camera* camera) {
    for (const Transform* t = object.GetTransform(); t; t = t->Parent()) {
        const SceneObject& at = *t->GetObject();
        for (int k = 1; k < at.ComponentCount(); ++k) {
            const Component* component = at.GetComponentAt(k);
            const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(component);
            // A null component casts to a null filter and is passed over, and a disabled filter
            // has no say.
            if (filter && component->IsActiveAndEnabled() && !filter->IsRaycastLocationValid(p, camera)) {
                return false;
            }
        }
        // Tested after the object's own filters, so those on the canvas's object still count and
        // those above it do not.
        if (&at == &canvasObject) {
            break;
        }
    }
    return true;
}

}  // namespace

Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas ? canvas->EventCamera() : nullptr;
}

void GraphicRaycaster::SetIgnoreReversedGraphics(bool ignore) {
    ignoreReversed_ = ignore;
    UiChange::Note();
}

// The lists are emptied before the canvas is checked, so a missing or disabled canvas leaves
// nothing to hit. The walk then starts at the sorting canvas, which may lie above this one, and
// keeps only the graphics this canvas owns.
void GraphicRaycaster::Rebuild() {
    bounds_.clear();
    targets_.clear();
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled()) {
        return;
    }
    const Canvas* sorting = canvas->SortingCanvas();
    sortingLayer_ = canvas->SortingLayerValue();
    sortingOrder_ = canvas->EffectiveSortingOrder();
    const Camera* camera = canvas->EventCamera();
    const Vec3 viewForward = camera ? camera->GetTransform()->Rotation() * Vec3::Forward() : Vec3::Forward();

    // What an object hands down to its children. Each child gets its own copy, so a mask or group
    // affects its subtree and not its siblings.
    struct Frame {
        const Transform* transform;
        const Canvas* owner;
        bool blocked;
        bool clipped;
        Rect clip;
    };
    // The drawing order counts every graphic of the sorting canvas's tree, so that depths agree
    // between the raycasters of canvases that draw together.
    int depth = 0;
    std::vector<Frame> stack{{sorting->GetTransform(), sorting, false, false, {}}};
    std::vector<Graphic*> graphics;
    while (!stack.empty()) {
        // Copied, not referenced, because pop_back destroys the element and the pushes below may
        // move the storage.
        Frame frame = stack.back();
        stack.pop_back();
        const SceneObject& object = *frame.transform->GetObject();
        if (!object.ActiveInHierarchy()) {
            continue;
        }
        // One look at each component: this runs for every object whenever anything moved.
        Canvas* own = nullptr;
        bool clips = false;
        bool skip = false;
        graphics.clear();
        for (int k = 1; k < object.ComponentCount(); ++k) {
            Component* component = object.GetComponentAt(k);
            if (!component || !component->IsActiveAndEnabled()) {
                continue;
            }
            if (auto* graphic = dynamic_cast<Graphic*>(component)) {
                graphics.push_back(graphic);
            } else if (auto* canvasHere = dynamic_cast<Canvas*>(component)) {
                if (!own) {
                    own = canvasHere;
                    // A nested canvas that overrides sorting draws apart from this tree, so its
                    // whole subtree is left out, of the depth count too. The walk's own root is
                    // exempt, or nothing would be visited when it overrides sorting.
                    skip = own != sorting && own->OverrideSorting();
                }
            } else if (const auto* group = dynamic_cast<const CanvasGroup*>(component)) {
                // A group can add a block, but lifts an inherited one only by ignoring its
                // parents: under a blocked parent, a group that ignores parents and blocks
                // raycasts gives false || false, so its graphics can be hit again.
                frame.blocked =
                    (group->IgnoreParentGroups() ? false : frame.blocked) || !group->BlocksRaycasts();
            } else if (dynamic_cast<const Mask*>(component) || dynamic_cast<const RectMask2D*>(component)) {
                clips = true;
            }
        }
        if (skip) {
            continue;
        }
        if (own) {
            frame.owner = own;
        }
        if (clips) {
            if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
                const Rect bounds = BoundsOf(rect->ScreenCorners(camera));
                // Nested masks narrow the clip step by step. It is set before the graphics loop,
                // so the masking object's own graphics are clipped as well.
                frame.clip = frame.clipped ? Intersect(frame.clip, bounds) : bounds;
                frame.clipped = true;
            }
        }
        for (Graphic* graphic : graphics) {
            // Counted before any graphic is turned away: if the second of three is not a raycast
            // target, the others still get depths 1 and 3, matching what the other raycasters of
            // this tree count.
            ++depth;
            if (frame.owner != canvas || !graphic->RaycastTarget() || frame.blocked) {
                continue;
            }
            const RectTransform* rect = graphic->GetRectTransform();
            if (!rect) {
                continue;
            }
            if (ignoreReversed_) {
                const Vec3 facing = frame.transform->Rotation() * Vec3::Forward();
                // A graphic turned half round about its vertical axis gives -1 against the view
                // and is skipped; one seen exactly edge-on gives 0 and stays.
                if (Vec3::Dot(facing, viewForward) < 0.0f) {
                    continue;
                }
            }
            Target target;
            target.graphic = graphic;
            target.corners = rect->ScreenCorners(camera);
            const auto& c = target.corners;
            // True when the sides run exactly along the screen axes, with corners 0 and 1 sharing
            // x and 0 and 3 sharing y. The bounds are then the shape itself and Raycast can leave
            // out InQuad.
            target.box = c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y;
            target.clip = frame.clip;
            target.clipped = frame.clipped;
            target.depth = depth;
            // Both lists grow together, since Raycast uses one index for the two. Nothing may be
            // added to or removed from one alone.
            bounds_.push_back(BoundsOf(c));
            targets_.push_back(target);
        }
        // Children go on the stack last first, so that they come off in sibling order.
        for (int i = frame.transform->ChildCount() - 1; i >= 0; --i) {
            stack.push_back(
                {frame.transform->GetChild(i), frame.owner, frame.blocked, frame.clipped, frame.clip});
        }
    }
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    const auto currentKey = [] {
        // Everything the cached screen corners and flags depend on. A change to a graphic or
        // canvas that moves none of these would go unseen until something else does.
        return Key{Transform::Revision(), UiChange::Revision(), Camera::Revision(), Screen::Width(),
                   Screen::Height()};
    };
    if (!built_ || !(currentKey() == key_)) {
        Rebuild();
        // Taken after the rebuild, which may itself bring rectangles' transforms up to date.
        key_ = currentKey();
        built_ = true;
    }
    const Vec2 p = eventData.position;
    const Camera* camera = EventCamera();
    // A point outside the part of the screen this camera draws to hits nothing on its canvas.
    if (camera && !camera->PixelRect().Contains(p)) {
        return;
    }
    const std::size_t count = bounds_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!bounds_[i].Contains(p)) {
            continue;
        }
        const Target& target = targets_[i];
        if ((!target.box && !InQuad(target.corners, p)) || (target.clipped && !target.clip.Contains(p))) {
            continue;
        }
        const Graphic* graphic = target.graphic.Get();
        // The graphic may have gone since the lists were built, so null is checked first. The
        // filter walk up the hierarchy costs most and comes last.
        if (!graphic || !graphic->IsRaycastLocationValid(p, camera) ||
            !FiltersAgree(*graphic->GetObject(), *GetObject(), p, camera)) {
            continue;
        }
        RaycastResult result{graphic->GetObject(), this};
        result.sortingLayer = sortingLayer_;
        result.sortingOrder = sortingOrder_;
        result.depth = target.depth;
        result.screenPosition = p;
        if (camera) {
            Vec3 world;
            // When the point cannot be projected onto the rectangle's plane, the hit is still
            // reported, with world position and distance left at their defaults.
            if (graphic->GetRectTransform()->ScreenPointToWorldPoint(p, camera, world)) {
                result.worldPosition = world;
                result.distance = Vec3::Distance(world, camera->GetTransform()->Position());
            }
        } else {
            // With no camera the screen point itself serves as the world position, at z 0, and the
            // distance keeps its default.
            result.worldPosition = {p.x, p.y, 0.0f};
        }
        results.push_back(result);
    }
}

TOWER_REGISTER_TYPE(engine::BaseRaycaster, type) {
    type.Base<UIBehaviour>();
}

struct GraphicRaycasterFields {
    static void Describe(TypeBuilder<GraphicRaycaster>& type) {
        type.Base<BaseRaycaster>();
        // Only the setting is described; the target lists and their key are derived and get built
        // at the first Raycast.
        ui_fields::Value(type, "ignoreReversedGraphics", &GraphicRaycaster::ignoreReversed_);
    }
};

TOWER_REGISTER_TYPE(engine::GraphicRaycaster, type) {
    GraphicRaycasterFields::Describe(type);
}

}  // namespace engine
