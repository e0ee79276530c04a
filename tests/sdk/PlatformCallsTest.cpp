/*
 * Checks the calls from the game to the platform side through two records of the same traffic: the
 * list of calls the scripted phone received and the log lines PlatformCalls wrote. Answers are
 * scripted by method name before the calls are made, and the queries must convert them to the
 * requested type or fall back to 0 or no text. One test runs without a scripted phone, to fix the
 * answers the default side gives.
 */
#include "sdk/PlatformCalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/CLog.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedPhone.h"

namespace {

using QRXSDK::PlatformCalls;
using testing_support::ScriptedPhone;

const std::string kCode = "\nCPAPI:{\"cmd\":\"Filter\" \"name\":\"Code\"}";

// Commands and queries share one path and differ in the log: a command writes its name and
// arguments, a query adds a second colon and the returned value.
TEST(PlatformCallsTest, EachCallReachesThePlatformSideAndWritesOneLine) {
    ScriptedPhone phone;
    phone.Answer("getCount", 7);
    phone.Answer("isShown", true);
    phone.Answer("getScale", 0.5f);
    phone.Answer("getName", std::string("Tom"));
    phone.Answer("getWrongType", std::string("7"));  // not an int: reads as 0
    testing_support::LogCapture log;

    PlatformCalls::Command("a.B", "showExitDialog");
    // Passes a 64-bit and a 32-bit integer together; both must be written as plain numbers and
    // keep the order given here.
    PlatformCalls::Command("a.B", "vibrateStatic", {{"milliseconds", std::int64_t{300}}, {"shakeLevel", 2}});
    PlatformCalls::Command("a.B", "showAdsStatic", {{"rect", std::vector<std::int32_t>{1, 2, 3}}});
    EXPECT_EQ(PlatformCalls::QueryInt("a.B", "getCount"), 7);
    EXPECT_TRUE(PlatformCalls::QueryBool("a.B", "isShown", {{"flag", false}}));
    EXPECT_EQ(PlatformCalls::QueryFloat("a.B", "getScale", {{"pos", 1}}), 0.5f);
    EXPECT_EQ(PlatformCalls::QueryText("a.B", "getName", {{"key", std::string("k")}, {"gain", 1.25f}}),
              "Tom");
    // The call still goes out and is recorded; it is the conversion that fails. The log then shows
    // the 0 handed to the caller, not the text the phone gave.
    EXPECT_EQ(PlatformCalls::QueryInt("a.B", "getWrongType"), 0);

    // The phone joins arguments as name=value with commas, while the log writes name[value] with
    // nothing in between. Booleans differ as well: the phone's record has false where the log has
    // False and True.
    EXPECT_EQ(phone.Calls(), (std::vector<std::string>{
                                 "a.B.showExitDialog()",
                                 "a.B.vibrateStatic(milliseconds=300,shakeLevel=2)",
                                 "a.B.showAdsStatic(rect=[1,2,3])",
                                 "a.B.getCount()",
                                 "a.B.isShown(flag=false)",
                                 "a.B.getScale(pos=1)",
                                 "a.B.getName(key=k,gain=1.25)",
                                 "a.B.getWrongType()",
                             }));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "调用安卓showExitDialog: " + kCode,
                               "调用安卓vibrateStatic: milliseconds[300]shakeLevel[2]" + kCode,
                               "调用安卓showAdsStatic: rect[1,2,3]" + kCode,
                               "调用安卓getCount::  返回值为：[7]" + kCode,
                               "调用安卓isShown:: flag[False] 返回值为：[True]" + kCode,
                               "调用安卓getScale:: pos[1] 返回值为：[0.5]" + kCode,
                               "调用安卓getName:: key[k]gain[1.25] 返回值为：[Tom]" + kCode,
                               "调用安卓getWrongType::  返回值为：[0]" + kCode,
                           }));

    // The line follows the framework's logging switch; the call is made all the same.
    GameFramework::CLog::SetIsShowLog(false);
    // Drops the eight lines already captured, so the check for an empty log sees just the call
    // made with logging off.
    log.Clear();
    PlatformCalls::Command("a.B", "showExitDialog");
    EXPECT_TRUE(log.Lines().empty());
    // Eight calls came before and this command is the ninth, so switching the log off must not
    // skip the call itself.
    EXPECT_EQ(phone.Calls().size(), 9u);
}

// No ScriptedPhone is created, so the default side answers. The class name is a plain "x"
// throughout, which shows that these answers depend on the method name alone. Other tests build on
// the values: design mode 0, for example, means not in review.
TEST(PlatformCallsTest, TheDefaultSideIsACooperativeStorePhone) {
    struct Case {
        const char* method;
        bool on;
    };
    const Case bools[] = {
        {"isShowVideoStatic", true},  {"isShowPolicy", true},
        {"isSupportPayStatic", true}, {"isDebugVersion", false},
        {"isRootSystem", false},      {"isRequestLocationInEeaOrUnknownStatic", false},
        {"isOpenRemoveAds", false},   {"isNeedResotreStatic", false},
    };
    for (const Case& c : bools) {
        SCOPED_TRACE(c.method);
        EXPECT_EQ(PlatformCalls::QueryBool("x", c.method), c.on);
    }
    EXPECT_EQ(PlatformCalls::QueryInt("x", "getGameHomePageEngineStatic"), 1);
    EXPECT_EQ(PlatformCalls::QueryInt("x", "getNetworkingStateStatic"), 1);
    EXPECT_EQ(PlatformCalls::QueryInt("x", "getDesignModeStatic"), 0);
    EXPECT_EQ(PlatformCalls::QueryInt("x", "getDaysByFirstLaunch"), 0);
    EXPECT_EQ(PlatformCalls::QueryText("x", "getPackageName"), "com.vostrel.balltower");
    // Too large for 32 bits, so it has to be read with QueryLong; an int query could not carry it.
    EXPECT_EQ(PlatformCalls::QueryLong("x", "getFirstInstallTime"), 1767225600000);
    EXPECT_EQ(PlatformCalls::QueryText("x", "getAppChannel"), "store");
}

// Covers the two ways to get no text, a scripted null and a method the profile has no answer for.
// Both come back as nullopt and both are logged as empty brackets, so the log cannot tell them
// apart.
TEST(PlatformCallsTest, NullTextsLongsAndTextListsReachTheLogLine) {
    ScriptedPhone phone;
    phone.Answer("getBuildTime", std::int64_t{1767139200123});
    phone.Answer("getNothing", platform::NullText{});
    testing_support::LogCapture log;
    EXPECT_EQ(PlatformCalls::QueryLong("a.B", "getBuildTime"), 1767139200123);
    EXPECT_EQ(PlatformCalls::QueryText("a.B", "getNothing"), std::nullopt);
    EXPECT_EQ(PlatformCalls::QueryText("a.B", "getShareUrl"), std::nullopt);  // the profile has none
    // The scripted answer is a 64-bit number and the query wants an int. The result is 0, not a
    // truncated value, and the log line shows that 0 although the same method was logged in full
    // above.
    EXPECT_EQ(PlatformCalls::QueryInt("a.B", "getBuildTime"), 0);             // asked as another type
    PlatformCalls::Command("a.B", "preloadEffects", {{"paths", std::vector<std::string>{"a.ogg", "b.ogg"}}});
    EXPECT_EQ(phone.Calls().back(), "a.B.preloadEffects(paths=[a.ogg,b.ogg])");
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "调用安卓getBuildTime::  返回值为：[1767139200123]" + kCode,
                               "调用安卓getNothing::  返回值为：[]" + kCode,
                               "调用安卓getShareUrl::  返回值为：[]" + kCode,
                               "调用安卓getBuildTime::  返回值为：[0]" + kCode,
                               "调用安卓preloadEffects: paths[a.ogg,b.ogg]" + kCode,
                           }));
}

}  // namespace
