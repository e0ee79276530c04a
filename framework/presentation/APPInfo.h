#pragma once

#include "framework/core/AppSetting.h"

namespace GameFramework {

// The application's start-up hook, run once before the first scene loads.
class APPInfo {
public:
    static constexpr EReleasePlatform releasePlatform = EReleasePlatform::RPAndroid;

    // Logs "InitAppInfo", starts the SDK bridge, then sets the release platform and the
    // release-bundle flag.
    static void InitializeApp();
};

}  // namespace GameFramework
