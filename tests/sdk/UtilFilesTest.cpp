/*
 * Checks how Util stores its two files, the login record and the purchase list, and how it reads
 * user text and JSON arrays into maps and records. In the file tests Util saves a record,
 * ReadPlain deciphers the bytes with a separate reader so the stored text itself can be compared,
 * and Util then reads the record back. WriteCipher works the other way and plants text for Util to
 * read. SetUp has to give the device its folders and the app its game name before a test body asks
 * for a path.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "framework/core/AppSetting.h"
#include "framework/core/BuildSettings.h"
#include "framework/core/FileManager.h"
#include "framework/core/GamePath.h"
#include "sdk/Util.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XxteaReference.h"

namespace {

using GameFramework::FileManager;
using GameFramework::LoginUserData;
using QRXSDK::Commodity;
using QRXSDK::Util;
namespace xxtea = testing_support::xxtea_reference;

// The plain text of a stored file, deciphered by the independent reader.
std::string ReadPlain(const std::string& path) {
    const auto bytes = FileManager::ReadFileBytes(path);
    EXPECT_TRUE(bytes.has_value());
    std::vector<std::uint8_t> plain;
    // Uses the build's own key, so the tests hold Util to the cipher format of the reference code
    // as well as to the text.
    EXPECT_TRUE(xxtea::Decrypt(*bytes, std::string(GameFramework::BuildSettings::EncryptKey), plain));
    return std::string(plain.begin(), plain.end());
}

// Enciphers the text with the build's key, so that a reader gets past deciphering and meets the
// bad text itself. The function has to return void for ASSERT_TRUE to compile, and a failed save
// ends this helper only, not the test that called it.
void WriteCipher(const std::string& path, const std::string& plain) {
    FileManager::CheckFileSavePath(path);
    const std::vector<std::uint8_t> cipher =
        xxtea::Encrypt(std::vector<std::uint8_t>(plain.begin(), plain.end()),
                       std::string(GameFramework::BuildSettings::EncryptKey));
    ASSERT_TRUE(FileManager::SaveFileBytes(path, cipher));
}

class UtilFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
        // The game name becomes the front of the purchase file's name: "Tower" gives
        // TowerIapCommodity.txt.
        GameFramework::AppSetting::SetMineGameName("Tower");
    }
    // A member rather than a local of SetUp, so that the folder object lives on through the test
    // body.
    testing_support::TempFolder temp;
};

TEST_F(UtilFilesTest, TheLoginFileKeepsTheRecordButNeverThePassword) {
    // With no file there is no record at all, which a caller can tell apart from a record with
    // empty fields.
    EXPECT_EQ(Util::ReadLoginUserInfo(), std::nullopt);
    LoginUserData user;
    user.userId = "42";
    user.password = "hunter2";
    user.nickName = "Tom";
    user.deviceId = "dev";
    ASSERT_TRUE(Util::SaveLoginUserInfo(user));

    const std::string path = GameFramework::GamePath::Instance().UserDataPath() + "LoginUserInfo.txt";
    EXPECT_EQ(Util::LoginUserInfoPath(), path);
    const std::string plain = ReadPlain(path);
    // Searches the whole text, so the password would be found under any member name, not just its
    // own.
    EXPECT_EQ(plain.find("hunter2"), std::string::npos);
    const nlohmann::ordered_json stored = nlohmann::ordered_json::parse(plain);
    // All 24 members are written, also the ones without a value, and ordered_json keeps them in
    // file order, so begin() is the first one written.
    ASSERT_EQ(stored.size(), 24u);
    EXPECT_EQ(stored.begin().key(), "userId");
    EXPECT_EQ(stored["userId"], "42");
    EXPECT_TRUE(stored["password"].is_null());
    EXPECT_TRUE(stored["email"].is_null());  // absent

    const auto read = Util::ReadLoginUserInfo();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->userId, "42");
    EXPECT_EQ(read->nickName, "Tom");
    EXPECT_EQ(read->deviceId, "dev");
    // The null in the file comes back as empty text, so a reader cannot tell a withheld password
    // from one that was never set.
    EXPECT_EQ(read->password, "");

    Util::DeleteLoginInfo();
    EXPECT_FALSE(FileManager::IsFileExists(path));
}

TEST_F(UtilFilesTest, PurchaseRecordsKeepTheirOrderAndMembers) {
    // Here a missing file reads as an empty list, where the login reader returns nullopt.
    EXPECT_TRUE(Util::ReadCommodityInfo().empty());
    const std::vector<Commodity> records = {{"coins_1", "consumable", 1, "2026-12-30 10:00:00"},
                                            {"no_ads", "non_consumable", 0, ""}};
    ASSERT_TRUE(Util::SaveCommodityInfo(records));
    const std::string path = GameFramework::GamePath::Instance().UserDataPath() + "TowerIapCommodity.txt";
    EXPECT_EQ(Util::CommodityInfoPath(), path);
    // Comparing the text as a whole pins the member names, their order, the lack of spaces and the
    // order of the records. An empty dataTime is stored as "", not as null.
    EXPECT_EQ(
        ReadPlain(path),
        R"([{"GameKey":"coins_1","productType":"consumable","state":1,"dataTime":"2026-12-30 10:00:00"},)"
        R"({"GameKey":"no_ads","productType":"non_consumable","state":0,"dataTime":""}])");
    EXPECT_EQ(Util::ReadCommodityInfo(), records);

    // Saving an empty list counts as a success and replaces both records, so none of them comes
    // back.
    ASSERT_TRUE(Util::SaveCommodityInfo({}));
    EXPECT_TRUE(Util::ReadCommodityInfo().empty());
}

// A damaged file is set aside, never read as an empty record that a later save overwrites it with.
TEST_F(UtilFilesTest, StoredFilesThatDoNotReadAreSetAside) {
    struct Case {
        const char* what;
        std::string plain;
        bool login;
    };
    // The login texts fail at three different steps: one is not JSON, one is JSON of the wrong
    // shape, and one has the right shape but a list where text is wanted. The purchase texts
    // repeat the last two, with an object in place of the list and text in place of the number in
    // state.
    const Case cases[] = {
        {"login: not JSON", "{userId", true},
        {"login: an array", "[1]", true},
        {"login: a field of the wrong type", R"({"userId":[1]})", true},
        {"purchases: an object", R"({"GameKey":"a"})", false},
        {"purchases: a record of the wrong type", R"([{"state":"x"}])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.login ? Util::LoginUserInfoPath() : Util::CommodityInfoPath();
        WriteCipher(path, c.plain);
        // Made anew for each case, so an error logged by an earlier one cannot satisfy the check
        // below.
        testing_support::LogCapture log;
        if (c.login) {
            EXPECT_EQ(Util::ReadLoginUserInfo(), std::nullopt);
        } else {
            EXPECT_TRUE(Util::ReadCommodityInfo().empty());
        }
        EXPECT_FALSE(log.Texts(engine::LogLevel::Error).empty());
        EXPECT_FALSE(FileManager::IsFileExists(path));
        EXPECT_TRUE(FileManager::IsFileExists(path + ".bad"));
        // Cases of the same kind share a path. A ".bad" file left here would let the next case
        // pass without a new one being made.
        FileManager::DelFile(path + ".bad");
    }
    // Bytes that do not decipher at all.
    const std::string path = Util::LoginUserInfoPath();
    ASSERT_TRUE(FileManager::SaveFile(path, "plain bytes"));
    EXPECT_EQ(Util::ReadLoginUserInfo(), std::nullopt);
    EXPECT_TRUE(FileManager::IsFileExists(path + ".bad"));
    FileManager::DelFile(path + ".bad");
}

TEST_F(UtilFilesTest, UserTextsReadAsMapsAndRecords) {
    struct Case {
        const char* data;
        std::map<std::string, std::string, std::less<>> map;
    };
    // The first of two equal keys wins (12, not 99), and a piece without "=" is dropped. A piece
    // splits at its first "=", and the key is trimmed but the value is not: " k = v=w " gives "k"
    // and " v=w ". A comma ends a value, so "A,B" leaves "A", and "B" is dropped.
    const Case cases[] = {
        {"{userId=12, nickName=Tom, userId=99, x}", {{"userId", "12"}, {"nickName", "Tom"}}},
        {"{a=}", {{"a", ""}}},
        {"{{ k = v=w }}", {{"k", " v=w "}}},
        {"{city=A,B}", {{"city", "A"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(Util::DataParseUserInfo(c.data), c.map);
    }
    {
        testing_support::LogCapture log;
        // Absent text gives no map and a log line, while the empty text in the cases above gives
        // an empty map.
        EXPECT_EQ(Util::DataParseUserInfo(std::nullopt), std::nullopt);
        EXPECT_TRUE(log.Contains("解析登陆用户数据时发生错误Data="));
    }
    testing_support::LogCapture log;
    // Stricter than DataParseUserInfo, which takes empty text as an empty map.
    EXPECT_EQ(Util::ResolveUserInfo(""), std::nullopt);
    EXPECT_TRUE(log.Contains("Login:用户数据解析失败，用户数据为空"));
    const auto user = Util::ResolveUserInfo("{userId=7, nickName=Ann, other=1}");
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->userId, "7");
    EXPECT_EQ(user->nickName, "Ann");
    EXPECT_EQ(user->email, "");
}

TEST_F(UtilFilesTest, ArraysReadAsListsOfObjects) {
    const auto list = Util::DataParses(R"([{"a":1},5])");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(Util::GetText((*list)[0], "a"), "1");
    // An element that is not an object keeps its place as an empty entry, so positions in the list
    // still match the array.
    EXPECT_FALSE((*list)[1].has_value());
    EXPECT_EQ(Util::DataParses(R"({"a":1})"), std::nullopt);
    EXPECT_EQ(Util::DataParses("nope"), std::nullopt);
}

}  // namespace
