#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Asset.h"

namespace engine {

// How a template names an asset for one of its fields; the asset is looked up when the template
// is copied. In JSON:
//   {"$resource": "Font/SIMHEI"}                                   a built-in resource by path
//   {"$asset": "Materials/Block.mat"}                              an asset of the loaded bundles
//                                                                  by its content path
//   {"$asset": "UIAtlas/PublickIcon.spriteatlas", "sprite": "Default"}
//                                                                  a sprite by atlas and name
// A bundle asset lies in the bundle of its path (lower case, with the bundle suffix), under the
// name of its file; that bundle must be loaded by the time of the copy. "sprite" names a sprite
// of an atlas, or of a texture file that carries several; it serves sprite fields only.
struct AssetReference {
    enum class Source { BuiltIn, Bundle };

    Source source = Source::Bundle;
    std::string path;
    std::string sprite;

    // Whether the value has the form of a reference at all ("$resource" or "$asset").
    static bool IsReference(const nlohmann::json& value);
    // Nothing for a value that is not a well-formed reference.
    static std::optional<AssetReference> FromJson(const nlohmann::json& value);
    nlohmann::json ToJson() const;
    // For messages: "the built-in resource 'Font/SIMHEI'", "the asset 'UIAtlas/A.spriteatlas',
    // sprite 'Default'".
    std::string Describe() const;

    // The asset of `kind` named, or null when it cannot be had now.
    std::shared_ptr<Asset> Resolve(AssetKind kind) const;
};

}  // namespace engine
