/*
 * Runs the standard show and hide animations as a routine that starts tweens and then waits for
 * their duration. Scaling acts on the target's transform; fading acts on its CanvasGroup if it has
 * one, otherwise on each active graphic below it. Earlier tweens on the same transform, group or
 * graphic are killed first, so two animations never write the same value at once.
 */
#include "framework/presentation/UIUtils.h"

#include "engine/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "framework/core/CLog.h"

namespace GameFramework {
namespace {

void FadeGraphic(engine::Graphic* graphic, float from, float to, float time) {
    engine::TweenManager::Kill(graphic);
    engine::Color color = graphic->GetColor();
    color.a = from;
    graphic->SetColor(color);
    // The tween can outlive the graphic, so its callbacks hold a checked reference instead of the
    // raw pointer.
    const engine::Ref<engine::Graphic> ref = graphic;
    engine::Tween::To([ref] { return ref ? ref->GetColor().a : 0.0f; },
                      [ref](float alpha) {
                          if (engine::Graphic* live = ref.Get()) {
                              engine::Color c = live->GetColor();
                              c.a = alpha;
                              live->SetColor(c);
                          }
                      },
                      to, time)
        .SetTarget(graphic);
}

}  // namespace

engine::Routine UIUtils::ObjectAnim(engine::Ref<engine::SceneObject> target, EUIAnim anim, float time) {
    // Checked before the first dereference, so a target that is already gone ends the routine at
    // once.
    if (anim == EUIAnim::None || !target) {
        co_return;
    }
    engine::Transform* transform = target->GetTransform();
    switch (anim) {
        case EUIAnim::ScaleIn: {
            engine::TweenManager::Kill(transform);
            // The end scale must be read before the transform is set to zero, or the tween would
            // grow from zero to zero.
            const engine::Vec3 scale = transform->LocalScale();
            transform->SetLocalScale(engine::Vec3::Zero());
            engine::Tween::Scale(transform, scale, time).SetEase(engine::Ease::OutBack);
            break;
        }
        case EUIAnim::ScaleOut:
            engine::TweenManager::Kill(transform);
            engine::Tween::Scale(transform, engine::Vec3::Zero(), time).SetEase(engine::Ease::InBack);
            break;
        case EUIAnim::FadeIn:
        case EUIAnim::FadeOut: {
            const bool in = anim == EUIAnim::FadeIn;
            if (auto* group = target->GetComponent<engine::CanvasGroup>()) {
                CLog::LogCode("[" + target->Name() + "]使用CanvasGroup组件进行渐变");
                engine::TweenManager::Kill(group);
                // A group fade starts from fully clear or fully opaque, whatever alpha the group
                // had.
                group->SetAlpha(in ? 0.0f : 1.0f);
                const engine::Ref<engine::CanvasGroup> ref = group;
                engine::Tween::To([ref] { return ref ? ref->Alpha() : 0.0f; },
                                  [ref](float alpha) {
                                      if (engine::CanvasGroup* live = ref.Get()) {
                                          live->SetAlpha(alpha);
                                      }
                                  },
                                  in ? 1.0f : 0.0f, time)
                    .SetTarget(group);
            } else {
                for (engine::Graphic* graphic : target->GetComponentsInChildren<engine::Graphic>(false)) {
                    if (!graphic->IsActiveAndEnabled()) {
                        continue;
                    }
                    if (in) {
                        // A fade-out still running there is stopped first, so its alpha counts.
                        engine::TweenManager::Kill(graphic);
                        // The current alpha is passed as the end value before FadeGraphic
                        // overwrites it with 0, so a half-transparent graphic at 0.5 fades from 0
                        // to 0.5, not to 1.
                        FadeGraphic(graphic, 0.0f, graphic->GetColor().a, time);
                    } else {
                        FadeGraphic(graphic, graphic->GetColor().a, 0.0f, time);
                    }
                }
            }
            break;
        }
        default:
            co_return;
    }
    // Waits for the time, not for the tweens, and does not touch the target afterwards, so the
    // target may be destroyed meanwhile.
    co_await engine::Seconds(time);
}

}  // namespace GameFramework
