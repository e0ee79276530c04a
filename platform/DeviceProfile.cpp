#include "platform/DeviceProfile.h"

#include <limits>
#include <set>
#include <string>

namespace platform {
namespace {

using nlohmann::json;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

class Reader {
public:
    explicit Reader(std::string& error) : error_(error) {}

    bool Fail(std::string reason) {
        error_ = std::move(reason);
        return false;
    }

    bool Text(const json& value, std::string_view what, std::string& out) {
        if (!value.is_string()) {
            return Fail(std::string(what) + " is not a text");
        }
        out = value.get<std::string>();
        return true;
    }

    bool Whole(const json& value, std::string_view what, std::int64_t& out) {
        if (value.is_number_integer()) {
            out = value.get<std::int64_t>();
            return true;
        }
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() <=
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            out = static_cast<std::int64_t>(value.get<std::uint64_t>());
            return true;
        }
        return Fail(std::string(what) + " is not a whole number");
    }

    bool Object(const json& value, std::string_view what) {
        return value.is_object() || Fail(std::string(what) + " is not an object");
    }

    bool Queries(const json& value, std::string_view key, bool deviceValues, DeviceProfile& profile) {
        if (!Object(value, Quoted(key))) {
            return false;
        }
        for (const auto& [method, answer] : value.items()) {
            if (!answered_.insert(method).second) {
                return Fail(Quoted(method) + " is answered twice");
            }
            ProfileValue read;
            std::int64_t whole = 0;
            if (answer.is_boolean()) {
                read = answer.get<bool>();
            } else if (answer.is_number_integer() || answer.is_number_unsigned()) {
                if (!Whole(answer, Quoted(method), whole)) {
                    return false;
                }
                read = whole;
            } else if (deviceValues && answer.is_number_float()) {
                read = answer.get<double>();
            } else if (deviceValues && answer.is_string()) {
                read = answer.get<std::string>();
            } else if (deviceValues && answer.is_null()) {
                read = NullText{};
            } else {
                return Fail(std::string(deviceValues ? "the device value " : "the feature ") +
                            Quoted(method) +
                            (deviceValues ? " is not a boolean, number, text or null"
                                          : " is not a boolean or a whole number"));
            }
            profile.queries.insert_or_assign(method, std::move(read));
        }
        return true;
    }

    bool OnlineParams(const json& value, DeviceProfile& profile) {
        if (!Object(value, "\"onlineParams\"")) {
            return false;
        }
        for (const auto& [name, param] : value.items()) {
            std::string text;
            if (!Text(param, "the online parameter " + Quoted(name), text)) {
                return false;
            }
            profile.onlineParams.insert_or_assign(name, std::move(text));
        }
        return true;
    }

    bool Channel(const json& value, DeviceProfile& profile) {
        if (!Object(value, "\"channel\"")) {
            return false;
        }
        for (const auto& [key, field] : value.items()) {
            if (key == "name") {
                if (!Text(field, "\"channel.name\"", profile.channelName)) {
                    return false;
                }
            } else if (key == "id") {
                std::int64_t id = 0;
                if (!Whole(field, "\"channel.id\"", id)) {
                    return false;
                }
                if (id < std::numeric_limits<std::int32_t>::min() ||
                    id > std::numeric_limits<std::int32_t>::max()) {
                    return Fail("\"channel.id\" is not a 32-bit number");
                }
                profile.channelId = static_cast<std::int32_t>(id);
            } else {
                return Fail("unknown key " + Quoted("channel." + key));
            }
        }
        return true;
    }

    bool Replies(const json& value, std::string_view key, DeviceProfile& profile) {
        if (!Object(value, Quoted(key))) {
            return false;
        }
        for (const auto& [method, list] : value.items()) {
            if (!replied_.insert(method).second) {
                return Fail("the replies to " + Quoted(method) + " are given twice");
            }
            if (!list.is_array()) {
                return Fail("the replies to " + Quoted(method) + " are not a list");
            }
            std::vector<PhoneReply> replies;
            for (const json& item : list) {
                PhoneReply reply;
                if (!Reply(item, method, reply)) {
                    return false;
                }
                replies.push_back(std::move(reply));
            }
            profile.replies.insert_or_assign(method, std::move(replies));
        }
        return true;
    }

    bool Reply(const json& item, std::string_view method, PhoneReply& reply) {
        const std::string what = "a reply to " + Quoted(method);
        if (!item.is_object()) {
            return Fail(what + " is not an object");
        }
        for (const auto& [key, field] : item.items()) {
            if (key == "callback") {
                if (!Text(field, what + ": \"callback\"", reply.callback)) {
                    return false;
                }
            } else if (key == "data") {
                if (!field.is_object() && !field.is_string()) {
                    return Fail(what + ": \"data\" is not an object or a text");
                }
                reply.data = field;
            } else if (key == "after") {
                if (!field.is_number() || field.get<double>() < 0.0) {
                    return Fail(what + ": \"after\" is not a number of seconds");
                }
                reply.after = field.get<double>();
            } else {
                return Fail(what + " has the unknown key " + Quoted(key));
            }
        }
        if (reply.callback.empty()) {
            return Fail(what + " names no callback");
        }
        return true;
    }

    bool StartGameRequests(const json& value, DeviceProfile& profile) {
        if (!value.is_array()) {
            return Fail("\"startGameRequests\" is not a list");
        }
        profile.startGameRequests.clear();
        for (const json& request : value) {
            if (request.is_object()) {
                profile.startGameRequests.push_back(request.dump());
            } else if (request.is_string()) {
                profile.startGameRequests.push_back(request.get<std::string>());
            } else {
                return Fail("a start-game request is an object or a text");
            }
        }
        return true;
    }

private:
    std::string& error_;
    std::set<std::string, std::less<>> answered_;
    std::set<std::string, std::less<>> replied_;
};

std::optional<DeviceProfile> ParseOver(DeviceProfile profile, std::string_view text, std::string& error) {
    bool tooDeep = false;
    const auto depthLimit = [&tooDeep](int depth, json::parse_event_t, json&) {
        tooDeep = tooDeep || depth > DeviceProfile::kMaxDepth;
        return !tooDeep;
    };
    const json root = json::parse(text, depthLimit, false);
    if (tooDeep) {
        error =
            "a device profile is nested deeper than " + std::to_string(DeviceProfile::kMaxDepth) + " levels";
        return std::nullopt;
    }
    if (root.is_discarded() || !root.is_object()) {
        error = "a device profile is a JSON object";
        return std::nullopt;
    }
    Reader read(error);
    for (const auto& [key, value] : root.items()) {
        bool ok = false;
        if (key == "name") {
            ok = read.Text(value, "\"name\"", profile.name);
        } else if (key == "features") {
            ok = read.Queries(value, key, false, profile);
        } else if (key == "device") {
            ok = read.Queries(value, key, true, profile);
        } else if (key == "onlineParams") {
            ok = read.OnlineParams(value, profile);
        } else if (key == "channel") {
            ok = read.Channel(value, profile);
        } else if (key == "firstInstallTime") {
            ok = read.Whole(value, "\"firstInstallTime\"", profile.firstInstallTime);
        } else if (key == "buildTime") {
            ok = read.Whole(value, "\"buildTime\"", profile.buildTime);
        } else if (key == "ads" || key == "videos" || key == "purchases" || key == "dialogs") {
            ok = read.Replies(value, key, profile);
        } else if (key == "startGameRequests") {
            ok = read.StartGameRequests(value, profile);
        } else {
            ok = read.Fail("unknown key " + Quoted(key));
        }
        if (!ok) {
            return std::nullopt;
        }
    }
    return profile;
}

}  // namespace

const std::string_view DeviceProfile::kCooperativeJson = R"({
  "name": "cooperative",
  "features": {
    "isInstallVersion": true, "isFirstStartVer": true, "isWifi": true, "isRootSystem": false,
    "showMoreGameStatic": true, "isShowVideoStatic": true, "getDesignModeStatic": 0,
    "isShowShare": true, "showLogin": true, "isShowFeedback": true,
    "isRequestLocationInEeaOrUnknownStatic": false, "isShowPolicy": true,
    "isShowRealNameRegistration": true, "isShowContactInformation": true,
    "isVideoReadyStatic": true, "isShowEvaluate": true, "getGameBanHaoType": 0,
    "isSupportPayStatic": true, "isNeedResotreStatic": false, "canShowOppoGameCenterStatic": true
  },
  "device": {
    "isDebugVersion": false, "getAppDebugStatic": 0, "isOpenRemoveAds": false,
    "getGameHomePageEngineStatic": 1, "getNetworkingStateStatic": 1, "getNetworkTypeStatic": "wifi",
    "getDaysByFirstLaunch": 0, "getPackageName": "com.vostrel.balltower", "getVersionName": "1.0.0",
    "getInstallVersion": "1.0.0", "getStartNum": 1, "getScreenWidth": 1080, "getScreenHeight": 1920,
    "getSystemLanguage": 0, "getDeviceId": "stand-in-device", "getUUID": "stand-in-uuid",
    "getOsCountryCode": "CN", "getPublishCountryCode": 0, "getPhoneInfo": "stand-in phone",
    "getSDAvailableSizeStatic": 4096, "getDeviceLocalStatic": 0
  },
  "onlineParams": {},
  "channel": {"name": "store", "id": 0},
  "firstInstallTime": 1767225600000,
  "buildTime": 1767139200000,
  "ads": {
    "showInterstitialStatic": [
      {"callback": "nativeInterstitialResultCallback", "data": {"result": "1"}},
      {"callback": "nativeInterstitialCloseCallback", "data": "", "after": 2}
    ]
  },
  "videos": {
    "showVideoStatic": [{"callback": "afterVideo", "data": {"videoFlag": "{flag}", "result": "0"}, "after": 3}]
  },
  "purchases": {
    "newOrderInfoByGameStatic": [
      {"callback": "startNewOrderCallback", "data": {"orderId": "{order}"}},
      {"callback": "platSucceedCallback", "data": {"orderId": "{order}"}, "after": 1}
    ]
  },
  "dialogs": {},
  "startGameRequests": [{"gameName": "Proj_vhmqa"}]
})";

DeviceProfile DeviceProfile::Cooperative() {
    std::string error;
    return *ParseOver(DeviceProfile{}, kCooperativeJson, error);
}

std::optional<DeviceProfile> DeviceProfile::Parse(std::string_view text, std::string& error) {
    return ParseOver(Cooperative(), text, error);
}

}  // namespace platform
