#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"
#include "framework/core/MsgDispatcher.h"
#include "sdk/IapDefine.h"
#include "sdk/IapProductTable.h"

namespace QRXSDK {

// The abstract purchase procedure. It reads the product table, buys one product at a time through
// the platform (order request, waiting screen with a 30 s time-out, order-id check, then telling
// the platform the goods were given), polls the platform's fix and failed order lists, and runs
// restores and subscription queries. A game derives from IapProcedureBase or IapNewProcedureBase,
// keeps the object, and calls InitIap once; once the product file is handled the procedure
// registers with IapManager, which calls OnFrame and hands it the platform's answers.
//
// Every order id the platform announces is mapped to the product it was requested for, so an
// answer is always judged by its own order: a success grants that order's product, once, whatever
// was asked to be bought since. A purchase ends exactly once: with its order's success or
// failure, an empty order id, or the cancel of the time-out dialog (then ProductBuyOver(false);
// a success that arrives later for its order is still granted). The platform hears that the goods
// were given only once the grant succeeded. The object may be destroyed from any of its own
// callbacks: it reads nothing of itself afterwards. Main thread only.
class IIap {
public:
    // Game time between polls of the fix-order list and of the failed-order list.
    static constexpr float UpdateFixOrdersTimes = 30.0f;
    static constexpr float UpdateFailedOrdersTimes = 5.0f;
    // Real seconds the waiting screen waits for an answer before it offers to stop.
    static constexpr float kWaitSeconds = 30.0f;
    static constexpr std::string_view kProductFileName = "ProductConfigs.xml";

    IIap();
    virtual ~IIap();
    IIap(const IIap&) = delete;
    IIap& operator=(const IIap&) = delete;

    // Listens for "MineGameExitLogic", asks whether payment is supported and reads the product
    // file from the streaming folder (the answer comes frames later).
    virtual void InitIap(bool useFrameworkLoading, bool flag);
    // A paid order's product, to be given; true when it was given, which is what the platform is
    // then told. The base gives nothing.
    virtual bool OnProductBought(const std::string& productId);
    // The purchase under way ended, successfully or not.
    virtual void ProductBuyOver(bool success);
    // Per frame: the polls and the waiting time-out.
    virtual void OnFrame();
    // Products of orders to be fixed.
    virtual void OnFixOrders(const std::vector<std::string>& productIds);
    // Products of paid orders not yet given; one flag per product, whether it was given (the
    // platform is told only of those). The base gives nothing.
    virtual std::vector<bool> OnFailedOrders(const std::vector<std::string>& productIds);
    // Products of restored purchases.
    virtual void OnRestoreOrders(const std::vector<std::string>& productIds);
    // A subscription's state: 1 active, 2 ended, 0 other.
    virtual void OnSubscriptionResult(const std::string& productId, std::int32_t status,
                                      const std::string& expiresDate);
    virtual void ShowUnFinishOrderTips(std::function<void(std::int32_t)> callback) = 0;
    // The procedure's own waiting screen, when the framework's loading screen is not used.
    virtual void ShowWaitLodingUI() = 0;
    virtual void CloseWaitLodingUI() = 0;

    void StartBuy(const std::string& productId, const std::string& ext);
    void StartRestore();
    void CheckSubscription(const std::string& gameKey);
    const ProductData* GetProductByGameKey(std::string_view gameKey) const;
    const ProductData* GetProductByProductId(std::string_view productId) const;

    // The platform's answers, from IapManager.
    // A new order for the purchase requested last.
    void OnOrderAnnounced(const std::string& orderId);
    // The platform could not start the order: the purchase under way ends unsuccessfully.
    void CancelCurrentBuy();
    void OnOrderSucceeded(const std::string& orderId);
    void OnOrderFailed(const std::string& orderId, const std::string& errorMsg);
    void DeliverOrders(bool isFix, const std::vector<OrderInfo>& orders);
    void OnRestoreResult(const std::vector<OrderInfo>& orders);
    void OnSubscriptionAnswer(const std::string& productId, const std::string& status,
                              const std::string& expiresDate);

    // The table, absent until the file was read (and when it could not be).
    const std::optional<IapProductTable>& ProductConfigs() const { return dicProductConfigs; }
    const std::string& ProductKey() const { return productKey; }
    bool IsSupportPay() const { return isSupportPay; }
    bool IsInitialised() const { return isInitialised; }
    bool UseFrameworkLoading() const { return useFrameworkLoading; }
    bool InitFlag() const { return initFlag; }
    // The purchase under way: its product (empty when none) and its announced order.
    const std::string& CurrProductId() const { return currProductId; }
    const std::string& CurrOrderId() const { return currOrderId; }
    bool IsBuying() const { return !currProductId.empty(); }
    bool WaitActive() const { return waitActive; }

protected:
    // The product handling: the file's text, or none when it could not be read.
    void OnProductFileRead(const std::optional<std::string>& text);
    // A token that expires with the object, for code that goes on after a callback.
    std::weak_ptr<const char> LifeToken() const { return life_; }

private:
    // An order asked of the platform whose id is not announced yet, and the purchase it is for.
    struct RequestedOrder {
        std::string productId;
        std::uint64_t purchase = 0;
    };

    static engine::Routine ReadProductFile(std::weak_ptr<const char> life, IIap* self, std::string path);
    void OnExitLogic();
    // False when a callback destroyed the object.
    bool ShowWait();
    bool CloseWait();
    // Ends the purchase under way: closes the waiting screen (unless closed already), forgets its
    // product and order and calls ProductBuyOver. False when a callback destroyed the object.
    bool EndPurchase(bool success, bool closeWait = true);
    void CheckWaitTimeOut();
    void OnTimeOutCancel(std::uint64_t purchase);
    // The request that an announcement answers: the oldest one not yet announced.
    std::optional<RequestedOrder> TakeRequestedOrder();

    std::optional<IapProductTable> dicProductConfigs;
    std::string productKey;
    bool isSupportPay = true;
    bool isInitialised = false;
    bool useFrameworkLoading = false;
    bool initFlag = false;
    std::string currProductId;
    std::string currOrderId;
    bool waitActive = false;
    // Real time at which the wait began; game time of the last poll of each list. Doubles, so that
    // a poll set one interval back reads exactly one interval old while time stands still.
    double waitStart = 0.0;
    double lastFixPoll = 0.0;
    double lastFailedPoll = 0.0;

    // Orders asked for and not yet announced, oldest first: the platform announces in that order.
    std::deque<RequestedOrder> requestedOrders_;
    // Every announced order's product, and the orders whose goods were given.
    std::map<std::string, std::string, std::less<>> orderProducts_;
    std::set<std::string, std::less<>> deliveredOrders_;
    // Counts purchases, so a late callback can tell whether its purchase is still the one under way.
    std::uint64_t purchaseSerial_ = 0;
    GameFramework::EventHandler exitHandler_;
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

}  // namespace QRXSDK
