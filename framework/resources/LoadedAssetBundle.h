#pragma once

#include <memory>
#include <string>

namespace engine {
class Bundle;
}

namespace GameFramework {

// One bundle that the bundle manager has read, with the number of its users. A record without
// users counts down to its unload; a new user stops the countdown.
class LoadedAssetBundle {
public:
    // Stands for "no countdown" (2 to the 31st).
    static constexpr float kNoCountdown = 2147483648.0f;

    LoadedAssetBundle(std::shared_ptr<engine::Bundle> assetBundle, std::string bundleName)
        : m_AssetBundle(std::move(assetBundle)), m_BundleName(std::move(bundleName)) {}

    std::shared_ptr<engine::Bundle> m_AssetBundle;
    int m_ReferencedCount = 1;
    std::string m_BundleName;
    // Seconds of game time left before the unload, while the record waits for it.
    float m_UnloadCountdown = kNoCountdown;
};

}  // namespace GameFramework
