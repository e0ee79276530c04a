#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/PlatformMessages.h"
#include "sdk/IapDefine.h"

namespace QRXSDK {

class IIap;

// The purchase manager of the SDK bridge, a component on the SDK object. It drives the registered
// purchase procedure every frame and hands it the platform's purchase answers, which arrive as
// messages to the SDK object. Its wrappers are the only road to the platform's purchase calls
// (through IapAndroid); each writes its own line "调用代理层..." after the call, also while the SDK
// is ignored (then without a call, with false or 0). Main thread only.
class IapManager final : public engine::Component, public engine::MessageReceiver {
public:
    // The component once it has woken; null before.
    static IapManager* Instance();

    // The registered procedure, or null. A procedure registers itself once its product file has
    // been handled, and leaves when it is destroyed.
    static IIap* IapProcedure();
    static void SetIapProcedure(IIap* procedure);
    // Forgets the procedure; answers that arrive afterwards are only logged.
    static void CloseIapProcedure();

    // Platform "isSupportPayStatic": purchases are possible.
    static bool IsSupportPayStatic();
    // Platform "hasUnFinishOrderStatic": the product has an order not yet settled.
    static bool HasUnFinishOrderStatic(const std::string& productID);
    // Platform "newOrderInfoByGameStatic": creates and pays an order; the answers come later.
    static void NewOrderInfoByGameStatic(const std::string& productID, const std::string& ext);
    // Platform "buySuccessCallBackFormUserStatic": the goods of the order were given.
    static void BuySuccessCallBackFormUserStatic(const std::string& orderId);
    // Platform "getFailedOrdersByPlatStatic" and "getFixOrdersByPlatStatic": the lists come later.
    // Neither writes a line.
    static void GetFailedOrdersByPlatStatic();
    static void GetFixOrdersByPlatStatic();
    // Platform "fixOrderResultByPlatStatic": settles a fix order.
    static void FixOrderResultByPlatStatic(const std::string& orderId, const std::string& orderStats,
                                           const std::string& msg);
    // Platform "isNeedResotreStatic": the store asks for a restore entry.
    static bool IsNeedResotreStatic();
    // Platform "startRestoreStatic": the store restores earlier purchases.
    static void StartRestoreStatic();
    static std::int32_t GetZhifuCheckIntervalStatic();
    // Platform "getSubscriptionResultStatic" on PayManagerTemplate: the state comes later.
    static void GetSubscriptionResultStatic(const std::string& pProductID, const std::string& pProductKey);

    // The platform's purchase answers, each with its JSON text.
    void startNewOrderCallback(const std::string& data);
    void platSucceedCallback(const std::string& data);
    void payFailedCallback(const std::string& data);
    void getFailedOrdersByPlatCallback(const std::string& data);
    void getFixOrdersByPlatCallback(const std::string& data);
    void startRestoreStaticCallback(const std::string& data);
    void getSubscriptionResultCallBack(const std::string& data);

    bool ReceiveMessage(std::string_view method, const std::string& text) override;

    // An order list answer: one order per object of the JSON list, in list order; none, with the
    // engine line "解析订单信息错误=====" and the text, when the text is not a JSON list.
    static std::optional<std::vector<OrderInfo>> ParseOrders(std::string_view data);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace QRXSDK
