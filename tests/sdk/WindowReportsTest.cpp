/*
 * Follows a window's opening and closing all the way to the analytics calls recorded by the phone.
 * Two windows are shown in turn, the second is closed, and each matching call is cut down to a
 * short line for comparison. The reports and the SDK bridge have to be running before the first
 * window is shown, and calls made during the start are cleared.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "framework/core/AppSetting.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/TimeModule.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/ReportManager.h"
#include "tests/framework/presentation/WindowsTestWorld.h"
#include "tests/support/Harness.h"
#include "tests/support/ScriptedPhone.h"
#include "tests/support/TempFolder.h"

namespace Main {

// Empty types are enough, since Show and Close pick a window by its type. The expected events
// spell out namespace and type name, so moving or renaming these means checking that list too.
class PlayUI final : public GameFramework::BaseUI {};
class ShopUI final : public GameFramework::BaseUI {};

}  // namespace Main

namespace {

// Windows opened and closed through the UI module reach the phone as the analytics events of the
// SDK bridge.
TEST(WindowReportsTest, OpenAndCloseReachThePhoneAsUIEvents) {
    testing_support::TempFolder temp;
    testing_support::Harness h;
    engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
    windows_test::WindowsWorld world(h);
    world.UseInstalledReports();
    auto* time = GameFramework::GameFrameEntry::GetModule<GameFramework::TimeModule>();
    GameFramework::GameFrameEntry::Initialize(*time, {});
    QRXSDK::QRXSDKManager::InitSDK();
    ASSERT_NE(QRXSDK::ReportManager::Instance(), nullptr);
    QRXSDK::ReportManager::useReportType = QRXSDK::UseReportType::ALL;
    testing_support::ScriptedPhone phone;
    phone.ClearCalls();

    const auto play = world.ui->Show<Main::PlayUI>();
    // Waits, for 20 frames at most, until the window has its object, so that PlayUI is there
    // before ShopUI is shown.
    h.RunUntil([&] { return static_cast<bool>(play->gameObject); }, 20);
    const auto shop = world.ui->Show<Main::ShopUI>();
    h.RunUntil([&] { return static_cast<bool>(shop->gameObject); }, 20);
    world.ui->Close<Main::ShopUI>();
    h.Step(3);

    std::vector<std::string> events;
    for (const platform::PhoneCall& call : platform::Phone::Calls()) {
        // The argument count is checked before the arguments are touched. Calling rfind with
        // position 0 can match only at the very start, so it is a plain test for the prefix.
        if (call.method == "onNewEvent" && call.args.size() == 2 &&
            call.args[0].second.rfind("ui_", 0) == 0) {
            const nlohmann::json body = nlohmann::json::parse(call.args[1].second);
            // The member may be missing or null, and value() would throw on a null, so the type is
            // checked by hand. Both cases, and empty text, end up as "-".
            const std::string last = body.contains("ui_name_last") && body["ui_name_last"].is_string()
                                         ? body["ui_name_last"].get<std::string>()
                                         : std::string();
            events.push_back(call.args[0].second + " " + body.value("ui_name", std::string("?")) + " " +
                             (last.empty() ? std::string("-") : last));
        }
    }
    EXPECT_EQ(events, (std::vector<std::string>{"ui_open Main/PlayUI -", "ui_open Main/ShopUI Main/PlayUI",
                                                "ui_close Main/ShopUI -"}));
}

}  // namespace
