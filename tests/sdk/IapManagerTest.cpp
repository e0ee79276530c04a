/*
 * Checks the static purchase calls in both directions: what a call sends to the phone and writes
 * to the log, and what happens to the answers the platform sends back. Answers reach the procedure
 * that is registered when they arrive, and they arrive on later frames, so a test steps the
 * harness before it looks. The remaining cases cover an ignored SDK, order lists of the wrong
 * shape, a closed procedure and an order without an id.
 */
#include "sdk/IapManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/AppSetting.h"
#include "tests/sdk/IapTestWorld.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

using iap_test::IapWorld;
using QRXSDK::IapManager;
using QRXSDK::OrderInfo;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class IapManagerTest : public ::testing::Test {
protected:
    // The world holds on to the harness, so the harness is declared before it and outlives it. The
    // log comes last and does not capture the world's construction.
    testing_support::Harness h;
    IapWorld world{h};
    testing_support::LogCapture log;
};

// One wrapper call with the phone call and log lines it must cause. Return values are checked
// through the log lines, which quote them.
struct WrapperCase {
    std::function<void()> call;
    const char* phoneCall;
    const char* androidLine;  // empty: none
    const char* managerLine;  // empty: none
};

TEST_F(IapManagerTest, EachWrapperMakesItsCallAndWritesItsLines) {
    // Prefix shared by the table's rows. The subscription query goes to another class, so it is
    // checked after the loop with its full name.
    const char* game = "com.vostrel.game.GameActHelper.";
    const WrapperCase cases[] = {
        {[] { IapManager::IsSupportPayStatic(); }, "isSupportPayStatic()",
         "调用安卓isSupportPayStatic::  返回值为：[True]", "调用代理层isSupportPayStatic: 结果为:[True]"},
        {[] { IapManager::HasUnFinishOrderStatic("p1"); }, "hasUnFinishOrderStatic(productID=p1)",
         "调用安卓hasUnFinishOrderStatic:: productID[p1] 返回值为：[False]",
         "调用代理层hasUnFinishOrderStatic:productID[p1] 结果为:[False]"},
        {[] { IapManager::BuySuccessCallBackFormUserStatic("o9"); },
         "buySuccessCallBackFormUserStatic(orderId=o9)",
         "调用安卓buySuccessCallBackFormUserStatic: orderId[o9]",
         "调用代理层buySuccessCallBackFormUserStatic:orderId[o9]"},
        {[] { IapManager::GetFailedOrdersByPlatStatic(); }, "getFailedOrdersByPlatStatic()", "", ""},
        {[] { IapManager::GetFixOrdersByPlatStatic(); }, "getFixOrdersByPlatStatic()", "", ""},
        {[] { IapManager::FixOrderResultByPlatStatic("o9", "1", "m"); },
         "fixOrderResultByPlatStatic(orderId=o9,orderStats=1,msg=m)",
         "调用安卓fixOrderResultByPlatStatic: orderId[o9]orderStats[1]msg[m]",
         "调用代理层fixOrderResultByPlatStatic:orderId[o9]orderStats[1]msg[m]"},
        {[] { IapManager::IsNeedResotreStatic(); }, "isNeedResotreStatic()",
         "调用安卓isNeedResotreStatic::  返回值为：[False]", "调用代理层isNeedResotreStatic: 结果为:[False]"},
        {[] { IapManager::StartRestoreStatic(); }, "startRestoreStatic()",
         "调用安卓startRestoreStatic: ", "调用代理层startRestoreStatic:"},
        {[] { IapManager::GetZhifuCheckIntervalStatic(); }, "getZhifuCheckIntervalStatic()",
         "调用安卓getZhifuCheckIntervalStatic::  返回值为：[0]",
         "调用代理层getZhifuCheckIntervalStatic: 结果为:[0]"},
    };
    for (const WrapperCase& c : cases) {
        SCOPED_TRACE(c.phoneCall);
        world.phone.ClearCalls();
        log.Clear();
        c.call();
        // ElementsAre allows no extra call, so a wrapper that reached the phone twice would fail
        // here.
        EXPECT_THAT(world.phone.Calls(), ElementsAre(game + std::string(c.phoneCall)));
        std::vector<std::string> lines;
        for (const std::string& text : log.Texts()) {
            // Keeps the first line of each message. Without a line break find gives npos, and the
            // whole text is kept.
            lines.push_back(text.substr(0, text.find('\n')));
        }
        std::vector<std::string> expected;
        // The order counts: the Android line is written before the manager's. The two order-list
        // requests have neither, so for them the log must stay empty.
        for (const char* line : {c.androidLine, c.managerLine}) {
            if (*line != '\0') {
                expected.push_back(line);
            }
        }
        EXPECT_EQ(lines, expected);
    }

    world.phone.ClearCalls();
    IapManager::NewOrderInfoByGameStatic("p1", "x");
    IapManager::GetSubscriptionResultStatic("p2", "k");
    EXPECT_THAT(
        world.phone.Calls(),
        ElementsAre(
            game + std::string("newOrderInfoByGameStatic(productID=p1,ext=x)"),
            "com.vostrel.ad.PayManagerTemplate.getSubscriptionResultStatic(pProductID=p2,pProductKey=k)"));
    EXPECT_TRUE(log.Contains("调用代理层newOrderInfoByGameStatic:productID[p1]ext[x]"));
    EXPECT_TRUE(log.Contains("调用安卓getSubscriptionResultStatic: pProductID[p2]pProductKey[k]"));
    EXPECT_TRUE(log.Contains("调用代理层getSubscriptionResultStatic:pProductID[p2]pProductKey[k]"));
}

TEST_F(IapManagerTest, WithTheSdkIgnoredNothingIsCalledAndOnlyTheManagersLineIsWritten) {
    // The switch is static and would outlast this test, so it is turned off again below, before
    // the checks on the calls and the log.
    GameFramework::AppSetting::IsIgnoreSDK = true;
    EXPECT_FALSE(IapManager::IsSupportPayStatic());
    IapManager::NewOrderInfoByGameStatic("p1", "");
    EXPECT_EQ(IapManager::GetZhifuCheckIntervalStatic(), 0);
    GameFramework::AppSetting::IsIgnoreSDK = false;
    EXPECT_THAT(world.phone.Calls(), IsEmpty());
    EXPECT_FALSE(log.Contains("调用安卓"));
    EXPECT_TRUE(log.Contains("调用代理层isSupportPayStatic: 结果为:[False]"));
}

TEST_F(IapManagerTest, OrderListsReadEveryObjectAndRefuseWhatIsNoList) {
    // Entries that are not objects (3 and null) are skipped, a numeric orderNo of 5 is read as
    // "5", and absent fields become empty strings, so four entries give two orders.
    const auto orders = IapManager::ParseOrders(
        R"([{"orderNo": "a", "prodId": "p", "platStatus": "1", "clientStatus": "0"}, 3, null, {"orderNo": 5}])");
    ASSERT_TRUE(orders.has_value());
    EXPECT_THAT(*orders, ElementsAre(OrderInfo{"a", "p", "1", "0", ""}, OrderInfo{"5", "", "", "", ""}));

    auto shop = world.Start();
    world.phone.ClearCalls();
    log.Clear();
    // A lone object in place of a list is refused as a whole: the raw text is logged, no event
    // reaches the shop, and no order is settled with the platform.
    world.phone.Send("getFixOrdersByPlatCallback", R"({"orderNo": "a"})");
    h.Step(2);
    EXPECT_TRUE(log.Contains("解析订单信息错误====={\"orderNo\": \"a\"}"));
    EXPECT_FALSE(log.Contains("IAP:异常订单处理"));
    EXPECT_THAT(shop->events, IsEmpty());
    EXPECT_EQ(IapWorld::CountOf("fixOrderResultByPlatStatic"), 0);
}

TEST_F(IapManagerTest, AfterTheProcedureIsClosedAnswersAreOnlyLogged) {
    auto shop = world.Start();
    ASSERT_EQ(IapManager::IapProcedure(), shop.get());
    shop->RequestBuyProduct("coins", "", false, false);
    h.Step(2);  // order "1" announced
    // Closing only unregisters the procedure; the shop object lives on in the test's pointer, so
    // its events can still be inspected.
    IapManager::CloseIapProcedure();
    EXPECT_EQ(IapManager::IapProcedure(), nullptr);
    h.RunFor(2.0);
    EXPECT_TRUE(log.Contains("SDK回调platSucceedCallback orderId[1]"));
    EXPECT_THAT(shop->events, IsEmpty());
    EXPECT_THAT(IapWorld::Acks(), IsEmpty());
    // The success no longer reaches the shop, so nothing takes its waiting screen down.
    EXPECT_TRUE(shop->waitUp);
}

TEST_F(IapManagerTest, AnEmptyOrderIdLogsAndEndsThePurchase) {
    // The data object has no orderId at all, and it is handled as an empty id.
    ASSERT_TRUE(world.UseOrderAnswers(R"([{"callback": "startNewOrderCallback", "data": {}}])"));
    auto shop = world.Start();
    shop->RequestBuyProduct("coins", "", false, false);
    h.Step(2);
    EXPECT_TRUE(log.Contains("SDK回调startNewOrderCallback orderId[]"));
    EXPECT_TRUE(log.Contains("订单为空"));
    // The purchase is ended as failed, so the player is not left behind the waiting screen, and
    // the current product is forgotten.
    EXPECT_THAT(shop->events, ElementsAre("over false"));
    EXPECT_FALSE(shop->waitUp);
    EXPECT_EQ(shop->CurrProductId(), "");
}

}  // namespace
