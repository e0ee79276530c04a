/*
 * Works out how far a UI rectangle must stay clear of a screen cutout, publishes that inset
 * through AppSetting and moves the rectangle's edges on request. Start drives the whole path:
 * measure the ratio, turn it into an inset, store it, then adapt. The AppSetting values are
 * written even when this component's own rectangle is left alone.
 */
#include "framework/presentation/AdaptiveBangs.h"

#include <sstream>
#include <string>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/AppSetting.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::AdaptiveBangs, type) {
    type.Base<engine::Component>()
        .Field("IsNeedAdaptiveBangs", &AdaptiveBangs::IsNeedAdaptiveBangs)
        .Field("IsDoubleEnded", &AdaptiveBangs::IsDoubleEnded);
}

TOWER_REGISTER_RESET(AdaptiveBangs, [] { AdaptiveBangs::currScreenRote = 0.0f; })

void AdaptiveBangs::Start() {
    const float ratio = GetScreenRatio();
    const int inset = GetBangsPixel(ratio);
    engine::Log::Info("刘海屏适配高度:" + std::to_string(inset));
    AppSetting::BangsPixel = inset;
    AppSetting::IsBangs = inset != 0;
    if (IsNeedAdaptiveBangs) {
        AdaptBangs(inset);
    }
}

float AdaptiveBangs::GetScreenRatio() {
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    // Height over width in portrait and the reverse in landscape, so a 1080 by 2400 portrait
    // screen gives about 2.22.
    const float ratio = AppSetting::IsPortrait ? height / width : width / height;
    std::ostringstream line;
    line << "宽高比：" << ratio;
    engine::Log::Info(line.str());
    currScreenRote = ratio;
    return ratio;
}

int AdaptiveBangs::GetBangsPixel(float ratio) {
    // Strictly greater: exactly 2.0 gives 0, while 2.22 gives 85.
    return ratio > 2.0f ? kBangsPixel : 0;
}

void AdaptiveBangs::AdaptBangs(int inset) {
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (!rect) {
        return;
    }
    const auto by = static_cast<float>(inset);
    engine::Vec2 min = rect->OffsetMin();
    engine::Vec2 max = rect->OffsetMax();
    if (AppSetting::IsPortrait) {
        // Lowering the upper offset pulls the top edge down: with an inset of 85, -10 becomes -95.
        max.y -= by;
        if (IsDoubleEnded) {
            min.y += by;
        }
    } else {
        min.x += by;
        if (IsDoubleEnded) {
            max.x -= by;
        }
    }
    rect->SetOffsetMin(min);
    rect->SetOffsetMax(max);
}

}  // namespace GameFramework
