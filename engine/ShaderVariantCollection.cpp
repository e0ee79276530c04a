/*
 * Builds a shader-variant collection from its JSON form, the reverse of ContentToJson, refusing
 * the whole content when any part of the list is malformed.
 */
#include "engine/ShaderVariantCollection.h"

#include "engine/AssetJson.h"

namespace engine {

std::shared_ptr<ShaderVariantCollection> ShaderVariantCollection::FromJson(std::string name,
                                                                           const nlohmann::json& content,
                                                                           std::string* error) {
    const nlohmann::json* shaders = asset_json::Member(content, "shaders");
    std::vector<std::string> names;
    // A missing member and one that is not an array fail alike; an empty array passes and gives a
    // collection of 0 shaders.
    bool ok = shaders && shaders->is_array();
    if (ok) {
        for (const nlohmann::json& shader : *shaders) {
            // One entry that is not a string, as in ["a", 5], rejects the names already gathered
            // too.
            if (!shader.is_string()) {
                ok = false;
                break;
            }
            names.push_back(shader.get<std::string>());
        }
    }
    if (!ok) {
        if (error) {
            *error = "a shader-variant collection needs its \"shaders\" as a list of names";
        }
        return nullptr;
    }
    return std::make_shared<ShaderVariantCollection>(std::move(name), std::move(names));
}

}  // namespace engine
