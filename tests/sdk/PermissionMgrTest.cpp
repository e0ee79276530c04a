#include "sdk/PermissionMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/GameFrameEntry.h"
#include "tests/support/LogCapture.h"

namespace {

using QRXSDK::PermissionMgr;
using QRXSDK::PermissionRequestBase;
using QRXSDK::PermissionType;
using testing_support::LogCapture;

const std::string kCode = "\nCPAPI:{\"cmd\":\"Filter\" \"name\":\"Code\"}";

// Triggers from its thresholds and records its requests.
class ThresholdRequest : public PermissionRequestBase {
public:
    ThresholdRequest(std::string name, int priority, std::vector<std::string>& asked)
        : name_(std::move(name)), priority_(priority), asked_(asked) {}

    int Priority() const override { return priority_; }
    bool IsTriggered(int openHomeUITimes, float gameSeconds) override {
        return isNeedRequestPermission && openHomeUITimes >= needOpenUICount && gameSeconds >= needGameTimes;
    }
    void RequestPermission() override { asked_.push_back(name_); }
    bool Parse(std::optional<std::string_view> text) { return ParsingParams(text); }

private:
    std::string name_;
    int priority_;
    std::vector<std::string>& asked_;
};

class PermissionMgrTest : public ::testing::Test {
protected:
    ThresholdRequest& Define(PermissionType type, std::string name, int priority, int count, float seconds) {
        auto request = std::make_unique<ThresholdRequest>(std::move(name), priority, asked);
        request->isNeedRequestPermission = true;
        request->needOpenUICount = count;
        request->needGameTimes = seconds;
        ThresholdRequest& kept = *request;
        EXPECT_TRUE(PermissionMgr::DefineRequest(type, std::move(request)));
        return kept;
    }

    std::vector<std::string> asked;
    LogCapture log;
};

TEST_F(PermissionMgrTest, WithoutDefinitionsOnlyTheFirstLineIsWritten) {
    PermissionMgr::TriggerPermissionRequests(1, 60.0f);
    PermissionMgr::TriggerPermissionRequests(2, 1.5f);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "IDFA:触发申请权限OpenHomeUITimes=[1] GameTimes=[60]" + kCode,
                               "IDFA:触发申请权限OpenHomeUITimes=[2] GameTimes=[1.5]" + kCode,
                           }));
    EXPECT_FALSE(PermissionMgr::HasDefinedRequests());
}

TEST_F(PermissionMgrTest, TheTriggeredDefinitionOfGreatestPriorityAsks) {
    Define(PermissionType::Push, "push", 10, 1, 0);
    Define(PermissionType::IDFA, "idfa", 20, 2, 60);
    EXPECT_TRUE(PermissionMgr::HasDefinedRequests());

    struct Case {
        int openCount;
        float seconds;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {1, 100, {"push"}},  // the tracking request needs two entries
        {2, 30, {"push"}},   // and a minute
        {2, 60, {"idfa"}},   // both trigger: the greater priority asks alone
        {0, 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openCount);
        asked.clear();
        log.Clear();
        PermissionMgr::TriggerPermissionRequests(c.openCount, c.seconds);
        EXPECT_EQ(asked, c.asked);
        ASSERT_EQ(log.Texts().size(), 2u);
        EXPECT_EQ(log.Texts()[1], "IDFA:寻找定义的权限" + kCode);
    }
}

TEST_F(PermissionMgrTest, OnEqualPriorityTheEarlierDefinitionAsks) {
    Define(PermissionType::IDFA, "first", 5, 1, 0);
    Define(PermissionType::Push, "second", 5, 1, 0);
    PermissionMgr::TriggerPermissionRequests(1, 0);
    EXPECT_EQ(asked, std::vector<std::string>{"first"});
    EXPECT_FALSE(PermissionMgr::DefineRequest(PermissionType::IDFA,
                                              std::make_unique<ThresholdRequest>("x", 1, asked)));
}

TEST_F(PermissionMgrTest, TheFrameworkShutdownClearsTheDefinitions) {
    Define(PermissionType::Push, "push", 10, 1, 0);
    GameFramework::GameFrameEntry::Shutdown();
    EXPECT_FALSE(PermissionMgr::HasDefinedRequests());
    EXPECT_EQ(PermissionMgr::FindRequest(PermissionType::Push), nullptr);
    PermissionMgr::TriggerPermissionRequests(1, 0);
    EXPECT_TRUE(asked.empty());
}

TEST(PermissionRequestBaseTest, ParsesTheTwoThresholds) {
    struct Case {
        std::optional<std::string_view> text;
        bool parsed;
        int count;
        float seconds;
        std::string line;
    };
    const Case cases[] = {
        {"3_120", true, 3, 120, ""},
        {"2_30.5", true, 2, 30.5f, ""},
        {"1_2_3", false, 2, 60, "解析[1_2_3]参数失败，参数格式错误="},
        {"12", false, 2, 60, "解析[12]参数失败，参数格式错误="},
        {"", false, 2, 60, "解析[]参数失败，参数格式错误="},
        {"a_5", false, 2, 60, "解析参数失败，解析[a_5]时发生了异常"},
        {"4_x", false, 4, 60, "解析参数失败，解析[4_x]时发生了异常"},  // the count is already taken
        {std::nullopt, false, 2, 60, "解析参数失败，解析[]时发生了异常"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(missing)"));
        LogCapture log;
        std::vector<std::string> asked;
        ThresholdRequest request("r", 0, asked);
        EXPECT_EQ(request.Parse(c.text), c.parsed);
        EXPECT_EQ(request.needOpenUICount, c.count);
        EXPECT_EQ(request.needGameTimes, c.seconds);
        EXPECT_FALSE(request.isNeedRequestPermission);
        if (c.line.empty()) {
            EXPECT_TRUE(log.Lines().empty());
        } else {
            ASSERT_EQ(log.Texts().size(), 1u);
            EXPECT_TRUE(log.Texts()[0].starts_with(c.line)) << log.Texts()[0];
            EXPECT_TRUE(log.Texts()[0].ends_with(kCode));
        }
    }
}

TEST(PermissionRequestBaseTest, TheOtherNamesAreTheSameOperations) {
    std::vector<std::string> asked;
    ThresholdRequest request("push", 10, asked);
    request.isNeedRequestPermission = true;
    EXPECT_EQ(request.ShouldRequest(2, 60.0f), request.IsTriggered(2, 60.0f));
    EXPECT_TRUE(request.ShouldRequest(2, 60.0f));
    EXPECT_FALSE(request.ShouldRequest(1, 60.0f));
    request.RequestSystemPermission();
    EXPECT_EQ(asked, std::vector<std::string>{"push"});
}

}  // namespace
