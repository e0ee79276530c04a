#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ObjectTree;
}

namespace GameFramework {

// The packers' check of the assets that templates and scenes name for their fields: a built-in
// resource must be in the content's "Resources/", a bundle asset's bundle among the content's
// bundles. The bundles named become dependencies of the bundle that names them, so that loading
// it loads them first and its copies find their assets.
class AssetReferenceCheck {
public:
    // Lower-cased resource paths, and bundle names.
    AssetReferenceCheck(std::set<std::string> resourcePaths, std::set<std::string> bundles)
        : resources_(std::move(resourcePaths)), bundles_(std::move(bundles)) {}

    // One error line in `errors` for each reference to nothing (`source` names the content file);
    // answers the bundles other than `ownBundle` that the tree names, once each.
    std::vector<std::string> Check(const engine::ObjectTree& tree, std::string_view source,
                                   std::string_view ownBundle, std::vector<std::string>& errors) const;

private:
    std::set<std::string> resources_;
    std::set<std::string> bundles_;
};

}  // namespace GameFramework
