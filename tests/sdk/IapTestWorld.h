#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Device.h"
#include "framework/core/AppSetting.h"
#include "platform/Phone.h"
#include "sdk/CommdityChannel.h"
#include "sdk/IapManager.h"
#include "sdk/IapNewProcedureBase.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/Util.h"
#include "tests/support/Harness.h"
#include "tests/support/ScriptedPhone.h"
#include "tests/support/TempFolder.h"

namespace iap_test {

// A coin pack, an ad remover and a monthly pass.
inline constexpr std::string_view kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<Products ProductKey="sub-key">
  <Product GameKey="coins" productID="com.t.coins" productType="1"/>
  <Product GameKey="gems" productID="com.t.gems" productType="1"/>
  <Product GameKey="noads" productID="com.t.noads" productType="0"/>
  <Product GameKey="vip" productID="com.t.vip" productType="2"/>
</Products>)";

inline const char* ChannelName(QRXSDK::CommdityChannel channel) {
    switch (channel) {
        case QRXSDK::CommdityChannel::Buy:
            return "Buy";
        case QRXSDK::CommdityChannel::FixOrders:
            return "Fix";
        case QRXSDK::CommdityChannel::FailedOrders:
            return "Failed";
        case QRXSDK::CommdityChannel::RestoreOrders:
            return "Restore";
    }
    return "?";
}

// A game's procedure that notes what reaches it: "receive Buy coins", "resh noads", "over true".
class ShopProcedure final : public QRXSDK::IapNewProcedureBase {
public:
    void ReceiveConsumableCommodity(QRXSDK::CommdityChannel channel,
                                    const std::vector<std::string>& gameKeys) override {
        for (const std::string& key : gameKeys) {
            events.push_back(std::string("receive ") + ChannelName(channel) + " " + key);
        }
        if (onReceive) {
            const auto callback = onReceive;  // the callback may destroy this object
            callback();
        }
    }
    void ReshNonConsumableState(const std::string& gameKey) override {
        events.push_back("resh " + gameKey);
        if (onResh) {
            const auto callback = onResh;
            callback(gameKey);
        }
    }
    void ProductBuyOver(bool success) override {
        events.push_back(success ? "over true" : "over false");
        if (onOver) {
            const auto callback = onOver;  // the callback may destroy this object
            callback();
        }
    }
    void ShowUnFinishOrderTips(std::function<void(std::int32_t)>) override {}
    void ShowWaitLodingUI() override { waitUp = true; }
    void CloseWaitLodingUI() override { waitUp = false; }

    std::vector<std::string> events;
    bool waitUp = false;
    std::function<void()> onReceive;
    std::function<void(const std::string&)> onResh;
    std::function<void()> onOver;
};

// The SDK bridge on the stand-in phone, with a product file in the streaming folder.
class IapWorld {
public:
    explicit IapWorld(testing_support::Harness& h, std::string_view table = kTable) : h_(h) {
        engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
        GameFramework::AppSetting::SetMineGameName("Tower");
        if (!table.empty()) {
            WriteTable(table);
        }
        QRXSDK::QRXSDKManager::InitSDK();
        h.Step();
        phone.ClearCalls();
    }

    void WriteTable(std::string_view table) const {
        std::filesystem::create_directories(temp.File("stream"));
        std::ofstream(temp.File("stream/ProductConfigs.xml"), std::ios::binary) << table;
    }

    // A procedure, initialised once its product file is handled.
    std::unique_ptr<ShopProcedure> Start() {
        auto procedure = std::make_unique<ShopProcedure>();
        procedure->InitIap(false, false);
        h_.RunUntil([&] { return procedure->IsInitialised(); }, 20);
        return procedure;
    }

    // The platform's answers to a purchase request, the profile's "newOrderInfoByGameStatic".
    bool UseOrderAnswers(const std::string& answers) {
        return phone.UseProfile(R"({"purchases": {"newOrderInfoByGameStatic": )" + answers + "}}");
    }

    // The texts of one argument of every call of a method, oldest first.
    static std::vector<std::string> ArgsOf(std::string_view method, std::size_t arg = 0) {
        std::vector<std::string> found;
        for (const platform::PhoneCall& call : platform::Phone::Calls()) {
            if (call.method == method && arg < call.args.size()) {
                found.push_back(call.args[arg].second);
            }
        }
        return found;
    }
    static int CountOf(std::string_view method) {
        int n = 0;
        for (const platform::PhoneCall& call : platform::Phone::Calls()) {
            n += call.method == method ? 1 : 0;
        }
        return n;
    }
    // Orders the platform heard were given.
    static std::vector<std::string> Acks() { return ArgsOf("buySuccessCallBackFormUserStatic"); }
    static std::vector<std::string> Toasts() { return ArgsOf("showToast"); }
    // Game keys in the purchase-record file.
    static std::vector<std::string> Saved() {
        std::vector<std::string> keys;
        for (const QRXSDK::Commodity& c : QRXSDK::Util::ReadCommodityInfo()) {
            keys.push_back(c.GameKey);
        }
        return keys;
    }

    testing_support::TempFolder temp;
    testing_support::ScriptedPhone phone;

private:
    testing_support::Harness& h_;
};

}  // namespace iap_test
