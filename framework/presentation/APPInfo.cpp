/*
 * Runs the SDK start-up before two static AppSetting fields are written, so InitSDK sees their
 * earlier values.
 */
#include "framework/presentation/APPInfo.h"

#include "framework/core/CLog.h"
#include "framework/core/SdkServices.h"

namespace GameFramework {

void APPInfo::InitializeApp() {
    CLog::Log("InitAppInfo");
    SdkServices::Instance().InitSDK();
    AppSetting::EPlatformType = releasePlatform;
    AppSetting::IsReleaseAB = true;
}

}  // namespace GameFramework
