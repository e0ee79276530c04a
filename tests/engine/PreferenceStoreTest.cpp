#include "engine/PreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    std::string Raw() const {
        std::ifstream in(PreferenceStore::FilePath(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void WriteFile(std::string_view text) const {
        std::ofstream(temp.Path() / PreferenceStore::kFileName, std::ios::binary) << text;
    }

    testing_support::TempFolder temp;
    testing_support::LogCapture log;
};

TEST_F(PreferenceStoreTest, TypedValuesWithDefaults) {
    PreferenceStore::SetInt("ELangType", 2);
    PreferenceStore::SetFloat("Debugger.Scale", 1.5f);
    PreferenceStore::SetString("Name", "\xe7\x8e\xa9\xe5\xae\xb6");
    EXPECT_EQ(PreferenceStore::GetInt("ELangType"), 2);
    EXPECT_EQ(PreferenceStore::GetFloat("Debugger.Scale"), 1.5f);
    EXPECT_EQ(PreferenceStore::GetString("Name"), "\xe7\x8e\xa9\xe5\xae\xb6");

    // A key holds one type; asking for another answers the default.
    EXPECT_EQ(PreferenceStore::GetFloat("ELangType", 9.0f), 9.0f);
    EXPECT_EQ(PreferenceStore::GetString("ELangType", "d"), "d");
    PreferenceStore::SetString("ELangType", "EN");
    EXPECT_EQ(PreferenceStore::GetInt("ELangType", -1), -1);
    EXPECT_EQ(PreferenceStore::GetInt("missing", 4), 4);

    EXPECT_TRUE(PreferenceStore::HasKey("Name"));
    PreferenceStore::DeleteKey("Name");
    EXPECT_FALSE(PreferenceStore::HasKey("Name"));
    PreferenceStore::DeleteAll();
    EXPECT_FALSE(PreferenceStore::HasKey("ELangType"));

    PreferenceStore::SetFloat("bad", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(PreferenceStore::HasKey("bad"));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(PreferenceStoreTest, SavedValuesComeBackFromTheFolder) {
    PreferenceStore::SetFolder(temp.Path() / "prefs");
    PreferenceStore::SetInt("i", -7);
    PreferenceStore::SetFloat("f", 0.1f);
    PreferenceStore::SetFloat("whole", 3.0f);
    PreferenceStore::SetString("s", "quote \" and \\ and\nline");
    ASSERT_TRUE(PreferenceStore::Save());
    EXPECT_FALSE(fs::exists(PreferenceStore::FilePath().string() + ".tmp"));

    PreferenceStore::Reset();
    EXPECT_FALSE(PreferenceStore::HasKey("i"));
    PreferenceStore::SetFolder(temp.Path() / "prefs");
    EXPECT_EQ(PreferenceStore::GetInt("i"), -7);
    EXPECT_EQ(PreferenceStore::GetFloat("f"), 0.1f);
    EXPECT_EQ(PreferenceStore::GetFloat("whole"), 3.0f);
    EXPECT_EQ(PreferenceStore::GetInt("whole", 1), 1);
    EXPECT_EQ(PreferenceStore::GetString("s"), "quote \" and \\ and\nline");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAsideNotOverwritten) {
    for (const char* text : {"{\"a\":1,", "[1,2]", "{\"a\":true}", "{\"big\":4294967296}"}) {
        SCOPED_TRACE(text);
        log.Clear();
        fs::remove(temp.Path() / "preferences.json.bad");
        WriteFile(text);
        PreferenceStore::SetFolder(temp.Path());
        EXPECT_FALSE(PreferenceStore::HasKey("a"));
        EXPECT_FALSE(fs::exists(PreferenceStore::FilePath()));
        std::ifstream kept(temp.Path() / "preferences.json.bad");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), text);
        EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    }
    PreferenceStore::SetInt("fresh", 1);
    ASSERT_TRUE(PreferenceStore::Save());
    EXPECT_TRUE(fs::exists(temp.Path() / "preferences.json.bad"));
}

TEST_F(PreferenceStoreTest, SaveWithoutFolderOrWithBlockedFolderFails) {
    PreferenceStore::SetInt("i", 1);
    EXPECT_FALSE(PreferenceStore::Save());
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);

    PreferenceStore::SetFolder(temp.Path());
    PreferenceStore::SetInt("i", 1);
    ASSERT_TRUE(PreferenceStore::Save());
    const std::string before = Raw();
    // A folder where the temporary file would go: the save fails and the old file stays.
    fs::create_directory(PreferenceStore::FilePath().string() + ".tmp");
    PreferenceStore::SetInt("i", 2);
    EXPECT_FALSE(PreferenceStore::Save());
    EXPECT_EQ(Raw(), before);
}

}  // namespace
