/*
 * Checks that LoginUserData passes through RecordJson in both directions with its exact field
 * names and order.
 */
#include "framework/resources/LoginUserData.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/core/RecordJson.h"

namespace {

using GameFramework::LoginUserData;
using GameFramework::RecordJson;

TEST(LoginUserDataTest, TheRecordsTextHasTheTwentyFourFieldsByTheirNamesInOrder) {
    const char* names[] = {
        "userId", "userName", "password", "nickName", "icon",    "phone",       "age",
        "gender", "email",    "type",     "openId",   "unionId", "qq_vipLevel", "qq_yellowVipLevel",
        "city",   "province", "country",  "lon",      "lat",     "app_version", "app_name",
        "plat",   "ext",      "deviceId"};
    // Each value is its field's name with "v_" in front, so a value that lands in the wrong field
    // shows. The unknown key proves that extra fields in an answer are ignored and still count as
    // fitting.
    nlohmann::json answer = {{"unknown", "ignored"}};
    for (const char* name : names) {
        answer[name] = std::string("v_") + name;
    }
    LoginUserData user;
    EXPECT_TRUE(RecordJson::Read(answer, user).Fits());
    EXPECT_EQ(user.userId, "v_userId");
    EXPECT_EQ(user.qq_yellowVipLevel, "v_qq_yellowVipLevel");
    EXPECT_EQ(user.deviceId, "v_deviceId");

    // ordered_json keeps the order of insertion; plain nlohmann::json sorts its keys and would
    // hide the order written.
    const nlohmann::ordered_json written = RecordJson::Write(user);
    ASSERT_EQ(written.size(), std::size(names));
    std::size_t i = 0;
    for (const auto& [name, value] : written.items()) {
        EXPECT_EQ(name, names[i]);
        EXPECT_EQ(value, std::string("v_") + names[i]);
        ++i;
    }
    // Fields the answer lacks stay empty.
    LoginUserData partial;
    RecordJson::Read(nlohmann::json{{"userId", "42"}}, partial);
    EXPECT_EQ(partial.userId, "42");
    EXPECT_EQ(partial.nickName, "");
}

}  // namespace
