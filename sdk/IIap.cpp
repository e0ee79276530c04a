/*
 * Carries purchases, restores and subscription queries between the game's overridable hooks and
 * the static calls of IapManager. InitIap starts reading the product table, and buying, restoring
 * and polling stay closed until that read ends. A purchase goes from StartBuy through
 * OnOrderAnnounced, which ties the order id to its product, to a success, failure or cancel that
 * ends it through EndPurchase. Orders left over from before arrive by polling and go through
 * DeliverOrders. A hook may destroy this object, so a life token is taken before such calls and
 * tested before members are touched again.
 */
#include "sdk/IIap.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"
#include "framework/core/CLog.h"
#include "framework/core/GamePath.h"
#include "framework/core/UpdateManager.h"
#include "framework/presentation/ConfirmTips.h"
#include "framework/presentation/GameFrameWorkLang.h"
#include "sdk/IapManager.h"
#include "sdk/SDKToolManager.h"

namespace QRXSDK {
namespace {

using GameFramework::CLog;
using GameFramework::ConfirmTips;
using LangKey = GameFramework::GameFrameWorkLang::GameFrameWorkLangKey;

constexpr std::string_view kExitMessage = "MineGameExitLogic";
constexpr std::string_view kTableToast = "商品表读取错误，请添加正确的商品表";

std::string Text(double value) {
    std::string out;
    GameFramework::AppendObjectText(out, value);
    return out;
}

void LogOrderMismatch(const std::string& orderId, const std::string& currOrderId) {
    engine::Log::Info("订单号异常:orderId=[" + orderId + "]  currOrderId=[" + currOrderId + "]");
}

}  // namespace

// The handler is kept as a member because adding and removing the listener both need the same one.
IIap::IIap() {
    // The listener reads only the token once the object is gone: a send that began before the
    // removal still calls it.
    exitHandler_ = [life = LifeToken(), this](const GameFramework::MsgArgs*) {
        if (!life.expired()) {
            OnExitLogic();
        }
    };
}

IIap::~IIap() {
    GameFramework::MsgDispatcher::RemoveEventListener(kExitMessage, exitHandler_);
    // Only the registered procedure closes itself in the manager, so destroying an older one
    // leaves its successor in place.
    if (IapManager::IapProcedure() == this) {
        IapManager::CloseIapProcedure();
    }
}

void IIap::InitIap(bool useFrameworkLoading_, bool flag) {
    // Removed before it is added, so a repeated InitIap does not leave two registrations.
    GameFramework::MsgDispatcher::RemoveEventListener(kExitMessage, exitHandler_);
    GameFramework::MsgDispatcher::AddEventListener(kExitMessage, exitHandler_);
    isSupportPay = IapManager::IsSupportPayStatic();
    std::string path =
        GameFramework::GamePath::Instance().StreamingAssetsPath() + "/" + std::string(kProductFileName);
    CLog::LogCode("加载商品配置表=" + path);
    GameFramework::UpdateManager::Instance()->StartRoutine(
        ReadProductFile(LifeToken(), this, std::move(path)));
    useFrameworkLoading = useFrameworkLoading_;
    initFlag = flag;
}

// Static and given the token, because the object may be destroyed while the request runs; self is
// not touched until the token has been tested.
engine::Routine IIap::ReadProductFile(std::weak_ptr<const char> life, IIap* self, std::string path) {
    const auto request = engine::WebRequest::Get(path);
    co_await request->SendWebRequest();
    if (life.expired()) {
        co_return;
    }
    if (request->HasError()) {
        self->OnProductFileRead(std::nullopt);
        CLog::Error("加载商品配置表发生错误=" + request->Error());
        SDKToolManager::ShowToast(std::string(kTableToast));
        co_return;
    }
    self->OnProductFileRead(request->Text());
}

// Every outcome ends in an initialised procedure. Without a readable table the earlier one, if
// there was one, stays; with none, product lookups return null and StartRestore refuses, but the
// polling still runs.
void IIap::OnProductFileRead(const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        CLog::Error("本地不存在内购配置文件");
    } else {
        std::string error;
        if (std::optional<IapProductTable> table = IapProductTable::Read(*text, error)) {
            dicProductConfigs = std::move(table);
            productKey = dicProductConfigs->ProductKey();
            CLog::LogCode("ProductKey=" + productKey);
        } else {
            // A damaged file is reported like a missing one rather than read as a partial table.
            CLog::Error("加载商品配置表发生错误=" + error);
            SDKToolManager::ShowToast(std::string(kTableToast));
        }
    }
    const double now = engine::Time::TimeSinceStartupAsDouble();
    // Both polls are set back by their whole interval, so they fall due as soon as the clock has
    // moved on instead of one interval later.
    lastFixPoll = now - UpdateFixOrdersTimes;
    lastFailedPoll = now - UpdateFailedOrdersTimes;
    isInitialised = true;
    IapManager::SetIapProcedure(this);
    CLog::LogCode("IAP:内购初始化完成");
}

// Closes buying, restoring, subscription queries and polling. A loaded table is replaced by an
// empty one, so later lookups find nothing.
void IIap::OnExitLogic() {
    isInitialised = false;
    if (dicProductConfigs) {
        dicProductConfigs = IapProductTable{};
    }
}

bool IIap::OnProductBought(const std::string&) {
    // By default nothing counts as given, so the order is not acknowledged unless the game
    // overrides this hook.
    return false;
}

void IIap::ProductBuyOver(bool) {}

void IIap::OnFixOrders(const std::vector<std::string>&) {}

std::vector<bool> IIap::OnFailedOrders(const std::vector<std::string>&) {
    // An empty answer is read by DeliverOrders as not given for each order it asked about.
    return {};
}

void IIap::OnRestoreOrders(const std::vector<std::string>&) {}

void IIap::OnSubscriptionResult(const std::string&, std::int32_t, const std::string&) {}

const ProductData* IIap::GetProductByGameKey(std::string_view gameKey) const {
    return dicProductConfigs ? dicProductConfigs->FindByGameKey(gameKey) : nullptr;
}

const ProductData* IIap::GetProductByProductId(std::string_view productId) const {
    return dicProductConfigs ? dicProductConfigs->FindByProductId(productId) : nullptr;
}

// Refused quietly before initialisation or without payment support. Nothing here stops a second
// purchase while the first is open: the newer one becomes the current one, and the older one's
// order is still matched through the queue.
void IIap::StartBuy(const std::string& productId, const std::string& ext) {
    CLog::LogCode("IAP:RequestBuyProduct：productID=[" + productId + "]");
    if (!isSupportPay || !isInitialised) {
        return;
    }
    CLog::LogCode("IAP:StartBuyProduct:productID[" + productId + "]");
    currProductId = productId;
    // A new purchase has no order yet; answers for an earlier one are judged by their own ids.
    currOrderId.clear();
    // The serial tells two purchases apart even when they are for the same product, which the
    // product id alone could not.
    const std::uint64_t purchase = ++purchaseSerial_;
    IapManager::HasUnFinishOrderStatic(productId);
    CLog::LogCode("IAP:BugProduct:productID[" + productId + "]");
    if (productId.empty()) {
        return;
    }
    // False means the game's window hook destroyed this object, so no member may be touched from
    // here on.
    if (!ShowWait()) {
        return;
    }
    // Queued before the platform is asked, so an order announced from inside that call already
    // finds its request.
    requestedOrders_.push_back({productId, purchase});
    IapManager::NewOrderInfoByGameStatic(productId, ext);
}

// Opens the framework's or the game's own waiting window and starts the timeout clock. Returns
// false only when the game's hook destroyed this object.
bool IIap::ShowWait() {
    const auto life = LifeToken();
    if (useFrameworkLoading) {
        ConfirmTips::ShowLoadingUI();
    } else {
        ShowWaitLodingUI();
        if (life.expired()) {
            return false;
        }
    }
    waitActive = true;
    waitStart = engine::Time::RealtimeSinceStartupAsDouble();
    engine::Log::Info("开始检测超时：True");
    engine::Log::Info("weekTime：" + Text(waitStart));
    return true;
}

bool IIap::CloseWait() {
    const auto life = LifeToken();
    if (useFrameworkLoading) {
        ConfirmTips::CloseLoadingUI();
    } else {
        CloseWaitLodingUI();
        if (life.expired()) {
            return false;
        }
    }
    waitActive = false;
    // The timeout question may be standing over the wait, so it is closed as well.
    ConfirmTips::CloseConfirm();
    return true;
}

// Returns whether this object still exists. Pass closeWait as false when the wait is already
// closed, as OnOrderSucceeded does.
bool IIap::EndPurchase(bool success, bool closeWait) {
    const auto life = LifeToken();
    if (closeWait && !CloseWait()) {
        return false;
    }
    // Cleared before the hook runs, since the game may start another purchase from inside it;
    // clearing afterwards would wipe the new one.
    currProductId.clear();
    currOrderId.clear();
    ProductBuyOver(success);
    return !life.expired();
}

// An announcement carries only an order id and a cancel carries nothing, so each is matched with
// the oldest request in the queue.
std::optional<IIap::RequestedOrder> IIap::TakeRequestedOrder() {
    if (requestedOrders_.empty()) {
        return std::nullopt;
    }
    RequestedOrder request = std::move(requestedOrders_.front());
    requestedOrders_.pop_front();
    return request;
}

void IIap::OnOrderAnnounced(const std::string& orderId) {
    const std::optional<RequestedOrder> request = TakeRequestedOrder();
    if (!request) {
        // Not asked for by this procedure: only the purchase under way can own it.
        if (IsBuying() && currOrderId.empty()) {
            orderProducts_.insert_or_assign(orderId, currProductId);
            currOrderId = orderId;
        }
        return;
    }
    // The product is recorded even for a purchase that is no longer current. With purchases 1 and
    // 2 requested in turn, the first order announced is tied to the product of 1 and leaves
    // currOrderId alone; the second is tied to the product of 2 and becomes the current order.
    orderProducts_.insert_or_assign(orderId, request->productId);
    if (IsBuying() && request->purchase == purchaseSerial_) {
        currOrderId = orderId;
    }
}

// A cancel belonging to an older request uses up its queue entry and leaves the current purchase
// running. With an empty queue, as after the order was announced, it ends the current purchase.
void IIap::CancelCurrentBuy() {
    const std::optional<RequestedOrder> request = TakeRequestedOrder();
    if (!IsBuying() || (request && request->purchase != purchaseSerial_)) {
        return;
    }
    EndPurchase(false);
}

void IIap::OnOrderSucceeded(const std::string& orderId) {
    // An order is accepted only if its id was tied to a product earlier; an empty id is treated as
    // unknown.
    const auto product = orderId.empty() ? orderProducts_.end() : orderProducts_.find(orderId);
    if (product == orderProducts_.end()) {
        LogOrderMismatch(orderId, currOrderId);
        return;
    }
    // The product id, the serial and the current flag are copied now, because the game's code
    // below may start another purchase or destroy this object.
    const std::string productId = product->second;
    const bool current = IsBuying() && orderId == currOrderId;
    const std::uint64_t purchase = purchaseSerial_;
    const auto life = LifeToken();

    // A repeated success is acknowledged again but not given again.
    if (deliveredOrders_.contains(orderId)) {
        engine::Log::Info("IAP:订单已发放，不再重复发放:orderId=[" + orderId + "]");
        IapManager::BuySuccessCallBackFormUserStatic(orderId);
        if (current) {
            EndPurchase(true);
        }
        return;
    }
    // Only the current purchase closes the wait; a late success of an older order is given without
    // disturbing the window of the newer one.
    if (current && !CloseWait()) {
        return;
    }
    const bool given = OnProductBought(productId);
    if (life.expired()) {
        return;
    }
    if (given) {
        deliveredOrders_.insert(orderId);
        SDKToolManager::ShowToast(GameFramework::GameFrameWorkLang::Get(LangKey::IapBuySuc));
        IapManager::BuySuccessCallBackFormUserStatic(orderId);
    } else {
        // Not acknowledged: the platform keeps the order among its failed ones, to be given later.
        CLog::Error("IAP:商品发放失败,orderId=[" + orderId + "] productID=[" + productId + "]");
    }
    // The hook may have ended this purchase or started another, which raises the serial; only the
    // same purchase, still under way, is ended. Its wait was closed above, hence the false.
    if (current && purchase == purchaseSerial_ && IsBuying()) {
        EndPurchase(given, false);
    }
}

void IIap::OnOrderFailed(const std::string& orderId, const std::string&) {
    if (!IsBuying() || orderId != currOrderId) {
        LogOrderMismatch(orderId, currOrderId);
        return;
    }
    // The order keeps its entry in orderProducts_, so a success arriving later for the same id can
    // still be given.
    EndPurchase(false);
}

// Orders to fix are passed to the game in one call and then each is answered. Failed orders take
// two passes: the first picks those to give now, the second reads the game's answers and
// acknowledges.
void IIap::DeliverOrders(bool isFix, const std::vector<OrderInfo>& orders) {
    std::string line = "IAP:异常订单处理：isFixOrders=";
    GameFramework::AppendObjectText(line, isFix);
    CLog::Log(line + " 订单个数=" + std::to_string(orders.size()));
    const auto life = LifeToken();

    if (isFix) {
        std::vector<std::string> productIds;
        for (const OrderInfo& order : orders) {
            productIds.push_back(order.productID);
        }
        if (!productIds.empty()) {
            OnFixOrders(productIds);
            if (life.expired()) {
                return;
            }
        }
        // Answered only after the hook has returned and the object is known to exist.
        for (const OrderInfo& order : orders) {
            IapManager::FixOrderResultByPlatStatic(order.orderId, "1", "");
        }
        return;
    }

    // Which orders are given now: paid, not given by the game, known to the table and not given
    // by this procedure already (a replay, or an order whose success is still on its way).
    std::vector<std::string> productIds;
    // Holds positions in orders, in step with productIds. If orders 0 and 3 of four are picked, it
    // is {0, 3}, and the game's answers given[0] and given[1] belong to them.
    std::vector<std::size_t> delivering;
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const OrderInfo& order = orders[i];
        // The insertion into seen stands last, so an order that fails an earlier test does not
        // reserve its id.
        if (order.orderStats != "1" || order.clientStatus != "0" ||
            GetProductByProductId(order.productID) == nullptr || deliveredOrders_.contains(order.orderId) ||
            !seen.insert(order.orderId).second) {
            continue;
        }
        delivering.push_back(i);
        productIds.push_back(order.productID);
    }
    std::vector<bool> given;
    if (!productIds.empty()) {
        given = OnFailedOrders(productIds);
        if (life.expired()) {
            return;
        }
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const OrderInfo& order = orders[i];
        if (order.orderStats != "1") {
            continue;
        }
        if (GetProductByProductId(order.productID) == nullptr) {
            CLog::Error("IAP:异常订单的商品不在商品配置表中,未确认:orderId=[" + order.orderId +
                        "] productID=[" + order.productID + "]");
            continue;
        }
        // Both lists run in ascending order, so one cursor is enough. An order given earlier by
        // this procedure, or one whose clientStatus is not "0", does not match and goes straight
        // to the acknowledgement.
        if (next < delivering.size() && delivering[next] == i) {
            // An answer list shorter than the request counts as not given for the missing places.
            const bool ok = next < given.size() && given[next];
            ++next;
            if (!ok) {
                CLog::Error("IAP:商品发放失败,orderId=[" + order.orderId + "] productID=[" + order.productID +
                            "]");
                continue;
            }
            deliveredOrders_.insert(order.orderId);
        }
        IapManager::BuySuccessCallBackFormUserStatic(order.orderId);
    }
}

void IIap::StartRestore() {
    if (!isSupportPay || !isInitialised) {
        return;
    }
    if (!dicProductConfigs || dicProductConfigs->Empty()) {
        // Nothing could be given back without the table.
        CLog::Error("IAP:恢复购买失败，商品配置表不存在");
        SDKToolManager::ShowToast(GameFramework::GameFrameWorkLang::Get(LangKey::BuyFailed));
        return;
    }
    IapManager::StartRestoreStatic();
    ShowWait();
}

void IIap::OnRestoreResult(const std::vector<OrderInfo>& orders) {
    // CloseWait is called first so that the window goes away for an empty result too; an empty
    // result then ends without a message.
    if (!CloseWait() || orders.empty()) {
        return;
    }
    std::vector<std::string> productIds;
    for (const OrderInfo& order : orders) {
        CLog::Log("IAP: 恢复商品:data=[" + order.productID + "]");
        productIds.push_back(order.productID);
    }
    const auto life = LifeToken();
    OnRestoreOrders(productIds);
    if (life.expired()) {
        return;
    }
    SDKToolManager::ShowToast(GameFramework::GameFrameWorkLang::Get(LangKey::IapRestoreSuc));
}

void IIap::CheckSubscription(const std::string& gameKey) {
    if (!isInitialised) {
        return;
    }
    CLog::LogCode("IAP:发起订阅商品查询：GameKey=[" + gameKey + "]");
    const ProductData* product = GetProductByGameKey(gameKey);
    if (product == nullptr) {
        CLog::LogCode("IAP:未找到对应商品配置：GameKey=[" + gameKey + "]");
    } else if (product->productType != IapDefine::subscription) {
        CLog::LogCode("IAP:该商品不是订阅类型：GameKey=[" + gameKey + "]");
    } else {
        IapManager::GetSubscriptionResultStatic(product->productID, productKey);
    }
}

void IIap::OnSubscriptionAnswer(const std::string& productId, const std::string& status,
                                const std::string& expiresDate) {
    // "1" and "2" keep their number; every other text, the empty one included, becomes 0.
    const std::int32_t code = status == "1" ? 1 : status == "2" ? 2 : 0;
    OnSubscriptionResult(productId, code, expiresDate);
}

void IIap::OnFrame() {
    if (!isSupportPay || !isInitialised) {
        return;
    }
    const double now = engine::Time::TimeSinceStartupAsDouble();
    if (now - lastFixPoll > UpdateFixOrdersTimes) {
        // Set to the present time rather than moved on by one interval, so a long pause is
        // followed by one poll and not a burst.
        lastFixPoll = now;
        IapManager::GetFixOrdersByPlatStatic();
    }
    if (now - lastFailedPoll > UpdateFailedOrdersTimes) {
        lastFailedPoll = now;
        IapManager::GetFailedOrdersByPlatStatic();
    }
    CheckWaitTimeOut();
}

// Asks the player once per timeout whether to go on waiting. The first answer restarts the clock
// from that moment, the second cancels.
void IIap::CheckWaitTimeOut() {
    if (!waitActive) {
        return;
    }
    engine::Log::Info("检测超时：" + Text(waitStart));
    const double now = engine::Time::RealtimeSinceStartupAsDouble();
    if (now - waitStart < kWaitSeconds) {
        return;
    }
    // Cleared so that the following frames do not ask again while the question is open.
    waitActive = false;
    // The purchase is remembered as it is now, because the answer may come much later; 0 stands
    // for a wait without a purchase, such as a restore.
    const std::uint64_t purchase = IsBuying() ? purchaseSerial_ : 0;
    const auto life = LifeToken();
    ConfirmTips::ShowConfirm(
        GameFramework::GameFrameWorkLang::Get(LangKey::TimeOutTipes),
        [this, life] {
            if (!life.expired()) {
                waitActive = true;
                waitStart = engine::Time::RealtimeSinceStartupAsDouble();
            }
        },
        [this, life, purchase] {
            if (!life.expired()) {
                OnTimeOutCancel(purchase);
            }
        });
}

void IIap::OnTimeOutCancel(std::uint64_t purchase) {
    // Ends the purchase only if it is the one the question was about; otherwise just the wait is
    // closed. A queued request and the known order ids remain, so an order that succeeds after the
    // cancel can still be given.
    if (purchase != 0 && IsBuying() && purchase == purchaseSerial_) {
        EndPurchase(false);
    } else {
        CloseWait();
    }
}

}  // namespace QRXSDK
