/*
 * Checks that saves queued for later writing look finished to whoever reads, overwrites, deletes
 * or resets afterwards. Inside a WriteBehind scope LocalTextStore queues its saves on the one
 * SaveWriter instance; outside it a save is written at once. Flush empties the queue and reports
 * failed writes. Each test gets its own temporary folder and log capture.
 */
#include "framework/core/SaveWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ResetRegistry.h"
#include "framework/core/FileManager.h"
#include "framework/core/LocalTextStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using GameFramework::FileManager;
using GameFramework::LocalTextStore;
using GameFramework::SaveWriter;

namespace {

class SaveWriterThreadTest : public ::testing::Test {
protected:
    // Empties the queue while the temporary folder still exists; the fixture's members are
    // destroyed only after TearDown.
    void TearDown() override { SaveWriter::Instance().Flush(); }

    static GameFramework::Bytes BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

    testing_support::TempFolder temp;
    testing_support::LogCapture log;
    // Initialised from temp, so it has to stay declared after it.
    std::string game = temp.Text() + "LocalFile/balltower/";
};

TEST_F(SaveWriterThreadTest, EveryFileOperationSeesTheSavesQueuedBeforeIt) {
    {
        const LocalTextStore::WriteBehind behind;
        for (int i = 0; i < 40; ++i) {
            LocalTextStore::SaveIn(game, "Coins", "{\"coinNum\":" + std::to_string(i) + "}");
            // Spreads the 40 saves over four files; Level3 gets 3, 7 and so on up to 39.
            LocalTextStore::SaveIn(game + "7/", "Level" + std::to_string(i % 4), std::to_string(i));
        }
    }
    // Reads, through the store or the file manager, get the last text queued.
    EXPECT_EQ(LocalTextStore::ReadIn(game, "Coins"), "{\"coinNum\":39}");
    EXPECT_EQ(FileManager::ReadGameData(game + "7/Level3.txt"), "39");

    // A save written at once after queued ones of the same file stays the last.
    {
        const LocalTextStore::WriteBehind behind;
        LocalTextStore::SaveIn(game, "Coins", "queued");
    }
    LocalTextStore::SaveIn(game, "Coins", "at once");
    EXPECT_EQ(LocalTextStore::ReadIn(game, "Coins"), "at once");

    // A delete after a queued save removes the file for good.
    {
        const LocalTextStore::WriteBehind behind;
        LocalTextStore::SaveIn(game, "Gone", "x");
    }
    LocalTextStore::DeleteIn(game, "Gone");
    // A queued write that ran after the delete would bring the file back, so the queue is emptied
    // before looking.
    SaveWriter::Instance().Flush();
    EXPECT_FALSE(fs::exists(game + "Gone.txt"));
    EXPECT_TRUE(SaveWriter::Instance().Idle());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveWriterThreadTest, AFailedWriteIsLoggedOnTheMainThreadAtTheNextFlush) {
    // A plain file stands where the first save needs a folder, so that write has to fail.
    std::ofstream(temp.File("blocker")) << "file";
    SaveWriter::Instance().Queue(temp.Text() + "blocker/X.txt", BytesOf("x"), "存储本地文件发生异常：");
    SaveWriter::Instance().Queue(game + "Y.txt", BytesOf("y"), "存储本地文件发生异常：");
    SaveWriter::Instance().Flush();
    const auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(errors[0].rfind("存储本地文件发生异常：", 0), 0u);
    // The failure did not stop the writes queued after it.
    EXPECT_EQ(FileManager::ReadFileText(game + "Y.txt"), "y");
    SaveWriter::Instance().Flush();
    // A failure is reported once; the second flush adds nothing.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(SaveWriterThreadTest, AResetWritesEverythingStillQueued) {
    for (int i = 0; i < 20; ++i) {
        SaveWriter::Instance().Queue(game + "F" + std::to_string(i) + ".txt", BytesOf(std::to_string(i)), "");
    }
    engine::ResetRegistry::ResetAll();
    EXPECT_TRUE(SaveWriter::Instance().Idle());
    for (int i = 0; i < 20; ++i) {
        // Opened directly, because a read through the file manager also accounts for queued saves
        // and would hide a reset that wrote nothing.
        std::ifstream in(game + "F" + std::to_string(i) + ".txt");
        std::string text;
        in >> text;
        EXPECT_EQ(text, std::to_string(i)) << i;
    }
    // No temporary copy is left beside the files.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(game)) {
        ++files;
    }
    EXPECT_EQ(files, 20);
}

}  // namespace
