#pragma once

namespace GameFramework {

// The platform feature states, numbered as the platform side numbers them. Any other value is a
// feature that is off. The SDK bridge decides and caches them; framework code asks through
// SdkServices.
enum class SDKOpenFunction {
    InstallVersion = 0,
    FirstStartVer = 1,
    IsWifi = 2,
    isRootSystem = 3,
    ShowMoreGameStatic = 4,
    AdsVideo = 5,
    DesignMode = 6,
    ShowShare = 7,
    ShowLogin = 8,
    ShowFeedback = 9,
    GDPRUser = 10,
    ShowPolicy = 11,
    ShowUserProtocol = 12,
    ShowRealName = 13,
    ShowContactInfo = 14,
    VideoIsReady = 15,
    ShowEvaluate = 16,
    ShowGameBanHao = 17,
    isSupportIap = 18,
    isNeedResotre = 19,
    ShowOppoGameCenter = 20,
};

}  // namespace GameFramework
