/*
 * Stands between the purchase procedure and the platform. Outgoing calls are forwarded unless the
 * SDK is ignored, and apart from the two order-list polls they are logged either way. Incoming
 * answers enter through ReceiveMessage, which picks a handler by name; the handler parses the text
 * and passes the result to the registered procedure. Both directions rely on one shared state, and
 * with no procedure registered an answer is parsed and then dropped.
 */
#include "sdk/IapManager.h"

#include <string>

#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "framework/core/CLog.h"
#include "sdk/IIap.h"
#include "sdk/IapAndroid.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/Util.h"

namespace QRXSDK {
namespace {

struct IapState {
    engine::Ref<IapManager> instance;
    // Not owned: the game keeps the object, so it must be unregistered before it is destroyed, or
    // Update and the callbacks would use a dangling pointer.
    IIap* procedure = nullptr;
};

IapState& State() {
    // Built on first use, so it does not depend on the order in which static objects of different
    // source files are initialised.
    static IapState state;
    return state;
}

bool Ignored() {
    return QRXSDKManager::IsIgnoreSDK();
}

// Takes the line by value because it is extended in place before being written.
void LogResult(std::string line, bool result) {
    line += " 结果为:[";
    GameFramework::AppendObjectText(line, result);
    GameFramework::CLog::LogCode(line + "]");
}

}  // namespace

// Clears the instance and the procedure together, so a procedure from before the reset gets no
// more frames or answers.
TOWER_REGISTER_RESET(IapManager, [] { State() = IapState{}; })

IapManager* IapManager::Instance() {
    return State().instance.Get();
}

IIap* IapManager::IapProcedure() {
    return State().procedure;
}

void IapManager::SetIapProcedure(IIap* procedure) {
    // Replaces an earlier procedure without telling it; from here on answers go to the new one.
    State().procedure = procedure;
}

void IapManager::CloseIapProcedure() {
    State().procedure = nullptr;
}

void IapManager::Awake() {
    State().instance = this;
}

void IapManager::Update() {
    if (IIap* procedure = IapProcedure()) {
        // OnFrame may destroy the procedure, so the pointer must not be used after this call. The
        // same holds for the callbacks below, where handing over the answer is the last step.
        procedure->OnFrame();
    }
}

bool IapManager::IsSupportPayStatic() {
    // The && stops at an ignored SDK: the platform is not asked and the result is false. A caller
    // can't tell that false from the platform's own; the other yes-or-no queries work the same
    // way.
    const bool result = !Ignored() && IapAndroid::IsSupportPayStatic();
    LogResult("调用代理层isSupportPayStatic:", result);
    return result;
}

bool IapManager::HasUnFinishOrderStatic(const std::string& productID) {
    const bool result = !Ignored() && IapAndroid::HasUnFinishOrderStatic(productID);
    LogResult("调用代理层hasUnFinishOrderStatic:productID[" + productID + "]", result);
    return result;
}

void IapManager::NewOrderInfoByGameStatic(const std::string& productID, const std::string& ext) {
    if (!Ignored()) {
        IapAndroid::NewOrderInfoByGameStatic(productID, ext);
    }
    // Written even when the SDK is ignored, so this line alone does not prove that an order was
    // requested.
    GameFramework::CLog::LogCode("调用代理层newOrderInfoByGameStatic:productID[" + productID + "]ext[" + ext +
                                 "]");
}

void IapManager::BuySuccessCallBackFormUserStatic(const std::string& orderId) {
    if (!Ignored()) {
        IapAndroid::BuySuccessCallBackFormUserStatic(orderId);
    }
    GameFramework::CLog::LogCode("调用代理层buySuccessCallBackFormUserStatic:orderId[" + orderId + "]");
}

void IapManager::GetFailedOrdersByPlatStatic() {
    // Writes no line of its own, since the poll repeats every few seconds.
    if (!Ignored()) {
        IapAndroid::GetFailedOrdersByPlatStatic();
    }
}

void IapManager::GetFixOrdersByPlatStatic() {
    if (!Ignored()) {
        IapAndroid::GetFixOrdersByPlatStatic();
    }
}

void IapManager::FixOrderResultByPlatStatic(const std::string& orderId, const std::string& orderStats,
                                            const std::string& msg) {
    if (!Ignored()) {
        IapAndroid::FixOrderResultByPlatStatic(orderId, orderStats, msg);
    }
    GameFramework::CLog::LogCode("调用代理层fixOrderResultByPlatStatic:orderId[" + orderId + "]orderStats[" +
                                 orderStats + "]msg[" + msg + "]");
}

bool IapManager::IsNeedResotreStatic() {
    const bool result = !Ignored() && IapAndroid::IsNeedResotreStatic();
    LogResult("调用代理层isNeedResotreStatic:", result);
    return result;
}

void IapManager::StartRestoreStatic() {
    if (!Ignored()) {
        IapAndroid::StartRestoreStatic();
    }
    GameFramework::CLog::LogCode("调用代理层startRestoreStatic:");
}

std::int32_t IapManager::GetZhifuCheckIntervalStatic() {
    // An ignored SDK yields 0, so callers must cope with a zero interval.
    const std::int32_t result = Ignored() ? 0 : IapAndroid::GetZhifuCheckIntervalStatic();
    GameFramework::CLog::LogCode("调用代理层getZhifuCheckIntervalStatic: 结果为:[" + std::to_string(result) +
                                 "]");
    return result;
}

void IapManager::GetSubscriptionResultStatic(const std::string& pProductID, const std::string& pProductKey) {
    if (!Ignored()) {
        IapAndroid::GetSubscriptionResultStatic(pProductID, pProductKey);
    }
    GameFramework::CLog::LogCode("调用代理层getSubscriptionResultStatic:pProductID[" + pProductID +
                                 "]pProductKey[" + pProductKey + "]");
}

// Keeps two outcomes apart: no value when the text can't be read as a list, and an empty vector
// when the list holds no usable entry. Callers treat the two differently.
std::optional<std::vector<OrderInfo>> IapManager::ParseOrders(std::string_view data) {
    const auto list = Util::DataParses(data);
    if (!list) {
        engine::Log::Info("解析订单信息错误=====" + std::string(data));
        return std::nullopt;
    }
    std::vector<OrderInfo> orders;
    for (const std::optional<nlohmann::json>& entry : *list) {
        if (!entry) {
            // One unreadable entry does not cost the rest: three entries with the second
            // unreadable give two orders, in their original sequence.
            continue;
        }
        // Filled by position, in the order of OrderInfo's fields. They are all strings, so
        // reordering the struct would swap values without a compile error. "platStatus" lands in
        // orderStats, and the last field, msg, is left empty.
        orders.push_back({Util::GetText(entry, "orderNo"),
                          Util::GetText(entry, "prodId"),
                          Util::GetText(entry, "platStatus"),
                          Util::GetText(entry, "clientStatus"),
                          {}});
    }
    return orders;
}

void IapManager::startNewOrderCallback(const std::string& data) {
    const std::string orderId = Util::GetText(Util::DataParse(data), "orderId");
    engine::Log::Info("SDK回调startNewOrderCallback orderId[" + orderId + "]");
    if (orderId.empty()) {
        engine::Log::Info("订单为空");
    }
    IIap* procedure = IapProcedure();
    if (procedure == nullptr) {
        return;
    }
    if (orderId.empty()) {
        // An empty id means the platform could not start the order, so the purchase under way ends
        // instead of waiting for an answer.
        procedure->CancelCurrentBuy();
    } else {
        // The procedure matches an announcement to its oldest unannounced request, so
        // announcements must be passed on in the order they arrive.
        procedure->OnOrderAnnounced(orderId);
    }
}

void IapManager::platSucceedCallback(const std::string& data) {
    const std::string orderId = Util::GetText(Util::DataParse(data), "orderId");
    engine::Log::Info("SDK回调platSucceedCallback orderId[" + orderId + "]");
    if (IIap* procedure = IapProcedure()) {
        // The id goes on as read, even when empty; judging it against the known orders is the
        // procedure's job.
        procedure->OnOrderSucceeded(orderId);
    }
}

void IapManager::payFailedCallback(const std::string& data) {
    const auto parsed = Util::DataParse(data);
    const std::string orderId = Util::GetText(parsed, "orderId");
    const std::string errorMsg = Util::GetText(parsed, "errorMsg");
    engine::Log::Info("SDK回调payFailedCallback orderId[" + orderId + "] errorMsg[" + errorMsg + "]");
    if (IIap* procedure = IapProcedure()) {
        procedure->OnOrderFailed(orderId, errorMsg);
    }
}

void IapManager::getFailedOrdersByPlatCallback(const std::string& data) {
    const auto orders = ParseOrders(data);
    IIap* procedure = IapProcedure();
    // An unreadable list is dropped here, and the next poll asks for it again. The false below
    // marks these as paid orders not yet given, the true in the next callback as orders to be
    // fixed.
    if (procedure != nullptr && orders) {
        procedure->DeliverOrders(false, *orders);
    }
}

void IapManager::getFixOrdersByPlatCallback(const std::string& data) {
    const auto orders = ParseOrders(data);
    IIap* procedure = IapProcedure();
    if (procedure != nullptr && orders) {
        procedure->DeliverOrders(true, *orders);
    }
}

void IapManager::startRestoreStaticCallback(const std::string& data) {
    engine::Log::Info("IAP: 恢复购买的回调:data=[" + data + "]");
    const auto orders = ParseOrders(data);
    if (IIap* procedure = IapProcedure()) {
        // Unlike the polled lists, an unreadable answer is still handed on, as an empty list: a
        // restore is asked for once, so the procedure has to hear that it ended.
        procedure->OnRestoreResult(orders.value_or(std::vector<OrderInfo>{}));
    }
}

void IapManager::getSubscriptionResultCallBack(const std::string& data) {
    engine::Log::Info("IAP: getSubscriptionResultCallBack:data=[" + data + "]");
    const auto parsed = Util::DataParse(data);
    const std::string productId = Util::GetText(parsed, "pProductID");
    // The key is spelt "iStatue" in the platform's message and must stay so. The status is passed
    // on as text.
    const std::string status = Util::GetText(parsed, "iStatue");
    const std::string expiresDate = Util::GetText(parsed, "expiresDate");
    engine::Log::Info("SDK回调getSubscriptionResultCallBack pProductID[" + productId + "] iStatue[" + status +
                      "]  expiresDate[" + expiresDate + "]");
    if (IIap* procedure = IapProcedure()) {
        procedure->OnSubscriptionAnswer(productId, status, expiresDate);
    }
}

// Runs the matching handler at once and returns true, even if that handler found no procedure or
// could not read the text. False means only that the name is not in the table.
bool IapManager::ReceiveMessage(std::string_view method, const std::string& text) {
    using Handler = void (IapManager::*)(const std::string&);
    // A new platform answer needs a row here besides its handler; without one its message is not
    // recognised.
    static constexpr struct {
        std::string_view method;
        Handler handler;
    } kAnswers[] = {
        {"startNewOrderCallback", &IapManager::startNewOrderCallback},
        {"platSucceedCallback", &IapManager::platSucceedCallback},
        {"payFailedCallback", &IapManager::payFailedCallback},
        {"getFailedOrdersByPlatCallback", &IapManager::getFailedOrdersByPlatCallback},
        {"getFixOrdersByPlatCallback", &IapManager::getFixOrdersByPlatCallback},
        {"startRestoreStaticCallback", &IapManager::startRestoreStaticCallback},
        {"getSubscriptionResultCallBack", &IapManager::getSubscriptionResultCallBack},
    };
    for (const auto& answer : kAnswers) {
        // The whole name must match, including case: "payFailedCallback" is found,
        // "PayFailedCallback" is not.
        if (answer.method == method) {
            (this->*answer.handler)(text);
            return true;
        }
    }
    return false;
}

}  // namespace QRXSDK
