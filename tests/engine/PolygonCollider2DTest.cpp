/*
 * Checks the polygon hit test twice: as plain geometry on a list of points, and through a
 * component whose transform, offset and enabled flag all affect the answer.
 */
#include <gtest/gtest.h>

#include "engine/PolygonCollider2D.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::PolygonCollider2D;
using engine::Vec2;

TEST(PolygonCollider2DTest, EvenOddContainsOnAConcaveShape) {
    // An L: the square (0..2, 0..2) without its upper-right quarter.
    const std::vector<Vec2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    struct Case {
        Vec2 p;
        bool inside;
    };
    // By even-odd counting, a ray to the right from (0.5, 1.5) crosses one edge, at x = 1, and is
    // inside; from (1.5, 1.5), in the cut-out quarter, it crosses none.
    for (const Case& c : {Case{{0.5f, 0.5f}, true}, Case{{1.5f, 0.5f}, true}, Case{{0.5f, 1.5f}, true},
                          Case{{1.5f, 1.5f}, false}, Case{{-0.1f, 0.5f}, false}, Case{{0.5f, 2.1f}, false},
                          Case{{1.0f, 0.5f}, true}}) {
        EXPECT_EQ(PolygonCollider2D::Contains(l, c.p), c.inside) << c.p.x << ", " << c.p.y;
    }
    // Two points enclose no area, so even a point on their line is outside.
    EXPECT_FALSE(PolygonCollider2D::Contains({{0, 0}, {1, 1}}, {0.5f, 0.5f}));
}

TEST(PolygonCollider2DTest, OverlapPointFollowsTheTransformAndTheEnabledFlag) {
    testing_support::Harness h;
    engine::SceneObject* object = engine::SceneObject::Create("shape");
    auto* polygon = object->AddComponent<PolygonCollider2D>();
    polygon->SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    object->GetTransform()->SetPosition({10, 0, 5});
    object->GetTransform()->SetLocalScale({2, 1, 1});
    // In local space x is (11.5 - 10) / 2 = 0.75, within -1..1.
    EXPECT_TRUE(polygon->OverlapPoint({11.5f, 0.5f}));
    EXPECT_FALSE(polygon->OverlapPoint({0.5f, 0.5f}));
    polygon->SetOffset({0, 2});
    // The offset moves the square to y 1..3.
    EXPECT_TRUE(polygon->OverlapPoint({11.5f, 2.5f}));
    polygon->SetEnabled(false);
    EXPECT_FALSE(polygon->OverlapPoint({11.5f, 2.5f}));

    testing_support::LogCapture log;
    polygon->SetPoints({{0, 0}, {std::nanf(""), 1}, {1, 1}});
    // One NaN coordinate refuses the whole list, and the four earlier points stay.
    EXPECT_EQ(polygon->Points().size(), 4u);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

}  // namespace
