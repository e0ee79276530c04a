/*
 * Drives loads that are polled rather than called back. Update asks AssetBundleManager for the
 * bundle and, once it is there, starts the engine request or keeps the bundle; IsDone and Progress
 * then read what Update stored. A failure shows only as a non-empty m_DownloadingError, which
 * comes from the manager's answer, from Abort or from a scene that is not in its bundle. Update
 * returning false ends the manager's polling, not the load, which may still run in the engine.
 */
#include "framework/resources/AssetBundleLoadOperation.h"

#include "engine/AssetBundleManifest.h"
#include "engine/Bundle.h"
#include "engine/Log.h"
#include "framework/resources/AssetBundleManager.h"
#include "framework/resources/LoadedAssetBundle.h"

namespace GameFramework {
namespace {

// The manager's answer for a bundle; an error once known stays with the operation.
std::shared_ptr<LoadedAssetBundle> FindBundle(const std::string& name, std::string& downloadingError) {
    // The manager clears its error parameter at each call, so a local takes the answer. Passing
    // downloadingError itself would wipe an error that Abort had set before.
    std::string error;
    std::shared_ptr<LoadedAssetBundle> bundle = AssetBundleManager::GetLoadedAssetBundle(name, error);
    if (!error.empty()) {
        downloadingError = std::move(error);
    }
    return bundle;
}

void KeepFirstError(std::string& downloadingError, std::string error) {
    if (downloadingError.empty()) {
        downloadingError = std::move(error);
    }
}

}  // namespace

engine::Until AssetBundleLoadOperation::UntilDone() {
    // The wait holds a shared reference, so the operation outlives its place in the manager's
    // list. It must therefore be owned by a shared_ptr already.
    return engine::Until([self = shared_from_this()] { return self->IsDone(); });
}

bool AssetBundleLoadOperation::ReportError(const std::string& error) {
    // A waiter may ask IsDone again after the failure, and the flag keeps that from writing the
    // line again.
    if (!errorReported_) {
        errorReported_ = true;
        engine::Log::Error(error);
    }
    return true;
}

bool AssetBundleLoadAssetOperationFull::Update() {
    if (m_Request) {
        return false;
    }
    const std::shared_ptr<LoadedAssetBundle> bundle = FindBundle(m_AssetBundleName, m_DownloadingError);
    if (!bundle) {
        // With an error nothing more will come.
        return m_DownloadingError.empty();
    }
    m_Request = bundle->m_AssetBundle->LoadAssetAsync(m_AssetName, m_Type);
    return false;
}

bool AssetBundleLoadAssetOperationFull::IsDone() {
    if (m_Request) {
        return m_Request->IsDone();
    }
    if (!m_DownloadingError.empty()) {
        return ReportError(m_DownloadingError);
    }
    return false;
}

float AssetBundleLoadAssetOperationFull::Progress() {
    return m_Request ? m_Request->Progress() : 0.0f;
}

std::shared_ptr<engine::Asset> AssetBundleLoadAssetOperationFull::GetAsset() {
    return m_Request && m_Request->IsDone() ? m_Request->GetAsset() : nullptr;
}

void AssetBundleLoadAssetOperationFull::Abort(std::string error) {
    KeepFirstError(m_DownloadingError, std::move(error));
}

bool AssetBundleLoadManifestOperation::Update() {
    // The base result is not used: it turns false as soon as the request starts, while this
    // operation must stay in the manager's list until the asset can be published.
    AssetBundleLoadAssetOperationFull::Update();
    if (m_Request && m_Request->IsDone()) {
        AssetBundleManager::AssetBundleManifestObject = GetAsset<engine::AssetBundleManifest>();
        return false;
    }
    return m_DownloadingError.empty();
}

bool AssetBundleLoadLevelOperation::Update() {
    if (m_Request) {
        return false;
    }
    const std::shared_ptr<LoadedAssetBundle> bundle = FindBundle(m_AssetBundleName, m_DownloadingError);
    if (!bundle) {
        return m_DownloadingError.empty();
    }
    m_Request = bundle->m_AssetBundle->LoadSceneAsync(
        m_LevelName, m_IsAdditive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
    if (!m_Request) {
        // The engine has said why (error line); the load ends here rather than waiting for ever.
        m_DownloadingError = "There is no scene " + m_LevelName + " to load in " + m_AssetBundleName;
    }
    return false;
}

bool AssetBundleLoadLevelOperation::IsDone() {
    if (m_Request) {
        // A finished request whose scene may not activate yet still counts as not done.
        return m_Request->IsDone() && m_Request->AllowSceneActivation();
    }
    if (!m_DownloadingError.empty()) {
        return ReportError(m_DownloadingError);
    }
    return false;
}

float AssetBundleLoadLevelOperation::Progress() {
    return m_Request ? m_Request->Progress() : 0.0f;
}

void AssetBundleLoadLevelOperation::Abort(std::string error) {
    KeepFirstError(m_DownloadingError, std::move(error));
}

AssetBundleLoadOperationFull::AssetBundleLoadOperationFull(std::string assetBundleName)
    : m_AssetBundleName(std::move(assetBundleName)),
      www(AssetBundleManager::GetAssetBundleWWW(m_AssetBundleName)) {}

bool AssetBundleLoadOperationFull::Update() {
    bundle = FindBundle(m_AssetBundleName, m_DownloadingError);
    return !bundle && m_DownloadingError.empty();
}

bool AssetBundleLoadOperationFull::IsDone() {
    if (bundle) {
        return true;
    }
    // An error is looked at before the read: a bundle that is never read has none.
    if (!m_DownloadingError.empty()) {
        return ReportError(m_DownloadingError);
    }
    return false;
}

float AssetBundleLoadOperationFull::Progress() {
    if (bundle) {
        return 1.0f;
    }
    // Without a read to follow, progress goes straight from 0 to 1 when Update finds the bundle.
    return www ? www->Progress() : 0.0f;
}

void AssetBundleLoadOperationFull::Abort(std::string error) {
    KeepFirstError(m_DownloadingError, std::move(error));
}

}  // namespace GameFramework
