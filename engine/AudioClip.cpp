/*
 * Builds a clip from its JSON content, checking the length first.
 */
#include "engine/AudioClip.h"

#include <cmath>

#include "engine/AssetJson.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromJson(std::string name, const nlohmann::json& content,
                                               std::string* error) {
    const nlohmann::json* length = asset_json::Member(content, "length");
    // The comparison is negated so that NaN, which fails every comparison, is refused along with
    // negative numbers; infinity needs the separate test.
    if (!length || !length->is_number() || !(length->get<double>() >= 0.0) ||
        !std::isfinite(length->get<double>())) {
        if (error) {
            *error = "an audio clip needs its \"length\" in seconds, 0 or more";
        }
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), length->get<float>());
}

}  // namespace engine
