/*
 * Turns asset and scene paths into bundle names, keeps one loader per name and runs the loaders
 * under a shared budget. A request adds its handler to the loader and puts it in waiting_; the
 * next OnUpdate moves it to running_ and starts it. A loader passed to Enqueue sits in pending_
 * until a budget unit is free for its LoadBundle. RegisterBundle files the record in loaded_, and
 * OnLoaderFinished returns the unit. Handlers are foreign code that may re-enter or destroy the
 * module, so the lists are emptied before handlers can run.
 */
#include "framework/resources/ResourcesModule.h"

#include <algorithm>

#include "engine/AsciiText.h"
#include "engine/BundleFormat.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "framework/core/AppSetting.h"
#include "framework/core/CLog.h"
#include "framework/core/CollectionPools.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/resources/AssetBundleManager.h"
#include "framework/resources/DownloadManager.h"

namespace GameFramework {
TOWER_REGISTER_TYPE(GameFramework::ResourcesModule, type) {
    type.Base<GameFrameModule>();
}

// The bundle manager finds bundle files through this module's services.
[[maybe_unused]] const bool kBundleServicesLinked =
    (AssetBundleManager::InstallBundleServicesSourceAtStartUp([]() -> IBundleServices* {
         // Looked up on every call, so services set after start-up are found. The module keeps
         // ownership; the caller gets a plain pointer.
         return GameFrameEntry::GetModule<ResourcesModule>()->bundleServices.get();
     }),
     true);

ResourcesModule::~ResourcesModule() {
    // Callers share ownership of the loaders and may keep them longer than the module, so their
    // pointer back to it must be cleared here.
    DetachLoaders();
}

std::string ResourcesModule::AssetBundleName(std::string_view path) {
    return engine::AsciiLower(path) + std::string(AppSetting::ExtName);
}

std::string ResourcesModule::SceneBundleName(std::string_view path) {
    std::string name = "scene/" + engine::AsciiLower(path) + std::string(engine::kSceneExtension);
    // The suffix is added only when the scene extension does not already end in it, so it never
    // appears twice.
    if (!name.ends_with(AppSetting::ExtName)) {
        name += AppSetting::ExtName;
    }
    return name;
}

std::string ResourcesModule::SceneNameOf(std::string_view path) {
    // For "Levels/Main" the cut is at 6 and the result is "Main". A path without a slash is
    // returned whole, and one ending in a slash gives an empty name. Case is kept, unlike in the
    // bundle name.
    const std::size_t cut = path.rfind('/');
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::shared_ptr<ResLoader> ResourcesModule::LoadPrefab(std::string_view path,
                                                       LoadAssetCompleteHandler onComplete, ResArgs args) {
    return LoadAsset(std::string(path) + ".prefab", std::move(onComplete), std::move(args));
}

std::shared_ptr<ResLoader> ResourcesModule::LoadAsset(std::string_view path,
                                                      LoadAssetCompleteHandler onComplete, ResArgs args) {
    return AssetRequest(AssetBundleName(path), std::move(onComplete), std::move(args));
}

std::shared_ptr<ResLoader> ResourcesModule::LoadAssetNoExtName(std::string_view path,
                                                               LoadAssetCompleteHandler onComplete,
                                                               ResArgs args) {
    return AssetRequest(engine::AsciiLower(path), std::move(onComplete), std::move(args));
}

std::shared_ptr<ResLoader> ResourcesModule::AssetRequest(std::string bundleName,
                                                         LoadAssetCompleteHandler onComplete, ResArgs args) {
    std::shared_ptr<ResLoader> loader = FindLoader(bundleName);
    if (loader && dynamic_cast<AssetResLoader*>(loader.get()) == nullptr) {
        // Loading its scene again in place of the open ones is no answer to an asset request.
        CLog::Error("LoadAsset: " + bundleName + " is loaded as a scene, not as assets");
        // The refused loader stays out of loaders_, so the scene loader keeps the name and later
        // scene requests still find it.
        loader = RefusedLoader(CreateLoader(1), bundleName);
    } else if (!loader) {
        loader = CreateLoader(1);
        loader->owner_ = this;
        loader->bundleName_ = bundleName;
        loaders_.emplace(bundleName, loader);
    }
    loader->AddCompleteHandler(std::move(onComplete));
    loader->SetArgs(std::move(args));
    // A loader that already existed is touched too: its Start runs again in the next update, with
    // the new handler attached.
    Touch(loader);
    return loader;
}

std::shared_ptr<ResLoader> ResourcesModule::LoadScene(std::string_view path,
                                                      LoadAssetCompleteHandler onComplete, bool additive,
                                                      LoadProgressHandler onProgress) {
    const std::string sceneName = SceneNameOf(path);
    const std::string bundleName = SceneBundleName(path);
    std::shared_ptr<ResLoader> loader = FindLoader(bundleName);
    if (!loader) {
        loader = CreateLoader(0);
        loader->owner_ = this;
        loader->bundleName_ = bundleName;
        loaders_.emplace(bundleName, loader);
    }
    auto* scene = dynamic_cast<SceneLoader*>(loader.get());
    if (scene == nullptr) {
        CLog::Error("LoadScene: " + bundleName + " is loaded as assets, so its scene " + sceneName +
                    " is not loaded");
        // An asset loader takes the refusal because only the completion handler has to be
        // answered; the progress handler is dropped.
        loader = RefusedLoader(CreateLoader(1), bundleName);
        loader->AddCompleteHandler(std::move(onComplete));
        Touch(loader);
        return loader;
    }
    scene->AddCompleteHandler(std::move(onComplete));
    scene->SetScene(sceneName, additive);
    scene->AddProgressHandler(std::move(onProgress));
    Touch(loader);
    return loader;
}

std::shared_ptr<ResLoader> ResourcesModule::CreateLoader(int kind) {
    if (kind == 0) {
        return std::make_shared<SceneLoader>();
    }
    return std::make_shared<AssetResLoader>();
}

std::shared_ptr<ResLoader> ResourcesModule::RefusedLoader(std::shared_ptr<ResLoader> loader,
                                                          const std::string& bundleName) {
    loader->owner_ = this;
    loader->bundleName_ = bundleName;
    loader->state_ = LoadState::State_Error;
    return loader;
}

void ResourcesModule::Touch(const std::shared_ptr<ResLoader>& loader) {
    busy_ = true;
    // Several requests for one bundle between two updates share a single entry, so the loader is
    // started once with all their handlers.
    if (std::find(waiting_.begin(), waiting_.end(), loader) == waiting_.end()) {
        waiting_.push_back(loader);
    }
}

std::shared_ptr<ResLoader> ResourcesModule::FindLoader(std::string_view bundleName) const {
    const auto it = loaders_.find(std::string(bundleName));
    return it != loaders_.end() ? it->second : nullptr;
}

std::shared_ptr<ResourcesInfo> ResourcesModule::GetBundleInfo(std::string_view bundleName) const {
    const auto it = loaded_.find(std::string(bundleName));
    return it != loaded_.end() ? it->second : nullptr;
}

void ResourcesModule::UnloadUnusedBundle(std::string_view path) {
    const std::string bundleName = AssetBundleName(path);
    std::shared_ptr<ResourcesInfo> record = GetBundleInfo(bundleName);
    if (!record) {
        CLog::Warning("卸载资源失败，未找到资源：[" + bundleName + "]");
    }
    // A null record is passed on as well; the other overload returns at once for it.
    UnloadUnusedBundle(record);
}

void ResourcesModule::UnloadUnusedBundle(const std::shared_ptr<ResourcesInfo>& record) {
    if (!record) {
        return;
    }
    CLog::Log("准备卸载资源：[" + record->bundleName + "]");
    if (record->IsReleased()) {
        CLog::Warning("卸载资源失败,资源已经被释放了[" + record->bundleName + "]");
        return;
    }
    // Held across the release, which may drop the map's hold.
    const std::shared_ptr<ResourcesInfo> held = record;
    // Unload runs the onUnloaded callback, which may change loaded_, so the map is searched only
    // afterwards. The loader itself stays in loaders_ and serves the next request for the name.
    held->Unload();
    const auto it = loaded_.find(held->bundleName);
    // RegisterBundle may have filed a newer record under the same name; comparing the pointers
    // keeps that one in place.
    if (it != loaded_.end() && it->second == held) {
        loaded_.erase(it);
    }
}

bool ResourcesModule::CheckLocalAssetHave(std::string_view bundleName) const {
    return bundleServices && bundleServices->CheckHaveLocalAsset(bundleName);
}

int ResourcesModule::DownloadAsset(std::string_view bundleName, int priority) {
    if (CheckLocalAssetHave(bundleName)) {
        CLog::LogCode("不进行资源下载-因为资源已经存在与本地=" + std::string(bundleName));
        return -1;
    }
    const BundleAssetInfo info = bundleServices ? bundleServices->GetAssetBundleInfo(bundleName)
                                                : BundleAssetInfo(std::string(bundleName), {});
    DownloadManager* downloads = DownloadManager::Instance();
    // The remote address identifies a queued download; a negative answer means there is none.
    const int queued = downloads->HaveDownTask(info.RemoteURL());
    if (queued < 0) {
        // A bundle the list lacks has no addresses; the download manager refuses it.
        return downloads->AddDownload(info.LocalPath(), info.RemoteURL(), priority);
    }
    ChangeDownloadPriority(queued, priority);
    CLog::LogCode("资源已经在等待下载中" + std::string(bundleName));
    return queued;
}

void ResourcesModule::ChangeDownloadPriority(int serialId, int priority) {
    DownloadManager* downloads = DownloadManager::Instance();
    if (downloads->HaveDownTask(serialId)) {
        downloads->ChangeDownTaskPriority(serialId, priority);
    }
}

void ResourcesModule::Enqueue(const std::shared_ptr<ResLoader>& loader) {
    if (budget_ < 0) {
        budget_ = 0;
    }
    // Served first in, first out. With all 100 units free and 130 loaders queued, 100 begin in the
    // next pass and 30 wait, if none finishes meanwhile.
    pending_.push_back(loader);
}

void ResourcesModule::OnLoaderFinished(ResLoader& loader) {
    // A loader that ended before its LoadBundle holds no unit, so it must not raise the budget.
    if (loader.budgetUnits_ > 0) {
        --loader.budgetUnits_;
        ++budget_;
    }
    // This may drop the last hold on the loader, as a refused one is not in loaders_; nothing
    // below may use the reference.
    running_.erase(&loader);
    // Once busy_ is false, OnUpdate returns at once until Touch sets it again.
    if (running_.empty() && waiting_.empty()) {
        busy_ = false;
    }
}

void ResourcesModule::OnLoaderFailed(ResLoader& loader) {
    engine::Log::Warning("Cant load AB : " + loader.bundleName());
    OnLoaderFinished(loader);
}

std::shared_ptr<ResourcesInfo> ResourcesModule::RegisterBundle(ResLoader& loader,
                                                               std::shared_ptr<ResourcesInfo> record,
                                                               std::shared_ptr<engine::Bundle> bundle) {
    // A record passed in is filled again rather than replaced, so callers already holding it see
    // the new bundle.
    if (!record) {
        record = std::make_shared<ResourcesInfo>();
    }
    record->SetAssetBundle(std::move(bundle));
    record->bundleName = engine::AsciiLower(loader.bundleName());
    loaded_[record->bundleName] = record;
    return record;
}

void ResourcesModule::OnInit() {
    // The host is fetched once per initialisation; OnShutdown clears the flag, so a later OnInit
    // fetches it anew.
    if (!IsInitialized) {
        loaderHost_ = AssetBundleManager::Instance();
        IsInitialized = true;
    }
    CompleteInitialize();
}

void ResourcesModule::OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    if (!busy_) {
        return;
    }
    if (!waiting_.empty()) {
        std::vector<std::shared_ptr<ResLoader>> started = ListPool<std::shared_ptr<ResLoader>>::Get();
        started.assign(waiting_.begin(), waiting_.end());
        // Emptied before any Start, because handlers may make requests that Touch appends here.
        // Those loaders start in the next update.
        waiting_.clear();
        for (const std::shared_ptr<ResLoader>& loader : started) {
            // All are entered before the first one starts. Otherwise, with three loaders, the
            // first finishing at its start would find running_ empty and clear busy_ while two are
            // still to come.
            running_[loader.get()] = loader;
        }
        // A loader that completes at its start calls its handlers, which may shut the module
        // down or drop it; the update ends there.
        const std::weak_ptr<const bool> life = LifeToken();
        bool ended = false;
        for (const std::shared_ptr<ResLoader>& loader : started) {
            loader->Start();
            // The token is tested first: if the module is gone, IsInitialized can no longer be
            // read.
            if (life.expired() || !IsInitialized) {
                ended = true;
                break;
            }
        }
        // The vector is a local and the pool is static, so this step works even when the module
        // has been destroyed.
        ListPool<std::shared_ptr<ResLoader>>::Release(std::move(started));
        if (ended) {
            return;
        }
    }
    while (budget_ > 0 && !pending_.empty()) {
        std::shared_ptr<ResLoader> loader = std::move(pending_.front());
        pending_.pop_front();
        // A loader completed while it was queued is dropped without taking a unit.
        if (!loader->isComplete()) {
            // Charged before LoadBundle, so a load that finishes inside the call finds its unit
            // and gives it back.
            ++loader->budgetUnits_;
            --budget_;
            loader->LoadBundle();
        }
    }
}

void ResourcesModule::OnShutdown() {
    // Cleared first, as OnUpdate checks this flag after each Start to learn that a handler shut
    // the module down.
    IsInitialized = false;
    loaderHost_ = nullptr;
    // Must come before the lists are cleared, since it walks them to reach the loaders.
    DetachLoaders();
    // Every load not yet answered: their routines run on the bundle manager's host, which the
    // framework's shut-down destroys, so they would never answer.
    std::vector<std::shared_ptr<ResLoader>> unanswered;
    const auto note = [&unanswered](const std::shared_ptr<ResLoader>& loader) {
        // Loaders without handlers have nobody to answer. The search keeps one that is both
        // running and pending from being abandoned twice.
        if (loader->CompleteHandlerCount() > 0 &&
            std::find(unanswered.begin(), unanswered.end(), loader) == unanswered.end()) {
            unanswered.push_back(loader);
        }
    };
    for (const auto& [key, loader] : running_) {
        note(loader);
    }
    for (const auto& loader : waiting_) {
        note(loader);
    }
    for (const auto& loader : pending_) {
        note(loader);
    }
    running_.clear();
    waiting_.clear();
    pending_.clear();
    loaded_.clear();
    loaders_.clear();
    busy_ = false;
    // The loads still in flight are forgotten with their budget units.
    budget_ = kLoadBudget;
    // Last, since the handlers may do anything, down to dropping this module.
    for (const std::shared_ptr<ResLoader>& loader : unanswered) {
        // The local vector keeps the loaders alive and the loop touches no member, so it can go on
        // after a handler has destroyed the module.
        loader->Abandon();
    }
}

void ResourcesModule::DetachLoaders() {
    const auto detach = [](const std::shared_ptr<ResLoader>& loader) {
        loader->owner_ = nullptr;
        // With no units left on the loader, a late finish cannot push the budget above
        // kLoadBudget.
        loader->budgetUnits_ = 0;
    };
    for (const auto& [name, loader] : loaders_) {
        detach(loader);
    }
    // The other lists are walked too because refused loaders are missing from loaders_. Detaching
    // the same loader twice changes nothing.
    for (const auto& [key, loader] : running_) {
        detach(loader);
    }
    for (const auto& loader : waiting_) {
        detach(loader);
    }
    for (const auto& loader : pending_) {
        detach(loader);
    }
}

}  // namespace GameFramework
