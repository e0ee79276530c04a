#pragma once

#include "engine/Component.h"

namespace QRXSDK {

// The advertising manager of the SDK bridge, a component on the SDK object. Main thread only.
class AdsManager final : public engine::Component {
public:
    // The component once it has woken; null before (the scene switches check).
    static AdsManager* Instance();

    // Hides the banner.
    void HideBanner();
    // Platform "hideBannerStatic" on AdsManagerTemplate; nothing while the SDK is ignored.
    static void HideBannerStatic();

protected:
    void Awake() override;
};

}  // namespace QRXSDK
