#include "platform/DeviceProfile.h"

#include <nlohmann/json.hpp>

namespace platform {

DeviceProfile DeviceProfile::Cooperative() {
    std::string error;
    return *Parse(kCooperativeJson, error);
}

std::optional<DeviceProfile> DeviceProfile::Parse(std::string_view json, std::string& error) {
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "a device profile is a JSON object";
        return std::nullopt;
    }
    DeviceProfile profile;
    for (const auto& [key, value] : root.items()) {
        if (key == "name") {
            if (!value.is_string()) {
                error = "\"name\" is not a text";
                return std::nullopt;
            }
            profile.name = value.get<std::string>();
        } else if (key == "startGameRequests") {
            if (!value.is_array()) {
                error = "\"startGameRequests\" is not a list";
                return std::nullopt;
            }
            for (const nlohmann::json& request : value) {
                if (request.is_object()) {
                    profile.startGameRequests.push_back(request.dump());
                } else if (request.is_string()) {
                    profile.startGameRequests.push_back(request.get<std::string>());
                } else {
                    error = "a start-game request is an object or a text";
                    return std::nullopt;
                }
            }
        } else {
            error = "unknown key \"" + key + "\"";
            return std::nullopt;
        }
    }
    return profile;
}

}  // namespace platform
