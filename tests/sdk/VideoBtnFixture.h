#pragma once

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "framework/core/AppSetting.h"
#include "sdk/AdsManager.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/ReportManager.h"
#include "sdk/VideoBtnManager.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedPhone.h"

namespace video_btn_test {

using QRXSDK::BtnShowType;
using QRXSDK::VideFlag;
using QRXSDK::VideoBtnData;

inline VideoBtnData Row(std::int32_t id, VideFlag flag, BtnShowType show, std::int32_t audio,
                        std::string label) {
    VideoBtnData row;
    row.id = id;
    row.videFlag = flag;
    row.showType = show;
    row.AudioId = audio;
    row.ReportLable = std::move(label);
    return row;
}

// The bridge started, both analytics styles on and a small button table:
//   1 revive: Flag2, shows again after every video, no sound, label "relive";
//   2 gift: Flag1, shows once, sound 1000, no label;
//   3 on request only: Flag3, label "cond".
class VideoBtnFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameFramework::AppSetting::SetMineGameName("Tower");
        QRXSDK::ReportManager::useReportType = QRXSDK::UseReportType::ALL;
        QRXSDK::VideoBtnManager::SetVideoBtnData({
            {1, Row(1, VideFlag::Flag2, BtnShowType::MultipleShow, -1, "relive")},
            {2, Row(2, VideFlag::Flag1, BtnShowType::SingleShow, 1000, "")},
            {3, Row(3, VideFlag::Flag3, BtnShowType::Condition, 7, "cond")},
        });
        QRXSDK::QRXSDKManager::InitSDK();
        h.Step(2);
        phone.ClearCalls();
    }

    // The phone's calls that matter to the video buttons, shortened:
    //   "track1" (trackVideoStatic), "video_click" (an analytics record), "videoalive|Tower"
    //   (a keyed event and its label), "showVideo", "toast".
    std::vector<std::string> Events() {
        static const std::regex track(R"(trackVideoStatic\(type=(\d+)\))");
        static const std::regex record(R"(onNewEvent\(eventId=(video_[A-Za-z]+))");
        static const std::regex keyed(R"(\.onEvent\(event_id=([^,]*),label=([^,]*),n=1\))");
        std::vector<std::string> events;
        for (const std::string& call : phone.Calls()) {
            std::smatch m;
            if (std::regex_search(call, m, track)) {
                events.push_back("track" + m[1].str());
            } else if (std::regex_search(call, m, record)) {
                events.push_back(m[1].str());
            } else if (std::regex_search(call, m, keyed)) {
                events.push_back(m[1].str() + "|" + m[2].str());
            } else if (call.find("showVideoStatic") != std::string::npos) {
                events.push_back("showVideo");
            } else if (call.find("showToast") != std::string::npos) {
                events.push_back("toast");
            }
        }
        phone.ClearCalls();
        return events;
    }

    // How the phone answers every video request from now on: "0" watched, else not, 1 s later.
    void VideoAnswer(const std::string& result) {
        ASSERT_TRUE(phone.UseProfile(
            R"({"videos": {"showVideoStatic": [{"callback": "afterVideo", "data": {"videoFlag": "{flag}", "result": ")" +
            result + R"("}, "after": 1}]}})"));
    }

    testing_support::Harness h;
    testing_support::ScriptedPhone phone;
    testing_support::LogCapture log;
};

}  // namespace video_btn_test
