#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace GameFramework {

// The marker of a data-service request record; the body is the record as one JSON object, its
// members in field order.
class IRequesData {
public:
    virtual ~IRequesData() = default;
    virtual nlohmann::ordered_json ToJson() const = 0;
    // The record's type name, for the invalid-request warning.
    virtual std::string TypeName() const = 0;
};

class RequestLogin : public IRequesData {
public:
    std::string userId, userCategory, userExt, phone, channel, env, packVersion, deviceID;

    nlohmann::ordered_json ToJson() const override {
        return {{"userId", userId},           {"userCategory", userCategory},
                {"userExt", userExt},         {"phone", phone},
                {"channel", channel},         {"env", env},
                {"packVersion", packVersion}, {"deviceID", deviceID}};
    }
    std::string TypeName() const override { return "RequestLogin"; }
};

class RequestList : public IRequesData {
public:
    std::vector<std::string> keys;

    nlohmann::ordered_json ToJson() const override { return {{"keys", keys}}; }
    std::string TypeName() const override { return "RequestList"; }
};

class RequestSendGameData : public IRequesData {
public:
    // Data key -> the record's JSON text.
    std::map<std::string, std::string> Datas;

    nlohmann::ordered_json ToJson() const override { return {{"Datas", Datas}}; }
    std::string TypeName() const override { return "RequestSendGameData"; }
};

class CutoverLoginData : public IRequesData {
public:
    std::string userId;
    std::string guestUserId;
    std::int64_t guestUid = 0;

    nlohmann::ordered_json ToJson() const override {
        return {{"userId", userId}, {"guestUserId", guestUserId}, {"guestUid", guestUid}};
    }
    std::string TypeName() const override { return "CutoverLoginData"; }
};

}  // namespace GameFramework
