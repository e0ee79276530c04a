#include "framework/core/GlobalData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Time.h"
#include "framework/core/AppSetting.h"
#include "framework/core/CLog.h"
#include "framework/core/GlobalEventType.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/SdkServices.h"
#include "framework/core/UserDataPrefs.h"
#include "tests/support/TempFolder.h"

using GameFramework::AppSetting;
using GameFramework::GlobalData;
using GameFramework::MsgArgs;
using GameFramework::SDKOpenFunction;
using GameFramework::UserDataPrefs;

namespace {

// The platform side as global data asks it.
class PlatformAnswers final : public GameFramework::SdkServices {
public:
    int installDay = 0;
    bool debug = true;
    bool videoFeature = false;
    int GetDaysByFirstLaunch() override { return installDay; }
    bool IsDebugVer() override { return debug; }
    // Just the video feature follows the switch; other features are reported as closed.
    bool IsOpen(SDKOpenFunction feature) override {
        return feature == SDKOpenFunction::AdsVideo && videoFeature;
    }
};

// Points the device at a temporary folder and answers platform questions from the platform member.
// Tests may change that member at any moment, since the services hold a pointer to it, not a copy.
class GlobalDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
        // Install hands back the services in use before. They are kept so that TearDown can
        // restore them before the platform member is destroyed; otherwise the global pointer would
        // outlive its object.
        previous = GameFramework::SdkServices::Install(&platform);
        UserDataPrefs::OnInit();
    }
    void TearDown() override { GameFramework::SdkServices::Install(previous); }

    // Saves, forgets the store and loads the file again.
    static void Reload() {
        UserDataPrefs::OnSave();
        UserDataPrefs::Reset();
        UserDataPrefs::OnInit();
    }

    testing_support::TempFolder temp;
    PlatformAnswers platform;
    GameFramework::SdkServices* previous = nullptr;
};

TEST_F(GlobalDataTest, EveryPersistedValueLivesUnderItsKey) {
    struct Number {
        std::string_view key;
        std::function<int()> get;
        std::function<void(int)> set;
        int defaultValue;
    };
    // One row ties a key to its getter, setter and default, so a new stored number needs a row
    // here and a higher entry count at the end of the test. LastShowEvaluateUIDay is the one row
    // whose default is -1.
    const Number numbers[] = {
        {"GF_Vibration", GlobalData::Vibration, GlobalData::SetVibration, 0},
        {"GF_FirstStart", GlobalData::IsFirstStart, GlobalData::SetIsFirstStart, 0},
        {"Day", GlobalData::Day, GlobalData::SetDay, 0},
        {"GF_CommonGold", GlobalData::CommonGold, GlobalData::SetCommonGold, 0},
        {"GF_IsShowEvaluate", GlobalData::IsShowEvaluate, GlobalData::SetIsShowEvaluate, 0},
        {"GF_LastShowEvaluateUIDay", GlobalData::LastShowEvaluateUIDay, GlobalData::SetLastShowEvaluateUIDay,
         -1},
        {"GF_ShowEvaluateUICount", GlobalData::ShowEvaluateUICount, GlobalData::SetShowEvaluateUICount, 0},
        {"GF_ClickUserProtocol", GlobalData::ClickUserProtocol, GlobalData::SetClickUserProtocol, 0},
        {"GF_NoticeCount", GlobalData::NoticeCount, GlobalData::SetNoticeCount, 0},
        {"GF_IDFAIsOpen", GlobalData::IDFAIsOpen, GlobalData::SetIDFAIsOpen, 0},
        {"GF_ReceiveAward", GlobalData::IDFAReceiveAward, GlobalData::SetIDFAReceiveAward, 0},
        {"GF_LoginUserID", GlobalData::IsSynLocalData, GlobalData::SetIsSynLocalData, 0},
    };
    struct Text {
        std::string_view key;
        std::function<std::string()> get;
        std::function<void(const std::string&)> set;
    };
    const Text texts[] = {
        {"GF_MineGameMainGame", GlobalData::MineGameMainGame, GlobalData::SetMineGameMainGame},
        {"GF_IDFATouchtime", GlobalData::IDFATouchtime, GlobalData::SetIDFATouchtime},
        {"GF_NoticeTouchtime", GlobalData::NoticeTouchtime, GlobalData::SetNoticeTouchtime},
        {"GF_LoginUserID", GlobalData::LoginUserID, GlobalData::SetLoginUserID},
    };

    // Nothing has been stored yet, so these reads show the defaults. The volumes start at 1, not
    // 0.
    EXPECT_EQ(GlobalData::MusicGameVolume(), 1.0f);
    EXPECT_EQ(GlobalData::SoundGameVolume(), 1.0f);
    for (const Number& n : numbers) {
        EXPECT_EQ(n.get(), n.defaultValue) << n.key;
    }
    for (const Text& t : texts) {
        EXPECT_EQ(t.get(), "") << t.key;
    }

    GlobalData::SetMusicGameVolume(0.25f);
    // Zero is chosen because it differs from the default of 1: a stored zero must not be taken for
    // a missing value.
    GlobalData::SetSoundGameVolume(0.0f);
    // Counting up gives the twelve rows the distinct values 11 to 22, so two accessors that
    // swapped keys would be noticed.
    int value = 11;
    for (const Number& n : numbers) {
        n.set(value++);
    }
    for (const Text& t : texts) {
        t.set(std::string(t.key) + "-text");
    }
    Reload();

    EXPECT_EQ(UserDataPrefs::GetFloat("MusicGameVolume"), 0.25f);
    EXPECT_EQ(GlobalData::MusicGameVolume(), 0.25f);
    EXPECT_EQ(GlobalData::SoundGameVolume(), 0.0f);
    // Starts again at 11 to walk the rows in the same order. The value is raised only in the
    // second check, after both the raw key and the getter have been compared with it.
    value = 11;
    for (const Number& n : numbers) {
        EXPECT_EQ(UserDataPrefs::GetInt(n.key), value) << n.key;
        EXPECT_EQ(n.get(), value++) << n.key;
    }
    for (const Text& t : texts) {
        EXPECT_EQ(UserDataPrefs::GetString(t.key), std::string(t.key) + "-text") << t.key;
        EXPECT_EQ(t.get(), std::string(t.key) + "-text") << t.key;
    }
    // The login id and the sync flag share a key, each in its own field.
    EXPECT_EQ(GlobalData::IsSynLocalData(), 22);
    // Twelve numbers, four texts and two volumes make 18 values; the shared login key brings that
    // down to 17 entries.
    EXPECT_EQ(UserDataPrefs::Entries().size(), 17u);
}

TEST_F(GlobalDataTest, DerivedValuesAskThePlatformEveryTime) {
    struct Case {
        bool debug;
        bool versionPackage;
        bool release;
    };
    // A build counts as a release when the platform says it is not a debug version or when the
    // package flag is set. The third case shows that the flag wins over a debug platform.
    for (const Case c : {Case{true, false, false}, Case{false, false, true}, Case{true, true, true}}) {
        platform.debug = c.debug;
        AppSetting::IsVersionPackage = c.versionPackage;
        GlobalData::SetJumpVideo(true);
        GlobalData::SetHideVideo(true);
        EXPECT_EQ(GlobalData::IsReleaseVersion(), c.release);
        // The test switches read false in a release build, whatever was set.
        EXPECT_EQ(GlobalData::JumpVideo(), !c.release);
        EXPECT_EQ(GlobalData::HideVideo(), !c.release);
    }
    // The flag is static, so it is put back for whatever runs next in the same process.
    AppSetting::IsVersionPackage = false;

    // Changed after setup and visible in the very next read, so the answer is not kept from an
    // earlier call.
    platform.installDay = 4;
    EXPECT_EQ(GlobalData::InstallDay(), 4);
    EXPECT_FALSE(GlobalData::ActiveVideoBtn());
    platform.videoFeature = true;
    EXPECT_TRUE(GlobalData::ActiveVideoBtn());
}

TEST_F(GlobalDataTest, ANewInstallDayIsStoredAndAnnounced) {
    std::vector<std::pair<int, int>> days;
    GameFramework::MsgDispatcher::AddEventListener(
        GameFramework::GlobalEventType::GameEnterNewDay, [&](const MsgArgs* args) {
            // The first argument is the new install day and the second the day stored before it,
            // so the step from 0 to 1 is recorded as {1, 0}.
            days.emplace_back(*GameFramework::MsgArg<int>(args, 0), *GameFramework::MsgArg<int>(args, 1));
        });
    // The first launch: no day stored, install day 0.
    platform.debug = false;
    // Stored day and install day are both 0, so nothing is announced. The same call also sets the
    // log switch from the build kind, which is why debug is changed before it.
    GlobalData::CheckNewDay();
    EXPECT_TRUE(days.empty());
    EXPECT_FALSE(GameFramework::CLog::IsShowLog);  // release build: information and warnings off

    platform.installDay = 1;
    platform.debug = true;
    GlobalData::CheckNewDay();
    EXPECT_TRUE(GameFramework::CLog::IsShowLog);
    EXPECT_EQ(days, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(GlobalData::Day(), 1);
    // The first call already stored day 1, so a repeat on the same day must stay silent.
    GlobalData::CheckNewDay();
    EXPECT_EQ(days.size(), 1u);
    Reload();
    EXPECT_EQ(GlobalData::Day(), 1);
}

TEST_F(GlobalDataTest, PausingTheGameStopsScaledTime) {
    GlobalData::PauseGame(true);
    EXPECT_TRUE(GlobalData::IsGamePause);
    // A scale of 0 halts scaled time, and resuming sets it to 1.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    GlobalData::PauseGame(false);
    EXPECT_FALSE(GlobalData::IsGamePause);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// Uses no fixture on purpose of its checks: the fixture's setup would load the preferences, and
// the last lines need them unloaded. The other values are static, so they match only while nothing
// in the process has changed them or they have been reset.
TEST(GlobalDataRunTimeTest, RunTimeValuesStartAsAtLaunch) {
    EXPECT_TRUE(GlobalData::IsUseApplicationFocus);
    EXPECT_EQ(GlobalData::MineAppName, "-1");
    EXPECT_EQ(GlobalData::EngineType, 0);
    EXPECT_EQ(GlobalData::GameName, "");
    EXPECT_EQ(GlobalData::appDefaultLangType, GameFramework::ELangType::ZH_CN);
    EXPECT_EQ(GlobalData::localELangLibrary, GameFramework::LocalELangLibrary::ZH_CN);
    EXPECT_TRUE(GlobalData::IsFirstStartGame);
    EXPECT_FALSE(GlobalData::IsLookVideo);
    EXPECT_FALSE(GlobalData::IsGamePause);
    // Persisted values read their defaults until the preferences are loaded.
    GlobalData::SetDay(3);
    EXPECT_EQ(GlobalData::Day(), 0);
    EXPECT_EQ(GlobalData::LastShowEvaluateUIDay(), -1);
}

}  // namespace
