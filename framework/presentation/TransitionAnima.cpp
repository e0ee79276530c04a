#include "framework/presentation/TransitionAnima.h"

#include <algorithm>

#include "engine/Destroy.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace GameFramework {
namespace {

struct TransitionState {
    engine::Ref<TransitionAnima> transition;
    TransitionAnimaType state = TransitionAnimaType::None;
};

TransitionState& Shared() {
    static TransitionState shared;
    return shared;
}

}  // namespace

TOWER_REGISTER_TYPE(GameFramework::TransitionAnima, type) {
    type.Base<engine::Component>();
}

TOWER_REGISTER_RESET(TransitionAnima, [] { Shared() = TransitionState{}; })

TransitionAnima& TransitionAnima::I() {
    if (TransitionAnima* transition = Shared().transition.Get()) {
        return *transition;
    }
    return CreateView();
}

TransitionAnimaType TransitionAnima::State() {
    return Shared().state;
}

TransitionAnima& TransitionAnima::CreateView() {
    engine::SceneObject* view = engine::SceneObject::Create("TransitionAnimaView");
    engine::MarkPersistent(view);
    TransitionAnima* transition = view->AddComponent<TransitionAnima>();
    view->SetActive(true);
    Shared().transition = transition;
    Shared().state = TransitionAnimaType::None;
    return *transition;
}

void TransitionAnima::Hide(std::function<void()> onDone) {
    if (Shared().state == TransitionAnimaType::Hide) {
        if (onDone) {
            onDone();
        }
        return;
    }
    Shared().state = TransitionAnimaType::Hide;
    StartRoutine(PlayFade(false, std::move(onDone)));
}

engine::Routine TransitionAnima::PlayFade(bool show, std::function<void()> onDone) {
    const float from = show ? 1.0f : 0.0f;
    const float to = show ? 0.0f : 1.0f;
    coverAlpha_ = from;
    double elapsed = 0.0;
    while (elapsed + engine::kTimeEpsilon < kFadeSeconds) {
        co_await engine::NextFrame();
        elapsed += engine::Time::UnscaledDeltaTime();
        coverAlpha_ = from + (to - from) * std::min(static_cast<float>(elapsed / kFadeSeconds), 1.0f);
    }
    coverAlpha_ = to;
    if (onDone) {
        onDone();
    }
}

}  // namespace GameFramework
