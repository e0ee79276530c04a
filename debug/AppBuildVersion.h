#pragma once

#include <string_view>

namespace GameFramework {

// The build label the frame-rate window shows.
class AppBuildVersion {
public:
    static constexpr std::string_view m_AppBuildTestApkVer = "2111231136";
    // Copies the label into the application settings and logs it.
    static void ShowAppBuildVersion();
};

}  // namespace GameFramework
