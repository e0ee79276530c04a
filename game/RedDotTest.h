#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "framework/resources/RedDotTrigger.h"
#include "game/RedDotItem.h"

namespace GameName {

// The badge demonstration: two triggers over the test controller's counters, and a component
// that sets the counters back.
class RedDotTest1Trigger final : public GameFramework::RedDotTriggerBase {
public:
    // Shown from 6 on.
    bool ShowRedDot(const GameFramework::RedDotArgsBase* args) override;
};

class RedDotTest2Trigger final : public GameFramework::RedDotTriggerBase {
public:
    // Shown from 3 on.
    bool ShowRedDot(const GameFramework::RedDotArgsBase* args) override;
};

class RedDotTest final : public engine::Component {
public:
    engine::Ref<RedDotItem> mydoItem;

    // A press on the object: counter 1 back to 0, and the item asks again.
    void OnMouseDown();
    // For a UI button: counter 2 back to 0, and every item of type 2 asks again.
    void ClickUI();
};

}  // namespace GameName
