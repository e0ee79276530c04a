#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace GameFramework {

struct BuiltInPackResult {
    bool ok = false;
    // One line per fault of the content or of the writing; nothing is written when the content
    // has faults.
    std::vector<std::string> errors;
    // The resource paths written, in the store's order.
    std::vector<std::string> paths;
};

// Packs the content's "Resources/" folder into the built-in store file that ships with the build
// (engine/BuiltInStore.h), apart from the bundles. Each file is one resource, imported as the
// bundle packer imports content files and known by its path below "Resources/" without its
// extensions: "Resources/UI/ConfirmUI.prefab" is "UI/ConfirmUI", "Resources/Font/SIMHEI.font" is
// "Font/SIMHEI". A content folder without "Resources/" gives an empty store.
class BuiltInResourcePacker {
public:
    // The resource path of a file's path below "Resources/".
    static std::string ResourcePathOf(std::string_view pathInResources);

    // The resource paths of the files below the content's "Resources/", lower-cased.
    static std::set<std::string> ResourcePaths(const std::string& contentFolder);

    // A template among the resources may name other resources for its fields; each must be there.
    static BuiltInPackResult Pack(const std::string& contentFolder, const std::string& storeFile);
};

}  // namespace GameFramework
