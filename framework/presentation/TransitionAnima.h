#pragma once

#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace GameFramework {

enum class TransitionAnimaType : std::int32_t {
    None = 0,  // built, nothing played
    Show = 1,  // the last fade revealed the scene
    Hide = 2,  // the last fade covered the screen
};

// The single full-screen cover above all UI. For now the cover's hide (fade to black), which the
// entry's scene switches wait for; the cover's canvas and image come with the UI toolkit, and
// CoverAlpha stands for the image's alpha until then.
class TransitionAnima : public engine::Component {
public:
    // The instance, made on first use on the object "TransitionAnimaView", which survives scene
    // loads.
    static TransitionAnima& I();
    static TransitionAnimaType State();

    // Covers the screen: in state Hide runs `onDone` at once; otherwise enters Hide and fades to
    // black over 0.5 s of unscaled time (so that a paused game still fades), then runs `onDone`.
    void Hide(std::function<void()> onDone);

    // 0 clear, 1 black.
    float CoverAlpha() const { return coverAlpha_; }

    static constexpr float kFadeSeconds = 0.5f;

private:
    static TransitionAnima& CreateView();
    engine::Routine PlayFade(bool show, std::function<void()> onDone);

    float coverAlpha_ = 0.0f;
};

}  // namespace GameFramework
