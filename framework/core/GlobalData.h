#pragma once

#include <string>

namespace GameFramework {

// The framework's shared values. For now the two that the device folders and the build switches
// read; the persisted values join with the user preferences file.
class GlobalData {
public:
    // The logged-in user's id ("GF_LoginUserID"); empty while nobody is logged in. It comes from
    // the data service, so the device folders check it before making a folder of it.
    static const std::string& LoginUserID();
    static void SetLoginUserID(std::string id);

    // A version package, or a build that the platform side does not report as a debug build
    // (asked through SdkServices).
    static bool IsReleaseVersion();

    // The state at start-up.
    static void Reset();
};

}  // namespace GameFramework
