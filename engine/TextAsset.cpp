/*
 * Converts a text asset to and from JSON, as plain text where the content allows it and as Base64
 * where it does not.
 */
#include "engine/TextAsset.h"

#include "engine/AssetJson.h"

namespace engine {

nlohmann::json TextAsset::ContentToJson() const {
    if (asset_json::IsValidUtf8(content_)) {
        return {{"text", content_}};
    }
    // JSON strings must be UTF-8, and the JSON library throws when it dumps one that is not.
    return {{"bytes", asset_json::EncodeBase64(Bytes())}};
}

std::shared_ptr<TextAsset> TextAsset::FromJson(std::string name, const nlohmann::json& content,
                                               std::string* error) {
    // "text" wins when both members are present; if it is not a string, "bytes" is still tried.
    if (const nlohmann::json* text = asset_json::Member(content, "text"); text && text->is_string()) {
        return std::make_shared<TextAsset>(std::move(name), text->get<std::string>());
    }
    if (const nlohmann::json* bytes = asset_json::Member(content, "bytes"); bytes && bytes->is_string()) {
        if (const auto decoded = asset_json::DecodeBase64(bytes->get_ref<const std::string&>())) {
            return std::make_shared<TextAsset>(std::move(name),
                                               std::string(decoded->begin(), decoded->end()));
        }
    }
    if (error) {
        *error = "a text asset needs a \"text\" string or \"bytes\" in Base64";
    }
    return nullptr;
}

}  // namespace engine
