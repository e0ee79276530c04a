#pragma once

#include <string_view>

#include "framework/resources/BundleAssetInfo.h"

namespace GameFramework {

// Answers from the bundle list whether a bundle belongs to the build and where its file lies.
class IBundleServices {
public:
    virtual ~IBundleServices() = default;
    virtual bool CheckContentIntegrity(std::string_view name) const = 0;
    virtual BundleAssetInfo GetAssetBundleInfo(std::string_view name) const = 0;
    virtual bool CheckHaveLocalAsset(std::string_view name) const = 0;
};

}  // namespace GameFramework
