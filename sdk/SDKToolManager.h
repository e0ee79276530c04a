#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace QRXSDK {

// The platform-tools manager of the SDK bridge, a component on the SDK object. Its operations are
// thin wrappers: while the SDK is ignored they make no platform call and answer false or 0;
// otherwise each makes one call on the platform side's GameActHelper. Main thread only.
class SDKToolManager final : public engine::Component {
public:
    // The component once it has woken; null before.
    static SDKToolManager* Instance();

    // The platform's answer whether this is a debug build, read once when the component wakes
    // (false while the SDK is ignored, and before it wakes).
    static bool IsDebugVer();

    // Whether the platform hub's home page runs on this engine (its engine query answers 1).
    static bool IsGameHomeSameEngine();
    // The name the framework's scene switches use for it.
    static bool IsGameHomeThisEngine() { return IsGameHomeSameEngine(); }

    // Platform "getGameHomePageEngineStatic": which engine the hub's home runs on.
    static std::int32_t GetGameHomePageEngineStatic();
    // Platform "goUnionGameHomeStatic": back to the hub's home.
    static void GoUnionGameHomeStatic();
    // Platform "showUnionGameStatic": the hub shows the named game of another engine.
    static void ShowUnionGameStatic(std::int32_t gameType, const std::string& gameName);
    // Platform "getDaysByFirstLaunch": days since the first launch.
    static std::int32_t GetDaysByFirstLaunch();
    // Platform "isDebugVersion".
    static bool IsDebugVersion();

protected:
    void Awake() override;
};

}  // namespace QRXSDK
