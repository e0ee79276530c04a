#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Bundle.h"
#include "engine/Delegate.h"
#include "engine/Routine.h"
#include "framework/resources/LoadState.h"
#include "framework/resources/ResourcesInfo.h"

namespace GameFramework {

class ResourcesModule;

// Called once with the loaded bundle's record, or with null when the load failed (and always with
// null for scenes). A handler bound on a component is skipped once the component is gone.
using LoadAssetCompleteHandler = engine::Delegate<void(const std::shared_ptr<ResourcesInfo>& info)>;
// A scene load's progress, from 0 to 1.
using LoadProgressHandler = engine::Delegate<void(float progress)>;

// One bundle name of the resources module, carrying the requests for it from the first to the
// completion. The module makes loaders, keeps them by bundle name and starts them; nobody else
// should. Each loader keeps itself alive while its routine runs.
class ResLoader : public std::enable_shared_from_this<ResLoader> {
public:
    ResLoader();
    virtual ~ResLoader() = default;
    ResLoader(const ResLoader&) = delete;
    ResLoader& operator=(const ResLoader&) = delete;

    // Calls the completion handlers (once each, in order) with the result, then tells the owner.
    virtual void Complete();
    // Takes a new id.
    virtual void Start();
    // Begins the bundle load; called by the owner once a unit of its load budget is free.
    virtual void LoadBundle();
    // Calls the completion handlers with the result (none after a failure), then tells the owner
    // that the load failed.
    virtual void Error();
    // Failed or completed.
    bool isComplete() const;
    // The handler step of Complete alone.
    void FireEvent();
    // Calls the waiting completion handlers once each with nothing, for a load that will never
    // answer (its owner shut down); a later end of the load finds no handler left.
    void Abandon();

    // From one process-wide counter: a number at construction and another at every start.
    int id() const { return id_; }
    const std::string& bundleName() const { return bundleName_; }
    LoadState state() const { return state_; }
    // Null once the owner has shut down.
    ResourcesModule* owner() const { return owner_; }
    const ResArgs& args() const { return args_; }
    void SetArgs(ResArgs args) { args_ = std::move(args); }
    const std::shared_ptr<ResourcesInfo>& result() const { return result_; }

    void AddCompleteHandler(LoadAssetCompleteHandler handler);
    void AddProgressHandler(LoadProgressHandler handler);
    std::size_t CompleteHandlerCount() const { return completeHandlers_.size(); }

protected:
    friend class ResourcesModule;

    void FireProgress(float progress);
    // The owner's host for load routines (the bundle manager's component), or null.
    engine::Component* RoutineHost() const;

    int id_;
    ResourcesModule* owner_ = nullptr;
    std::string bundleName_;
    LoadState state_ = LoadState::State_None;
    ResArgs args_;
    std::shared_ptr<ResourcesInfo> result_;
    std::vector<LoadAssetCompleteHandler> completeHandlers_;
    std::vector<LoadProgressHandler> progressHandlers_;

private:
    // Units of the owner's load budget this loader holds: one per bundle load it began.
    int budgetUnits_ = 0;
};

// Loads one asset bundle through the bundle manager; a completed loader answers later requests
// with the same record until the record is unloaded.
class AssetResLoader : public ResLoader {
public:
    void Complete() override;
    void Start() override;
    void LoadBundle() override;

    // Content is always read from bundles here.
    void LoadFromEditor() {}
    engine::Routine LoadFromPackage();

private:
    static engine::Routine LoadRoutine(std::shared_ptr<AssetResLoader> self);
    void OnRecordUnloaded();

    std::shared_ptr<engine::Bundle> bundle_;
    // The bundle the manager loaded for the name (its variant, when it has one), released again
    // when the record is unloaded.
    std::string loadedBundleName_;
    std::string error_;
};

// Loads a scene from its scene bundle; every request loads it again.
class SceneLoader : public ResLoader {
public:
    void Complete() override;
    void Start() override;
    void LoadBundle() override;

    engine::Routine LoadFromPackage();

    const std::string& sceneName() const { return sceneName_; }
    bool additive() const { return additive_; }
    void SetScene(std::string sceneName, bool additive) {
        sceneName_ = std::move(sceneName);
        additive_ = additive;
    }

private:
    static engine::Routine SceneRoutine(std::shared_ptr<SceneLoader> self);

    std::string sceneName_;
    bool additive_ = false;
};

}  // namespace GameFramework
