#include "sdk/IDriveEvaluateProcedure.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Time.h"
#include "framework/core/GlobalData.h"
#include "framework/core/UserDataPrefs.h"
#include "sdk/AppUserManager.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/ReportManager.h"
#include "tests/support/Harness.h"
#include "tests/support/ScriptedPhone.h"
#include "tests/support/TempFolder.h"

namespace {

using QRXSDK::EvaluateStyle;
using Strings = std::vector<std::string>;

// The game's side: what it was asked to show and to give.
class RecordingProcedure final : public QRXSDK::IDriveEvaluateProcedure {
public:
    explicit RecordingProcedure(Strings& steps) : steps_(steps) {}

protected:
    void OpenDirveEvaluateUI() override { steps_.push_back("open"); }
    void SendReward() override { steps_.push_back("reward"); }
    void CloseDirveEvaluateUI() override { steps_.push_back("close"); }

private:
    Strings& steps_;
};

class IDriveEvaluateProcedureTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
        GameFramework::UserDataPrefs::OnInit();
        QRXSDK::ReportManager::useReportType = QRXSDK::UseReportType::ALL;
        QRXSDK::QRXSDKManager::InitSDK();
        h.Step(2);
        phone.ClearCalls();
    }

    // The keyed rating event's label and the store page, from the phone's calls.
    Strings Calls() {
        Strings calls;
        for (const std::string& call : phone.Calls()) {
            const std::string mark = "onEvent(event_id=jilihaoping,label=";
            if (const auto at = call.find(mark); at != std::string::npos) {
                calls.push_back(call.substr(at + mark.size(), call.find(')', at) - at - mark.size()));
            } else if (call.find("showEvaluate") != std::string::npos) {
                calls.push_back("store");
            }
        }
        phone.ClearCalls();
        return calls;
    }

    testing_support::TempFolder temp;
    testing_support::Harness h;
    testing_support::ScriptedPhone phone;
};

// Over (version, stars): the event's label, the store page, and the reward 5 s of real time later
// while the game's time stands still.
TEST_F(IDriveEvaluateProcedureTest, TheStarTable) {
    struct Case {
        const char* version;
        int stars;
        EvaluateStyle style;
        int minStars;
        Strings calls;
        bool rewarded;
    };
    const Case cases[] = {
        {"3.4", 4, EvaluateStyle::new3Point4, 4, {"4X", "store"}, true},
        {"3.4", 3, EvaluateStyle::new3Point4, 4, {"3X"}, false},
        {"3.5", 4, EvaluateStyle::new3Point5, 5, {"4X"}, false},
        {"3.5", 5, EvaluateStyle::new3Point5, 5, {"5X", "store"}, true},
        {"2.0", 4, EvaluateStyle::new3Point4, 4, {"4X", "store"}, true},  // kept from construction
        {"2.0", 0, EvaluateStyle::new3Point4, 4, {"0X"}, false},
    };
    engine::Time::SetTimeScale(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " " << c.stars);
        GameFramework::GlobalData::SetIsShowEvaluate(0);
        Strings steps;
        auto procedure = std::make_shared<RecordingProcedure>(steps);
        procedure->ShowDriveEvaluate(c.version);
        EXPECT_EQ(procedure->style, c.style);
        EXPECT_EQ(procedure->minStars, c.minStars);
        procedure->OnStarsChosen(c.stars);
        EXPECT_EQ(Calls(), c.calls);
        EXPECT_EQ(steps, (Strings{"open", "close"}));
        EXPECT_EQ(GameFramework::GlobalData::IsShowEvaluate(), 1);

        // A second choice changes nothing and reports nothing.
        procedure->OnStarsChosen(5);
        EXPECT_TRUE(Calls().empty());

        h.RunFor(4.9);
        EXPECT_EQ(steps.size(), 2u);
        h.RunFor(0.2);
        EXPECT_EQ(steps, c.rewarded ? (Strings{"open", "close", "reward"}) : (Strings{"open", "close"}));
    }
}

// The names the user services call reach the same flow; a procedure dropped before the reward
// still pays, and the shown flag is saved at once.
TEST_F(IDriveEvaluateProcedureTest, ThroughTheUserServicesAndDroppedBeforeTheReward) {
    Strings steps;
    QRXSDK::AppUserManager* user = QRXSDK::AppUserManager::Instance();
    ASSERT_NE(user, nullptr);
    user->SetDriveEvaluateProcedure(std::make_shared<RecordingProcedure>(steps));
    user->driveEvaluate->StartDriveEvaluate("3.5");
    user->DriveEvaluateUserChoise(5);
    EXPECT_EQ(Calls(), (Strings{"5X", "store"}));
    QRXSDK::QRXSDKManager::InitSDK();  // a later start drops the procedure
    EXPECT_EQ(user->driveEvaluate, nullptr);
    h.RunFor(5.1);
    EXPECT_EQ(steps, (Strings{"open", "close", "reward"}));
    GameFramework::UserDataPrefs::OnInit();
    EXPECT_EQ(GameFramework::GlobalData::IsShowEvaluate(), 1);
}

}  // namespace
