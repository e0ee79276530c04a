#pragma once

#include <cstdint>
#include <string>

namespace QRXSDK {

// The purchase calls into the platform side, each a static call on one platform class followed by
// its "调用安卓..." line; the two order-list polls write none, as they repeat every few seconds.
// IapManager checks whether the SDK is ignored before it calls.
class IapAndroid {
public:
    static bool IsSupportPayStatic();
    static bool HasUnFinishOrderStatic(const std::string& productID);
    static void NewOrderInfoByGameStatic(const std::string& productID, const std::string& ext);
    static void BuySuccessCallBackFormUserStatic(const std::string& orderId);
    static void GetFailedOrdersByPlatStatic();
    static void GetFixOrdersByPlatStatic();
    static void FixOrderResultByPlatStatic(const std::string& orderId, const std::string& orderStats,
                                           const std::string& msg);
    static bool IsNeedResotreStatic();
    static void StartRestoreStatic();
    static std::int32_t GetZhifuCheckIntervalStatic();
    static void GetSubscriptionResultStatic(const std::string& pProductID, const std::string& pProductKey);
};

// The counterpart for a platform without the Android side: it offers no calls.
class IapIOS {};

}  // namespace QRXSDK
