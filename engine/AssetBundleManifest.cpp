/*
 * Keeps the bundle graph of a build in a map sorted by name, answers queries on it and converts it
 * to and from JSON. FromJson checks each entry and hands it to AddBundle, and the queries read the
 * resulting map. GetAllDependencies builds on GetDirectDependencies, so a dependency without an
 * entry of its own is still listed but leads no further.
 */
#include "engine/AssetBundleManifest.h"

#include <algorithm>
#include <set>

#include "engine/AssetJson.h"

namespace engine {

void AssetBundleManifest::AddBundle(std::string name, std::vector<std::string> dependencies, bool isVariant) {
    bundles_[std::move(name)] = Entry{std::move(dependencies), isVariant};
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : bundles_) {
        out.push_back(name);
    }
    return out;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundlesWithVariant() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : bundles_) {
        if (entry.isVariant) {
            out.push_back(name);
        }
    }
    return out;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
    const auto it = bundles_.find(bundle);
    return it == bundles_.end() ? std::vector<std::string>() : it->second.dependencies;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
    std::vector<std::string> out;
    // Seeding the set with the bundle itself keeps it out of its own result and also ends cycles.
    // With A depending on B and C, and B on C and A, a query for A lists B, then C through B,
    // skips A, and skips the second C: the result is B, C.
    std::set<std::string, std::less<>> seen{std::string(bundle)};
    // Depth first with an explicit stack, so a long chain cannot exhaust the call stack.
    std::vector<std::pair<std::vector<std::string>, std::size_t>> stack;
    stack.emplace_back(GetDirectDependencies(bundle), 0);
    while (!stack.empty()) {
        // These names refer into the stack's last element, which the emplace_back below may move.
        // So the position is advanced and the dependency copied out before anything is pushed.
        auto& [list, next] = stack.back();
        if (next == list.size()) {
            stack.pop_back();
            continue;
        }
        const std::string dependency = list[next++];
        if (!seen.insert(dependency).second) {
            continue;
        }
        out.push_back(dependency);
        stack.emplace_back(GetDirectDependencies(dependency), 0);
    }
    return out;
}

nlohmann::json AssetBundleManifest::ContentToJson() const {
    nlohmann::json bundles = nlohmann::json::array();
    for (const auto& [name, entry] : bundles_) {
        bundles.push_back(
            {{"name", name}, {"dependencies", entry.dependencies}, {"variant", entry.isVariant}});
    }
    return {{"bundles", std::move(bundles)}};
}

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::FromJson(std::string name,
                                                                   const nlohmann::json& content,
                                                                   std::string* error) {
    // The lambda returns a null pointer constant that becomes an empty shared_ptr at each return,
    // so one bad entry discards the whole manifest, including bundles already added.
    auto fail = [error](std::string why) {
        if (error) {
            *error = std::move(why);
        }
        return nullptr;
    };
    const nlohmann::json* bundles = asset_json::Member(content, "bundles");
    if (!bundles || !bundles->is_array()) {
        return fail("a bundle manifest needs its \"bundles\"");
    }
    auto manifest = std::make_shared<AssetBundleManifest>(std::move(name));
    for (const nlohmann::json& entry : *bundles) {
        const nlohmann::json* bundleName = asset_json::Member(entry, "name");
        const nlohmann::json* dependencies = asset_json::Member(entry, "dependencies");
        const nlohmann::json* variant = asset_json::Member(entry, "variant");
        // Only the name is required. A missing list reads as no dependencies and a missing flag as
        // false, but either one present with another type fails. An entry that is not an object
        // fails here too, since Member finds no name in it.
        if (!bundleName || !bundleName->is_string() || (dependencies && !dependencies->is_array()) ||
            (variant && !variant->is_boolean())) {
            return fail(
                "every bundle of a manifest needs a \"name\", a list of \"dependencies\" and a "
                "\"variant\" flag");
        }
        std::vector<std::string> names;
        if (dependencies) {
            for (const nlohmann::json& dependency : *dependencies) {
                if (!dependency.is_string()) {
                    return fail("the dependencies of bundle '" + bundleName->get<std::string>() +
                                "' are names");
                }
                names.push_back(dependency.get<std::string>());
            }
        }
        // A name that occurs twice keeps its last entry, because AddBundle overwrites.
        manifest->AddBundle(bundleName->get<std::string>(), std::move(names),
                            variant && variant->get<bool>());
    }
    return manifest;
}

}  // namespace engine
