/*
 * Decides whether a purchase by game key may start and turns delivered product ids into grants by
 * type. InitIap comes first: until then the owned list is unset and a non-consumable cannot be
 * granted. Bought, fix, failed and restore orders all meet in Grant; only bought and failed orders
 * report the outcome back. A subscription takes two steps: Grant asks for its state, and
 * OnSubscriptionResult later changes the list. Both paths share the list and unsaved_, through
 * which a later delivery retries a failed save.
 */
#include "sdk/IapNewProcedureBase.h"

#include <algorithm>

#include "framework/core/CLog.h"
#include "framework/presentation/GameFrameWorkLang.h"
#include "sdk/IapManager.h"
#include "sdk/SDKExtension.h"
#include "sdk/SDKToolManager.h"
#include "sdk/Util.h"

namespace QRXSDK {
namespace {

using GameFramework::CLog;
using GameFramework::GameFrameWorkLang;

}  // namespace

void IapNewProcedureBase::InitIap(bool useFrameworkLoading, bool flag) {
    IIap::InitIap(useFrameworkLoading, flag);
    // Filled aside and moved in after the loop, so a second InitIap replaces the list instead of
    // adding to it. Stored keys A, B, A leave A and B; the last A is logged and dropped.
    std::vector<Commodity> owned;
    for (Commodity& stored : Util::ReadCommodityInfo()) {
        const bool repeated = std::any_of(owned.begin(), owned.end(),
                                          [&](const Commodity& c) { return c.GameKey == stored.GameKey; });
        if (repeated) {
            CLog::Warning("IAP:本地非消耗性道具存储异常，重复的商品GameKey：[" + stored.GameKey + "]");
            continue;
        }
        owned.push_back(std::move(stored));
    }
    commodities = std::move(owned);
    isReviewMode = !SDKExtension::IsOpen(SDKOpenFunction::DesignMode);
}

Commodity* IapNewProcedureBase::Find(std::string_view gameKey) {
    if (!commodities) {
        return nullptr;
    }
    const auto found = std::find_if(commodities->begin(), commodities->end(),
                                    [&](const Commodity& c) { return c.GameKey == gameKey; });
    return found == commodities->end() ? nullptr : &*found;
}

// An unset list is logged and answers false, just like an item that is not owned; TryGetCommodity
// stays silent in that case.
bool IapNewProcedureBase::HaveCommodity(std::string_view gameKey) const {
    if (!commodities) {
        CLog::Warning("IAP:本地非消耗性道具集合为null");
        return false;
    }
    return std::any_of(commodities->begin(), commodities->end(),
                       [&](const Commodity& c) { return c.GameKey == gameKey; });
}

bool IapNewProcedureBase::TryGetCommodity(std::string_view gameKey, Commodity& commodity) const {
    if (!commodities) {
        return false;
    }
    for (const Commodity& owned : *commodities) {
        if (owned.GameKey == gameKey) {
            commodity = owned;
            return true;
        }
    }
    return false;
}

// Callers must have checked that commodities is set, as it is dereferenced here. A failed write
// keeps the change in memory and unsaved_ true, so a later save writes the whole list again.
bool IapNewProcedureBase::SaveCommodities() {
    unsaved_ = !Util::SaveCommodityInfo(*commodities);
    if (unsaved_) {
        CLog::Error("IAP:本地非消耗性道具保存失败");
    }
    return !unsaved_;
}

void IapNewProcedureBase::RequestBuyProduct(const std::string& gameKey, const std::string& ext, bool, bool) {
    const ProductData* product = GetProductByGameKey(gameKey);
    if (product == nullptr) {
        CLog::LogCode("IAP:请检查商品配置表，商品配置表未包含GameKey=[" + gameKey + "]");
        return;
    }
    // HaveCommodity is asked last, so a consumable needs no list; an unset list counts as not
    // owned and the purchase goes ahead.
    if (isReviewMode || product->productType == IapDefine::Consumable || !HaveCommodity(gameKey)) {
        const std::string productId = product->productID;
        StartBuy(productId, ext);
        return;
    }
    SDKToolManager::ShowToast(GameFrameWorkLang::Get(GameFramework::GFLangKey::Iap_AlreadyBuy));
}

void IapNewProcedureBase::RequestRestoreBuy() {
    const auto& table = ProductConfigs();
    // Without a table nothing counts as owned: the restore itself reports the failure.
    if (!isReviewMode && table && !table->Empty()) {
        const bool allOwned =
            std::all_of(table->Products().begin(), table->Products().end(), [this](const ProductData& p) {
                return p.productType == IapDefine::Consumable || HaveCommodity(p.GameKey);
            });
        if (allOwned) {
            SDKToolManager::ShowToast(
                GameFrameWorkLang::Get(GameFrameWorkLang::GameFrameWorkLangKey::IapRestoreSuc));
            return;
        }
    }
    StartRestore();
}

void IapNewProcedureBase::RequestCheckSubscription(const std::string& gameKey) {
    if (HaveCommodity(gameKey)) {
        CheckSubscription(gameKey);
    } else {
        CLog::Log("IAP:本地未购买此订阅，查询不到");
    }
}

void IapNewProcedureBase::RequestCheckAllSubscription() {
    if (!commodities) {
        return;
    }
    // The keys are copied first, so CheckSubscription runs with no iterator into the list, which a
    // subscription answer can grow or shrink.
    std::vector<std::string> keys;
    for (const Commodity& owned : *commodities) {
        if (owned.productType == IapDefine::subscription) {
            keys.push_back(owned.GameKey);
        }
    }
    for (const std::string& key : keys) {
        CheckSubscription(key);
    }
}

bool IapNewProcedureBase::Grant(const std::string& productId, CommdityChannel channel) {
    const ProductData* found = GetProductByProductId(productId);
    if (found == nullptr) {
        return false;
    }
    // A copy: the callbacks below may empty the table.
    const ProductData product = *found;
    CLog::LogCode("IAP:获得商品,productID=[" + productId + "] productType:" + product.productType +
                  " GameKey:" + product.GameKey);
    if (product.productType == IapDefine::Consumable) {
        ReceiveConsumableCommodity(channel, {product.GameKey});
        return true;
    }
    if (product.productType == IapDefine::NoConsumable) {
        if (!commodities) {
            return false;
        }
        // A key already in the list is not a finished grant while its save is outstanding. First
        // delivery: push_back, the save fails, the answer is false. Second delivery: the key is
        // found, but unsaved_ makes saved false, so SaveCommodities runs again and its result is
        // the answer.
        bool saved = !unsaved_;
        if (!HaveCommodity(product.GameKey)) {
            CLog::LogCode("IAP:新增非消耗性道具：" + product.GameKey);
            commodities->push_back({product.GameKey, std::string(IapDefine::NoConsumable), 2, {}});
            saved = false;
        }
        if (!saved) {
            saved = SaveCommodities();
        }
        // Runs even when the save failed, since the item is owned in memory. The outcome sits in a
        // local, so no member is read after this callback.
        ReshNonConsumableState(product.GameKey);
        return saved;
    }
    if (product.productType == IapDefine::subscription) {
        // True here means that the state was asked for; the list changes only when
        // OnSubscriptionResult arrives.
        IapManager::GetSubscriptionResultStatic(product.productID, ProductKey());
        return true;
    }
    return false;
}

void IapNewProcedureBase::GrantEach(const std::vector<std::string>& productIds, CommdityChannel channel,
                                    std::vector<bool>* given) {
    // The grant callbacks may destroy this procedure. The loop then ends without touching it
    // again, and given stays short: if the second of three ids destroys it, given holds one entry.
    const auto life = LifeToken();
    for (const std::string& productId : productIds) {
        const bool ok = Grant(productId, channel);
        if (life.expired()) {
            return;
        }
        if (given != nullptr) {
            given->push_back(ok);
        }
    }
}

bool IapNewProcedureBase::OnProductBought(const std::string& productId) {
    return Grant(productId, CommdityChannel::Buy);
}

void IapNewProcedureBase::OnFixOrders(const std::vector<std::string>& productIds) {
    GrantEach(productIds, CommdityChannel::FixOrders, nullptr);
}

std::vector<bool> IapNewProcedureBase::OnFailedOrders(const std::vector<std::string>& productIds) {
    std::vector<bool> given;
    GrantEach(productIds, CommdityChannel::FailedOrders, &given);
    return given;
}

void IapNewProcedureBase::OnRestoreOrders(const std::vector<std::string>& productIds) {
    GrantEach(productIds, CommdityChannel::RestoreOrders, nullptr);
}

void IapNewProcedureBase::OnSubscriptionResult(const std::string& productId, std::int32_t status,
                                               const std::string& expiresDate) {
    const ProductData* found = GetProductByProductId(productId);
    if (found == nullptr) {
        CLog::LogCode("IAP:订阅查询失败。请检查内购配置表，productID=[" + productId + "] 未找到相应的Gameky");
        return;
    }
    const std::string gameKey = found->GameKey;
    // 1 records the subscription and 2 removes it; any other status changes nothing. This 2 is not
    // the state 2 that Grant stores for a non-consumable.
    if (status != 1 && status != 2) {
        return;
    }
    if (commodities) {
        Commodity* owned = Find(gameKey);
        bool changed = false;
        if (status == 1) {
            if (owned != nullptr) {
                // Compared before the overwrite, so a repeated answer with the same expiry causes
                // no write unless unsaved_ is set.
                changed = owned->state != 1 || owned->dataTime != expiresDate;
                owned->state = 1;
                owned->dataTime = expiresDate;
            } else {
                commodities->push_back({gameKey, std::string(IapDefine::subscription), 1, expiresDate});
                changed = true;
            }
        } else if (owned != nullptr) {
            commodities->erase(commodities->begin() + (owned - commodities->data()));
            changed = true;
        }
        if (changed || unsaved_) {
            SaveCommodities();
        }
    }
    ReshNonConsumableState(gameKey);
}

}  // namespace QRXSDK
