/*
 * Turns each purchase call into a static call on a platform class, naming the method and its
 * arguments as text. Queries hand their answer straight back, while commands return nothing and
 * what they lead to arrives later through IapManager's callbacks. The compiler can't check the
 * names, so they must keep the platform's spelling, "isNeedResotreStatic" included.
 */
#include "sdk/IapAndroid.h"

#include "sdk/AndroidClass.h"
#include "sdk/PlatformCalls.h"

namespace QRXSDK {

bool IapAndroid::IsSupportPayStatic() {
    return PlatformCalls::QueryBool(AndroidClass::GameActHelper, "isSupportPayStatic");
}

bool IapAndroid::HasUnFinishOrderStatic(const std::string& productID) {
    return PlatformCalls::QueryBool(AndroidClass::GameActHelper, "hasUnFinishOrderStatic",
                                    {{"productID", productID}});
}

void IapAndroid::NewOrderInfoByGameStatic(const std::string& productID, const std::string& ext) {
    // The answer is a startNewOrderCallback message from which only the order id is read, so the
    // requester must remember which product it asked for.
    PlatformCalls::Command(AndroidClass::GameActHelper, "newOrderInfoByGameStatic",
                           {{"productID", productID}, {"ext", ext}});
}

void IapAndroid::BuySuccessCallBackFormUserStatic(const std::string& orderId) {
    PlatformCalls::Command(AndroidClass::GameActHelper, "buySuccessCallBackFormUserStatic",
                           {{"orderId", orderId}});
}

void IapAndroid::GetFailedOrdersByPlatStatic() {
    // The list comes back as a getFailedOrdersByPlatCallback message.
    PlatformCalls::QuietCommand(AndroidClass::GameActHelper, "getFailedOrdersByPlatStatic");
}

void IapAndroid::GetFixOrdersByPlatStatic() {
    PlatformCalls::QuietCommand(AndroidClass::GameActHelper, "getFixOrdersByPlatStatic");
}

void IapAndroid::FixOrderResultByPlatStatic(const std::string& orderId, const std::string& orderStats,
                                            const std::string& msg) {
    PlatformCalls::Command(AndroidClass::GameActHelper, "fixOrderResultByPlatStatic",
                           {{"orderId", orderId}, {"orderStats", orderStats}, {"msg", msg}});
}

bool IapAndroid::IsNeedResotreStatic() {
    return PlatformCalls::QueryBool(AndroidClass::GameActHelper, "isNeedResotreStatic");
}

void IapAndroid::StartRestoreStatic() {
    PlatformCalls::Command(AndroidClass::GameActHelper, "startRestoreStatic");
}

std::int32_t IapAndroid::GetZhifuCheckIntervalStatic() {
    return PlatformCalls::QueryInt(AndroidClass::GameActHelper, "getZhifuCheckIntervalStatic");
}

void IapAndroid::GetSubscriptionResultStatic(const std::string& pProductID, const std::string& pProductKey) {
    // The only call here that goes to PayManagerTemplate; the others use GameActHelper.
    PlatformCalls::Command(AndroidClass::PayManagerTemplate, "getSubscriptionResultStatic",
                           {{"pProductID", pProductID}, {"pProductKey", pProductKey}});
}

}  // namespace QRXSDK
