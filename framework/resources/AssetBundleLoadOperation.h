#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/Routine.h"

namespace engine {
class AssetLoadOperation;
class BundleLoadOperation;
class SceneLoadOperation;
}  // namespace engine

namespace GameFramework {

class LoadedAssetBundle;

// The asset kind that a typed load asks for: T::kKind, or any kind for engine::Asset itself.
template <class T>
constexpr engine::AssetKind AssetKindOf() {
    if constexpr (requires { T::kKind; }) {
        return T::kKind;
    } else {
        return engine::AssetKind::Any;
    }
}

// A load that the bundle manager runs: it waits for its bundle (and the bundle's dependencies),
// then loads an asset or a scene from it, or just hands the bundle over. The manager calls Update
// once a frame until it returns false; whoever waits asks IsDone:
//   auto op = AssetBundleManager::LoadAssetAsync<engine::Prefab>("prefabs/ball.prefab.bundle", "Ball");
//   co_await op->UntilDone();
// An operation whose bundle cannot be had (not listed, not a valid bundle, a dependency that
// failed, asked for before the bundle manifest) is done with nothing and writes its error to the
// engine's error log once.
class AssetBundleLoadOperation : public std::enable_shared_from_this<AssetBundleLoadOperation> {
public:
    virtual ~AssetBundleLoadOperation() = default;

    // True while the operation needs more updates.
    virtual bool Update() = 0;
    virtual bool IsDone() = 0;
    virtual float Progress() = 0;

    // The enumerator's step: true while the operation is not done.
    bool MoveNext() { return !IsDone(); }
    // A wait for routines, checked once a frame.
    engine::Until UntilDone();

    // Ends the operation with `error` unless it already has its bundle's error; for the manager's
    // refusals and its shut-down.
    virtual void Abort(std::string error) { (void)error; }

protected:
    // Writes the error to the engine's error log the first time; true.
    bool ReportError(const std::string& error);

private:
    bool errorReported_ = false;
};

class AssetBundleLoadAssetOperation : public AssetBundleLoadOperation {
public:
    // The loaded asset once done, else null.
    virtual std::shared_ptr<engine::Asset> GetAsset() = 0;
    template <class T>
    std::shared_ptr<T> GetAsset() {
        return std::dynamic_pointer_cast<T>(GetAsset());
    }
};

// Done at once with a given asset.
class AssetBundleLoadAssetOperationSimulation final : public AssetBundleLoadAssetOperation {
public:
    explicit AssetBundleLoadAssetOperationSimulation(std::shared_ptr<engine::Asset> simulatedObject)
        : m_SimulatedObject(std::move(simulatedObject)) {}

    bool Update() override { return false; }
    bool IsDone() override { return true; }
    float Progress() override { return 1.0f; }
    using AssetBundleLoadAssetOperation::GetAsset;
    std::shared_ptr<engine::Asset> GetAsset() override { return m_SimulatedObject; }

private:
    std::shared_ptr<engine::Asset> m_SimulatedObject;
};

// The load of one asset by name and kind from a bundle.
class AssetBundleLoadAssetOperationFull : public AssetBundleLoadAssetOperation {
public:
    AssetBundleLoadAssetOperationFull(std::string bundleName, std::string assetName, engine::AssetKind type)
        : m_AssetBundleName(std::move(bundleName)), m_AssetName(std::move(assetName)), m_Type(type) {}

    bool Update() override;
    bool IsDone() override;
    float Progress() override;
    using AssetBundleLoadAssetOperation::GetAsset;
    std::shared_ptr<engine::Asset> GetAsset() override;
    void Abort(std::string error) override;

    const std::string& AssetBundleName() const { return m_AssetBundleName; }
    const std::string& AssetName() const { return m_AssetName; }
    engine::AssetKind Type() const { return m_Type; }
    const std::string& DownloadingError() const { return m_DownloadingError; }
    // The engine's asset load, once the bundle is there.
    const std::shared_ptr<engine::AssetLoadOperation>& Request() const { return m_Request; }

protected:
    std::string m_AssetBundleName;
    std::string m_AssetName;
    std::string m_DownloadingError;
    engine::AssetKind m_Type;
    std::shared_ptr<engine::AssetLoadOperation> m_Request;
};

// The load of the build's bundle manifest; once loaded it becomes
// AssetBundleManager::AssetBundleManifestObject.
class AssetBundleLoadManifestOperation final : public AssetBundleLoadAssetOperationFull {
public:
    AssetBundleLoadManifestOperation(std::string bundleName, std::string assetName, engine::AssetKind type)
        : AssetBundleLoadAssetOperationFull(std::move(bundleName), std::move(assetName), type) {}

    bool Update() override;
};

// The load of a scene from a scene bundle, in place of the open scenes or beside them.
class AssetBundleLoadLevelOperation final : public AssetBundleLoadOperation {
public:
    AssetBundleLoadLevelOperation(std::string assetBundleName, std::string levelName, bool isAdditive)
        : m_AssetBundleName(std::move(assetBundleName)),
          m_LevelName(std::move(levelName)),
          m_IsAdditive(isAdditive) {}

    bool Update() override;
    bool IsDone() override;
    float Progress() override;
    void Abort(std::string error) override;

    const std::string& AssetBundleName() const { return m_AssetBundleName; }
    const std::string& LevelName() const { return m_LevelName; }
    bool IsAdditive() const { return m_IsAdditive; }
    const std::string& DownloadingError() const { return m_DownloadingError; }
    // The engine's scene load, once the bundle is there.
    const std::shared_ptr<engine::SceneLoadOperation>& Request() const { return m_Request; }

private:
    std::string m_AssetBundleName;
    std::string m_LevelName;
    bool m_IsAdditive;
    std::string m_DownloadingError;
    std::shared_ptr<engine::SceneLoadOperation> m_Request;
};

class AssetBundleLoadBundleOperation : public AssetBundleLoadOperation {
public:
    // The loaded bundle's record once done, else null.
    virtual std::shared_ptr<LoadedAssetBundle> GetAssetBundle() = 0;
};

// Done at once with a given object and no bundle.
class AssetBundleLoadOperationSimulation final : public AssetBundleLoadBundleOperation {
public:
    explicit AssetBundleLoadOperationSimulation(std::shared_ptr<engine::Asset> simulatedObject)
        : m_SimulatedObject(std::move(simulatedObject)) {}

    bool Update() override { return false; }
    bool IsDone() override { return true; }
    float Progress() override { return 1.0f; }
    std::shared_ptr<LoadedAssetBundle> GetAssetBundle() override { return nullptr; }
    const std::shared_ptr<engine::Asset>& SimulatedObject() const { return m_SimulatedObject; }

private:
    std::shared_ptr<engine::Asset> m_SimulatedObject;
};

// The load of a bundle alone (with its dependencies).
class AssetBundleLoadOperationFull final : public AssetBundleLoadBundleOperation {
public:
    // Takes the bundle's file read in progress, if there is one.
    explicit AssetBundleLoadOperationFull(std::string assetBundleName);

    bool Update() override;
    bool IsDone() override;
    float Progress() override;
    std::shared_ptr<LoadedAssetBundle> GetAssetBundle() override { return bundle; }
    void Abort(std::string error) override;

    const std::string& AssetBundleName() const { return m_AssetBundleName; }
    const std::string& DownloadingError() const { return m_DownloadingError; }

private:
    std::string m_AssetBundleName;
    std::string m_DownloadingError;
    std::shared_ptr<engine::BundleLoadOperation> www;
    std::shared_ptr<LoadedAssetBundle> bundle;
};

}  // namespace GameFramework
