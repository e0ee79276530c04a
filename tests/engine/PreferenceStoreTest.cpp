/*
 * Checks a static key-value store that keeps typed values in memory and reads and writes them as a
 * JSON file in a chosen folder. SetFolder loads what the folder holds, Save writes it back, and
 * Reset clears the memory so that a later SetFolder has to read from disk. Much of the code is
 * about damaged or blocked files: they must be kept under another name or left untouched, with an
 * error logged.
 */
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
    // Reads the bytes in binary mode, so a comparison sees exactly what is on disk.
    std::string Raw() const {
        std::ifstream in(PreferenceStore::FilePath(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Writes into the temp folder directly, so it works before SetFolder has been called. The
    // temporary stream closes at the end of the statement, so the text is complete on disk when
    // the store reads it.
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
    // SetString replaced the integer under the same key, so the int is gone too.
    EXPECT_EQ(PreferenceStore::GetInt("ELangType", -1), -1);
    EXPECT_EQ(PreferenceStore::GetInt("missing", 4), 4);

    EXPECT_TRUE(PreferenceStore::HasKey("Name"));
    PreferenceStore::DeleteKey("Name");
    EXPECT_FALSE(PreferenceStore::HasKey("Name"));
    PreferenceStore::DeleteAll();
    EXPECT_FALSE(PreferenceStore::HasKey("ELangType"));

    PreferenceStore::SetFloat("bad", std::numeric_limits<float>::quiet_NaN());
    // NaN is refused with one error and leaves no key behind.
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
    // No temporary file may remain beside the saved one.
    EXPECT_FALSE(fs::exists(PreferenceStore::FilePath().string() + ".tmp"));

    // Empties the memory, so the values checked below can have come from the file alone.
    PreferenceStore::Reset();
    EXPECT_FALSE(PreferenceStore::HasKey("i"));
    PreferenceStore::SetFolder(temp.Path() / "prefs");
    EXPECT_EQ(PreferenceStore::GetInt("i"), -7);
    EXPECT_EQ(PreferenceStore::GetFloat("f"), 0.1f);
    EXPECT_EQ(PreferenceStore::GetFloat("whole"), 3.0f);
    // A whole float has to stay a float on disk: if 3.0 were read back as the integer 3, this
    // would answer 3 and not the default.
    EXPECT_EQ(PreferenceStore::GetInt("whole", 1), 1);
    EXPECT_EQ(PreferenceStore::GetString("s"), "quote \" and \\ and\nline");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAsideNotOverwritten) {
    // Cut-off JSON, a root that is no object, an unsupported type, integers outside 32 bits
    // (-2147483649 is one below the minimum) and numbers beyond the range of float.
    for (const char* text :
         {"{\"a\":1,", "[1,2]", "{\"a\":true}", "{\"big\":4294967296}", "{\"a\":18446744073709551615}",
          "{\"a\":-2147483649}", "{\"a\":1e300}", "{\"a\":-1e39}"}) {
        SCOPED_TRACE(text);
        log.Clear();
        // Frees the first kept name, so each case ends up under the same one.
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
    // The damaged file has left its place, so saving works again and the kept copy stays.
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
    // A folder with files where the file should go: the save fails and leaves it as it was.
    fs::remove(PreferenceStore::FilePath());
    // A folder that is not empty cannot be replaced by a file, which forces the save to fail.
    fs::create_directories(PreferenceStore::FilePath() / "inside");
    PreferenceStore::SetInt("i", 2);
    EXPECT_FALSE(PreferenceStore::Save());
    EXPECT_TRUE(fs::is_directory(PreferenceStore::FilePath() / "inside"));
    // The blocking folder is the one entry left, so the failed save cleaned up after itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1);
}

TEST_F(PreferenceStoreTest, AFileThatCannotBeReadIsKeptAndNotSavedOver) {
    // A folder where the file should be reads as an unreadable file, and is moved aside.
    fs::create_directories(temp.Path() / PreferenceStore::kFileName / "inside");
    PreferenceStore::SetFolder(temp.Path());
    EXPECT_TRUE(fs::is_directory(temp.Path() / "preferences.json.bad" / "inside"));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);

    // A damaged file that cannot be moved aside (every kept name is taken) is never saved over.
    log.Clear();
    WriteFile("{\"a\":1e300}");
    // Starts at 2 because the folder moved aside above already holds the name without a number.
    for (int n = 2; n <= 1000; ++n) {
        std::ofstream(temp.Path() / ("preferences.json.bad" + std::to_string(n))) << "old";
    }
    PreferenceStore::SetFolder(temp.Path());
    PreferenceStore::SetInt("a", 1);
    EXPECT_FALSE(PreferenceStore::Save());
    EXPECT_EQ(Raw(), "{\"a\":1e300}");
    // One error from loading the damaged file and one from the refused save.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
}

}  // namespace
