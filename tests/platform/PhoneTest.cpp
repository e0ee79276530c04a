#include "platform/Phone.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/PlatformMessages.h"
#include "platform/DeviceProfile.h"
#include "tests/support/LogCapture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(PhoneTest, TheCooperativeHubStartsThisBuildsGameOnce) {
    EXPECT_EQ(platform::Phone::Profile().name, "cooperative");
    platform::Phone::StartGameActionStored();
    platform::Phone::StartGameActionStored();
    EXPECT_THAT(platform::Phone::SentMessages(),
                ElementsAre(R"(QRXSDKManager.startGameCallback({"gameName":"Proj_vhmqa"}))"));
    EXPECT_EQ(engine::PlatformMessages::PendingCount(), 1u);
}

TEST(PhoneTest, AScriptedHubSendsItsRequestsInOrderAndStartsAgainWithANewProfile) {
    ASSERT_TRUE(platform::Phone::UseProfile(
        R"({"name": "two games", "startGameRequests": [{"gameName": "A"}, "not json", {}]})"));
    for (int i = 0; i < 4; ++i) {
        platform::Phone::StartGameActionStored();
    }
    EXPECT_THAT(
        platform::Phone::SentMessages(),
        ElementsAre(R"(QRXSDKManager.startGameCallback({"gameName":"A"}))",
                    "QRXSDKManager.startGameCallback(not json)", "QRXSDKManager.startGameCallback({})"));

    platform::Phone::UseProfile(R"({"startGameRequests": [{"gameName": "A"}]})");
    platform::Phone::StartGameActionStored();
    EXPECT_EQ(platform::Phone::SentMessages().size(), 4u);

    platform::Phone::UseProfile(R"({"name": "silent"})");
    platform::Phone::StartGameActionStored();
    EXPECT_EQ(platform::Phone::SentMessages().size(), 4u);
}

TEST(PhoneTest, AProfileThatDoesNotReadIsRefusedAndTheOldOneStays) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {"{", "a device profile is a JSON object"},
        {"[]", "a device profile is a JSON object"},
        {R"({"name": 1})", "\"name\" is not a text"},
        {R"({"startGameRequests": {"gameName": "A"}})", "\"startGameRequests\" is not a list"},
        {R"({"startGameRequests": [1]})", "a start-game request is an object or a text"},
        {R"({"startGameRequest": []})", "unknown key \"startGameRequest\""},
    };
    testing_support::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(platform::DeviceProfile::Parse(c.json, error));
        EXPECT_EQ(error, c.error);
        log.Clear();
        EXPECT_FALSE(platform::Phone::UseProfile(std::string_view(c.json)));
        EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
        EXPECT_EQ(platform::Phone::Profile().name, "cooperative");
    }
    std::string error;
    const auto empty = platform::DeviceProfile::Parse("{}", error);
    ASSERT_TRUE(empty);
    EXPECT_THAT(empty->startGameRequests, IsEmpty());
}

}  // namespace
