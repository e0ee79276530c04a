/*
 * Walks the asset references of one object tree and sorts them into error lines and bundle
 * dependencies. A reference the content cannot satisfy adds a line to `errors` and the walk goes
 * on, so one call reports every bad reference of the tree.
 */
#include "framework/resources/AssetReferenceCheck.h"

#include <algorithm>

#include "engine/AsciiText.h"
#include "engine/ObjectTree.h"
#include "framework/resources/BundlePacker.h"

namespace GameFramework {

std::vector<std::string> AssetReferenceCheck::Check(const engine::ObjectTree& tree, std::string_view source,
                                                    std::string_view ownBundle,
                                                    std::vector<std::string>& errors) const {
    std::vector<std::string> needs;
    for (const engine::ObjectTree::AssetUse& use : tree.AssetReferences()) {
        const engine::AssetReference& reference = use.reference;
        if (reference.source == engine::AssetReference::Source::BuiltIn) {
            // The path is lower-cased before the lookup because the set holds lower-cased paths:
            // "UI/Panel" is looked for as "ui/panel". The error line still describes the reference
            // itself.
            if (!resources_.contains(engine::AsciiLower(reference.path))) {
                errors.push_back(std::string(source) + ": " + use.where + " names " + reference.Describe() +
                                 ", which is not in " + std::string(BundlePacker::kResourcesFolder) + "/");
            }
            continue;
        }
        const std::string bundle = BundlePacker::BundleNameOf(reference.path);
        if (!bundles_.contains(bundle)) {
            errors.push_back(std::string(source) + ": " + use.where + " names " + reference.Describe() +
                             ", whose bundle '" + bundle + "' the content does not make");
            continue;
        }
        // A bundle must not depend on itself, and the linear search keeps the order of first use
        // without repeats: references to bundles a, b, a in a tree of bundle b give just a.
        if (bundle != ownBundle && std::find(needs.begin(), needs.end(), bundle) == needs.end()) {
            needs.push_back(bundle);
        }
    }
    return needs;
}

}  // namespace GameFramework
