/*
 * Checks that the video button table is read from the config bundle when a row is first asked for,
 * and is then kept. The test asks once without a bundle, then wraps the packed bundle in a
 * resource entry, hands that to ConfigRead and asks for rows 1, 2 and 9.
 */
#include "sdk/VideoBtnManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/resources/ConfigRead.h"
#include "framework/resources/ResourcesInfo.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedFixture.h"

namespace {

using GameFramework::ConfigRead;
using QRXSDK::BtnShowType;
using QRXSDK::VideFlag;
using QRXSDK::VideoBtnManager;

TEST(VideoBtnManagerTest, TheTableLoadsOnceTheBundleIsThereWithItsOwnFieldNames) {
    testing_support::Harness h;
    testing_support::LogCapture log;
    EXPECT_FALSE(VideoBtnManager::GetVideoBtnData(1).has_value());
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"videoBtn:配置文件AB资源为null"});
    // The failed request must leave the table unloaded, or the next request would not try to read
    // it again.
    EXPECT_FALSE(VideoBtnManager::IsLoaded());

    auto info = std::make_shared<GameFramework::ResourcesInfo>();
    info->SetAssetBundle(testing_support::PackedFixture::Shared("config").Read(h, "data/config.bundle"));
    ASSERT_TRUE(info->MyAssetBundle());
    info->bundleName = "data/config.bundle";
    info->SetReady(true);
    ConfigRead::configRes = info;
    ConfigRead::IsUseEngineJson = true;
    // Drops the error of the first request, so the exact list compared below holds only what
    // loading logs.
    log.Clear();

    const std::optional<QRXSDK::VideoBtnData> first = VideoBtnManager::GetVideoBtnData(1);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->videFlag, VideFlag::Flag2);
    EXPECT_EQ(first->showType, BtnShowType::MultipleShow);
    EXPECT_EQ(first->AudioId, -1);
    EXPECT_EQ(first->Video_param1, "a");
    EXPECT_EQ(first->ReportLable, "relive");
    // A repeated key is logged as an error but does not stop the load: row 1 is still there to
    // read.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"表[视频表]中有相同键(1)"});
    EXPECT_TRUE(log.Contains("videoBtn:读取视频按钮数据"));

    // The game's spelling of the flag is not this table's: the flag stays at its default.
    const std::optional<QRXSDK::VideoBtnData> second = VideoBtnManager::GetVideoBtnData(2);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->videFlag, VideFlag::Flag1);
    EXPECT_EQ(second->Video_param1, "");

    log.Clear();
    // A key without a row is logged, and the table is not read again to look for it.
    EXPECT_FALSE(VideoBtnManager::GetVideoBtnData(9).has_value());
    EXPECT_TRUE(log.Contains("未找到视频按钮数据===[9]"));
    EXPECT_FALSE(log.Contains("videoBtn:读取视频按钮数据"));
}

}  // namespace
