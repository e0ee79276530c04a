/*
 * Follows paid orders from the request to the platform's acknowledgement and checks that goods are
 * given once, recorded, and only then acknowledged. The world scripts the platform's replies to a
 * new order; a success, failure, fix or failed-order answer then meets the procedure's current
 * purchase and the orders already given. Repeated, late and foreign answers, an unwritable record
 * file, a restart, and a procedure that destroys itself inside a callback are each played through.
 * The file's order of steps to keep in mind is save, tell the game, acknowledge.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "sdk/IapManager.h"
#include "tests/sdk/IapTestWorld.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using iap_test::IapWorld;
using iap_test::ShopProcedure;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class IapPurchaseTest : public ::testing::Test {
protected:
    // The world keeps a reference to the harness, so the harness must be declared first.
    testing_support::Harness h;
    IapWorld world{h};
};

// What one purchase leaves behind, after the platform's scripted answers have all arrived.
struct PurchaseCase {
    const char* name;
    const char* answers;  // the replies to "newOrderInfoByGameStatic"
    const char* gameKey;
    std::vector<std::string> events;  // what reached the procedure
    std::vector<std::string> acks;    // orders the platform heard were given
    std::vector<std::string> saved;   // the purchase-record file
    bool waitUp;                      // the waiting screen is still shown
};

TEST_F(IapPurchaseTest, EachAnswerGrantsAcknowledgesAndSavesOnlyWhatWasPaid) {
    // Answers are matched by order id. In "stale failure" the announced order is o2, so the
    // failure of o1 is ignored and the success still ends the purchase. A replayed success is
    // acknowledged again but grants nothing, giving two entries of o1 for one "receive". A success
    // with a foreign or empty id neither grants nor ends anything, so the waiting screen stays up;
    // an empty id at the announcement ends the purchase as failed.
    const PurchaseCase cases[] = {
        {"success",
         R"([{"callback": "startNewOrderCallback", "data": {"orderId": "o1"}},
             {"callback": "platSucceedCallback", "data": {"orderId": "o1"}, "after": 1}])",
         "coins",
         {"receive Buy coins", "over true"},
         {"o1"},
         {},
         false},
        {"non-consumable success",
         R"([{"callback": "startNewOrderCallback", "data": {"orderId": "o1"}},
             {"callback": "platSucceedCallback", "data": {"orderId": "o1"}, "after": 1}])",
         "noads",
         {"resh noads", "over true"},
         {"o1"},
         {"noads"},
         false},
        {"foreign order id",
         R"([{"callback": "startNewOrderCallback", "data": {"orderId": "o1"}},
             {"callback": "platSucceedCallback", "data": {"orderId": "other"}, "after": 1}])",
         "noads",
         {},
         {},
         {},
         true},
        {"replayed success",
         R"([{"callback": "startNewOrderCallback", "data": {"orderId": "o1"}},
             {"callback": "platSucceedCallback", "data": {"orderId": "o1"}, "after": 1},
             {"callback": "platSucceedCallback", "data": {"orderId": "o1"}, "after": 2}])",
         "coins",
         {"receive Buy coins", "over true"},
         {"o1", "o1"},
         {},
         false},
        {"stale failure, then success",
         R"([{"callback": "startNewOrderCallback", "data": {"orderId": "o2"}},
             {"callback": "payFailedCallback", "data": {"orderId": "o1", "errorMsg": "late"}, "after": 0.5},
             {"callback": "platSucceedCallback", "data": {"orderId": "o2"}, "after": 1}])",
         "coins",
         {"receive Buy coins", "over true"},
         {"o2"},
         {},
         false},
        {"failure of the order",
         R"([{"callback": "startNewOrderCallback", "data": {"orderId": "o1"}},
             {"callback": "payFailedCallback", "data": {"orderId": "o1", "errorMsg": "cancelled"}, "after": 1}])",
         "coins",
         {"over false"},
         {},
         {},
         false},
        {"empty order id",
         R"([{"callback": "startNewOrderCallback", "data": {"orderId": ""}}])",
         "noads",
         {"over false"},
         {},
         {},
         false},
        {"success with an empty order id",
         R"([{"callback": "startNewOrderCallback", "data": {"orderId": "o1"}},
             {"callback": "platSucceedCallback", "data": {"orderId": ""}, "after": 1}])",
         "coins",
         {},
         {},
         {},
         true},
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the ad remover saved by an earlier row would count as owned, and a later row
        // could not buy it.
        QRXSDK::Util::DeleteCommodityInfo();
        ASSERT_TRUE(world.UseOrderAnswers(c.answers));
        auto shop = world.Start();
        world.phone.ClearCalls();

        shop->RequestBuyProduct(c.gameKey, "ext", false, false);
        // The waiting screen goes up with the request itself, before any frame has run.
        EXPECT_TRUE(shop->waitUp);
        // Longer than the latest scripted answer, which comes after 2 seconds.
        h.RunFor(3.0);

        EXPECT_THAT(shop->events, ElementsAreArray(c.events));
        EXPECT_THAT(IapWorld::Acks(), ElementsAreArray(c.acks));
        EXPECT_THAT(IapWorld::Saved(), ElementsAreArray(c.saved));
        EXPECT_EQ(shop->waitUp, c.waitUp);
        EXPECT_EQ(shop->WaitActive(), c.waitUp);
        EXPECT_EQ(shop->IsBuying(), c.waitUp);
        if (!c.waitUp) {
            // A purchase that ended forgets its order.
            EXPECT_EQ(shop->CurrOrderId(), "");
        }
    }
}

TEST_F(IapPurchaseTest, ASuccessGrantsItsOwnOrdersProductNotTheLatestRequest) {
    // The placeholder is filled with the order's number, so the two requests below get o1 and o2
    // from one script.
    ASSERT_TRUE(
        world.UseOrderAnswers(R"([{"callback": "startNewOrderCallback", "data": {"orderId": "o{order}"}},
        {"callback": "platSucceedCallback", "data": {"orderId": "o{order}"}, "after": 1}])"));
    auto shop = world.Start();
    shop->RequestBuyProduct("noads", "", false, false);
    h.Step(2);  // o1 announced for the ad remover
    // The current product is now the coins while o1 is unsettled. A grant that looked at the
    // current product would hand out coins twice and never the ad remover.
    shop->RequestBuyProduct("coins", "", false, false);
    h.RunFor(3.0);

    // o1's success is not the purchase under way: it grants and is acknowledged, but ends nothing.
    EXPECT_THAT(shop->events, ElementsAre("resh noads", "receive Buy coins", "over true"));
    EXPECT_THAT(IapWorld::Acks(), ElementsAre("o1", "o2"));
    EXPECT_THAT(IapWorld::Saved(), ElementsAre("noads"));
}

TEST_F(IapPurchaseTest, TheRecordIsSavedBeforeThePlatformHearsTheGoodsWereGiven) {
    auto shop = world.Start();
    std::vector<std::string> savedAtResh;
    std::vector<std::string> acksAtResh;
    // The hook runs in the middle of the grant and takes a snapshot of both sides: the file
    // already holds the item, while the platform has heard nothing. If the acknowledgement came
    // first, a stop before the save would lose a paid item, as the platform would no longer list
    // it as not given.
    shop->onResh = [&](const std::string&) {
        savedAtResh = IapWorld::Saved();
        acksAtResh = IapWorld::Acks();
    };
    shop->RequestBuyProduct("noads", "", false, false);
    h.RunFor(2.0);
    EXPECT_THAT(savedAtResh, ElementsAre("noads"));
    EXPECT_THAT(acksAtResh, IsEmpty());
    EXPECT_EQ(IapWorld::Acks().size(), 1u);
}

TEST_F(IapPurchaseTest, APaidItemWhoseRecordCannotBeSavedIsNotAcknowledgedAndIsGivenAgainLater) {
    auto shop = world.Start();
    // A folder where the record file belongs: the save cannot replace it.
    std::filesystem::create_directories(QRXSDK::Util::CommodityInfoPath());
    testing_support::LogCapture log;
    shop->RequestBuyProduct("noads", "", false, false);
    h.RunFor(2.0);
    // The game is told of the item, but the purchase ends as failed and stays unacknowledged,
    // which leaves the order open for a later delivery.
    EXPECT_THAT(shop->events, ElementsAre("resh noads", "over false"));
    EXPECT_THAT(IapWorld::Acks(), IsEmpty());
    EXPECT_TRUE(log.Contains("IAP:本地非消耗性道具保存失败"));

    // The platform lists the paid order as not given; once the file can be written it is.
    std::filesystem::remove(QRXSDK::Util::CommodityInfoPath());
    // Order "1" is the purchase from above. Its earlier delivery was never recorded, so it has to
    // be processed and saved again, not just acknowledged.
    world.phone.Send(
        "getFailedOrdersByPlatCallback",
        R"([{"orderNo": "1", "prodId": "com.t.noads", "platStatus": "1", "clientStatus": "0"}])");
    h.Step(2);
    EXPECT_THAT(IapWorld::Saved(), ElementsAre("noads"));
    EXPECT_THAT(IapWorld::Acks(), ElementsAre("1"));
}

TEST_F(IapPurchaseTest, APaidNonConsumableIsOwnedAfterARestart) {
    {
        auto shop = world.Start();
        shop->RequestBuyProduct("noads", "", false, false);
        h.RunFor(2.0);
        ASSERT_THAT(IapWorld::Acks().size(), 1u);
    }
    // Leaving the block destroyed the shop, which also took it out of the manager; what the next
    // one knows must come from the record file.
    EXPECT_EQ(QRXSDK::IapManager::IapProcedure(), nullptr);

    auto again = world.Start();
    EXPECT_TRUE(again->HaveCommodity("noads"));
    world.phone.ClearCalls();
    again->RequestBuyProduct("noads", "", false, false);
    // Ownership is checked before an order is made, so the platform is not asked and the player
    // only sees a toast.
    EXPECT_EQ(IapWorld::CountOf("newOrderInfoByGameStatic"), 0);
    EXPECT_THAT(IapWorld::Toasts(), ElementsAre("Iap.AlreadyBuy"));
}

// The failed-order list: what is given and what the platform hears was given, per order.
TEST_F(IapPurchaseTest, FailedOrdersAreGivenOnceAndOnlyKnownProductsAreAcknowledged) {
    auto shop = world.Start();
    shop->RequestBuyProduct("gems", "", false, false);
    h.RunFor(2.0);  // order "1": bought and acknowledged
    ASSERT_THAT(IapWorld::Acks(), ElementsAre("1"));
    // Clears the purchase's own events, so that what follows comes from the failed-order list
    // alone.
    shop->events.clear();
    world.phone.ClearCalls();

    // Entries are taken in list order. A platStatus of "1" means paid, and a clientStatus of "1"
    // means the game has already given the goods, so "b" is acknowledged without a delivery. The
    // closing 7 is not an object and is skipped.
    world.phone.Send("getFailedOrdersByPlatCallback", R"([
        {"orderNo": "a", "prodId": "com.t.coins", "platStatus": "1", "clientStatus": "0"},
        {"orderNo": "b", "prodId": "com.t.coins", "platStatus": "1", "clientStatus": "1"},
        {"orderNo": "c", "prodId": "com.t.coins", "platStatus": "0", "clientStatus": "0"},
        {"orderNo": "d", "prodId": "com.other", "platStatus": "1", "clientStatus": "0"},
        {"orderNo": "1", "prodId": "com.t.gems", "platStatus": "1", "clientStatus": "0"},
        {"orderNo": "a", "prodId": "com.t.coins", "platStatus": "1", "clientStatus": "0"},
        7])");
    h.Step(2);
    EXPECT_THAT(shop->events, ElementsAre("receive Failed coins"));
    // "a" twice (listed twice, given once), "b" given by the game, "1" given before; never "c"
    // (not paid) or "d" (not in the table).
    EXPECT_THAT(IapWorld::Acks(), ElementsAre("a", "b", "1", "a"));

    // The platform lists "a" once more, as if it had not heard the acknowledgement. It is
    // acknowledged again so that the platform can settle it, but the coins are not given a second
    // time.
    world.phone.ClearCalls();
    world.phone.Send(
        "getFailedOrdersByPlatCallback",
        R"([{"orderNo": "a", "prodId": "com.t.coins", "platStatus": "1", "clientStatus": "0"}])");
    h.Step(2);
    EXPECT_THAT(shop->events, ElementsAre("receive Failed coins"));
    EXPECT_THAT(IapWorld::Acks(), ElementsAre("a"));
}

TEST_F(IapPurchaseTest, AnOrderInFlightSeenByTheFailedPollIsGivenOnceAndEndsItsPurchaseOnItsSuccess) {
    ASSERT_TRUE(world.UseOrderAnswers(R"([{"callback": "startNewOrderCallback", "data": {"orderId": "o1"}},
        {"callback": "platSucceedCallback", "data": {"orderId": "o1"}, "after": 1}])"));
    auto shop = world.Start();
    shop->RequestBuyProduct("coins", "", false, false);
    h.Step(2);
    // The poll reports the order that is still being bought, before its own success has arrived.
    world.phone.Send(
        "getFailedOrdersByPlatCallback",
        R"([{"orderNo": "o1", "prodId": "com.t.coins", "platStatus": "1", "clientStatus": "0"}])");
    h.Step(2);
    EXPECT_THAT(shop->events, ElementsAre("receive Failed coins"));
    // The delivery through the list does not end the purchase; that is left to the order's own
    // success or failure.
    EXPECT_TRUE(shop->waitUp);

    h.RunFor(2.0);
    // The success finds o1 already given, so it adds only "over true" and a second
    // acknowledgement.
    EXPECT_THAT(shop->events, ElementsAre("receive Failed coins", "over true"));
    EXPECT_FALSE(shop->waitUp);
    EXPECT_THAT(IapWorld::Acks(), ElementsAre("o1", "o1"));
}

TEST_F(IapPurchaseTest, FixOrdersAreDeliveredInOneListAndEachIsSettled) {
    auto shop = world.Start();
    world.phone.ClearCalls();
    // Unlike failed orders, these are delivered whatever their statuses say: f2 counts as unpaid
    // and given, and f3 carries no status at all.
    world.phone.Send("getFixOrdersByPlatCallback", R"([
        {"orderNo": "f1", "prodId": "com.t.coins", "platStatus": "1", "clientStatus": "0"},
        {"orderNo": "f2", "prodId": "com.t.noads", "platStatus": "0", "clientStatus": "1"},
        {"orderNo": "f3", "prodId": "com.t.gems"}])");
    h.Step(2);
    EXPECT_THAT(shop->events, ElementsAre("receive Fix coins", "resh noads", "receive Fix gems"));
    EXPECT_THAT(IapWorld::Saved(), ElementsAre("noads"));
    std::vector<std::string> settled;
    // Collects the full call texts, since a count would not show that each order is settled under
    // its own id and with orderStats 1.
    for (const platform::PhoneCall& call : platform::Phone::Calls()) {
        if (call.method == "fixOrderResultByPlatStatic") {
            settled.push_back(call.Text());
        }
    }
    EXPECT_THAT(
        settled,
        ElementsAre(
            "com.vostrel.game.GameActHelper.fixOrderResultByPlatStatic(orderId=f1,orderStats=1,msg=)",
            "com.vostrel.game.GameActHelper.fixOrderResultByPlatStatic(orderId=f2,orderStats=1,msg=)",
            "com.vostrel.game.GameActHelper.fixOrderResultByPlatStatic(orderId=f3,orderStats=1,msg=)"));
}

TEST_F(IapPurchaseTest, BothListsArePolledOnGameTimeAndNotWhileItStandsStill) {
    // Stopped before the shop starts, so not even the first poll can slip through.
    engine::Time::SetTimeScale(0.0f);
    auto shop = world.Start();
    world.phone.ClearCalls();
    h.RunFor(2.0);
    EXPECT_EQ(IapWorld::CountOf("getFixOrdersByPlatStatic"), 0);
    EXPECT_EQ(IapWorld::CountOf("getFailedOrdersByPlatStatic"), 0);

    engine::Time::SetTimeScale(1.0f);
    // Both lists are asked for on the first frame in which game time moves, without waiting out an
    // interval.
    h.Step();
    EXPECT_EQ(IapWorld::CountOf("getFixOrdersByPlatStatic"), 1);
    EXPECT_EQ(IapWorld::CountOf("getFailedOrdersByPlatStatic"), 1);
    const double first = engine::Time::TimeSinceStartupAsDouble();

    // The calls are not cleared in between, so a count of 2 is the first repeat. It falls just
    // after 5 seconds for the failed orders and just after 30 for the fix orders, both measured
    // from `first`; the 0.1 allows for whole frames.
    ASSERT_TRUE(h.RunUntil([] { return IapWorld::CountOf("getFailedOrdersByPlatStatic") == 2; }, 400));
    const double failedAgain = engine::Time::TimeSinceStartupAsDouble() - first;
    EXPECT_GT(failedAgain, 5.0);
    EXPECT_LT(failedAgain, 5.1);

    ASSERT_TRUE(h.RunUntil([] { return IapWorld::CountOf("getFixOrdersByPlatStatic") == 2; }, 2000));
    const double fixAgain = engine::Time::TimeSinceStartupAsDouble() - first;
    EXPECT_GT(fixAgain, 30.0);
    EXPECT_LT(fixAgain, 30.1);

    // The exit message stops the polls.
    GameFramework::MsgDispatcher::SendMessage("MineGameExitLogic");
    world.phone.ClearCalls();
    // 40 seconds outlast both intervals, so a poll that was still running would show up in either
    // count.
    h.RunFor(40.0);
    EXPECT_EQ(IapWorld::CountOf("getFixOrdersByPlatStatic"), 0);
    EXPECT_EQ(IapWorld::CountOf("getFailedOrdersByPlatStatic"), 0);
}

TEST_F(IapPurchaseTest, AProcedureDestroyedByItsOwnCallbacksIsNotTouchedAgain) {
    for (const char* when : {"receive", "over", "resh"}) {
        SCOPED_TRACE(when);
        QRXSDK::Util::DeleteCommodityInfo();
        auto shop = world.Start();
        // Captures the pointer by reference, so calling it destroys the procedure while one of its
        // own methods is still on the stack. After such a callback that method must not use its
        // members again.
        auto drop = [&shop] {
            shop.reset();
        };
        const std::string w = when;
        if (w == "receive") {
            shop->onReceive = drop;
        } else if (w == "over") {
            shop->onOver = drop;
        } else {
            shop->onResh = [drop](const std::string&) {
                drop();
            };
        }
        // Each hook needs a purchase that reaches it: "resh" comes with a non-consumable, while
        // coins lead to "receive" and then "over".
        shop->RequestBuyProduct(w == "resh" ? "noads" : "coins", "", false, false);
        h.RunFor(2.0);
        EXPECT_EQ(shop, nullptr);
        // Destruction also unregisters the procedure, so the manager keeps no pointer to the dead
        // object.
        EXPECT_EQ(QRXSDK::IapManager::IapProcedure(), nullptr);
        // Answers after the procedure is gone only reach the log.
        world.phone.Send("platSucceedCallback", R"({"orderId": "x"})");
        h.Step(2);
    }
}

}  // namespace
