/*
 * Covers the product table and the procedures built on it: reading the table, restoring,
 * subscriptions, review mode, and the older procedure that works with store ids. Requests go from
 * a procedure to the scripted phone; answers are either scripted in the world or sent by name with
 * phone.Send, and take effect once frames have passed. What a procedure did is read from its
 * `events`, the saved record file, the toasts and the recorded calls, so tests clear the calls
 * before the step they want to measure.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sdk/IapProcedureBase.h"
#include "sdk/IapProductTable.h"
#include "tests/sdk/IapTestWorld.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using iap_test::IapWorld;
using QRXSDK::Commodity;
using QRXSDK::IapProductTable;
using QRXSDK::ProductData;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(IapProductTableTest, ProductsKeepDocumentOrderAndTheFirstOfARepeatedKey) {
    testing_support::LogCapture log;
    std::string error;
    // Uniqueness goes by GameKey, not by productID: the third entry repeats "a" and is dropped,
    // while "b" stays although it shares p1. Looking up p1 then gives the first in document order,
    // "a". The absent productType of "b" reads as an empty string.
    const auto table = IapProductTable::Read(R"(<Products ProductKey="k">
        <A GameKey="a" productID="p1" productType="1"/>
        <B GameKey="b" productID="p1"/>
        <C GameKey="a" productID="p3" productType="0"/>
    </Products>)",
                                             error);
    ASSERT_TRUE(table.has_value()) << error;
    EXPECT_EQ(table->ProductKey(), "k");
    EXPECT_THAT(table->Products(), ElementsAre(ProductData{"a", "p1", "1"}, ProductData{"b", "p1", ""}));
    EXPECT_EQ(table->FindByProductId("p1")->GameKey, "a");
    EXPECT_TRUE(log.Contains("初始化商品列表错误，存在相同的商品ID[a]"));

    log.Clear();
    // A missing ProductKey is only logged; the table itself is still valid.
    const auto keyless = IapProductTable::Read("<Products/>", error);
    ASSERT_TRUE(keyless.has_value());
    EXPECT_EQ(keyless->ProductKey(), "");
    EXPECT_TRUE(log.Contains("未找到订阅商品的查询ProductKey"));

    // Text that is not well formed and a root with another name are both refused.
    EXPECT_FALSE(IapProductTable::Read("<Products><A>", error).has_value());
    EXPECT_FALSE(IapProductTable::Read("<Goods/>", error).has_value());
}

TEST(IapProductFileTest, AMissingOrDamagedFileLeavesNoTableButTheProcedureRegisters) {
    for (const char* file : {"", "<Products"}) {
        SCOPED_TRACE(file);
        // Harness and world are built anew for each round, because the product file is handed over
        // when the world is constructed.
        testing_support::Harness h;
        IapWorld world(h, file);
        testing_support::LogCapture log;
        auto shop = world.Start();
        // Initialisation finishes and registers the procedure even without a table, so the
        // platform's answers still have a receiver.
        ASSERT_TRUE(shop->IsInitialised());
        EXPECT_EQ(QRXSDK::IapManager::IapProcedure(), shop.get());
        EXPECT_FALSE(shop->ProductConfigs().has_value());
        EXPECT_THAT(IapWorld::Toasts(), ElementsAre("商品表读取错误，请添加正确的商品表"));
        EXPECT_TRUE(log.Contains("加载商品配置表发生错误="));
        if (*file == '\0') {
            EXPECT_TRUE(log.Contains("本地不存在内购配置文件"));
        }

        // Without a table nothing can be bought, and a restore fails instead of reporting success.
        world.phone.ClearCalls();
        shop->RequestBuyProduct("coins", "", false, false);
        EXPECT_TRUE(log.Contains("IAP:请检查商品配置表，商品配置表未包含GameKey=[coins]"));
        shop->RequestRestoreBuy();
        EXPECT_EQ(IapWorld::CountOf("startRestoreStatic"), 0);
        EXPECT_EQ(IapWorld::CountOf("newOrderInfoByGameStatic"), 0);
        EXPECT_THAT(IapWorld::Toasts(), ElementsAre("购买失败"));
        EXPECT_FALSE(shop->waitUp);
    }
}

class IapProcedureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shop starts before each test, and its start-up calls are then dropped, so counts and
        // toasts begin at zero.
        shop = world.Start();
        world.phone.ClearCalls();
    }
    // Plays a whole restore: the request, the platform's answer sent by hand, and two frames for
    // it to be handled.
    void Restore(const std::string& orders) {
        shop->RequestRestoreBuy();
        world.phone.Send("startRestoreStaticCallback", orders);
        h.Step(2);
    }

    testing_support::Harness h;
    IapWorld world{h};
    // Declared last and so destroyed first, while the world and harness it was started in still
    // exist.
    std::unique_ptr<iap_test::ShopProcedure> shop;
};

TEST_F(IapProcedureTest, RestoredNonConsumablesAreAddedOnceAndEveryRestoreRefreshesThem) {
    const std::string noads =
        R"([{"orderNo": "r1", "prodId": "com.t.noads"}, {"orderNo": "r2", "prodId": "com.t.coins"}])";
    Restore(noads);
    // The two kinds of product take different paths: the non-consumable is recorded as owned and
    // announced with "resh", while the coins are handed out with "receive" and leave no record.
    EXPECT_THAT(shop->events, ElementsAre("resh noads", "receive Restore coins"));
    EXPECT_THAT(IapWorld::Saved(), ElementsAre("noads"));
    EXPECT_THAT(IapWorld::Toasts(), ElementsAre("恢复成功"));
    EXPECT_FALSE(shop->waitUp);

    // The same answer again repeats both events but adds no second entry to the owned list, which
    // still has size 1 below.
    Restore(noads);
    EXPECT_THAT(shop->events,
                ElementsAre("resh noads", "receive Restore coins", "resh noads", "receive Restore coins"));
    Commodity owned;
    ASSERT_TRUE(shop->TryGetCommodity("noads", owned));
    EXPECT_EQ(owned, (Commodity{"noads", "0", 2, ""}));
    EXPECT_EQ(shop->Commodities()->size(), 1u);

    world.phone.ClearCalls();
    // An empty answer closes the waiting screen but shows no success toast, as nothing was
    // restored.
    Restore("[]");
    EXPECT_FALSE(shop->waitUp);
    EXPECT_THAT(IapWorld::Toasts(), IsEmpty());
    EXPECT_EQ(IapWorld::CountOf("startRestoreStatic"), 1);  // the pass is not owned yet
}

TEST_F(IapProcedureTest, WithEveryNonConsumableOwnedARestoreSucceedsAtOnce) {
    // The pass becomes owned through an active subscription answer and the ad remover through a
    // fix order. With both owned, the restore is answered locally and the platform is not asked.
    world.phone.Send("getSubscriptionResultCallBack",
                     R"({"pProductID": "com.t.vip", "iStatue": "1", "expiresDate": "2027-01-31"})");
    world.phone.Send("getFixOrdersByPlatCallback", R"([{"orderNo": "f", "prodId": "com.t.noads"}])");
    h.Step(2);
    world.phone.ClearCalls();
    shop->RequestRestoreBuy();
    EXPECT_EQ(IapWorld::CountOf("startRestoreStatic"), 0);
    EXPECT_THAT(IapWorld::Toasts(), ElementsAre("恢复成功"));
}

TEST_F(IapProcedureTest, SubscriptionAnswersKeepTheOwnedListAndItsFile) {
    // The status decides what the answer does: "1" adds the pass, "2" removes it if it is owned,
    // and "0" changes nothing.
    auto answer = [&](const char* status) {
        world.phone.Send("getSubscriptionResultCallBack",
                         std::string(R"({"pProductID": "com.t.vip", "iStatue": ")") + status +
                             R"(", "expiresDate": "2027-01-31"})");
        h.Step(2);
    };
    answer("2");  // ended, and not owned: only the refresh
    EXPECT_THAT(shop->events, ElementsAre("resh vip"));
    EXPECT_THAT(IapWorld::Saved(), IsEmpty());

    answer("1");
    Commodity pass;
    ASSERT_TRUE(shop->TryGetCommodity("vip", pass));
    EXPECT_EQ(pass, (Commodity{"vip", "2", 1, "2027-01-31"}));
    EXPECT_THAT(IapWorld::Saved(), ElementsAre("vip"));

    world.phone.ClearCalls();
    // Only owned subscriptions are asked about, so the pass gives exactly one call, carrying the
    // table's ProductKey.
    shop->RequestCheckAllSubscription();
    EXPECT_THAT(
        world.phone.Calls(),
        ElementsAre("com.vostrel.ad.PayManagerTemplate.getSubscriptionResultStatic(pProductID=com.t.vip,"
                    "pProductKey=sub-key)"));

    answer("0");
    // Two events, from the first "2" and from "1"; the answer "0" added none.
    EXPECT_THAT(shop->events, ElementsAre("resh vip", "resh vip"));
    answer("2");
    EXPECT_FALSE(shop->HaveCommodity("vip"));
    EXPECT_THAT(IapWorld::Saved(), IsEmpty());

    testing_support::LogCapture log;
    world.phone.Send("getSubscriptionResultCallBack", R"({"pProductID": "com.x", "iStatue": "1"})");
    h.Step(2);
    EXPECT_TRUE(log.Contains("IAP:订阅查询失败。请检查内购配置表，productID=[com.x] 未找到相应的Gameky"));
}

TEST_F(IapProcedureTest, SubscriptionQueriesNameTheirKeyKind) {
    testing_support::LogCapture log;
    // Three refusals, each before the phone is reached: a product of another type, a key missing
    // from the table, and a known pass that is not owned locally.
    shop->CheckSubscription("coins");
    shop->CheckSubscription("nothing");
    shop->RequestCheckSubscription("vip");  // not owned
    EXPECT_THAT(world.phone.Calls(), IsEmpty());
    EXPECT_TRUE(log.Contains("IAP:该商品不是订阅类型：GameKey=[coins]"));
    EXPECT_TRUE(log.Contains("IAP:未找到对应商品配置：GameKey=[nothing]"));
    EXPECT_TRUE(log.Contains("IAP:本地未购买此订阅，查询不到"));

    // Buying the pass asks for its state instead of granting it.
    shop->RequestBuyProduct("vip", "", false, false);
    h.RunFor(2.0);
    EXPECT_EQ(IapWorld::CountOf("getSubscriptionResultStatic"), 1);
    // There is no "resh vip" yet: the purchase ends well, but the pass becomes owned only when an
    // active subscription answer arrives.
    EXPECT_THAT(shop->events, ElementsAre("over true"));
}

TEST(IapReviewModeTest, InReviewModeAnOwnedItemCanBeBoughtAgain) {
    testing_support::Harness h;
    testing_support::ScriptedPhone phone;
    // Set before the world is built and the shop started, so the shop comes up in review mode.
    ASSERT_TRUE(phone.UseProfile(R"({"features": {"getDesignModeStatic": 1}})"));
    IapWorld world(h);
    auto shop = world.Start();
    EXPECT_TRUE(shop->IsReviewMode());
    shop->RequestBuyProduct("noads", "", false, false);
    h.RunFor(2.0);
    ASSERT_TRUE(shop->HaveCommodity("noads"));
    // After this only the second purchase is counted. Outside review mode an owned item gives no
    // new order; here it must give one.
    world.phone.ClearCalls();
    shop->RequestBuyProduct("noads", "", false, false);
    EXPECT_EQ(IapWorld::CountOf("newOrderInfoByGameStatic"), 1);
}

// The older procedure: store ids, each delivery passed on as it is.
class StoreIdProcedure final : public QRXSDK::IapProcedureBase {
public:
    void SendProduct(const std::string& productId) override { events.push_back("send " + productId); }
    // The expiry date is ignored; only the store id and the status are noted.
    void SubscriptionResult(const std::string& productId, std::int32_t status, const std::string&) override {
        events.push_back("sub " + productId + " " + std::to_string(status));
    }
    void SendRestoreOrdersProduct(const std::vector<std::string>& ids) override { Note("restore", ids); }
    void SendFixOrdersProduct(const std::vector<std::string>& ids) override { Note("fix", ids); }
    void SendFailedOrdersProduct(const std::vector<std::string>& ids) override { Note("failed", ids); }
    // The callback is dropped, so a question about an unfinished order would get no answer from
    // this procedure.
    void ShowUnFinishOrderTips(std::function<void(std::int32_t)>) override {}
    void ShowWaitLodingUI() override {}
    void CloseWaitLodingUI() override {}

    std::vector<std::string> events;

private:
    // Writes one event for a whole list, so the event count shows how many deliveries came, not
    // how many products: ids a and b under "fix" give "fix a b".
    void Note(const std::string& what, const std::vector<std::string>& ids) {
        std::string line = what;
        for (const std::string& id : ids) {
            line += " " + id;
        }
        events.push_back(line);
    }
};

TEST(IapProcedureBaseTest, KeysMapToStoreIdsAndDeliveriesPassThrough) {
    testing_support::Harness h;
    IapWorld world(h);
    testing_support::LogCapture log;
    StoreIdProcedure shop;
    // The pair is right, but the table is loaded by InitIap, so before that the check fails.
    EXPECT_FALSE(shop.CheckProductId("coins", "com.t.coins"));  // no table yet
    shop.InitIap(true, false);
    h.RunUntil([&] { return shop.IsInitialised(); }, 20);

    EXPECT_TRUE(shop.CheckProductId("coins", "com.t.coins"));
    // Key and store id must belong together; each being in the table is not enough.
    EXPECT_FALSE(shop.CheckProductId("coins", "com.t.gems"));
    EXPECT_FALSE(shop.CheckProductId("x", "com.t.coins"));
    EXPECT_TRUE(log.Contains("CheckProductId错误,未找到GameKey[x]"));
    EXPECT_EQ(shop.GetCurrProductId("noads"), "com.t.noads");
    EXPECT_EQ(shop.GetCurrProductId("x"), "");
    EXPECT_TRUE(log.Contains("GetCurrProductId错误,未找到GameKey[x]"));

    // This procedure buys by store id, so the GameKey is translated first.
    shop.RequestBuyProduct(shop.GetCurrProductId("coins"), "", false, false);
    world.phone.Send("getFixOrdersByPlatCallback", R"([{"orderNo": "f", "prodId": "com.t.gems"}])");
    world.phone.Send(
        "getFailedOrdersByPlatCallback",
        R"([{"orderNo": "g", "prodId": "com.t.noads", "platStatus": "1", "clientStatus": "0"}])");
    world.phone.Send("getSubscriptionResultCallBack", R"({"pProductID": "com.t.vip", "iStatue": "2"})");
    h.RunFor(2.0);
    // The three answers sent by hand are handled while the purchase is still waiting for its
    // scripted success, which is why "send" comes last.
    EXPECT_THAT(shop.events,
                ElementsAre("fix com.t.gems", "failed com.t.noads", "sub com.t.vip 2", "send com.t.coins"));
    // The failed order and the purchase are acknowledged; the fix order "f" is not among the
    // acknowledgements.
    EXPECT_THAT(IapWorld::Acks(), ElementsAre("g", "1"));
}

}  // namespace
