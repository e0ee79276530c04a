#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "framework/core/GameFrameModule.h"
#include "framework/resources/IBundleServices.h"
#include "framework/resources/ResLoader.h"

namespace GameFramework {

// Loads asset bundles by asset path and hands every caller the bundle's record through its
// completion handler. One loader per bundle name; loaders touched by requests start in the
// module's next update, and at most kLoadBudget bundle loads are in flight. Records stay until
// UnloadUnusedBundle (the bundle manager counts users below this level).
//
//   auto* resources = GameFrameEntry::GetModule<ResourcesModule>();
//   resources->LoadAsset("Data/Config", [](const std::shared_ptr<ResourcesInfo>& info) { ... });
//   resources->LoadScene("Levels/Main", {}, /*additive=*/false, {});
//
// Bundle names: "Prefabs/Ball" + ".prefab" -> "prefabs/ball.prefab.bundle" (LoadPrefab),
// "Data/Config" -> "data/config.bundle" (LoadAsset), "data/config" (LoadAssetNoExtName),
// "Levels/Main" -> "scene/levels/main.scene.bundle", scene "Main" (LoadScene).
class ResourcesModule : public GameFrameModule {
public:
    static constexpr int kLoadBudget = 100;

    ResourcesModule() = default;
    ~ResourcesModule() override;

    int Priority() const override { return 119; }

    // Set by the version module; the bundle manager finds bundle files through it.
    std::shared_ptr<IBundleServices> bundleServices;

    std::shared_ptr<ResLoader> LoadPrefab(std::string_view path, LoadAssetCompleteHandler onComplete = {},
                                          ResArgs args = {});
    std::shared_ptr<ResLoader> LoadAsset(std::string_view path, LoadAssetCompleteHandler onComplete = {},
                                         ResArgs args = {});
    std::shared_ptr<ResLoader> LoadAssetNoExtName(std::string_view path,
                                                  LoadAssetCompleteHandler onComplete = {},
                                                  ResArgs args = {});
    // A bundle name that an asset loader holds is refused: an error line, and the handler is
    // called with nothing in the next update.
    std::shared_ptr<ResLoader> LoadScene(std::string_view path, LoadAssetCompleteHandler onComplete = {},
                                         bool additive = false, LoadProgressHandler onProgress = {});
    // Kind 0 makes a SceneLoader, any other kind an AssetResLoader.
    virtual std::shared_ptr<ResLoader> CreateLoader(int kind);

    // The loaded bundle of exactly this name, or null.
    std::shared_ptr<ResourcesInfo> GetBundleInfo(std::string_view bundleName) const;
    // By asset path (lower-cased, suffix appended).
    void UnloadUnusedBundle(std::string_view path);
    void UnloadUnusedBundle(const std::shared_ptr<ResourcesInfo>& record);

    bool CheckLocalAssetHave(std::string_view bundleName) const;
    // Queues the download of a bundle the build's list lacks (through DownloadManager) and returns
    // its serial id; a bundle already queued gets the priority and keeps its id; -1 when the
    // bundle is in the list.
    int DownloadAsset(std::string_view bundleName, int priority);
    // Sets the priority of a queued download, if the download manager has it.
    void ChangeDownloadPriority(int serialId, int priority);

    // The bundle name of an asset path, and of a scene path.
    static std::string AssetBundleName(std::string_view path);
    static std::string SceneBundleName(std::string_view path);
    // The part of a scene path after its last "/".
    static std::string SceneNameOf(std::string_view path);

    // Called by the loaders.
    void Enqueue(const std::shared_ptr<ResLoader>& loader);
    void OnLoaderFinished(ResLoader& loader);
    void OnLoaderFailed(ResLoader& loader);
    std::shared_ptr<ResourcesInfo> RegisterBundle(ResLoader& loader, std::shared_ptr<ResourcesInfo> record,
                                                  std::shared_ptr<engine::Bundle> bundle);
    // The component whose object hosts the load routines: the bundle manager's. Null before the
    // module is initialised or once the bundle manager has gone.
    engine::Component* LoaderHost() const { return loaderHost_.Get(); }

    // The state, for the host and for tests.
    int LoadBudget() const { return budget_; }
    bool IsBusy() const { return busy_; }
    std::size_t WaitingCount() const { return waiting_.size(); }
    std::size_t RunningCount() const { return running_.size(); }
    std::size_t PendingCount() const { return pending_.size(); }
    std::size_t LoaderCount() const { return loaders_.size(); }
    std::shared_ptr<ResLoader> FindLoader(std::string_view bundleName) const;

protected:
    void OnInit() override;
    void OnStart() override {}
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnShutdown() override;

private:
    std::shared_ptr<ResLoader> AssetRequest(std::string bundleName, LoadAssetCompleteHandler onComplete,
                                            ResArgs args);
    void Touch(const std::shared_ptr<ResLoader>& loader);
    // A loader that belongs to no bundle name and fails at its start, for refused requests.
    std::shared_ptr<ResLoader> RefusedLoader(std::shared_ptr<ResLoader> loader,
                                             const std::string& bundleName);
    void DetachLoaders();

    engine::Ref<engine::Component> loaderHost_;
    int budget_ = kLoadBudget;
    bool busy_ = false;
    // In order of the first request since the last update.
    std::vector<std::shared_ptr<ResLoader>> waiting_;
    std::unordered_map<ResLoader*, std::shared_ptr<ResLoader>> running_;
    std::deque<std::shared_ptr<ResLoader>> pending_;
    std::unordered_map<std::string, std::shared_ptr<ResLoader>> loaders_;
    std::unordered_map<std::string, std::shared_ptr<ResourcesInfo>> loaded_;
};

}  // namespace GameFramework
