#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Canvas;
class Graphic;

// The raycaster of the canvas on its object: it hits the raycast-target graphics that belong to
// that canvas (not those of a canvas below it, which needs a raycaster of its own), inside every
// mask above them, where no canvas group blocks raycasts, and where the graphic itself (an
// image's alpha test) and every raycast filter above it agree. Graphics facing away from the event camera are
// left out.
//
// The screen rectangles are kept between frames and rebuilt only when a transform, a camera,
// the screen or anything of the UI that decides hits has changed since.
class GraphicRaycaster final : public BaseRaycaster {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* EventCamera() const override;

    bool IgnoreReversedGraphics() const { return ignoreReversed_; }
    void SetIgnoreReversedGraphics(bool ignore);

private:
    friend struct GraphicRaycasterFields;
    struct Target {
        Ref<Graphic> graphic;
        std::array<Vec2, 4> corners;
        // Axis-aligned on screen: the bounds alone decide.
        bool box = false;
        // The masks' screen bounds, intersected.
        Rect clip;
        bool clipped = false;
        int depth = 0;
    };
    struct Key {
        std::uint64_t transforms = 0;
        std::uint64_t ui = 0;
        std::uint64_t cameras = 0;
        int screenWidth = 0;
        int screenHeight = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };

    void Rebuild();

    bool ignoreReversed_ = true;
    bool built_ = false;
    Key key_;
    // Kept apart from the rest so that the loop over the bounds reads nothing else.
    std::vector<Rect> bounds_;
    std::vector<Target> targets_;
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
};

}  // namespace engine
