/*
 * Tracks several loads by asset path and reports when each has handed over a record. Add starts a
 * load whose handler goes through a proxy to OnCompleteOne, which stores the record, recomputes
 * the flag, runs the per-load action and then settles the waiting tasks. Everything lives in one
 * State shared by the copies of a group; loads reach it through weak pointers only.
 */
#include "framework/resources/ResLoaderGroup.h"

#include "framework/core/GameFrameEntry.h"
#include "framework/resources/ResourcesModule.h"

namespace GameFramework {

ResLoaderGroup::ResLoaderGroup() : state_(std::make_shared<State>()) {}

ResLoaderGroup::ResLoaderGroup(std::shared_ptr<State> state) : state_(std::move(state)) {}

void ResLoaderGroup::State::Recompute() {
    // A load counts once its record (nothing, when it failed) has reached the group: a loader that
    // completed before it joined answers only in the module's next update.
    isComplete = true;
    // Compares names, not loader states: with loads A and B and a record for A alone, the flag is
    // false. A null record counts, since only the key is looked for. The flag is as old as the
    // last call of this method.
    for (const auto& [name, proxy] : proxies) {
        if (!dicResources.contains(name)) {
            isComplete = false;
            break;
        }
    }
}

void ResLoaderGroup::State::SettleWaiters() {
    if (isComplete && !waiters.empty()) {
        // Moved out first, since code resumed by SetResult may wait on the group again and add to
        // the list.
        std::vector<engine::TaskSource<>> settled = std::move(waiters);
        waiters.clear();
        for (engine::TaskSource<>& waiter : settled) {
            waiter.SetResult();
        }
    }
}

void ResLoaderGroup::ResLoaderProxy::OnLoadComplete(const std::shared_ptr<ResourcesInfo>& resourcesInfo) {
    // The locked pointer keeps the state alive until OnCompleteOne returns, even if the action
    // drops the last copy of the group.
    if (const std::shared_ptr<State> state = observe.lock()) {
        ResLoaderGroup(state).OnCompleteOne(assetName, resourcesInfo);
    }
}

void ResLoaderGroup::Add(std::string_view assetName) {
    const std::string name(assetName);
    if (state_->proxies.contains(name)) {
        return;
    }
    auto proxy = std::make_shared<ResLoaderProxy>();
    proxy->observe = state_;
    proxy->assetName = name;
    proxy->loader = GameFrameEntry::GetModule<ResourcesModule>()->LoadAsset(
        name, [weak = std::weak_ptr<ResLoaderProxy>(proxy)](const std::shared_ptr<ResourcesInfo>& info) {
            if (const std::shared_ptr<ResLoaderProxy> held = weak.lock()) {
                held->OnLoadComplete(info);
            }
        });
    state_->proxies.emplace(name, std::move(proxy));
}

bool ResLoaderGroup::Exist(std::string_view loadName) const {
    return state_->proxies.contains(std::string(loadName));
}

void ResLoaderGroup::OnCompleteOneCall(std::function<void()> call) {
    state_->onCompleteOneCall = std::move(call);
}

void ResLoaderGroup::OnCompleteOne(const std::string& prefabPath,
                                   const std::shared_ptr<ResourcesInfo>& resourcesInfo) {
    state_->dicResources.emplace(prefabPath, resourcesInfo);
    // The action may replace itself; the call runs on a copy.
    const std::function<void()> call = state_->onCompleteOneCall;
    // Recomputed before the action, so that the action of the last load already sees the group
    // complete. Waiters are settled after it and so resume with its work done.
    state_->Recompute();
    if (call) {
        call();
    }
    state_->SettleWaiters();
}

void ResLoaderGroup::GetCompleteStatus() {
    state_->Recompute();
    state_->SettleWaiters();
}

engine::Task<> ResLoaderGroup::SetUpWaitComplete() {
    // Recomputing first counts loads added after an earlier completion, and lets an empty group
    // succeed at once.
    state_->Recompute();
    if (state_->isComplete) {
        return engine::Task<>::Succeeded();
    }
    engine::TaskSource<> waiter;
    engine::Task<> task = waiter.GetTask();
    state_->waiters.push_back(std::move(waiter));
    return task;
}

bool ResLoaderGroup::isComplete() const {
    return state_->isComplete;
}

const std::map<std::string, std::shared_ptr<ResourcesInfo>>& ResLoaderGroup::dicResources() const {
    // A reference into the shared state, valid only while some copy of the group lives; later
    // completions show up in it.
    return state_->dicResources;
}

const std::map<std::string, std::shared_ptr<ResLoaderGroup::ResLoaderProxy>>&
ResLoaderGroup::loadName_loaderProxyDic() const {
    return state_->proxies;
}

}  // namespace GameFramework
