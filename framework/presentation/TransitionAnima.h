#pragma once

#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

namespace GameFramework {

enum class TransitionAnimaType : std::int32_t {
    None = 0,  // built, nothing played
    Show = 1,  // the last fade revealed the scene
    Hide = 2,  // the last fade covered the screen
};

// The single full-screen black cover on its own canvas above all UI. Hide fades it in and, while
// it covers the screen, it takes all pointer input; Show fades it out and lets input through
// again. The cover survives scene loads, so a scene load that replaces the scene it covered
// reveals the new scene by itself once that scene runs: the entry covers the screen before it
// leaves for the start-up scene, and nothing else would take the cover away.
class TransitionAnima : public engine::Component {
public:
    // The instance, made on first use on the object "TransitionAnimaView", which survives scene
    // loads.
    static TransitionAnima& I();
    static TransitionAnimaType State();

    // Covers the screen: in state Hide runs `onDone` at once; otherwise enters Hide and fades to
    // black over 0.5 s of unscaled time (so that a paused game still fades), then runs `onDone`.
    void Hide(std::function<void()> onDone);
    // Reveals the screen: in state Show runs `onDone` at once; otherwise enters Show and fades from
    // black to clear over 0.5 s of unscaled time, then runs `onDone` and lets input through.
    void Show(std::function<void()> onDone);

    // The cover's alpha: 0 clear, 1 black.
    float CoverAlpha() const;
    engine::Image* Cover() const { return image_.Get(); }

    static constexpr float kFadeSeconds = 0.5f;

protected:
    void Update() override;

private:
    static TransitionAnima& CreateView();
    void PlayFade(bool show, std::function<void()> onDone);
    void OnFadeDone(bool show, const std::function<void()>& onDone);

    engine::Ref<engine::Image> image_;
    engine::Ref<engine::GraphicRaycaster> raycaster_;
    // An object of the scene that the finished cover hides; a single scene load takes it away.
    engine::Ref<engine::SceneObject> coveredScene_;
    bool watchingScene_ = false;
    // Counts fades, so that a fade replaced by a newer one does not finish.
    std::uint32_t fade_ = 0;
};

}  // namespace GameFramework
