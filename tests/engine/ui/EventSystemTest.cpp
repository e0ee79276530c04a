#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "engine/Destroy.h"
#include "engine/Rect.h"
#include "engine/SceneObject.h"
#include "tests/support/Harness.h"

using engine::EventSystem;
using engine::PointerEventData;
using engine::RaycastResult;
using engine::SceneObject;

namespace {

// Hits its object where the pointer falls inside its screen rectangle.
class RectRaycaster : public engine::BaseRaycaster {
public:
    engine::Rect rect;
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override {
        if (rect.Contains(eventData.position)) {
            results.push_back({GetObject(), this});
        }
    }
};

RectRaycaster* MakeRaycaster(const char* name, engine::Rect rect) {
    auto* raycaster = SceneObject::Create(name)->AddComponent<RectRaycaster>();
    raycaster->rect = rect;
    return raycaster;
}

std::vector<std::string> HitsAt(engine::Vec2 at) {
    std::vector<RaycastResult> results{{}};  // cleared first
    EventSystem::RaycastAll(PointerEventData(at), results);
    std::vector<std::string> names;
    for (const RaycastResult& r : results) {
        names.push_back(r.gameObject ? r.gameObject->Name() : "null");
    }
    return names;
}

TEST(EventSystemTest, RaycastAllAsksEveryEnabledRaycasterInOrder) {
    testing_support::Harness h;
    EXPECT_TRUE(HitsAt({5, 5}).empty());
    auto* a = MakeRaycaster("a", {0, 0, 10, 10});
    auto* b = MakeRaycaster("b", {5, 5, 10, 10});
    EXPECT_EQ(HitsAt({6, 6}), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(HitsAt({1, 1}), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(HitsAt({20, 20}).empty());

    a->SetEnabled(false);
    EXPECT_EQ(HitsAt({6, 6}), (std::vector<std::string>{"b"}));
    a->SetEnabled(true);
    EXPECT_EQ(HitsAt({6, 6}), (std::vector<std::string>{"b", "a"}));

    b->GetObject()->SetActive(false);
    EXPECT_EQ(HitsAt({6, 6}), (std::vector<std::string>{"a"}));
    EXPECT_EQ(EventSystem::Raycasters().size(), 1u);

    engine::DestroyImmediate(a->GetObject());
    EXPECT_TRUE(HitsAt({6, 6}).empty());
}

}  // namespace
