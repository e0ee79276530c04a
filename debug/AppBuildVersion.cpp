/*
 * Publishes one compile-time label to the shared settings and the log, converting the view to a
 * string for each.
 */
#include "debug/AppBuildVersion.h"

#include <string>

#include "engine/Log.h"
#include "framework/core/AppSetting.h"

namespace GameFramework {

void AppBuildVersion::ShowAppBuildVersion() {
    AppSetting::appBuildTestApkVer = std::string(m_AppBuildTestApkVer);
    engine::Log::Info("App打包版本：" + std::string(m_AppBuildTestApkVer));
}

}  // namespace GameFramework
