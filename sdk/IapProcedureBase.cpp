/*
 * Passes requests straight to the purchase base and deliveries straight to the abstract
 * operations, keeping no state of its own. Only CheckProductId and GetCurrProductId consult the
 * product table; both log an unknown key but stay silent when there is no table.
 */
#include "sdk/IapProcedureBase.h"

#include "framework/core/CLog.h"

namespace QRXSDK {

void IapProcedureBase::RequestBuyProduct(const std::string& productId, const std::string& ext, bool, bool) {
    StartBuy(productId, ext);
}

void IapProcedureBase::RequestRestore() {
    StartRestore();
}

// Takes a game key, while the answer comes back through SubscriptionResult with a product id.
void IapProcedureBase::CheckSubscriptionResult(const std::string& gameKey) {
    CheckSubscription(gameKey);
}

bool IapProcedureBase::CheckProductId(const std::string& gameKey, const std::string& productId) const {
    if (!ProductConfigs()) {
        return false;
    }
    const ProductData* product = GetProductByGameKey(gameKey);
    if (product == nullptr) {
        GameFramework::CLog::LogCode("CheckProductId错误,未找到GameKey[" + gameKey + "]");
        return false;
    }
    return product->productID == productId;
}

std::string IapProcedureBase::GetCurrProductId(const std::string& gameKey) {
    if (!ProductConfigs()) {
        return {};
    }
    const ProductData* product = GetProductByGameKey(gameKey);
    if (product == nullptr) {
        GameFramework::CLog::LogCode("GetCurrProductId错误,未找到GameKey[" + gameKey + "]");
        return {};
    }
    return product->productID;
}

// SendProduct has no result to pass on, so true means only that it returned.
bool IapProcedureBase::OnProductBought(const std::string& productId) {
    SendProduct(productId);
    return true;
}

void IapProcedureBase::OnFixOrders(const std::vector<std::string>& productIds) {
    SendFixOrdersProduct(productIds);
}

std::vector<bool> IapProcedureBase::OnFailedOrders(const std::vector<std::string>& productIds) {
    // Sized before the hand-over, so the answer has one true per id received: three ids give three
    // trues, an empty list an empty answer.
    std::vector<bool> given(productIds.size(), true);
    SendFailedOrdersProduct(productIds);
    return given;
}

void IapProcedureBase::OnRestoreOrders(const std::vector<std::string>& productIds) {
    SendRestoreOrdersProduct(productIds);
}

void IapProcedureBase::OnSubscriptionResult(const std::string& productId, std::int32_t status,
                                            const std::string& expiresDate) {
    SubscriptionResult(productId, status, expiresDate);
}

}  // namespace QRXSDK
