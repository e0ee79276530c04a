#include "platform/Phone.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/PlatformMessages.h"
#include "platform/DeviceProfile.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedPhone.h"

namespace {

using platform::NullText;
using platform::Phone;
using platform::PlatformArg;
using platform::PlatformCall;
using platform::PlatformResult;
using platform::PlatformResultType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The type says which kind of answer the caller wants, and it shapes the result even when the
// profile has nothing suitable. The arguments are passed on as a pointer and a length; the list
// behind them lives until the calling expression ends, long enough for this call.
PlatformResult Ask(std::string_view method, PlatformResultType type,
                   std::initializer_list<PlatformArg> args = {}) {
    return Phone::CallStatic(
        PlatformCall{"com.vostrel.game.GameActHelper", method, {args.begin(), args.size()}, type});
}

TEST(PhoneTest, TheCooperativeHubStartsThisBuildsGameOnce) {
    EXPECT_EQ(Phone::Profile().name, "cooperative");
    Phone::StartGameActionStored();
    Phone::StartGameActionStored();
    EXPECT_THAT(Phone::SentMessages(),
                ElementsAre(R"(QRXSDKManager.startGameCallback({"gameName":"Proj_vhmqa"}))"));
    // The message is sent but still waits for delivery, since no frame has run.
    EXPECT_EQ(engine::PlatformMessages::PendingCount(), 1u);
}

TEST(PhoneTest, AScriptedHubSendsItsRequestsInOrderAndStartsAgainWithANewProfile) {
    ASSERT_TRUE(Phone::UseProfile(
        R"({"name": "two games", "startGameRequests": [{"gameName": "A"}, "not json", {}]})"));
    // Four calls meet three requests: the fourth finds the list used up and sends nothing. A text
    // entry goes out as it stands, even though it is not JSON, and an empty object goes out as {}.
    for (int i = 0; i < 4; ++i) {
        Phone::StartGameActionStored();
    }
    EXPECT_THAT(Phone::SentMessages(), ElementsAre(R"(QRXSDKManager.startGameCallback({"gameName":"A"}))",
                                                   "QRXSDKManager.startGameCallback(not json)",
                                                   "QRXSDKManager.startGameCallback({})"));

    // The new profile lists the same request again and it is sent again, so the position in the
    // list starts from the beginning. The three earlier messages stay on record, which makes four.
    Phone::UseProfile(R"({"startGameRequests": [{"gameName": "A"}]})");
    Phone::StartGameActionStored();
    EXPECT_EQ(Phone::SentMessages().size(), 4u);

    // An empty list means no request at all; it does not fall back to the cooperative phone's own.
    Phone::UseProfile(R"({"name": "silent", "startGameRequests": []})");
    Phone::StartGameActionStored();
    EXPECT_EQ(Phone::SentMessages().size(), 4u);
}

TEST(PhoneTest, AProfileThatDoesNotReadIsRefusedAndTheOldOneStays) {
    // 9000 open brackets are far beyond the limit of 256 levels. The input is well formed, so the
    // depth alone is what gets it refused.
    const std::string deep =
        R"({"startGameRequests": [{"a": )" + std::string(9000, '[') + std::string(9000, ']') + "}]}";
    // Each text has one fault, and its message names the key or path concerned. Unknown keys are
    // errors, so a slip such as startGameRequest does not pass unnoticed. A name may be answered
    // in one section only, whether it repeats across features and device or across ads and
    // dialogs. The id 4294967296 is 2 to the power 32, too large for 32 bits.
    const struct {
        std::string json;
        const char* error;
    } cases[] = {
        {"{", "a device profile is a JSON object"},
        {"[]", "a device profile is a JSON object"},
        {deep, "a device profile is nested deeper than 256 levels"},
        {R"({"startGameRequest": []})", "unknown key \"startGameRequest\""},
        {R"({"name": 1})", "\"name\" is not a text"},
        {R"({"startGameRequests": {"gameName": "A"}})", "\"startGameRequests\" is not a list"},
        {R"({"startGameRequests": [1]})", "a start-game request is an object or a text"},
        {R"({"features": []})", "\"features\" is not an object"},
        {R"({"features": {"isWifi": "yes"}})", "the feature \"isWifi\" is not a boolean or a whole number"},
        {R"({"device": {"getUUID": []}})",
         "the device value \"getUUID\" is not a boolean, number, text or null"},
        {R"({"features": {"isWifi": true}, "device": {"isWifi": false}})", "\"isWifi\" is answered twice"},
        {R"({"onlineParams": {"pingjia2020": 3.4}})", "the online parameter \"pingjia2020\" is not a text"},
        {R"({"channel": {"id": "7"}})", "\"channel.id\" is not a whole number"},
        {R"({"channel": {"id": 4294967296}})", "\"channel.id\" is not a 32-bit number"},
        {R"({"channel": {"code": 7}})", "unknown key \"channel.code\""},
        {R"({"firstInstallTime": 1.5})", "\"firstInstallTime\" is not a whole number"},
        {R"({"buildTime": "today"})", "\"buildTime\" is not a whole number"},
        {R"({"videos": {"showVideoStatic": {}}})", "the replies to \"showVideoStatic\" are not a list"},
        {R"({"videos": {"showVideoStatic": [1]}})", "a reply to \"showVideoStatic\" is not an object"},
        {R"({"ads": {"x": [{"data": {}}]}})", "a reply to \"x\" names no callback"},
        {R"({"ads": {"x": [{"callback": "y", "after": -1}]}})",
         "a reply to \"x\": \"after\" is not a number of seconds"},
        {R"({"ads": {"x": [{"callback": "y", "data": 1}]}})",
         "a reply to \"x\": \"data\" is not an object or a text"},
        {R"({"ads": {"x": [{"callback": "y", "when": 1}]}})",
         "a reply to \"x\" has the unknown key \"when\""},
        {R"({"ads": {"x": []}, "dialogs": {"x": []}})", "the replies to \"x\" are given twice"},
    };
    testing_support::LogCapture log;
    for (const auto& c : cases) {
        // The deeply nested text is over 18,000 characters long, so the trace shows just the
        // beginning.
        SCOPED_TRACE(c.json.substr(0, 80));
        std::string error;
        // Parse hands its reason back to the caller and UseProfile writes it to the log, so both
        // ways in are tried with the same text.
        EXPECT_FALSE(platform::DeviceProfile::Parse(c.json, error));
        EXPECT_EQ(error, c.error);
        // Emptied for each case, so the count of one below belongs to this profile alone.
        log.Clear();
        EXPECT_FALSE(Phone::UseProfile(std::string_view(c.json)));
        EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
        // The profile from before the refused text is still in force, here the cooperative one
        // that the test began with.
        EXPECT_EQ(Phone::Profile().name, "cooperative");
    }
}

TEST(PhoneTest, QueriesAnswerFromTheProfileOverTheCooperativePhone) {
    // Names left out here, such as isShowPolicy and getPackageName, are answered by the
    // cooperative phone. The build time is 2 to the power 53 plus 1, which a double cannot hold,
    // so the check would fail if whole numbers were read as floating point.
    ASSERT_TRUE(Phone::UseProfile(R"({
        "features": {"isShowVideoStatic": false, "getDesignModeStatic": 1},
        "device": {"getScreenWidth": 720, "getDeviceId": null, "getGain": 0.25, "getStartNum": 9000000000},
        "onlineParams": {"pingjia2020": "3.4"},
        "channel": {"name": "oppo", "id": 2},
        "firstInstallTime": 1767225600123, "buildTime": 9007199254740993})"));
    struct Case {
        const char* method;
        PlatformResultType type;
        PlatformResult answer;
    };
    // A value that does not fit the requested type gives that type's empty answer instead of a
    // conversion: 720 asked as Bool is false, and 9000000000, above the 32-bit limit of
    // 2147483647, is 0 as Int but whole as Long. Unknown names behave the same way, false for Bool
    // and NullText for Text. Text can thus tell no answer from an empty one.
    const Case cases[] = {
        {"isShowVideoStatic", PlatformResultType::Bool, false},
        {"isShowPolicy", PlatformResultType::Bool, true},  // from the cooperative phone
        {"getDesignModeStatic", PlatformResultType::Int, 1},
        {"getScreenWidth", PlatformResultType::Int, 720},
        {"getScreenWidth", PlatformResultType::Bool, false},  // asked as another type
        {"getStartNum", PlatformResultType::Int, 0},          // beyond 32 bits
        {"getStartNum", PlatformResultType::Long, std::int64_t{9000000000}},
        {"getGain", PlatformResultType::Float, 0.25f},
        {"getDeviceId", PlatformResultType::Text, NullText{}},
        {"getPackageName", PlatformResultType::Text, std::string("com.vostrel.balltower")},
        {"getAppChannel", PlatformResultType::Text, std::string("oppo")},
        {"getAppChannelId", PlatformResultType::Int, 2},
        {"getFirstInstallTime", PlatformResultType::Long, std::int64_t{1767225600123}},
        {"getAppBuildTime", PlatformResultType::Long, std::int64_t{9007199254740993}},
        {"isUnheardOf", PlatformResultType::Bool, false},
        {"getUnheardOf", PlatformResultType::Text, NullText{}},
        {"showExitDialog", PlatformResultType::Void, std::monostate{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        EXPECT_EQ(Ask(c.method, c.type), c.answer);
    }
    // The parameter's name travels as an argument, so one method serves them all. One that the
    // profile does not list comes back as NullText.
    EXPECT_EQ(Ask("getOnlineConfigParams", PlatformResultType::Text, {{"param", std::string("pingjia2020")}}),
              PlatformResult(std::string("3.4")));
    EXPECT_EQ(Ask("getOnlineConfigParamsByAppVer", PlatformResultType::Text,
                  {{"param", std::string("ShowMoreGame")}}),
              PlatformResult(NullText{}));

    // The setters change what their queries answer.
    Ask("setAppChannelId", PlatformResultType::Void, {{"channelId", 5}});
    Ask("setAppDebugStatic", PlatformResultType::Void, {{"debug", 1}});
    // The profile gave the channel id 2; the value set by the call now goes before it.
    EXPECT_EQ(Ask("getAppChannelId", PlatformResultType::Int), PlatformResult(5));
    EXPECT_EQ(Ask("getAppDebugStatic", PlatformResultType::Int), PlatformResult(1));

    // A scripted answer goes over everything; every call is in the log, and none wrote a line.
    testing_support::LogCapture log;
    testing_support::ScriptedPhone phone;
    phone.Answer("getAppChannelId", 8);
    // Cleared after the answer is scripted, so the record compared below starts with the next
    // query.
    phone.ClearCalls();
    EXPECT_EQ(Ask("getAppChannelId", PlatformResultType::Int), PlatformResult(8));
    // One argument of each remaining kind, to fix how the log writes them: in the order given,
    // lists in brackets without spaces, and 0.5 in its short form.
    Ask("showAdsStatic", PlatformResultType::Void,
        {{"rect", std::vector<std::int32_t>{1, 2}},
         {"names", std::vector<std::string>{"a", "b"}},
         {"ms", std::int64_t{300}},
         {"on", true},
         {"gain", 0.5f}});
    EXPECT_THAT(phone.Calls(),
                ElementsAre("com.vostrel.game.GameActHelper.getAppChannelId()",
                            "com.vostrel.game.GameActHelper.showAdsStatic(rect=[1,2],names=[a,b],ms="
                            "300,on=true,gain=0.5)"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PhoneTest, VideosPurchasesAndAdsAnswerAsTheProfileSaysAfterTheirDelay) {
    testing_support::Harness h;
    // The order numbers below fit one count shared by all four requests: the video is 1, the two
    // purchases 2 and 3, and the interstitial 4. That is why the first purchase carries the number
    // 2.
    Ask("showVideoStatic", PlatformResultType::Void, {{"flag", 2}});
    Ask("newOrderInfoByGameStatic", PlatformResultType::Void,
        {{"productID", std::string("coins\"100")}, {"ext", std::string("")}});
    Ask("newOrderInfoByGameStatic", PlatformResultType::Void,
        {{"productID", std::string("coins200")}, {"ext", std::string("")}});
    Ask("showInterstitialStatic", PlatformResultType::Void, {{"game", std::string("Tower")}});
    // Those without delay are sent at once.
    EXPECT_THAT(Phone::SentMessages(),
                ElementsAre(R"(QRXSDKManager.startNewOrderCallback({"orderId":"2"}))",
                            R"(QRXSDKManager.startNewOrderCallback({"orderId":"3"}))",
                            R"(QRXSDKManager.nativeInterstitialResultCallback({"result":"1"}))"));
    // Still waiting are one success for each purchase, the closing of the interstitial and the end
    // of the video.
    EXPECT_EQ(Phone::PendingReplies(), 4u);

    // At 1 s the two purchase replies fall due together and go out in the order of the requests,
    // after the three messages already sent.
    h.RunFor(1.0);
    EXPECT_EQ(Phone::SentMessages().size(), 5u);
    EXPECT_EQ(Phone::SentMessages()[3], R"(QRXSDKManager.platSucceedCallback({"orderId":"2"}))");
    EXPECT_EQ(Phone::SentMessages()[4], R"(QRXSDKManager.platSucceedCallback({"orderId":"3"}))");
    // This brings the time to 3.1 s, and the last two replies are out. The range starts at 5 to
    // skip the messages checked above.
    h.RunFor(2.1);
    EXPECT_THAT(std::vector<std::string>(Phone::SentMessages().begin() + 5, Phone::SentMessages().end()),
                ElementsAre("QRXSDKManager.nativeInterstitialCloseCallback()",
                            R"(QRXSDKManager.afterVideo({"result":"0","videoFlag":"2"}))"));
    EXPECT_EQ(Phone::PendingReplies(), 0u);

    // An argument fills a text only: a quote in it stays inside the text.
    ASSERT_TRUE(Phone::UseProfile(R"({"purchases": {"newOrderInfoByGameStatic": [
        {"callback": "payFailedCallback", "data": {"orderId": "{order}", "errorMsg": "{productID} {missing}"}}]}})"));
    Ask("newOrderInfoByGameStatic", PlatformResultType::Void,
        {{"productID", std::string("coins\"100")}, {"ext", std::string("")}});
    // The count runs on through the change of profile, so this fifth request is number 5. The keys
    // come out in alphabetical order, not in the order of the profile.
    EXPECT_EQ(Phone::SentMessages().back(),
              R"(QRXSDKManager.payFailedCallback({"errorMsg":"coins\"100 {missing}","orderId":"5"}))");
}

}  // namespace
