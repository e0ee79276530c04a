#pragma once

#include "engine/ui/UIBehaviour.h"

namespace GameFramework {

// On a UI rectangle that must keep clear of a notch: on screens longer than 2:1 it insets the
// rectangle once by 85 UI units (when asked to) and publishes the inset.
class AdaptiveBangs : public engine::UIBehaviour {
public:
    bool IsNeedAdaptiveBangs = false;
    bool IsDoubleEnded = false;
    static inline float currScreenRote = 0.0f;

    static constexpr int kBangsPixel = 85;

protected:
    void Start() override;

private:
    static float GetScreenRatio();
    static int GetBangsPixel(float ratio);
    void AdaptBangs(int inset);
};

}  // namespace GameFramework
