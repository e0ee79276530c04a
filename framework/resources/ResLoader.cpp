/*
 * Runs the life of one load, from the request through the owner's queue to the handlers. Start
 * queues the loader, the owner later calls LoadBundle, and that starts a coroutine which ends in
 * Complete or Error; both fire the waiting handlers first and tell the owner afterwards. Asset
 * loaders keep their record and answer repeated requests from it, while scene loaders load anew.
 * Handlers may ask for more loads or shut the owner down, so shared state is moved out or held
 * before they run.
 */
#include "framework/resources/ResLoader.h"

#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/core/CLog.h"
#include "framework/resources/AssetBundleManager.h"
#include "framework/resources/LoadedAssetBundle.h"
#include "framework/resources/ResourcesModule.h"

namespace GameFramework {
namespace {

int& IdCounter() {
    static int counter = 0;
    return counter;
}

// The first loader made takes 0 and its first start takes 1. Ids are unique only until the
// registered reset sets the counter back to 0.
int TakeId() {
    return IdCounter()++;
}

}  // namespace

TOWER_REGISTER_RESET(ResLoaderIds, [] { IdCounter() = 0; })

ResLoader::ResLoader() : id_(TakeId()) {}

void ResLoader::Start() {
    id_ = TakeId();
}

void ResLoader::LoadBundle() {}

void ResLoader::FireEvent() {
    if (completeHandlers_.empty()) {
        return;
    }
    // Taken out first: a handler may ask for the same bundle again, which adds to a new list.
    const std::vector<LoadAssetCompleteHandler> handlers = std::move(completeHandlers_);
    // A moved-from vector has unspecified content, so it is emptied explicitly before handlers can
    // add to it.
    completeHandlers_.clear();
    progressHandlers_.clear();
    // The local hold gives each handler the same record even if one of them unloads it, which
    // resets result_ through OnRecordUnloaded.
    const std::shared_ptr<ResourcesInfo> record = result_;
    for (const LoadAssetCompleteHandler& handler : handlers) {
        if (handler.IsOwnerAlive()) {
            handler(record);
        }
    }
}

// Neither changes the state nor tells the owner. The routine may still be running, and its later
// FireEvent then finds an empty list and returns.
void ResLoader::Abandon() {
    const std::shared_ptr<ResLoader> self = shared_from_this();
    const std::vector<LoadAssetCompleteHandler> handlers = std::move(completeHandlers_);
    completeHandlers_.clear();
    progressHandlers_.clear();
    for (const LoadAssetCompleteHandler& handler : handlers) {
        if (handler.IsOwnerAlive()) {
            handler(nullptr);
        }
    }
}

void ResLoader::Complete() {
    // Held across the handlers, which may shut the owner down and drop its hold.
    const std::shared_ptr<ResLoader> self = shared_from_this();
    FireEvent();
    // Read after the handlers on purpose: one of them may have shut the owner down, which leaves
    // owner_ null.
    if (owner_ != nullptr) {
        owner_->OnLoaderFinished(*this);
    }
}

void ResLoader::Error() {
    const std::shared_ptr<ResLoader> self = shared_from_this();
    FireEvent();
    if (owner_ != nullptr) {
        owner_->OnLoaderFailed(*this);
    }
}

bool ResLoader::isComplete() const {
    return state_ == LoadState::State_Error || state_ == LoadState::State_Complete;
}

void ResLoader::AddCompleteHandler(LoadAssetCompleteHandler handler) {
    // Empty delegates, the default argument of the load calls, are dropped here, so the stored
    // ones can be called untested and CompleteHandlerCount counts real handlers.
    if (handler) {
        completeHandlers_.push_back(std::move(handler));
    }
}

void ResLoader::AddProgressHandler(LoadProgressHandler handler) {
    if (handler) {
        progressHandlers_.push_back(std::move(handler));
    }
}

void ResLoader::FireProgress(float progress) {
    // A copy: a handler may add another.
    const std::vector<LoadProgressHandler> handlers = progressHandlers_;
    for (const LoadProgressHandler& handler : handlers) {
        if (handler.IsOwnerAlive()) {
            handler(progress);
        }
    }
}

engine::Component* ResLoader::RoutineHost() const {
    return owner_ != nullptr ? owner_->LoaderHost() : nullptr;
}

// Asset bundles.

void AssetResLoader::Start() {
    ResLoader::Start();
    switch (state_) {
        case LoadState::State_None:
            // Set before Enqueue, so that a state reached inside that call is not overwritten with
            // State_Loading.
            state_ = LoadState::State_Loading;
            if (owner_ != nullptr) {
                owner_->Enqueue(shared_from_this());
            }
            break;
        // The bundle is already on its way; handlers added meanwhile are served when it ends.
        case LoadState::State_Loading:
            break;
        // A failed bundle is not tried again: the new handlers get their null at once, from within
        // Start.
        case LoadState::State_Error:
            Error();
            break;
        case LoadState::State_Complete:
            Complete();
            break;
    }
}

void AssetResLoader::LoadBundle() {
    engine::Component* host = RoutineHost();
    if (host == nullptr) {
        CLog::Error("AssetResLoader: no bundle manager to load " + bundleName_);
        state_ = LoadState::State_Error;
        Error();
        return;
    }
    host->StartRoutine(LoadFromPackage());
}

engine::Routine AssetResLoader::LoadFromPackage() {
    return LoadRoutine(std::static_pointer_cast<AssetResLoader>(shared_from_this()));
}

// Static with the loader as a by-value parameter: the coroutine frame then owns a hold, so the
// loader lives across the co_await even if the module drops it.
engine::Routine AssetResLoader::LoadRoutine(std::shared_ptr<AssetResLoader> self) {
    // The loader may have been failed between being started and the routine's first step.
    if (self->state_ == LoadState::State_Error) {
        co_return;
    }
    const std::shared_ptr<AssetBundleLoadBundleOperation> operation =
        AssetBundleManager::LoadAssetBundleAsync(self->bundleName_);
    if (!operation) {
        self->state_ = LoadState::State_Error;
        self->Error();
        co_return;
    }
    co_await operation->UntilDone();
    const std::shared_ptr<LoadedAssetBundle> loaded = operation->GetAssetBundle();
    self->bundle_ = loaded ? loaded->m_AssetBundle : nullptr;
    self->loadedBundleName_ = loaded ? loaded->m_BundleName : std::string();
    if (!self->bundle_) {
        std::string error;
        // Only the full operation type carries an error text; for another one the log line ends
        // without a reason.
        if (const auto* full = dynamic_cast<const AssetBundleLoadOperationFull*>(operation.get())) {
            error = full->DownloadingError();
        }
        engine::Log::Error("加载资源发生错误" + error);
        // A record without a bundle would answer every question with nothing; the callers are told
        // at once instead, and later requests for the bundle fail the same way.
        self->state_ = LoadState::State_Error;
        self->Error();
        co_return;
    }
    self->Complete();
}

void AssetResLoader::Complete() {
    // Later calls find result_ set and skip to the handlers, so one load makes one record however
    // often it is requested.
    if (!result_) {
        state_ = LoadState::State_Complete;
        std::shared_ptr<ResourcesInfo> record;
        if (owner_ != nullptr) {
            record = owner_->RegisterBundle(*this, nullptr, bundle_);
        } else {
            // The owner has shut down: the callers still get their record, which nobody keeps.
            record = std::make_shared<ResourcesInfo>();
            record->SetAssetBundle(bundle_);
            record->bundleName = bundleName_;
        }
        record->SetReady(true);
        record->args = args_;
        // The capture is weak because result_ holds the record: a strong one would close a ring of
        // loader, record and handler, and none of them would be freed.
        record->onUnloaded = [weak = std::weak_ptr<ResLoader>(shared_from_this())](ResourcesInfo&) {
            if (const std::shared_ptr<ResLoader> loader = weak.lock()) {
                static_cast<AssetResLoader&>(*loader).OnRecordUnloaded();
            }
        };
        // The record has the bundle now. A second hold here would keep it in memory after the
        // record's Unload.
        bundle_.reset();
        result_ = std::move(record);
    }
    ResLoader::Complete();
}

void AssetResLoader::OnRecordUnloaded() {
    // Back to State_None with no result, so the next Start queues a real load instead of answering
    // with the unloaded record.
    state_ = LoadState::State_None;
    result_.reset();
    AssetBundleManager::UnloadAssetBundle(loadedBundleName_);
}

// Scenes.

void SceneLoader::Start() {
    // The state is not consulted, so a scene load that failed before can be tried again, unlike a
    // failed asset bundle.
    ResLoader::Start();
    state_ = LoadState::State_Loading;
    if (owner_ != nullptr) {
        owner_->Enqueue(shared_from_this());
    }
}

void SceneLoader::LoadBundle() {
    engine::Component* host = RoutineHost();
    if (host == nullptr) {
        CLog::Error("SceneLoader: no bundle manager to load " + sceneName_ + " from " + bundleName_);
        state_ = LoadState::State_Error;
        Error();
        return;
    }
    host->StartRoutine(LoadFromPackage());
}

engine::Routine SceneLoader::LoadFromPackage() {
    return SceneRoutine(std::static_pointer_cast<SceneLoader>(shared_from_this()));
}

engine::Routine SceneLoader::SceneRoutine(std::shared_ptr<SceneLoader> self) {
    if (self->state_ == LoadState::State_Error) {
        co_return;
    }
    const float began = engine::Time::RealtimeSinceStartup();
    const std::shared_ptr<AssetBundleLoadLevelOperation> operation =
        AssetBundleManager::LoadLevelAsync(self->bundleName_, self->sceneName_, self->additive_);
    if (!operation) {
        self->state_ = LoadState::State_Error;
        self->Error();
        co_return;
    }
    while (operation->Progress() < 1.0f) {
        co_await engine::EndOfFrame();
        self->FireProgress(operation->Progress());
        // IsDone is tested as well because an operation can end short of full progress. Without
        // it, a load that stops at 0.4 would keep this loop waiting for 1.
        if (operation->IsDone() || operation->Progress() >= 1.0f) {
            break;
        }
    }
    // Also reached by a failed load: one that stops at 0.4 reports 0.4 and then 1, so a progress
    // of 1 does not mean success. A load that reaches 1 inside the loop reports it twice.
    self->FireProgress(1.0f);
    if (!operation->DownloadingError().empty()) {
        // The scene is not there; the callers hear of it as of any failed load.
        self->state_ = LoadState::State_Error;
        self->Error();
        co_return;
    }
    std::string finished = "Finished loading scene " + self->sceneName_ + " in ";
    AppendObjectText(finished, engine::Time::RealtimeSinceStartup() - began);
    engine::Log::Info(finished + " seconds");
    engine::Log::Info("当前场景 " + engine::SceneManager::ActiveSceneName());
    self->Complete();
}

void SceneLoader::Complete() {
    // result_ is never set for scenes, which is why their completion handlers receive null.
    state_ = LoadState::State_Complete;
    ResLoader::Complete();
}

}  // namespace GameFramework
