/*
 * Checks the static application settings, the one-time load of the project's JSON file, and the
 * parsing and validation of that file's values. AppSetting and the device folders are global
 * state, so the tests set or reset what they depend on before reading it. The load tests write
 * into a temporary streaming folder, step the load routine frame by frame and judge it by PSetting
 * and the captured log.
 */
#include "framework/core/AppSetting.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "engine/Device.h"
#include "engine/SceneObject.h"
#include "engine/WebRequest.h"
#include "framework/core/CLog.h"
#include "framework/core/GameConst.h"
#include "framework/core/ProjectSetting.h"
#include "framework/core/UpdateManager.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using engine::LogLevel;
using engine::PlatformKind;
using GameFramework::AppSetting;
using GameFramework::CLog;
using GameFramework::ELangType;
using GameFramework::LocalELangLibrary;
using GameFramework::ProjectSetting;

namespace {

// Log lines are compared whole, so the expected text needs the filter tag that ends them.
std::string Code(const std::string& line) {
    return line + std::string(CLog::kCodeFilter);
}

TEST(AppSettingTest, TheGameNameDefaultsToTheSecondToLastPartOfTheDataPath) {
    struct Case {
        const char* dataPath;
        const char* name;
    };
    // The path is split at '/', and a trailing slash leaves an empty last part, so
    // "games/Proj/Data/" gives "Data". With fewer than two parts the name is empty.
    const Case cases[] = {
        {"/data/games/Proj/Data", "Proj"},
        {"games/Proj/Data/", "Data"},
        {"Proj/Data", "Proj"},
        {"Data", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // The name is kept once it has been read, so without the reset the first case would answer
        // for the later ones.
        AppSetting::Reset();
        engine::Device::SetFolders(c.dataPath, "/p", "/s");
        EXPECT_EQ(AppSetting::MineGameName(), c.name) << c.dataPath;
    }
    // Once taken, the default stays; a set name replaces it.
    AppSetting::Reset();
    engine::Device::SetFolders("/x/Proj/Data", "/p", "/s");
    EXPECT_EQ(AppSetting::MineGameName(), "Proj");
    engine::Device::SetFolders("/x/Other/Data", "/p", "/s");
    EXPECT_EQ(AppSetting::MineGameName(), "Proj");
    AppSetting::SetMineGameName("balltower");
    EXPECT_EQ(AppSetting::MineGameName(), "balltower");
}

TEST(AppSettingTest, LocationsFollowTheDeviceAndThePlatform) {
    engine::Device::SetFolders("/apk/base", "/files", "/stream");
    AppSetting::SetMineGameName("balltower");
    // No platform has been set here; the checks use the one the device already reports.
    EXPECT_EQ(AppSetting::PlatformName(), "Android");
    EXPECT_EQ(AppSetting::DataPath(), "/apk/base/");
    EXPECT_EQ(AppSetting::PersistentDataPath(), "/files/Android/");
    EXPECT_EQ(AppSetting::PersistentDataURL(), "file:////files/Android/");
    // Without a keyword table the game's folder is its own name.
    EXPECT_EQ(AppSetting::StreamingAssetsPath(), "/stream/Android/balltower/");
    EXPECT_EQ(AppSetting::ABStreamingAssetsPath(), AppSetting::StreamingAssetsPath());
    // For this platform the streaming URL is the bare path, without the "file:" prefix that the
    // persistent one gets.
    EXPECT_EQ(AppSetting::StreamingAssetsURL(), AppSetting::StreamingAssetsPath());

    engine::Device::SetPlatform(PlatformKind::IPhone);
    EXPECT_EQ(AppSetting::PlatformName(), "iOS");
    engine::Device::SetPlatform(PlatformKind::Editor);
    EXPECT_EQ(AppSetting::PlatformName(), "Android");
    engine::Device::SetPlatform(PlatformKind::Desktop);
    EXPECT_EQ(AppSetting::PlatformName(), "");

    const std::string tool = AppSetting::ExportResBaseDir();
    EXPECT_EQ(tool.front(), '/');
    EXPECT_TRUE(tool.ends_with("/ProtoConfig/Product/AssetBundles/")) << tool;
    EXPECT_EQ(AppSetting::ExtName, engine::kBundleSuffix);
}

TEST(AppSettingTest, SettingsStartAsTheBuildGivesThem) {
    // Values are changed first, so the checks can tell that Reset restores them.
    AppSetting::IsPortrait = true;
    AppSetting::mineGameModelName = "LevelModel";
    AppSetting::BundleArtResFolders.clear();
    AppSetting::Reset();
    EXPECT_TRUE(AppSetting::isHeightCtrWidthFixedWidth);
    EXPECT_FALSE(AppSetting::IsPortrait);
    EXPECT_EQ(AppSetting::mineGameModel, GameFramework::MineGameModel::None);
    EXPECT_EQ(AppSetting::mineGameModelName, "None");
    EXPECT_EQ(AppSetting::BundleArtResFolders,
              (std::vector<std::string>{"Textures", "Prefabs", "Materials"}));
    EXPECT_EQ(static_cast<int>(AppSetting::EPlatformType), 0);
    EXPECT_FALSE(AppSetting::PSetting);
    EXPECT_EQ(GameFramework::GameConst::encryptKey.size(), 6u);
    EXPECT_EQ(GameFramework::GameConst::QRXKey.size(), 8u);
}

// Runs the load against a temporary folder. The harness is declared first, so it is built before
// the folder and the log capture and destroyed after them.
class LoadProjectSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Device::SetFolders(temp.File("data"), temp.File("persistent"), temp.File("streaming"));
        std::filesystem::create_directories(temp.File("streaming"));
        host = GameFramework::UpdateManager::Instance();
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a load starts. A second call overwrites the first text.
    void Ship(const std::string& text) { std::ofstream(temp.File("streaming/ProjectSetting.json")) << text; }
    // Runs one load to its end; answers the frames it took.
    int RunLoad() {
        // A routine with nothing to wait for ends inside StartRoutine, so the loop is skipped and
        // the answer is 0. A load that sends its request takes 1 frame.
        const engine::RoutineHandle handle = host->StartRoutine(AppSetting::LoadProjectSetting());
        int frames = 0;
        // The cap of 10 stops a load that never ends from hanging the test; the check after the
        // loop then fails.
        while (handle.IsRunning() && frames < 10) {
            h.Step();
            ++frames;
        }
        EXPECT_FALSE(handle.IsRunning());
        return frames;
    }
    // The file lies directly in the streaming folder, without the platform and game folders that
    // StreamingAssetsPath adds.
    std::string Path() const { return temp.File("streaming") + "/ProjectSetting.json"; }

    testing_support::Harness h;
    testing_support::TempFolder temp;
    testing_support::LogCapture log;
    engine::Component* host = nullptr;
};

TEST_F(LoadProjectSettingTest, AShippedFileIsReadOnce) {
    const std::string text = "{\"defaultLang\":2,\"langLibrary\":5}";
    Ship(text);
    EXPECT_EQ(RunLoad(), 1);
    ASSERT_TRUE(AppSetting::PSetting);
    EXPECT_EQ(AppSetting::PSetting->defaultLang, 2);
    EXPECT_EQ(AppSetting::PSetting->langLibrary, 5);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{Code("加载工程配置表=" + Path()),
                                                     Code("加载工程配置表成功" + text)}));

    // A second run sends nothing and keeps what it has.
    Ship("{\"defaultLang\":9}");
    // The file now says 9, so finding 2 below proves that it was not read again.
    log.Clear();
    EXPECT_EQ(RunLoad(), 0);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(engine::AsyncOperation::InFlight().empty());
    EXPECT_EQ(AppSetting::PSetting->defaultLang, 2);
}

TEST_F(LoadProjectSettingTest, AMissingFileWarnsTwiceAndIsNotAskedForAgain) {
    EXPECT_EQ(RunLoad(), 1);
    EXPECT_FALSE(AppSetting::PSetting);
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "未加载成功工程配置表，如不需要请忽略");
    EXPECT_NE(warnings[1].find("ProjectSetting.json"), std::string::npos) << warnings[1];
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());

    // The file exists now, yet the load still ends in 0 frames: the attempt is remembered, not
    // only a success.
    Ship("{\"defaultLang\":1,\"langLibrary\":3}");
    log.Clear();
    EXPECT_EQ(RunLoad(), 0);
    EXPECT_FALSE(AppSetting::PSetting);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LoadProjectSettingTest, ADamagedFileIsReportedNotReadAsDefaults) {
    // The text breaks off after a comma, so the file is found but cannot be parsed. PSetting has
    // to stay empty, because a zero-filled setting would look the same as one read from "{}".
    Ship("{\"defaultLang\":2,");
    RunLoad();
    EXPECT_FALSE(AppSetting::PSetting);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_FALSE(log.Contains("加载工程配置表成功"));
}

TEST(ProjectSettingTest, FieldsAreReadByNameAndMissingOnesStayZero) {
    struct Case {
        const char* text;
        bool parses;
        int defaultLang;
        int langLibrary;
    };
    // A field that is absent or not a 32-bit integer stays 0 without failing the parse; the string
    // "2" and 4294967296, which is 2^32, are both such values. A leading UTF-8 byte order mark is
    // skipped. Parsing fails when the root is an array or the text is empty or cut short.
    const Case cases[] = {
        {"{\"defaultLang\":3,\"langLibrary\":12,\"other\":1}", true, 3, 12},
        {"{\"langLibrary\":-1}", true, 0, -1},
        {"{}", true, 0, 0},
        {"{\"defaultLang\":\"2\",\"langLibrary\":4294967296}", true, 0, 0},  // not 32-bit integers
        {"\xEF\xBB\xBF{\"defaultLang\":1}", true, 1, 0},
        {"[1,2]", false, 0, 0},
        {"", false, 0, 0},
        {"{\"defaultLang\":", false, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<ProjectSetting> setting = ProjectSetting::Parse(c.text);
        ASSERT_EQ(setting.has_value(), c.parses) << c.text;
        if (setting) {
            EXPECT_EQ(setting->defaultLang, c.defaultLang) << c.text;
            EXPECT_EQ(setting->langLibrary, c.langLibrary) << c.text;
        }
    }
}

TEST(ProjectSettingTest, VerifyLangValueAcceptsOnlyValidLanguages) {
    struct Case {
        int defaultLang;
        int langLibrary;
        bool accepted;
        const char* line;  // the information line of a refusal
    };
    // The rows sit on the edges: 0 and 14 pass as default language while -1 and 15 do not; -1, 1
    // and 32766 pass as library while -2, 0 and 32767 do not. Only the library's message carries
    // the refused number.
    const Case cases[] = {
        {0, 1, true, ""},
        {14, -1, true, ""},
        {2, 32766, true, ""},
        {15, 1, false, "DefaultLang格式错误"},
        {-1, 1, false, "DefaultLang格式错误"},
        {0, 0, false, "LangLibrary格式错误0"},
        {0, 32767, false, "LangLibrary格式错误32767"},
        {0, -2, false, "LangLibrary格式错误-2"},
        {0, INT_MAX, false, "LangLibrary格式错误2147483647"},
    };
    for (const Case& c : cases) {
        testing_support::LogCapture log;
        ProjectSetting setting;
        // The lower-case fields hold the raw numbers and the capitalised ones the enum values
        // taken from them on success. After a refusal both must still be the EN set here.
        setting.DefaultLang = ELangType::EN;
        setting.LangLibrary = LocalELangLibrary::EN;
        setting.defaultLang = c.defaultLang;
        setting.langLibrary = c.langLibrary;
        EXPECT_EQ(setting.VerifyLangValue(), c.accepted) << c.defaultLang << " " << c.langLibrary;
        if (c.accepted) {
            EXPECT_TRUE(log.Lines().empty());
            EXPECT_EQ(static_cast<int>(setting.DefaultLang), c.defaultLang);
            EXPECT_EQ(static_cast<int>(setting.LangLibrary), c.langLibrary);
        } else {
            EXPECT_EQ(log.Texts(LogLevel::Info),
                      (std::vector<std::string>{std::string(c.line) + std::string(CLog::kMyGameFilter)}));
            EXPECT_EQ(setting.DefaultLang, ELangType::EN);
            EXPECT_EQ(setting.LangLibrary, LocalELangLibrary::EN);
        }
    }
}

}  // namespace
