/*
 * Checks the store that keeps named text records as enciphered files in a given folder. A record
 * is saved, read and deleted by folder and name, and FileManager is used beside it to look at the
 * file from outside. The failure cases matter most: a record that cannot be deciphered is set
 * aside instead of being lost, and a save is refused while such a record still stands in its
 * place.
 */
#include "framework/core/LocalTextStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/core/FileManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using GameFramework::LocalTextStore;

namespace {

class LocalTextStoreTest : public ::testing::Test {
protected:
    testing_support::TempFolder temp;
    testing_support::LogCapture log;
    // Built from temp, so it must be declared after it. The trailing slash is needed because file
    // names are appended directly.
    std::string game = temp.Text() + "LocalFile/balltower/";
};

TEST_F(LocalTextStoreTest, RecordsRoundTripEnciphered) {
    LocalTextStore::SaveIn(game, "LevelData", "{\"Level\":12}");
    const std::string path = game + "LevelData.txt";
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(GameFramework::FileManager::ReadGameData(path), "{\"Level\":12}");
    // The raw text must differ from the record, which shows that the file is not stored in plain
    // form.
    EXPECT_NE(GameFramework::FileManager::ReadFileText(path), "{\"Level\":12}");
    EXPECT_EQ(LocalTextStore::ReadIn(game, "LevelData"), "{\"Level\":12}");

    // A missing record reads as an empty text, and deleting it a second time does nothing; the
    // empty log at the end covers both.
    EXPECT_EQ(LocalTextStore::ReadIn(game, "Missing"), "");
    LocalTextStore::DeleteIn(game, "LevelData");
    EXPECT_FALSE(fs::exists(path));
    LocalTextStore::DeleteIn(game, "LevelData");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalTextStoreTest, RecordUnderAnotherKeyIsLoggedAndKept) {
    // This writer's cipher is not the one the store reads with, so the record exists but cannot be
    // deciphered. Reading yields an empty text and moves the file to Coin.txt.bad.
    GameFramework::FileManager::SaveFileByEncrypt(game + "Coin.txt", "{\"Coin\":99}");
    EXPECT_EQ(LocalTextStore::ReadIn(game, "Coin"), "");
    EXPECT_TRUE(fs::exists(game + "Coin.txt.bad"));
    const auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1].rfind("读取本地文件发生异常XXTEA", 0), 0u) << errors[1];
}

TEST_F(LocalTextStoreTest, ARecordThatCannotBeSetAsideIsNotSavedOver) {
    const std::string path = game + "Coin.txt";
    GameFramework::FileManager::SaveFileByEncrypt(path, "{\"Coin\":99}");
    const std::string damaged = GameFramework::FileManager::ReadFileText(path);
    // Takes up the names .bad, .bad2 and so on to .bad1000, so the unreadable record finds no free
    // name and has to stay where it is.
    for (int n = 1; n <= 1000; ++n) {
        std::ofstream(path + ".bad" + (n == 1 ? std::string() : std::to_string(n))) << "old";
    }
    EXPECT_EQ(LocalTextStore::ReadIn(game, "Coin"), "");
    // Drops the errors of the failed read, so the single one counted below belongs to the refused
    // save.
    log.Clear();
    LocalTextStore::SaveIn(game, "Coin", "{\"Coin\":0}");
    EXPECT_EQ(GameFramework::FileManager::ReadFileText(path), damaged);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(LocalTextStoreTest, DeleteAllEmptiesOnlyTheGivenFolder) {
    LocalTextStore::SaveIn(game, "A", "a");
    // A subfolder of the game folder has to go as well, while keep.txt lies one level above and
    // must stay.
    LocalTextStore::SaveIn(game + "42/", "B", "b");
    std::ofstream(temp.File("LocalFile/keep.txt")) << "k";
    LocalTextStore::DeleteAllIn(game);
    EXPECT_TRUE(fs::is_directory(game));
    EXPECT_TRUE(fs::is_empty(game));
    EXPECT_TRUE(fs::exists(temp.File("LocalFile/keep.txt")));

    // An empty folder name is refused with an error and deletes nothing.
    LocalTextStore::DeleteAllIn("");
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);

    // A save that cannot make its folder logs and changes nothing.
    std::ofstream(temp.File("blocker")) << "file";
    LocalTextStore::SaveIn(temp.Text() + "blocker/", "X", "x");
    // The count runs on from the refused delete, so the save added exactly one error.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error)[1].rfind("存储本地文件发生异常：", 0), 0u);
}

}  // namespace
