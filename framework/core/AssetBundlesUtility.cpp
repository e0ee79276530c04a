/*
 * Maps the engine's platform kind to the folder name used in bundle paths; Desktop falls out of
 * the switch to the empty result.
 */
#include "framework/core/AssetBundlesUtility.h"

#include "engine/Device.h"

namespace GameFramework::AssetBundles {

std::string Utility::GetPlatformName() {
    switch (engine::Device::Platform()) {
        case engine::PlatformKind::Android:
        case engine::PlatformKind::Editor:
            return "Android";
        case engine::PlatformKind::IPhone:
            return "iOS";
        case engine::PlatformKind::Desktop:
            break;
    }
    return {};
}

}  // namespace GameFramework::AssetBundles
