/*
 * Drives a purchase whose result the platform holds back, to check the 30-second wait, the confirm
 * dialog that ends it and both ways out of that dialog. The fixture's phone answers the request
 * with an order id and nothing more, so a purchase is already waiting when a test body begins.
 * Both tests run the clock until the dialog shows, click one of its buttons, and send the success
 * by hand later to see what is still granted.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/BuiltInResources.h"
#include "engine/PreferenceStore.h"
#include "framework/presentation/ConfirmTips.h"
#include "framework/resources/BuiltInResourcePacker.h"
#include "tests/framework/presentation/WindowsTestWorld.h"
#include "tests/sdk/IapTestWorld.h"
#include "tests/support/Harness.h"
#include "tests/support/PackedFixture.h"

namespace {

using GameFramework::ConfirmTips;
using iap_test::IapWorld;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kTrue = "GFUICanvas/UIRoot/UIAlert/ConfirmUI/Buttons/btnTrue";
constexpr const char* kFalse = "GFUICanvas/UIRoot/UIAlert/ConfirmUI/Buttons/btnFalse";

// A purchase the platform announces and never answers, with the framework's confirm dialog.
class IapTimeOutTest : public ::testing::Test {
protected:
    // The order answer has to be in place before RequestBuyProduct asks for it, and the dialog's
    // store before the wait runs out. The "o{order}" pattern gives o1 here and o2 for a second
    // purchase. The checks are EXPECT because gtest's ASSERT macros cannot be used in a
    // constructor.
    IapTimeOutTest() {
        engine::PreferenceStore::SetFolder(world.temp.Path() / "prefs");
        const auto packed = GameFramework::BuiltInResourcePacker::Pack(
            testing_support::PackedFixture::SourceRoot() + "/content", world.temp.File("store"));
        EXPECT_TRUE(packed.ok) << ::testing::PrintToString(packed.errors);
        engine::BuiltInResources::SetStoreFile(world.temp.File("store"));
        EXPECT_TRUE(world.UseOrderAnswers(
            R"([{"callback": "startNewOrderCallback", "data": {"orderId": "o{order}"}}])"));
        shop = world.Start();
        shop->RequestBuyProduct("coins", "", false, false);
    }

    static bool DialogUp() { return ConfirmTips::Dialog() != nullptr && ConfirmTips::Dialog()->ActiveSelf(); }

    // The dialog shows once 30 s of real time have passed since the wait began, not before.
    void WaitForDialog() {
        h.RunFor(29.5);
        EXPECT_FALSE(DialogUp());
        EXPECT_TRUE(shop->WaitActive());
        // 29.5 + 0.6 makes 30.1 s, just past the limit. A failed ASSERT leaves only this helper,
        // so the calling test would go on.
        h.RunFor(0.6);
        ASSERT_TRUE(DialogUp());
        EXPECT_FALSE(shop->WaitActive());
        EXPECT_TRUE(shop->waitUp);  // the waiting screen stays under the dialog
    }

    testing_support::Harness h;
    IapWorld world{h};
    windows_test::WindowsWorld windows{h};
    std::unique_ptr<iap_test::ShopProcedure> shop;
};

TEST_F(IapTimeOutTest, ConfirmWaitsAgainAndALaterSuccessEndsThePurchase) {
    WaitForDialog();
    ASSERT_TRUE(h.Click(kTrue));
    EXPECT_TRUE(shop->WaitActive());
    // Passing the same helper again shows that confirming starts a full 30 s, not the rest of the
    // old wait.
    WaitForDialog();
    EXPECT_THAT(shop->events, IsEmpty());

    world.phone.Send("platSucceedCallback", R"({"orderId": "o1"})");
    h.Step(2);
    EXPECT_THAT(shop->events, ElementsAre("receive Buy coins", "over true"));
    EXPECT_FALSE(DialogUp());
    EXPECT_FALSE(shop->waitUp);
    EXPECT_THAT(IapWorld::Acks(), ElementsAre("o1"));
}

TEST_F(IapTimeOutTest, CancelEndsThePurchaseAndALaterSuccessIsStillGranted) {
    WaitForDialog();
    ASSERT_TRUE(h.Click(kFalse));
    EXPECT_THAT(shop->events, ElementsAre("over false"));
    EXPECT_FALSE(shop->waitUp);
    EXPECT_FALSE(shop->IsBuying());
    EXPECT_EQ(shop->CurrOrderId(), "");

    // The next purchase is under way when the first one's success arrives: it grants the first
    // order's product and leaves the second purchase waiting.
    shop->RequestBuyProduct("gems", "", false, false);
    h.Step(2);
    world.phone.Send("platSucceedCallback", R"({"orderId": "o1"})");
    h.Step(2);
    // No "over true" follows the grant: o1 is matched by its id while o2 is the current order.
    EXPECT_THAT(shop->events, ElementsAre("over false", "receive Buy coins"));
    EXPECT_THAT(IapWorld::Acks(), ElementsAre("o1"));
    EXPECT_TRUE(shop->waitUp);
    EXPECT_EQ(shop->CurrOrderId(), "o2");
}

}  // namespace
