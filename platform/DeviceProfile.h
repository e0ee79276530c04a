#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How the stand-in phone behaves, read from a JSON device profile:
//
//   {"name": "cooperative",
//    "startGameRequests": [{"gameName": "Proj_vhmqa"}]}
//
// "startGameRequests" are the game hub's start-game requests in the order it sends them: an
// object is sent as its JSON text, a text as it is (so that a profile can send what the bridge
// must refuse). Both keys are optional; any other key is a fault.
struct DeviceProfile {
    std::string name;
    std::vector<std::string> startGameRequests;

    // The default phone: the hub starts this build's game, "Proj_vhmqa", once.
    static constexpr std::string_view kCooperativeJson =
        R"({"name": "cooperative", "startGameRequests": [{"gameName": "Proj_vhmqa"}]})";
    static DeviceProfile Cooperative();

    // Null, with the reason in `error`, for a text that is not such a profile.
    static std::optional<DeviceProfile> Parse(std::string_view json, std::string& error);
};

}  // namespace platform
