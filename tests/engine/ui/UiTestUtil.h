/*
 * Builders and tolerant comparisons for UI tests. MakeCanvas gives a root, MakeRect hangs a
 * rectangle under any component and MakeImage puts an image on such a rectangle, so a hierarchy
 * grows by passing one result as the next parent. The results are plain pointers that nothing here
 * deletes.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/Vec2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

inline ::testing::AssertionResult Near(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 1e-3f) {
    // The limit is inclusive, and a NaN coordinate fails because its comparison is false.
    if (engine::Vec2::Distance(actual, expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", " << expected.y << ")";
}

inline ::testing::AssertionResult Near(engine::Rect actual, engine::Rect expected, float tolerance = 1e-3f) {
    // Corner and size are each allowed the tolerance, so the far corner may be off by up to twice
    // as much.
    if (Near(actual.Min(), expected.Min(), tolerance) && Near(actual.Size(), expected.Size(), tolerance)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.width << ", " << actual.height
           << ") is not (" << expected.x << ", " << expected.y << ", " << expected.width << ", "
           << expected.height << ")";
}

// A screen-space overlay canvas (screen pixels are canvas units) with a raycaster.
inline engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    object->AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

// A UI object under `parent` anchored at its parent's bottom-left corner, so that under an overlay
// canvas its rectangle is `screen` in pixels.
inline engine::RectTransform* MakeRect(const std::string& name, engine::Component* parent,
                                       engine::Rect screen) {
    engine::SceneObject* object = engine::SceneObject::Create(name, parent->GetTransform());
    auto* rect = engine::RectTransform::Require(object);
    // With both anchors on one point the size delta is the full size, and a zero pivot makes the
    // anchored position the lower-left corner: {10, 20, 100, 50} covers x from 10 to 110 and y
    // from 20 to 70.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta(screen.Size());
    rect->SetAnchoredPosition(screen.Min());
    return rect;
}

inline engine::Image* MakeImage(const std::string& name, engine::Component* parent, engine::Rect screen) {
    return MakeRect(name, parent, screen)->GetObject()->AddComponent<engine::Image>();
}

}  // namespace ui_test
