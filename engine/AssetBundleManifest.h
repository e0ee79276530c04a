#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"

namespace engine {

// The bundles of a build with the bundles each depends on. A bundle with a variant is named after
// the bundle it stands in for, a dot and the variant ("textures/sky.png.bundle.hd").
class AssetBundleManifest final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::BundleManifest;
    // The name of the manifest asset in a build's manifest bundle.
    static constexpr std::string_view kAssetName = "AssetBundleManifest";

    explicit AssetBundleManifest(std::string name = std::string(kAssetName))
        : Asset(kKind, std::move(name)) {}

    // Adds or replaces a bundle with its direct dependencies.
    void AddBundle(std::string name, std::vector<std::string> dependencies, bool isVariant = false);

    // Every bundle, in name order.
    std::vector<std::string> GetAllAssetBundles() const;
    // The bundles that are variants, in name order.
    std::vector<std::string> GetAllAssetBundlesWithVariant() const;
    bool Contains(std::string_view bundle) const { return bundles_.find(bundle) != bundles_.end(); }
    // Empty for a bundle the manifest does not have.
    std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
    // The direct dependencies and theirs, depth first, each once, never the bundle itself.
    std::vector<std::string> GetAllDependencies(std::string_view bundle) const;

    // {"bundles": [{"name", "dependencies": [...], "variant": bool}]}.
    nlohmann::json ContentToJson() const override;
    static std::shared_ptr<AssetBundleManifest> FromJson(std::string name, const nlohmann::json& content,
                                                         std::string* error = nullptr);

private:
    struct Entry {
        std::vector<std::string> dependencies;
        bool isVariant = false;
    };
    void ReleaseContent() override { bundles_.clear(); }

    std::map<std::string, Entry, std::less<>> bundles_;
};

}  // namespace engine
