#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Loop.h"
#include "framework/core/AppSetting.h"
#include "framework/core/FileManager.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/core/GamePath.h"
#include "framework/core/GlobalData.h"
#include "framework/core/LocalTextStore.h"
#include "framework/core/SdkServices.h"
#include "framework/core/UserDataPrefs.h"
#include "framework/resources/DataManagerPool.h"
#include "framework/resources/DataServiceLink.h"
#include "framework/resources/ILoginProcedure.h"
#include "framework/resources/ModelRegister.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace data_test {

using namespace GameFramework;

struct CoinData {
    int coins = 0;
    std::vector<std::string> unlocked;
};

struct ProgressData {
    // The default differs from 0, so a record that was not read can be told from one that was.
    int level = 1;
};

// The pattern of the game's managers, with a journal and a switch that makes saves throw.
template <class Record>
class RecordManager : public DataManagerBase {
public:
    Record record;
    bool failSave = false;
    std::vector<std::string> calls;

    // UpdataData asks for the stored record. It arrives through UpdateDataCallBack, at once from a
    // file or later from the service.
    void OnInit() override {
        calls.push_back("init");
        UpdataData(true);
    }
    // Notes the text before reading it, so the journal has an entry even for a text that
    // ReadRecord cannot use.
    void UpdateDataCallBack(const std::string& json) override {
        calls.push_back("callback " + json);
        ReadRecord(json, record);
    }
    void OnSave() override {
        // Throws before SaveRecord, so a failed save stores and uploads nothing.
        if (failSave) {
            throw std::runtime_error("disk on fire");
        }
        SaveRecord(record);
    }
    void OnRelease() override { calls.push_back("release"); }
};

class CoinManager final : public RecordManager<CoinData> {};
class ProgressManager final : public RecordManager<ProgressData> {};
// Marked for a name that differs from the test game's only in letter case.
class OtherCaseManager final : public RecordManager<ProgressData> {};
// Marked for a game of its own, with a class that is no data manager.
struct NotAManager {};

// Must match the name in the marks exactly, letter case included.
constexpr const char* kGame = "TowerDataTest";

// The order of the fields here is the order in the saved JSON, which the tests compare as whole
// text.
TOWER_REGISTER_TYPE(data_test::CoinData, type) {
    type.Field("coins", &CoinData::coins).Field("unlocked", &CoinData::unlocked);
}
TOWER_REGISTER_TYPE(data_test::ProgressData, type) {
    type.Field("level", &ProgressData::level);
}
// The flag true makes this record AutoSyn: its file lies in the user's folder, and it is fetched
// and uploaded while the service is in use.
TOWER_REGISTER_TYPE(data_test::CoinManager, type) {
    type.Base<DataManagerBase>().Mark(ModelRegister::kMark, ModelRegister{kGame, true});
}
// Not AutoSyn: its record stays in a file in the game's folder, whether the service is in use or
// not.
TOWER_REGISTER_TYPE(data_test::ProgressManager, type) {
    type.Base<DataManagerBase>().Mark(ModelRegister::kMark, ModelRegister{kGame, false});
}
TOWER_REGISTER_TYPE(data_test::OtherCaseManager, type) {
    type.Base<DataManagerBase>().Mark(ModelRegister::kMark, ModelRegister{"towerDataTest", true});
}
// Leaves out the DataManagerBase base on purpose, so that the pool finds a marked class it cannot
// use as a manager.
TOWER_REGISTER_TYPE(data_test::NotAManager, type) {
    type.Mark(ModelRegister::kMark, ModelRegister{"TowerDataBroken", true});
}

// Answers whether the data service is in use as the test says.
class ServiceSwitch final : public SdkServices {
public:
    bool inUse = false;
    bool IsUseServer() override { return inUse; }
};

// Notes what the managers ask of the data service.
class RecordingLink final : public DataServiceLink {
public:
    std::vector<std::string> asked;
    void AddGameVer(const std::string& key) override { asked.push_back("version " + key); }
    void RequestUploadGameData(const std::string& key, const std::string& json) override {
        asked.push_back("upload " + key + " " + json);
    }
    // Notes the first key alone, and at(0) throws if the pool ever asks with an empty list.
    void RequestGameDataByKeys(const std::vector<std::string>& keys) override {
        asked.push_back("fetch " + keys.at(0));
    }
};

class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The files of each test lie below its own temporary folder, so nothing carries over from
        // one test to the next.
        engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
        AppSetting::SetMineGameName(kGame);
        // A logged-in user, so that the user's folder (AutoSyn) and the game's differ.
        UserDataPrefs::OnInit();
        GlobalData::SetLoginUserID("42");
        // Comes after the folders, the game's name and the user are set, since the data paths are
        // worked out from them.
        GamePath::Instance().FindMineGamePath();
        // Keeps the services that were installed before, so that TearDown can put them back; the
        // switch is a member and dies with the fixture.
        startUpServices = SdkServices::Install(&services);
        DataServiceLink::Install(&link);
    }
    void TearDown() override { SdkServices::Install(startUpServices); }

    // Where the records of AutoSyn managers lie, under the logged-in user.
    static std::string UserFile(const std::string& key) {
        return GamePath::Instance().MineGameDataPath() + key + ".txt";
    }
    // Where the other managers' records lie, shared by all users of the game.
    static std::string GameFile(const std::string& key) {
        return GamePath::Instance().MineGameDataBasePath() + key + ".txt";
    }
    std::shared_ptr<CoinManager> Coins() { return pool.GetModel<CoinManager>(); }

    testing_support::Harness harness;
    testing_support::TempFolder temp;
    testing_support::LogCapture log;
    ServiceSwitch services;
    SdkServices* startUpServices = nullptr;
    RecordingLink link;
    // A reference to the one pool of the process, not a pool of the test's own.
    DataManagerPool& pool = DataManagerPool::Instance();
};

// Follows the records through a full life: first start without files, save, release, and a second
// start that reads them back.
TEST_F(DataManagerTest, RecordsRoundTripThroughTheirEncipheredFiles) {
    EXPECT_EQ(pool.Managers(), nullptr);
    pool.OnInit();
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "[CoinManager]设置数据是否自动同步：TruemodelRegister的值：True" +
                                   std::string(CLog::kMyGameFilter),
                               "[ProgressManager]设置数据是否自动同步：FalsemodelRegister的值：False" +
                                   std::string(CLog::kMyGameFilter),
                               "初始化DataManagerPool完成" + std::string(CLog::kCodeFilter)}));
    // Four types carry a mark, but the pool creates two managers: one other type names the game in
    // a different letter case and one belongs to another game.
    ASSERT_EQ(pool.Managers()->size(), 2u);
    EXPECT_EQ(pool.Managers()->at(0).manager->DataKey(), "CoinManager");
    EXPECT_EQ(pool.GetModel<OtherCaseManager>(), nullptr);
    EXPECT_TRUE(log.Contains("未找到[data_test.OtherCaseManager]数据管理器"));

    // A missing file hands the manager "" and it keeps its default record.
    auto coins = Coins();
    EXPECT_EQ(coins->calls, (std::vector<std::string>{"init", "callback "}));
    EXPECT_EQ(coins->record.coins, 0);
    coins->record = {250, {"hat", "cape"}};
    pool.GetModel<ProgressManager>()->record.level = 12;
    pool.SaveData();

    const std::string json = R"({"coins":250,"unlocked":["hat","cape"]})";
    EXPECT_EQ(FileManager::ReadGameData(UserFile("CoinManager")), json);
    // The raw text differs from the JSON, so the file really is enciphered and ReadGameData has
    // deciphered it.
    EXPECT_NE(FileManager::ReadFileText(UserFile("CoinManager")), json);
    EXPECT_EQ(FileManager::ReadGameData(GameFile("ProgressManager")), R"({"level":12})");
    EXPECT_FALSE(fs::exists(GameFile("CoinManager")));
    EXPECT_TRUE(link.asked.empty());  // the service is not in use

    // Changed after the last save, so the 300 found in the file below must have been written by
    // OnRelease.
    coins->record.coins = 300;
    pool.OnRelease();
    EXPECT_EQ(coins->calls.back(), "release");
    EXPECT_TRUE(pool.Managers()->empty());
    EXPECT_EQ(FileManager::ReadGameData(UserFile("CoinManager")),
              R"({"coins":300,"unlocked":["hat","cape"]})");

    pool.OnInit();
    // The test still holds the old manager, so its address cannot be reused and a different
    // pointer means a new object.
    EXPECT_NE(Coins(), coins);
    EXPECT_EQ(Coins()->record.coins, 300);
    EXPECT_EQ(Coins()->record.unlocked, (std::vector<std::string>{"hat", "cape"}));
    EXPECT_EQ(pool.GetModel<ProgressManager>()->record.level, 12);
}

// Each damaged text must be moved to a ".bad" file unchanged, after which the manager starts from
// its default record and saves into a fresh file.
TEST_F(DataManagerTest, ADamagedRecordFileIsSetAsideAndNeverWrittenOver) {
    struct Case {
        const char* label;
        bool enciphered;  // under the store's key; else under another key
        std::string plain;
    };
    const Case cases[] = {
        {"another key", false, R"({"coins":999})"},
        {"not JSON", true, R"({"coins":999)"},
        {"not an object", true, "[999]"},
        {"a value that does not fit", true, R"({"coins":"999"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = UserFile("CoinManager");
        // Clears both files left by the round before, so that the plain ".bad" name is free again.
        fs::remove(path);
        fs::remove(path + ".bad");
        // LocalTextStore writes under the key the managers read with, so those texts decipher and
        // fail later, as JSON or as a record. SaveFileByEncrypt uses another key, so that text
        // does not even decipher.
        if (c.enciphered) {
            LocalTextStore::Save("CoinManager", c.plain, true);
        } else {
            FileManager::SaveFileByEncrypt(path, c.plain);
        }
        // Taken raw and before OnInit, since the file has been moved by the time it is compared.
        const std::string damaged = FileManager::ReadFileText(path);

        pool.OnInit();
        EXPECT_EQ(Coins()->record.coins, 0);
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(FileManager::ReadFileText(path + ".bad"), damaged);

        Coins()->record.coins = 5;
        pool.SaveData();
        EXPECT_EQ(FileManager::ReadGameData(path), R"({"coins":5,"unlocked":[]})");
        // Saving the new record must not touch the file that was set aside.
        EXPECT_EQ(FileManager::ReadFileText(path + ".bad"), damaged);
        pool.OnRelease();
    }
}

// Two files that give no text at all: one of 0 bytes, and a folder standing where the file should
// be. Both are moved aside and logged as errors, unlike a missing file, which simply means a first
// start.
TEST_F(DataManagerTest, ARecordFileThatCannotBeReadOrIsEmptyIsLoggedAndKept) {
    const std::string path = UserFile("CoinManager");
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "0 bytes" : "a folder");
        // The path may hold a folder from an earlier run of the loop body, so remove_all is used;
        // plain remove fails on a folder with content.
        fs::remove_all(path);
        fs::remove_all(path + ".bad");
        fs::create_directories(fs::path(path).parent_path());
        if (empty) {
            // Opening the stream is what creates the file; nothing is written, so it stays at 0
            // bytes.
            std::ofstream(path, std::ios::binary).flush();
        } else {
            fs::create_directories(path + "/inside");
        }
        // Drops earlier messages, so that the error looked for below belongs to this round.
        log.Clear();
        pool.OnInit();
        EXPECT_EQ(Coins()->record.coins, 0);
        EXPECT_TRUE(fs::exists(path + ".bad"));
        EXPECT_FALSE(log.Texts(engine::LogLevel::Error).empty());

        Coins()->record.coins = 5;
        pool.SaveData();
        EXPECT_EQ(FileManager::ReadGameData(path), R"({"coins":5,"unlocked":[]})");
        EXPECT_TRUE(fs::exists(path + ".bad"));
        pool.OnRelease();
    }
}

TEST_F(DataManagerTest, AFileThatCannotBeSetAsideStopsTheManagersLocalWrites) {
    const std::string path = UserFile("CoinManager");
    // Enciphered under the right key but not JSON, so it deciphers and then fails to parse.
    LocalTextStore::Save("CoinManager", "coins: lots", true);
    // Every name the file could be moved to is taken.
    std::ofstream(path + ".bad") << "old";
    // Numbering starts at 2, as the first choice is ".bad" without a number; up to ".bad1000" each
    // name is occupied.
    for (int n = 2; n <= 1000; ++n) {
        std::ofstream(path + ".bad" + std::to_string(n)) << "old";
    }
    pool.OnInit();
    Coins()->record.coins = 1;
    pool.SaveData();
    // The unreadable record outlives the save. The new coins are not stored, which is the price of
    // not destroying the old text.
    EXPECT_EQ(FileManager::ReadGameData(path), "coins: lots");
    EXPECT_TRUE(log.Contains("is still in place and is not written over"));
    // The other managers save as before.
    EXPECT_TRUE(fs::exists(GameFile("ProgressManager")));
}

TEST_F(DataManagerTest, OnlyTheAccountTypesNoneTouristAndAccountWriteRecordFiles) {
    struct Case {
        AccountType type;
        bool writes;
    };
    const Case cases[] = {{AccountType::None, true},
                          {AccountType::TryGame, false},
                          {AccountType::OnlyLogin, false},
                          {AccountType::Tourist, true},
                          {AccountType::Account, true}};
    // Saved with false, so it goes to the game's folder, where ProgressManager looks for it in
    // each round.
    LocalTextStore::Save("ProgressManager", R"({"level":7})", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The release at the end of the round before may have written the file, so it is removed
        // to make the check below speak for this account type.
        fs::remove(UserFile("CoinManager"));
        ILoginProcedure::accountType(c.type);
        pool.OnInit();
        // Reads work for every account type.
        EXPECT_EQ(pool.GetModel<ProgressManager>()->record.level, 7);
        Coins()->record.coins = 3;
        // Calls the local write directly, so the account type is checked there and not just in
        // SaveData.
        Coins()->SaveLocalData(R"({"coins":3})");
        EXPECT_EQ(fs::exists(UserFile("CoinManager")), c.writes);
        pool.OnServerData("CoinManager", R"({"coins":4})");
        // The service's record is taken into memory for each account type; whether it also reaches
        // the file depends on c.writes.
        EXPECT_EQ(Coins()->record.coins, 4);
        // ReadGameData gives "" when there is no file, which is what the account types that may
        // not write expect.
        EXPECT_EQ(FileManager::ReadGameData(UserFile("CoinManager")), c.writes ? R"({"coins":4})" : "");
        pool.OnRelease();
    }
    // The data service was off throughout, so none of these saves asked it for anything.
    EXPECT_TRUE(link.asked.empty());
}

TEST_F(DataManagerTest, WhileTheServiceIsInUseAutoSynRecordsAreCountedAndUploaded) {
    services.inUse = true;
    pool.OnInit();
    // An AutoSyn manager asks the service for its record; the other reads its file.
    EXPECT_EQ(link.asked, (std::vector<std::string>{"fetch CoinManager"}));
    // No callback yet: the record has been asked for but the service has not answered.
    EXPECT_EQ(Coins()->calls, (std::vector<std::string>{"init"}));
    // Two entries, "init" and the callback, because the file was read straight away.
    EXPECT_EQ(pool.GetModel<ProgressManager>()->calls.size(), 2u);

    link.asked.clear();
    Coins()->record.coins = 8;
    pool.SaveData();
    const std::string json = R"({"coins":8,"unlocked":[]})";
    // The version is raised before the upload. ProgressManager was saved as well but asks nothing
    // of the service.
    EXPECT_EQ(link.asked, (std::vector<std::string>{"version CoinManager", "upload CoinManager " + json}));
    EXPECT_EQ(FileManager::ReadGameData(UserFile("CoinManager")), json);

    // Upload only: no file, no version; a key without a manager is passed over.
    link.asked.clear();
    fs::remove(UserFile("CoinManager"));
    pool.UploadDataByKeys({"Nobody", "CoinManager", "ProgressManager"});
    EXPECT_EQ(link.asked, (std::vector<std::string>{"upload CoinManager " + json}));
    EXPECT_FALSE(fs::exists(UserFile("CoinManager")));
    // The flag is switched off while the record is only uploaded, and must be back on or later
    // saves would skip the file.
    EXPECT_TRUE(Coins()->SaveLocalEnabled);

    // A record from the service is taken and stored, without a version; an unknown key only logs.
    link.asked.clear();
    log.Clear();
    pool.OnServerData("CoinManager", R"({"coins":40})");
    pool.OnServerData("Nobody", "{}");
    EXPECT_EQ(Coins()->record.coins, 40);
    EXPECT_EQ(FileManager::ReadGameData(UserFile("CoinManager")), R"({"coins":40})");
    EXPECT_TRUE(link.asked.empty());
    // One line for each call, so the unknown key is logged and otherwise passed over.
    EXPECT_EQ(log.Texts().size(), 2u);
    EXPECT_EQ(log.Texts()[1], "接收到服务器回传数据Key[Nobody] Info[{}]" + std::string(CLog::kCodeFilter));

    pool.UpdateDataByKeys({"ProgressManager", "CoinManager"});
    // Of the two keys asked for, just the AutoSyn one leads to a fetch; the other is merely named
    // in the log.
    EXPECT_EQ(link.asked, (std::vector<std::string>{"fetch CoinManager"}));
    EXPECT_TRUE(log.Contains("Login:账号数据同步 ------需要更新数据[ProgressManager]"));
}

TEST_F(DataManagerTest, ASaveThatThrowsStopsNeitherTheOthersNorLaterSaves) {
    services.inUse = true;
    pool.OnInit();
    link.asked.clear();
    // CoinManager stands first in the pool, so its exception comes before ProgressManager gets its
    // turn to save.
    Coins()->failSave = true;
    pool.GetModel<ProgressManager>()->record.level = 3;
    pool.SaveData();
    EXPECT_TRUE(log.Contains("保存数据[CoinManager]时发生异常=disk on fire"));
    EXPECT_EQ(FileManager::ReadGameData(GameFile("ProgressManager")), R"({"level":3})");

    // The upload-only save turns local writes back on even when it throws.
    EXPECT_THROW(pool.UploadDataByKeys({"CoinManager"}), std::runtime_error);
    EXPECT_TRUE(Coins()->SaveLocalEnabled);
    // With the switch off again, the same manager must save to its file as if nothing had
    // happened.
    Coins()->failSave = false;
    Coins()->record.coins = 2;
    pool.SaveData();
    EXPECT_EQ(FileManager::ReadGameData(UserFile("CoinManager")), R"({"coins":2,"unlocked":[]})");
}

// Saving on focus loss and quit belongs to the game's main object, which saves the preferences
// first; the pool saving on its own as well would write every manager twice.
TEST_F(DataManagerTest, FocusLossAndQuitLeaveSavingToTheGame) {
    pool.OnInit();
    harness.Step();
    Coins()->record.coins = 11;
    // Both events are sent with an unsaved change pending, so a pool that listened to either would
    // create the file.
    engine::Loop::SendFocus(false);
    engine::Loop::SendQuit();
    EXPECT_FALSE(fs::exists(UserFile("CoinManager")));
    pool.SaveData();
    EXPECT_EQ(FileManager::ReadGameData(UserFile("CoinManager")), R"({"coins":11,"unlocked":[]})");
}

TEST_F(DataManagerTest, AMarkedClassOfTheGameThatIsNoManagerIsAProgrammingError) {
    // Changes the game after SetUp has chosen the normal one, so the paths are worked out again
    // before OnInit looks for marked types.
    AppSetting::SetMineGameName("TowerDataBroken");
    GamePath::Instance().FindMineGamePath();
    EXPECT_THROW(pool.OnInit(), GameFrameworkException);
}

// Like the test with the unparsable text, but here the file is under another key and fails one
// step earlier, at deciphering. It must be protected in the same way.
TEST_F(DataManagerTest, AFileThatDoesNotDecipherAndCannotBeSetAsideIsNotWrittenOver) {
    const std::string path = UserFile("CoinManager");
    FileManager::SaveFileByEncrypt(path, R"({"coins":999})");
    const std::string damaged = FileManager::ReadFileText(path);
    std::ofstream(path + ".bad") << "old";
    for (int n = 2; n <= 1000; ++n) {
        std::ofstream(path + ".bad" + std::to_string(n)) << "old";
    }
    pool.OnInit();
    Coins()->record.coins = 1;
    pool.SaveData();
    // Compared as raw text, because the content cannot be deciphered with the store's key.
    EXPECT_EQ(FileManager::ReadFileText(path), damaged);
    EXPECT_TRUE(log.Contains("is still in place and is not written over"));
}

}  // namespace data_test
