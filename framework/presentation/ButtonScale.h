#pragma once

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vec3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace GameFramework {

// Press and hover feedback: short in-out quadratic scale tweens of tweenTarget, relative to its
// scale at set-up. A repeating button does not scale on press; OnHold pulses it instead.
class ButtonScale : public engine::UIBehaviour,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
public:
    engine::Ref<engine::Transform> tweenTarget;
    bool showHover = false;
    engine::Vec3 hoverScale = engine::Vec3::One();
    float hoverDuration = 0.2f;
    bool showPressed = true;
    engine::Vec3 pressedScale{0.8f, 0.8f, 0.8f};
    float pressedDuration = 0.1f;
    bool IsRepeating = false;

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // One pulse to pressedScale and back to hoverScale, 0.05 s each; calls during a pulse are
    // ignored.
    void OnHold();

    engine::Vec3 BaseScale() const { return baseScale; }

protected:
    void Start() override { SetUp(); }

private:
    void SetUp();
    void Press(bool pressed);
    void Hover(bool hovered);
    void TweenTo(engine::Vec3 target, float duration);

    engine::Vec3 baseScale = engine::Vec3::One();
    bool isStarted = false;
    bool isPressed = false;
    bool holdReady = true;
    engine::Tween current_;
};

}  // namespace GameFramework
