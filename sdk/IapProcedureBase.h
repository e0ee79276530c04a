#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/IIap.h"

namespace QRXSDK {

// The older purchase procedure: it works with store product ids and hands every delivery to one
// abstract operation. Every product it is handed counts as given.
class IapProcedureBase : public IIap {
public:
    // StartBuy; the two flags have no effect.
    void RequestBuyProduct(const std::string& productId, const std::string& ext, bool flag1, bool flag2);
    void RequestRestore();
    void CheckSubscriptionResult(const std::string& gameKey);
    // Whether the table gives the key that store id; false without a table or for an unknown key.
    bool CheckProductId(const std::string& gameKey, const std::string& productId) const;

    // The store id of a game key; the empty text without a table or for an unknown key.
    virtual std::string GetCurrProductId(const std::string& gameKey);
    virtual void SendProduct(const std::string& productId) = 0;
    virtual void SubscriptionResult(const std::string& productId, std::int32_t status,
                                    const std::string& expiresDate) = 0;
    virtual void SendRestoreOrdersProduct(const std::vector<std::string>& productIds) = 0;
    virtual void SendFixOrdersProduct(const std::vector<std::string>& productIds) = 0;
    virtual void SendFailedOrdersProduct(const std::vector<std::string>& productIds) = 0;

    bool OnProductBought(const std::string& productId) override;
    void OnFixOrders(const std::vector<std::string>& productIds) override;
    std::vector<bool> OnFailedOrders(const std::vector<std::string>& productIds) override;
    void OnRestoreOrders(const std::vector<std::string>& productIds) override;
    void OnSubscriptionResult(const std::string& productId, std::int32_t status,
                              const std::string& expiresDate) override;
};

}  // namespace QRXSDK
