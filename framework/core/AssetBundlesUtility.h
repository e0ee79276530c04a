#pragma once

#include <string>
#include <string_view>

namespace GameFramework::AssetBundles {

// Constants of the bundle manager and the bundle folder name of the running platform.
class Utility {
public:
    // Seconds that a released bundle stays loaded before it is unloaded.
    static constexpr float AssetUnloadinterval = 60.0f;
    // The tool folder of built bundles; nothing reads it at run time.
    static constexpr std::string_view AssetBundlesOutputPath = "AssetBundles";

    // "Android" on Android and in the editor (whose build targets Android), "iOS" on iPhone,
    // empty for any other platform (the engine's desktop host is neither a Windows nor an OSX
    // player, and there is no web player).
    static std::string GetPlatformName();
};

}  // namespace GameFramework::AssetBundles
