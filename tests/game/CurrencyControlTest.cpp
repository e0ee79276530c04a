/*
 * Checks that coins added to the wallet live in memory until the data managers save, that they
 * come back after a restart, and that a record which cannot be read counts as zero coins. SetUp
 * sets the folders, the game name and the user id before the game path is looked up, and File
 * builds the record's path from that. Start then loads the managers before the controller, so
 * calling it again after a release plays the part of a new launch.
 */
#include "game/CurrencyControl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Device.h"
#include "framework/core/AppSetting.h"
#include "framework/core/FileManager.h"
#include "framework/core/GamePath.h"
#include "framework/core/GlobalData.h"
#include "framework/core/LocalTextStore.h"
#include "framework/core/UserDataPrefs.h"
#include "framework/resources/DataManagerPool.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using GameFramework::DataManagerPool;
using GameName::CurrencyControl;

class CurrencyControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
        GameFramework::AppSetting::SetMineGameName("Proj_vhmqa");
        GameFramework::UserDataPrefs::OnInit();
        GameFramework::GlobalData::SetLoginUserID("7");
        GameFramework::GamePath::Instance().FindMineGamePath();
    }
    static std::string File() {
        return GameFramework::GamePath::Instance().MineGameDataPath() + "CurrencyManager.txt";
    }
    // A start of the game: managers load, then the wallet controller finds its manager.
    const std::shared_ptr<CurrencyControl>& Start() {
        DataManagerPool::Instance().OnInit();
        const auto& wallet = GameFramework::ControlBase<CurrencyControl>::I();
        wallet->OnInit();
        return wallet;
    }

    testing_support::Harness harness;
    testing_support::TempFolder temp;
    testing_support::LogCapture log;
};

TEST_F(CurrencyControlTest, CoinsAddUpInMemoryAndReachTheRecordFileWhenSaved) {
    const auto& wallet = Start();
    EXPECT_EQ(wallet->GetCoins(), 0);
    wallet->AddCoins(7);
    wallet->AddCoins(0);
    EXPECT_EQ(wallet->GetCoins(), 7);
    DataManagerPool::Instance().SaveData();
    EXPECT_EQ(GameFramework::FileManager::ReadGameData(File()), R"({"coinNum":7})");

    // The 3 coins are added after the explicit save, so a total of 10 on the next start can only
    // have reached the file through OnRelease.
    wallet->AddCoins(3);
    DataManagerPool::Instance().OnRelease();
    EXPECT_EQ(Start()->GetCoins(), 10);
}

TEST_F(CurrencyControlTest, ARecordThatDoesNotReadGivesAnEmptyWallet) {
    // One wrong value type, one valid document that is not an object, and one text cut off in the
    // middle.
    for (const char* text : {R"({"coinNum":"many"})", "[3]", "{"}) {
        SCOPED_TRACE(text);
        // The release has to come before the removal: it writes the loaded wallet out, which would
        // put a file back and mix with the text under test.
        DataManagerPool::Instance().OnRelease();
        std::filesystem::remove(File());
        GameFramework::LocalTextStore::Save("CurrencyManager", text, true);
        EXPECT_EQ(Start()->GetCoins(), 0);
    }
}

}  // namespace
