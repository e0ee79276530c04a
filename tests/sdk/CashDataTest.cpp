/*
 * Checks how the SDK's cached record is kept in memory, written as JSON and read back.
 * CashDataUtility holds one shared record, so Reset is used to drop it before a load has to prove
 * what came from the file. The file's path depends on the device folders and the game name, both
 * set by the fixture before each test. The tests cover a full round trip, lookups in the guide
 * lists, damaged files and a path that cannot be built.
 */
#include "sdk/CashData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Device.h"
#include "framework/core/AppSetting.h"
#include "framework/core/FileManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using GameFramework::AppSetting;
using QRXSDK::CashData;
using QRXSDK::CashDataUtility;
using QRXSDK::GuideCashData;

class CashDataTest : public ::testing::Test {
protected:
    // Both values go into the path: the files folder gives LocalFile/UserData, and the name Tower
    // gives TowerCashData.txt.
    void SetUp() override {
        engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
        AppSetting::SetMineGameName("Tower");
    }
    std::string Folder() const { return temp.File("files/LocalFile/UserData"); }
    std::string File() const { return Folder() + "/TowerCashData.txt"; }
    // Creates the folder first because nothing has been saved yet when a case writes its file.
    // Binary mode keeps the bytes as given, so they can be compared exactly later.
    void Write(const std::string& text) const {
        fs::create_directories(Folder());
        std::ofstream(File(), std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty text, so whether it exists has to be checked
    // separately.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing_support::TempFolder temp;
    testing_support::LogCapture log;
};

TEST_F(CashDataTest, TheCacheRoundTripsThroughItsFile) {
    EXPECT_EQ(CashDataUtility::FilePath(), File());
    CashData& cash = CashDataUtility::SDKCashData();
    cash.GameIsplayed = {"Tower", "塔"};
    cash.lastGameName = "Tower";
    // The lookup adds an entry with count 0 when the id is new and returns a pointer into the
    // list. The pointer is used at once because a later lookup may append and move the entries.
    CashData::GetGuideCashData(2, cash.StartguideCount)->count = 3;
    CashData::GetGuideCashData(5, cash.StartguideCount);
    CashData::GetGuideCashData(2, cash.CompleteguideCount)->count = 1;
    CashDataUtility::SaveCashData();
    const std::string json =
        R"({"GameIsplayed":["Tower","\u5854"],"lastGameName":"Tower","StartguideCount":[{"guideId":2,"count":3},)"
        R"({"guideId":5,"count":0}],"CompleteguideCount":[{"guideId":2,"count":1}]})";
    EXPECT_EQ(Read(File()), json);
    EXPECT_TRUE(log.Contains("缓存SDK数据:" + json));

    // Empties the record in memory, so that the values checked after the load can have come just
    // from the file.
    CashDataUtility::Reset();
    EXPECT_TRUE(CashDataUtility::SDKCashData().GameIsplayed.empty());
    CashDataUtility::LoadCashData();
    const CashData& loaded = CashDataUtility::SDKCashData();
    EXPECT_EQ(loaded.GameIsplayed, (std::vector<std::string>{"Tower", "塔"}));
    EXPECT_EQ(loaded.StartguideCount, (std::vector<GuideCashData>{{2, 3}, {5, 0}}));
    EXPECT_EQ(loaded.CompleteguideCount, (std::vector<GuideCashData>{{2, 1}}));
    EXPECT_TRUE(log.Contains("读取SDK数据:" + json));
}

TEST_F(CashDataTest, GuideLookupsAppendOnceAndFindNothingInAMissingList) {
    // Id 1 is there twice and the first entry wins, giving 4 and not 9.
    CashData::GuideList list = std::vector<GuideCashData>{{1, 4}, {1, 9}};
    EXPECT_EQ(CashData::GetGuideCashData(1, list)->count, 4);
    EXPECT_EQ(CashData::GetGuideCashData(7, list)->count, 0);
    EXPECT_EQ(list->size(), 3u);
    // The second lookup of id 7 finds the entry added by the first and returns its address, so the
    // list stays at three.
    EXPECT_EQ(CashData::GetGuideCashData(7, list), &list->back());
    // A list without a value is not the same as an empty one: nothing is appended and the lookup
    // returns nullptr.
    CashData::GuideList missing;
    EXPECT_EQ(CashData::GetGuideCashData(1, missing), nullptr);
}

// A file that does not read as the record is moved aside with an error line and the cache starts
// empty; the next save writes a fresh file beside it. JSON null and missing members are no damage.
TEST_F(CashDataTest, ADamagedFileIsSetAsideAndTheCacheStartsEmpty) {
    struct Case {
        const char* what;
        std::string text;
        bool damaged;
    };
    // Wrong types count as damage just like broken JSON: the text "1" is not turned into a number,
    // and 4294967296 is one more than 32 bits can hold. The row order matters, because the checks
    // after the loop read the record left by the last row.
    const Case cases[] = {
        {"not JSON", "{\"GameIsplayed\":[\"Tow", true},
        {"empty", "", true},
        {"an array", "[1,2]", true},
        {"a list of numbers", R"({"GameIsplayed":[1]})", true},
        {"a counter of text", R"({"StartguideCount":[{"guideId":"1","count":2}]})", true},
        {"a count too large", R"({"StartguideCount":[{"guideId":1,"count":4294967296}]})", true},
        {"null", "null", false},
        {"missing lists", R"({"lastGameName":"A"})", false},
    };
    for (const Case& c : cases) {
        CashDataUtility::Reset();
        // A leftover value, to show that loading a damaged file clears the record and does not
        // keep what was there.
        CashDataUtility::SDKCashData().lastGameName = "before";
        // Removes the file set aside by the row before, which would otherwise make the check for a
        // .bad file pass or fail wrongly.
        fs::remove_all(Folder());
        Write(c.text);
        log.Clear();
        CashDataUtility::LoadCashData();
        const CashData& cash = CashDataUtility::SDKCashData();
        EXPECT_TRUE(cash.GameIsplayed.empty()) << c.what;
        EXPECT_EQ(fs::exists(File() + ".bad"), c.damaged) << c.what;
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), c.damaged ? 1u : 0u) << c.what;
        if (c.damaged) {
            EXPECT_EQ(Read(File() + ".bad"), c.text) << c.what;
            EXPECT_EQ(cash.lastGameName, "") << c.what;
            // After damage the lists exist and are empty, so guide lookups can append to them
            // again.
            EXPECT_EQ(cash.StartguideCount, std::vector<GuideCashData>{}) << c.what;
            CashDataUtility::SaveCashData();
            EXPECT_EQ(Read(File() + ".bad"), c.text) << c.what;
            EXPECT_EQ(Read(File()),
                      R"({"GameIsplayed":[],"lastGameName":"","StartguideCount":[],"CompleteguideCount":[]})")
                << c.what;
        }
    }
    // From the last row: a list missing in the file has no value afterwards, in contrast to the
    // empty lists left after damage.
    EXPECT_FALSE(CashDataUtility::SDKCashData().StartguideCount.has_value());
    EXPECT_EQ(CashDataUtility::SDKCashData().lastGameName, "A");
}

TEST_F(CashDataTest, AMissingFileLeavesTheCacheAndAGameNameCannotLeaveTheFolder) {
    // With no file to read, loading still marks the cache as loaded and leaves the values already
    // in memory alone.
    CashDataUtility::SDKCashData().lastGameName = "kept";
    CashDataUtility::LoadCashData();
    EXPECT_TRUE(CashDataUtility::IsLoaded());
    EXPECT_EQ(CashDataUtility::SDKCashData().lastGameName, "kept");
    EXPECT_FALSE(log.Contains("读取SDK数据"));

    // A name that would climb out of the folder gives an empty path. Saving and loading then log
    // one error each, which makes the two counted below.
    AppSetting::SetMineGameName("../Tower");
    EXPECT_EQ(CashDataUtility::FilePath(), "");
    log.Clear();
    CashDataUtility::SaveCashData();
    CashDataUtility::LoadCashData();
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
    // This is where UserData/../TowerCashData.txt would have ended up, one folder above the
    // intended one.
    EXPECT_FALSE(fs::exists(temp.File("files/LocalFile/TowerCashData.txt")));
}

}  // namespace
