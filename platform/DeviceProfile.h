#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/PlatformCall.h"

namespace platform {

// A query's answer as a profile gives it; a call reads it as the type it asks for.
using ProfileValue = std::variant<bool, std::int64_t, double, std::string, NullText>;

// A message that the phone sends to the SDK object when the bridge makes a call: the callback's
// method name, its one text (an object's JSON, or a text as it is) and its delay in real seconds.
// In an object's texts, "{name}" becomes the text of the call's argument of that name and
// "{order}" a number the phone gives each call, so that one call's messages name one order.
struct PhoneReply {
    std::string callback;
    nlohmann::json data;
    double after = 0.0;
};

// How the stand-in phone behaves, read from a JSON device profile. A profile starts from the
// cooperative phone below, and each value it gives replaces that one: a query's answer, an online
// parameter, the replies to a method, the channel's name or id, a time, the hub's requests. Every
// key is optional; any other key, or a value of the wrong kind, makes the profile a fault:
//
//   {"name": "cooperative",
//    "features": {"isShowVideoStatic": true, "getDesignModeStatic": 0},   feature queries
//    "device": {"getScreenWidth": 1080, "getDeviceId": "abc"},           other queries
//    "onlineParams": {"pingjia2020": "3.4"},                             absent ones are null
//    "channel": {"name": "store", "id": 0},
//    "firstInstallTime": 1767225600000, "buildTime": 1767139200000,      64-bit
//    "ads": {...}, "videos": {...}, "purchases": {...}, "dialogs": {...},
//    "startGameRequests": [{"gameName": "Proj_vhmqa"}]}
//
// "features" answer booleans or whole numbers, "device" booleans, numbers, texts or null; a
// method answers in one of them only. "ads", "videos", "purchases" and "dialogs" map a platform
// method to the messages it answers with: [{"callback": "afterVideo", "data": {...}, "after": 3}].
// "startGameRequests" are the game hub's start-game requests in the order it sends them: an
// object is sent as its JSON text, a text as it is (so a profile can send what the bridge must
// refuse).
struct DeviceProfile {
    std::string name;
    std::map<std::string, ProfileValue, std::less<>> queries;
    std::map<std::string, std::string, std::less<>> onlineParams;
    std::string channelName;
    std::int32_t channelId = 0;
    std::int64_t firstInstallTime = 0;
    std::int64_t buildTime = 0;
    std::map<std::string, std::vector<PhoneReply>, std::less<>> replies;
    std::vector<std::string> startGameRequests;

    // Deeper nesting is refused: the phone copies and writes out what it reads.
    static constexpr int kMaxDepth = 256;

    // The default phone: a store build with its features on (no debug build, no rooted system, no
    // EEA user, nothing to restore, ads not removed, not under review), the hub's home on this
    // engine, the network up; rewarded videos finish 3 s after they are asked for, interstitials
    // open and close, purchases succeed; the hub starts this build's game, "Proj_vhmqa", once.
    static const std::string_view kCooperativeJson;
    static DeviceProfile Cooperative();

    // Null, with the reason in `error`, for a text that is not such a profile.
    static std::optional<DeviceProfile> Parse(std::string_view json, std::string& error);
};

}  // namespace platform
