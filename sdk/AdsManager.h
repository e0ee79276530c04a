#pragma once

#include <string>

#include "engine/Component.h"

namespace QRXSDK {

// The advertising manager of the SDK bridge, a component on the SDK object. Main thread only.
class AdsManager final : public engine::Component {
public:
    // The component once it has woken; null before (the scene switches check).
    static AdsManager* Instance();

    // The game's name and mode as the ads report them ("game,mode"); the analytics manager sets it
    // on each mode change.
    std::string GameName;

    // Hides the banner.
    void HideBanner();
    // Platform "hideBannerStatic" on AdsManagerTemplate; nothing while the SDK is ignored.
    static void HideBannerStatic();

    // Whether rewarded videos can be shown: always in a version package, else the platform's
    // "isShowVideoStatic".
    static bool IsCanShowVideo();
    // Whether a rewarded video is ready: always in a version package, never under store review
    // (DesignMode off), else the platform's "isVideoReadyStatic".
    static bool isVideoReady();
    // Platform "isShowVideoStatic" and "isVideoReadyStatic" on AdsManagerTemplate.
    static bool IsShowVideoStatic();
    static bool IsVideoReadyStatic();

    // The screen changed size; nothing of the ads is laid out on screen yet.
    static void NotifyScreenSizeChanged() {}

    // Whether a watched video is counted; each later start of the bridge switches it off.
    static inline bool IsOpenAdsRepory = false;

protected:
    void Awake() override;
};

}  // namespace QRXSDK
