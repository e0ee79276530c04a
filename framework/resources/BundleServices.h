#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/resources/IBundleServices.h"
#include "framework/resources/PatchManifest.h"

namespace GameFramework {

// The bundle services over the build's bundle list.
class BundleServices : public IBundleServices {
public:
    // `bundleFolder` is the build's bundle folder (the streaming location, the platform's bundle
    // folder and the game's disguised folder name, ending in "/"); bundle paths are put under it.
    explicit BundleServices(std::string bundleFolder = {}) : bundleFolder_(std::move(bundleFolder)) {}

    // Parses the list and holds it in place of any earlier one. A list that does not parse logs
    // an error line, answers false and keeps the earlier list.
    bool ReadStreamingPatchManifest(std::string_view text);

    bool CheckContentIntegrity(std::string_view name) const override;
    // The full record for a listed bundle, with the list's size; otherwise the warning
    // "Not found element in patch manifest : " + name and the short record with no path. An entry
    // whose file name holds a separator or ".." is refused the same way, with an error line, so
    // that no list leads outside the bundle folder.
    BundleAssetInfo GetAssetBundleInfo(std::string_view name) const override;
    bool CheckHaveLocalAsset(std::string_view name) const override;

    const std::optional<PatchManifest>& Manifest() const { return manifest_; }
    const std::string& BundleFolder() const { return bundleFolder_; }

private:
    std::string bundleFolder_;
    std::optional<PatchManifest> manifest_;
};

}  // namespace GameFramework
