#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/CommdityChannel.h"
#include "sdk/Commodity.h"
#include "sdk/IIap.h"

namespace QRXSDK {

// The purchase procedure by game key. It keeps the owned non-consumables (state 2) and
// subscriptions (state 1, with their expiry) in the order they were gained, refuses to sell an
// owned item again outside review mode, and turns each delivered product into a grant by type over
// its channel: a consumable to ReceiveConsumableCommodity, a non-consumable to the owned list and
// ReshNonConsumableState, a subscription to a state query. The owned list is saved to the
// purchase-record file after every change, before the platform hears that the goods were given,
// so a paid item survives the next start.
class IapNewProcedureBase : public IIap {
public:
    // The base initialisation, then the owned list from the purchase-record file (a repeated key
    // keeps the first) and the review mode.
    void InitIap(bool useFrameworkLoading, bool flag) override;

    bool HaveCommodity(std::string_view gameKey) const;
    bool TryGetCommodity(std::string_view gameKey, Commodity& commodity) const;
    // Null before InitIap.
    const std::vector<Commodity>* Commodities() const { return commodities ? &*commodities : nullptr; }
    bool IsReviewMode() const { return isReviewMode; }

    // Buys by game key; the two flags have no effect.
    void RequestBuyProduct(const std::string& gameKey, const std::string& ext, bool flag1, bool flag2);
    void RequestRestoreBuy();
    void RequestCheckSubscription(const std::string& gameKey);
    void RequestCheckAllSubscription();

    virtual void ReceiveConsumableCommodity(CommdityChannel channel,
                                            const std::vector<std::string>& gameKeys) = 0;
    virtual void ReshNonConsumableState(const std::string& gameKey) = 0;

    bool OnProductBought(const std::string& productId) override;
    void OnFixOrders(const std::vector<std::string>& productIds) override;
    std::vector<bool> OnFailedOrders(const std::vector<std::string>& productIds) override;
    void OnRestoreOrders(const std::vector<std::string>& productIds) override;
    void OnSubscriptionResult(const std::string& productId, std::int32_t status,
                              const std::string& expiresDate) override;

private:
    // Gives a product id over a channel; true when it was given (a non-consumable only once it is
    // saved). An id not in the table is ignored.
    bool Grant(const std::string& productId, CommdityChannel channel);
    void GrantEach(const std::vector<std::string>& productIds, CommdityChannel channel,
                   std::vector<bool>* given);
    Commodity* Find(std::string_view gameKey);
    bool SaveCommodities();

    std::optional<std::vector<Commodity>> commodities;
    bool isReviewMode = false;
    // Set while a change is not in the file yet (its save failed).
    bool unsaved_ = false;
};

}  // namespace QRXSDK
