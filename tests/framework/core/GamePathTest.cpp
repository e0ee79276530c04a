/*
 * Checks how one shared GamePath object turns the device folders, the game name and the login id
 * into paths, and how LocalTextStore keeps its records below them. The first Instance() call reads
 * the device folders and creates the general ones; FindMineGamePath then adds the game, patch and
 * user folders. Since that object keeps its paths, device settings must be in place before it is
 * first used, and a test that changes the platform calls Reset first. Names that could lead
 * outside a single folder leave the paths empty and log an error.
 */
#include "framework/core/GamePath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Device.h"
#include "engine/WebRequest.h"
#include "framework/core/AppSetting.h"
#include "framework/core/CLog.h"
#include "framework/core/FileManager.h"
#include "framework/core/GlobalData.h"
#include "framework/core/LocalTextStore.h"
#include "framework/core/UserDataPrefs.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PlatformKind;
using GameFramework::AppSetting;
using GameFramework::GamePath;
using GameFramework::GlobalData;
using GameFramework::LocalTextStore;

namespace {

// Gives a test its own temporary folder and log capture. SetUp fills in the device folders and the
// game name but leaves GamePath alone, so the test body decides when the first Instance() call
// happens.
class GamePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
        AppSetting::SetMineGameName("balltower");
    }
    // Adds a slash after the files folder, matching the joined form GamePath returns:
    // Files("LocalFile/") is the temporary files folder followed by "/LocalFile/".
    std::string Files(const std::string& rest = "") const { return temp.File("files") + "/" + rest; }

    testing_support::TempFolder temp;
    testing_support::LogCapture log;
};

TEST_F(GamePathTest, TheDeviceFoldersAreMadeOnFirstUse) {
    // No separate setup call is needed: this first access creates the four folders checked below.
    const GamePath& paths = GamePath::Instance();
    EXPECT_EQ(paths.RootPath(), Files("LocalFile/"));
    EXPECT_EQ(paths.LogPath(), Files("LocalFile/Log/"));
    EXPECT_EQ(paths.UserDataPath(), Files("LocalFile/UserData/"));
    EXPECT_EQ(paths.AssetsDataPath(), Files("LocalFile/AssetsData/"));
    for (const std::string& folder :
         {paths.RootPath(), paths.LogPath(), paths.UserDataPath(), paths.AssetsDataPath()}) {
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
    }
    EXPECT_EQ(paths.StreamingAssetsPath(), "jar:file://" + temp.File("apk/base.apk") + "!/assets");
    EXPECT_EQ(GamePath::PlatformFolder, "Android");
    // The game's folders wait for FindMineGamePath.
    EXPECT_EQ(paths.MineGameDataBasePath(), "");
    EXPECT_EQ(paths.MineGameDataPath(), "");
    EXPECT_EQ(paths.PatchMainfestPath(), "");
    EXPECT_EQ(paths.PatchAseetsPath(), "");
    EXPECT_EQ(&GamePath::Instance(), &paths);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GamePathTest, TheAndroidStreamingAddressReadsTheStreamingFolder) {
    testing_support::Harness h;
    // The file is written to the plain stream folder but requested by its package address, so the
    // test passes only if the request layer maps that address to the third folder given to
    // SetFolders.
    ASSERT_TRUE(
        GameFramework::FileManager::SaveFile(temp.File("stream/Android/balltower/ABFiles.txt"), "list"));
    auto request = engine::WebRequest::Get(GamePath::Instance().StreamingAssetsPath() +
                                           "/Android/balltower/ABFiles.txt");
    request->SendWebRequest();
    // One frame step has to be enough for the request to finish, as the result is read right after
    // it.
    h.Step();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Text(), "list");
}

TEST_F(GamePathTest, OffThePhoneTheBaseIsTheDataPathsFolder) {
    struct Case {
        PlatformKind platform;
        std::string streaming;
    };
    // The root is expected beside this folder, not in it: data path proj/Assets gives
    // proj/LocalFile/.
    const std::string data = temp.File("proj/Assets");
    const Case cases[] = {
        {PlatformKind::Editor, data + "/StreamingAssets"},
        {PlatformKind::Desktop, temp.File("stream")},
    };
    for (const Case& c : cases) {
        // Drops the paths worked out for the previous case; otherwise Instance() would return the
        // old object and the new platform and folders would have no effect.
        GamePath::Reset();
        engine::Device::SetPlatform(c.platform);
        engine::Device::SetFolders(data, temp.File("files"), temp.File("stream"));
        EXPECT_EQ(GamePath::Instance().RootPath(), temp.File("proj") + "/LocalFile/");
        EXPECT_EQ(GamePath::Instance().StreamingAssetsPath(), c.streaming);
    }
    // The phone case mixes both sources: streaming assets come from the data path plus "/Raw",
    // while the root goes back to the files folder, as on Android.
    GamePath::Reset();
    engine::Device::SetPlatform(PlatformKind::IPhone);
    EXPECT_EQ(GamePath::Instance().StreamingAssetsPath(), "file://" + data + "/Raw");
    EXPECT_EQ(GamePath::Instance().RootPath(), Files("LocalFile/"));
}

TEST_F(GamePathTest, ADeviceWithoutFoldersMakesNothing) {
    engine::Device::SetFolders("", "", "");
    const GamePath& paths = GamePath::Instance();
    // The root stays empty rather than becoming "/LocalFile/", which would point at the top of the
    // file system. One error is logged for it.
    EXPECT_EQ(paths.RootPath(), "");
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    // A valid game name is set, yet without a root there is nothing to attach it to, so the game
    // paths must stay empty too.
    GamePath::Instance().FindMineGamePath();
    EXPECT_EQ(paths.MineGameDataBasePath(), "");
    EXPECT_EQ(paths.MineGameDataPath(), "");
}

TEST_F(GamePathTest, TheGameAndUserFoldersFollowTheNameAndTheLogin) {
    GamePath& paths = GamePath::Instance();
    paths.FindMineGamePath();
    EXPECT_EQ(paths.MineGameDataBasePath(), Files("LocalFile/balltower/"));
    // With no login id stored, the user path falls back to the game's own folder.
    EXPECT_EQ(paths.MineGameDataPath(), paths.MineGameDataBasePath());
    EXPECT_EQ(paths.PatchMainfestPath(), Files("LocalFile/AssetsData/balltower/"));
    EXPECT_EQ(paths.PatchAseetsPath(), Files("LocalFile/AssetsData/balltower/Data/"));
    for (const std::string& folder :
         {paths.MineGameDataBasePath(), paths.PatchMainfestPath(), paths.PatchAseetsPath()}) {
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
    }

    GameFramework::UserDataPrefs::OnInit();  // the id lives in the user preferences
    GlobalData::SetLoginUserID("10086");
    paths.RefreshUserPath();
    EXPECT_EQ(paths.MineGameDataPath(), Files("LocalFile/balltower/10086/"));
    EXPECT_FALSE(fs::exists(paths.MineGameDataPath()));  // a refresh creates nothing
    // The second call is what creates the folder for the id that the refresh merely put into the
    // path.
    paths.FindMineGamePath();
    EXPECT_TRUE(fs::is_directory(paths.MineGameDataPath()));

    // The id passed here differs from the logged-in 10086: the folder is made for the argument,
    // not for the current user.
    paths.CreateUserFolder("20001");
    EXPECT_TRUE(fs::is_directory(Files("LocalFile/balltower/20001/")));
    paths.CreateUserFolder("");
    // Compares the captured lines of the whole test, so it also proves that none of the earlier
    // steps logged anything.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"创建用户文件夹失败，用户ID为空" +
                                                     std::string(GameFramework::CLog::kCodeFilter)}));

    log.Clear();
    // On a platform other than iOS the call logs a warning and returns an empty string.
    EXPECT_EQ(paths.GetXcodeIosPath(), "");
    EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>{"当前平台不是IOS，此方法返回null"}));
}

TEST(GamePathNameTest, NamesFromOutsideMustBeOneFolder) {
    // Two dots in a row are refused even inside a name, as in "a..b", while a single dot passes
    // below. The last entry needs its explicit length of 3; without it the string would end at the
    // zero character and become the valid name "a".
    const std::string refused[] = {
        "", ".", "..", "../x", "x/..", "a/b", "a\\b", "/", "a..b", "x\n", std::string("a\0b", 3)};
    for (const std::string& name : refused) {
        EXPECT_FALSE(GamePath::IsValidFolderName(name)) << name;
    }
    // Names are not limited to ASCII, and a leading dot is accepted.
    for (const char* name : {"balltower", "10086", "Proj", "a.b", ".hidden", "游戏", "user_1-x"}) {
        EXPECT_TRUE(GamePath::IsValidFolderName(name)) << name;
    }
}

TEST_F(GamePathTest, ARefusedGameNameGivesNoGameFolders) {
    for (const char* name : {"..", "../../etc", "a/b"}) {
        // A fresh object is needed for each name, so that no path from the previous round can hide
        // a wrong result.
        GamePath::Reset();
        AppSetting::SetMineGameName(name);
        log.Clear();
        GamePath& paths = GamePath::Instance();
        paths.FindMineGamePath();
        EXPECT_EQ(paths.MineGameDataBasePath(), "") << name;
        EXPECT_EQ(paths.MineGameDataPath(), "") << name;
        EXPECT_EQ(paths.PatchMainfestPath(), "") << name;
        EXPECT_FALSE(log.Texts(LogLevel::Error).empty()) << name;
        // The user id is valid on its own, but there is no game folder to hold it, so this must
        // create nothing. The folder listing after the loop checks that.
        paths.CreateUserFolder("10086");
    }
    // Only the device folders exist.
    std::vector<std::string> made;
    // Walks the whole temporary folder, so escapes show up as well: "../../etc" joined to
    // files/LocalFile/ would land in etc at the top of it, and ".." would be the files folder
    // itself.
    for (const auto& entry : fs::recursive_directory_iterator(temp.Path())) {
        made.push_back(fs::relative(entry.path(), temp.Path()).string());
    }
    // Directory iteration has no fixed order, so the names are sorted before the comparison.
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<std::string>{"files", "files/LocalFile", "files/LocalFile/AssetsData",
                                              "files/LocalFile/Log", "files/LocalFile/UserData"}));
}

TEST_F(GamePathTest, ARefusedUserIdGivesNoUserFolder) {
    GameFramework::UserDataPrefs::OnInit();
    GlobalData::SetLoginUserID("../other");
    GamePath& paths = GamePath::Instance();
    paths.FindMineGamePath();
    EXPECT_EQ(paths.MineGameDataBasePath(), Files("LocalFile/balltower/"));
    // A refused id gives an empty path. It does not fall back to the game folder as a missing id
    // does, which would mix this user's records with the shared ones.
    EXPECT_EQ(paths.MineGameDataPath(), "");
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    paths.CreateUserFolder("a/b");
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
    // The lines say a user id was refused without showing it.
    for (const std::string& line : log.Texts(LogLevel::Error)) {
        EXPECT_NE(line.find("the user id \"***\""), std::string::npos) << line;
        EXPECT_EQ(line.find("other"), std::string::npos) << line;
        EXPECT_EQ(line.find("a/b"), std::string::npos) << line;
    }
    // These are the places the refused ids would have reached: "../other" from
    // LocalFile/balltower/ is LocalFile/other, and "a/b" would start with a folder named a.
    EXPECT_FALSE(fs::exists(Files("LocalFile/other")));
    EXPECT_FALSE(fs::exists(Files("LocalFile/balltower/a")));
}

TEST_F(GamePathTest, TheLocalTextStoreKeepsRecordsInTheGameAndUserFolders) {
    LocalTextStore::Save("LevelData", "early", false);  // before the folders are known
    // Without a game folder the save is dropped with one error, and the read gives an empty
    // string.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(LocalTextStore::Read("LevelData", false), "");
    log.Clear();

    GameFramework::UserDataPrefs::OnInit();
    GlobalData::SetLoginUserID("10086");
    GamePath::Instance().FindMineGamePath();
    // The last argument picks the folder: false is the game's, true the user's. The same record
    // name therefore holds two independent values, and deleting the user's one leaves Level 3
    // readable.
    LocalTextStore::Save("LevelData", "{\"Level\":3}", false);
    LocalTextStore::Save("LevelData", "{\"Level\":7}", true);
    EXPECT_TRUE(fs::exists(Files("LocalFile/balltower/LevelData.txt")));
    EXPECT_TRUE(fs::exists(Files("LocalFile/balltower/10086/LevelData.txt")));
    EXPECT_EQ(LocalTextStore::Read("LevelData", false), "{\"Level\":3}");
    EXPECT_EQ(LocalTextStore::Read("LevelData", true), "{\"Level\":7}");
    LocalTextStore::Delete("LevelData", true);
    EXPECT_EQ(LocalTextStore::Read("LevelData", true), "");
    EXPECT_EQ(LocalTextStore::Read("LevelData", false), "{\"Level\":3}");
    EXPECT_TRUE(log.Lines().empty());

    // Placed outside the game folder to show how far DeleteAll reaches. The temporary stream
    // closes at the end of this statement, so the file is complete before the deletion starts.
    std::ofstream(Files("LocalFile/UserData/UserData.txt")) << "{}";
    LocalTextStore::DeleteAll();
    // The game folder itself survives and only its contents go, including the user folder below
    // it.
    EXPECT_TRUE(fs::is_directory(Files("LocalFile/balltower")));
    EXPECT_TRUE(fs::is_empty(Files("LocalFile/balltower")));
    EXPECT_TRUE(fs::exists(Files("LocalFile/UserData/UserData.txt")));
}

TEST_F(GamePathTest, DeleteAllWithoutAGameNameLeavesLocalFileAlone) {
    // Called for its side effect: it creates the UserData and Log folders, without which the two
    // streams below could not open their files.
    GamePath::Instance();
    std::ofstream(Files("LocalFile/UserData/UserData.txt")) << "{}";
    std::ofstream(Files("LocalFile/Log/log.txt")) << "line";
    // No name is set and the data path has no part to take one from.
    AppSetting::Reset();
    engine::Device::SetFolders("base.apk", temp.File("files"), temp.File("stream"));
    ASSERT_EQ(AppSetting::MineGameName(), "");
    for (const char* name : {"", ".", ".."}) {
        // The empty entry stands for the state Reset left behind, so no name is set for it.
        if (*name != '\0') {
            AppSetting::SetMineGameName(name);
        }
        log.Clear();
        // Joined to LocalFile, an empty name or "." means LocalFile itself and ".." the files
        // folder above it. Deleting the contents of either would take the preferences and logs
        // along, so the call must refuse with one error.
        LocalTextStore::DeleteAll();
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << name;
        EXPECT_TRUE(fs::exists(Files("LocalFile/UserData/UserData.txt"))) << name;
        EXPECT_TRUE(fs::exists(Files("LocalFile/Log/log.txt"))) << name;
    }
}

}  // namespace
