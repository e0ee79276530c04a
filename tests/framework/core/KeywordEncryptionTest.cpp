/*
 * Checks the table that maps keywords to replacement words: how its lines are parsed, how an
 * enciphered table is loaded, and how the loading routine finds the file in the platform's
 * streaming folder. The table is shared static state, so words added by one call stay for the
 * later ones in a test, and the first entry for a word wins. GetValue falls back to the word
 * itself, which is why a missing entry shows up as an unchanged word.
 */
#include "framework/core/KeywordEncryption.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Device.h"
#include "engine/SceneObject.h"
#include "framework/core/AppSetting.h"
#include "framework/core/FileManager.h"
#include "framework/core/UpdateManager.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using GameFramework::KeywordEncryption;

namespace {

TEST(KeywordEncryptionTest, WordsWithoutEntryStandForThemselves) {
    EXPECT_EQ(KeywordEncryption::GetValue("balltower"), "balltower");
    EXPECT_EQ(KeywordEncryption::TableFileName(), "pvacbnnnvyxi");
}

TEST(KeywordEncryptionTest, TableLinesFollowTheirRules) {
    // The value is trimmed but the key is not: "a|  b " gives b, while " spaced " is found only
    // with its spaces. Lines with no bar or with two are skipped, the second entry for a is
    // ignored, and the carriage return of a CRLF line does not reach the value.
    KeywordEncryption::AddTableText(
        "a|  b \n"
        " spaced |x\n"
        "two|bars|here\n"
        "nobar\n"
        "a|c\n"
        "cr|y\r\n"
        "\n");
    EXPECT_EQ(KeywordEncryption::GetValue("a"), "b");
    EXPECT_EQ(KeywordEncryption::GetValue(" spaced "), "x");
    EXPECT_EQ(KeywordEncryption::GetValue("spaced"), "spaced");
    EXPECT_EQ(KeywordEncryption::GetValue("two"), "two");
    EXPECT_EQ(KeywordEncryption::GetValue("nobar"), "nobar");
    EXPECT_EQ(KeywordEncryption::GetValue("cr"), "y");
}

TEST(KeywordEncryptionTest, EncipheredTableLoadsAndOnlyAdds) {
    ASSERT_TRUE(KeywordEncryption::LoadTable(KeywordEncryption::MakeTable({{"balltower", "qzwxrk"}})));
    EXPECT_EQ(KeywordEncryption::GetValue("balltower"), "qzwxrk");
    // balltower is already known and keeps its first word; only Audio is taken from this table.
    ASSERT_TRUE(KeywordEncryption::LoadTable(
        KeywordEncryption::MakeTable({{"balltower", "other"}, {"Audio", "mvnbq"}})));
    EXPECT_EQ(KeywordEncryption::GetValue("balltower"), "qzwxrk");
    EXPECT_EQ(KeywordEncryption::GetValue("Audio"), "mvnbq");

    testing_support::LogCapture log;
    // Forty equal bytes do not decipher to a table. The load reports false, logs once and leaves
    // the earlier entries as they were.
    const GameFramework::Bytes garbage(40, 0x5a);
    EXPECT_FALSE(KeywordEncryption::LoadTable(garbage));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(KeywordEncryption::GetValue("Audio"), "mvnbq");
}

// The table load as the version module runs it: a routine on the update manager, to its end.
class KeywordLoadTest : public ::testing::Test {
protected:
    // All folders point into the temporary one, so a test sees only the table it ships. The host
    // is fetched here because the harness member has been built by then.
    void SetUp() override {
        engine::Device::SetFolders(temp.File("data"), temp.File("persistent"), temp.File("streaming"));
        host = GameFramework::UpdateManager::Instance();
    }
    // Writes the table under the name and platform folder that the loader looks in. The assertion
    // leaves only this helper, not the calling test.
    void Ship(const GameFramework::Bytes& table) {
        ASSERT_TRUE(
            GameFramework::FileManager::SaveFileBytes(temp.File("streaming/Android/pvacbnnnvyxi"), table));
    }
    // Runs one load and answers the number of frames it took.
    int RunLoad() {
        const engine::RoutineHandle handle = host->StartRoutine(KeywordEncryption::Load());
        // The cap of ten frames keeps a routine that does not finish from hanging the test; the
        // check after the loop then reports it.
        int frames = 0;
        while (handle.IsRunning() && frames < 10) {
            h.Step();
            ++frames;
        }
        EXPECT_FALSE(handle.IsRunning());
        return frames;
    }

    // Declared first so that it is built before the other members and destroyed after them.
    testing_support::Harness h;
    testing_support::TempFolder temp;
    testing_support::LogCapture log;
    engine::Component* host = nullptr;
};

TEST_F(KeywordLoadTest, TheTableComesFromThePlatformsStreamingFolder) {
    EXPECT_EQ(KeywordEncryption::TableLocation(), temp.File("streaming") + "/Android/pvacbnnnvyxi");
    Ship(KeywordEncryption::MakeTable({{"balltower", "qzwxrk"}, {"Audio", "  mvnbq "}}));
    EXPECT_EQ(RunLoad(), 1);
    EXPECT_EQ(KeywordEncryption::GetValue("balltower"), "qzwxrk");
    EXPECT_EQ(KeywordEncryption::GetValue("Audio"), "mvnbq");
    // The game's bundle folder follows the table.
    GameFramework::AppSetting::SetMineGameName("balltower");
    // The folder is built from the word the table gives for the game name, so balltower ends up as
    // qzwxrk in the path.
    EXPECT_EQ(GameFramework::AppSetting::StreamingAssetsPath(), temp.File("streaming") + "/Android/qzwxrk/");

    // A second load only adds what is new.
    Ship(KeywordEncryption::MakeTable({{"balltower", "other"}, {"Level", "lvx"}}));
    RunLoad();
    EXPECT_EQ(KeywordEncryption::GetValue("balltower"), "qzwxrk");
    EXPECT_EQ(KeywordEncryption::GetValue("Level"), "lvx");
    // Entries skipped because the word is already known are not reported either.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(KeywordLoadTest, AMissingTableIsSilentAndAnUndecipherableOneLogs) {
    // With no file shipped the routine still ends within a frame, and words keep standing for
    // themselves.
    EXPECT_EQ(RunLoad(), 1);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(KeywordEncryption::GetValue("balltower"), "balltower");

    Ship(GameFramework::Bytes(40, 0x5a));
    RunLoad();
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(KeywordEncryption::GetValue("balltower"), "balltower");
}

TEST(KeywordEncryptionTest, TableIsEmptyAgainAfterReset) {
    // The previous test's entries were cleared by the harness's reset.
    EXPECT_EQ(KeywordEncryption::GetValue("balltower"), "balltower");
}

}  // namespace
