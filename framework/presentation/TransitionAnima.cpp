#include "framework/presentation/TransitionAnima.h"

#include "engine/Color.h"
#include "engine/Destroy.h"
#include "engine/ResetRegistry.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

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

    auto* canvas = view->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(9999);
    // The engine's raycaster casts for the canvas on its own object.
    transition->raycaster_ = view->AddComponent<engine::GraphicRaycaster>();

    engine::SceneObject* cover = engine::SceneObject::Create("imgObj", view->GetTransform());
    cover->SetActive(false);
    cover->GetTransform()->SetLocalScale({1, 1, 1});
    engine::RectTransform* rect = engine::RectTransform::Require(cover);
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({4000, 4000});
    engine::Image* image = cover->AddComponent<engine::Image>();
    image->SetColor(engine::Color::Clear());
    transition->image_ = image;
    cover->SetActive(true);
    // Clear and out of the way of input until a fade starts.
    image->SetEnabled(false);
    transition->raycaster_->SetEnabled(false);

    Shared().state = TransitionAnimaType::None;
    return *transition;
}

float TransitionAnima::CoverAlpha() const {
    const engine::Image* image = image_.Get();
    return image != nullptr ? image->GetColor().a : 0.0f;
}

void TransitionAnima::Hide(std::function<void()> onDone) {
    // The state changes when a fade starts, not when it ends: a second Hide during the fade runs
    // its onDone before the screen is fully black.
    if (Shared().state == TransitionAnimaType::Hide) {
        if (onDone) {
            onDone();
        }
        return;
    }
    Shared().state = TransitionAnimaType::Hide;
    PlayFade(false, std::move(onDone));
}

void TransitionAnima::Show(std::function<void()> onDone) {
    // None does not match, so a first Show also plays: the cover jumps to black and then clears.
    if (Shared().state == TransitionAnimaType::Show) {
        if (onDone) {
            onDone();
        }
        return;
    }
    Shared().state = TransitionAnimaType::Show;
    // The watch ends here because the next Hide enters its state before its fade is done: with the
    // flag still set and the mark gone, Update would reveal the screen in mid-fade.
    watchingScene_ = false;
    if (engine::SceneObject* mark = coveredScene_.Get()) {
        engine::Destroy(mark);
    }
    coveredScene_ = nullptr;
    PlayFade(true, std::move(onDone));
}

void TransitionAnima::PlayFade(bool show, std::function<void()> onDone) {
    engine::Image* image = image_.Get();
    // Input is blocked during both kinds of fade; OnFadeDone lifts that only after a Show.
    if (engine::GraphicRaycaster* raycaster = raycaster_.Get()) {
        raycaster->SetEnabled(true);
    }
    if (image == nullptr) {
        // With the image gone there is nothing to fade, but the caller still gets its onDone.
        OnFadeDone(show, onDone);
        return;
    }
    image->SetEnabled(true);
    // Sets the alpha the tween starts from, 1 for a Show and 0 for a Hide, whatever an interrupted
    // fade had reached.
    image->SetColor(show ? engine::Color::Black() : engine::Color::Clear());
    // A newer fade raises fade_, so the completion of an older tween sees another number and does
    // nothing; the older onDone is then never run.
    const std::uint32_t fade = ++fade_;
    const engine::Ref<engine::Image> target = image;
    // The tween can outlive the view, so its callbacks hold Refs and check them.
    const engine::Ref<TransitionAnima> self = this;
    engine::Tween::To([target] { return target ? target->GetColor().a : 0.0f; },
                      [target](float alpha) {
                          if (engine::Image* shown = target.Get()) {
                              shown->SetColor({0, 0, 0, alpha});
                          }
                      },
                      show ? 0.0f : 1.0f, kFadeSeconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(image)
        .SetUnscaledTime(true)
        .OnComplete([self, fade, show, onDone = std::move(onDone)] {
            TransitionAnima* transition = self.Get();
            if (transition != nullptr && transition->fade_ == fade) {
                transition->OnFadeDone(show, onDone);
            }
        });
}

void TransitionAnima::OnFadeDone(bool show, const std::function<void()>& onDone) {
    if (!show) {
        // Marks the covered scene before onDone, which as a rule leaves it.
        engine::SceneObject* mark = engine::SceneObject::Create("TransitionAnimaCovered");
        coveredScene_ = mark;
        watchingScene_ = true;
    }
    if (onDone) {
        const engine::Ref<TransitionAnima> self = this;
        onDone();
        // onDone may have destroyed this component, and its members must not be touched then.
        if (!self) {
            return;
        }
    }
    if (show) {
        if (engine::GraphicRaycaster* raycaster = raycaster_.Get()) {
            raycaster->SetEnabled(false);
        }
        if (engine::Image* image = image_.Get()) {
            image->SetEnabled(false);
        }
    }
}

void TransitionAnima::Update() {
    // The covered scene has been replaced and the new one runs: reveal it.
    if (Shared().state == TransitionAnimaType::Hide && watchingScene_ && !coveredScene_) {
        watchingScene_ = false;
        Show(nullptr);
    }
}

}  // namespace GameFramework
