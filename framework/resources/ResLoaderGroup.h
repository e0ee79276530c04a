#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Task.h"
#include "framework/resources/ResLoader.h"

namespace GameFramework {

// Several asset loads of the resources module watched as one: it tells when all have completed
// (a failed load counts as completed) and keeps each load's record by its asset path.
//
//   ResLoaderGroup group;
//   group.Add("Prefabs/Ball.prefab");
//   group.Add("Materials/Red.mat");
//   co_await group.SetUpWaitComplete();    // in a routine
//   auto ball = group.dicResources().at("Prefabs/Ball.prefab");
//
// Copies share one group. The loads hold the group weakly: a group that goes stops listening.
class ResLoaderGroup {
    struct State;

public:
    // Hands one load's record to its group.
    class ResLoaderProxy {
    public:
        void OnLoadComplete(const std::shared_ptr<ResourcesInfo>& resourcesInfo);

        std::weak_ptr<State> observe;
        std::string assetName;
        std::shared_ptr<ResLoader> loader;
    };

    ResLoaderGroup();

    // Starts LoadAsset of the path unless the group already has a load of that name.
    void Add(std::string_view assetName);
    bool Exist(std::string_view loadName) const;
    // The action called after each completed load; replaces an earlier one.
    void OnCompleteOneCall(std::function<void()> call);
    // Keeps the record under the path (the first one stays), recomputes the completion flag and
    // calls the action.
    void OnCompleteOne(const std::string& prefabPath, const std::shared_ptr<ResourcesInfo>& resourcesInfo);
    // Recomputes the completion flag: every load of the group has handed over its record (a failed
    // one, nothing); an empty group is complete.
    void GetCompleteStatus();
    // Settles once the completion flag is set: at once when it already is after one recomputing,
    // else at the moment the last load completes.
    engine::Task<> SetUpWaitComplete();

    bool isComplete() const;
    // Records by asset path; a failed load keeps a null record.
    const std::map<std::string, std::shared_ptr<ResourcesInfo>>& dicResources() const;
    const std::map<std::string, std::shared_ptr<ResLoaderProxy>>& loadName_loaderProxyDic() const;

private:
    explicit ResLoaderGroup(std::shared_ptr<State> state);

    struct State {
        std::map<std::string, std::shared_ptr<ResourcesInfo>> dicResources;
        std::map<std::string, std::shared_ptr<ResLoaderProxy>> proxies;
        bool isComplete = false;
        std::function<void()> onCompleteOneCall;
        std::vector<engine::TaskSource<>> waiters;

        void Recompute();
        // Settles the waiting tasks once the flag is set.
        void SettleWaiters();
    };

    std::shared_ptr<State> state_;
};

}  // namespace GameFramework
