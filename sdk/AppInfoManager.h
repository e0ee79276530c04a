#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace QRXSDK {

// The app-information manager of the SDK bridge, a component on the SDK object. Its wrappers
// make one call on the platform side's GameActHelper, none while the SDK is ignored (then they
// answer false or 0). Main thread only.
class AppInfoManager final : public engine::Component {
public:
    // The component once it has woken; null before.
    static AppInfoManager* Instance();

    // Platform "isInstallVersion", "isFirstStartVer", "isWifi", "isRootSystem",
    // "showMoreGameStatic".
    static bool IsInstallVersion();
    static bool IsFirstStartVer();
    static bool IsWifi();
    static bool IsRootSystem();
    static bool ShowMoreGameStatic();
    // Platform "getDesignModeStatic": 0 unless the build is under store review.
    static std::int32_t GetDesignModeStatic();
    // Platform "getSystemLanguage": the platform's language code.
    static std::int32_t GetSystemLanguage();

protected:
    void Awake() override;
};

}  // namespace QRXSDK
