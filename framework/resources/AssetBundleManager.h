#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "framework/resources/AssetBundleLoadOperation.h"
#include "framework/resources/LoadedAssetBundle.h"

namespace engine {
class AssetBundleManifest;
class BundleLoadOperation;
class SceneObject;
}  // namespace engine

namespace GameFramework {

class IBundleServices;

// The bundle manager under both loading paths. It reads each bundle file once, keeps it with a
// count of its users, loads the bundles it depends on (from the build's bundle manifest, which
// LoadManifest must load before anything else), and unloads a bundle 60 seconds of game time
// after its last user released it, unless a new load takes it back first.
//
//   AssetBundleManager::Initialize();                       // the host object
//   co_await AssetBundleManager::LoadManifest(AppSetting::MineGameName())->UntilDone();
//   auto op = AssetBundleManager::LoadAssetBundleAsync("data/config.bundle");
//   co_await op->UntilDone();
//   op->GetAssetBundle();                                   // null when it failed
//   AssetBundleManager::UnloadAssetBundle("data/config.bundle");
//
// Bundle files are found through the bundle services (their path, whether the build enciphers
// its bundles, the size the list gives); an enciphered build's files are read from byte 32 on.
// A bundle that cannot be had fails every load that waits for it, which ends with nothing: one
// the list lacks, one whose size differs from the list's, a file that is not a valid bundle, a
// bundle whose dependency failed, and a load asked for before the manifest.
//
// State is static; the component on the host object "AssetBundleManager", which survives scene
// loads, runs the per-frame update (reads that finished, the operations, the unload countdowns).
// Main thread only.
class AssetBundleManager final : public engine::Component {
public:
    enum class LogMode { All = 0, JustErrors = 1 };
    enum class LogType { Info, Warning, Error };

    // Gives the bundle services in use, or null while there are none.
    using BundleServicesSource = std::function<IBundleServices*()>;

    // Information and warning lines of the manager only while All.
    static inline LogMode logMode = LogMode::All;
    // Variant names in order of preference.
    static inline std::vector<std::string> ActiveVariants;
    // The build's bundle manifest once LoadManifest has loaded it.
    static inline std::shared_ptr<engine::AssetBundleManifest> AssetBundleManifestObject;

    // Where the bundle services come from: the resources module's `bundleServices`. The
    // resources module installs its source once, from its .cpp at start-up:
    //   [[maybe_unused]] const bool linked = (AssetBundleManager::InstallBundleServicesSourceAtStartUp(
    //       [] { return <the services of GameFrameEntry::GetModule<ResourcesModule>()>; }), true);
    // The reset between tests returns to it; SetBundleServicesSource puts another in place (tests).
    // Without a source, or while it gives null, no bundle has a file.
    static void InstallBundleServicesSourceAtStartUp(BundleServicesSource source);
    static void SetBundleServicesSource(BundleServicesSource source);

    // Makes the host object "AssetBundleManager" with the component and marks it to survive scene
    // loads; a host that is still there is kept.
    static void Initialize();
    // The host object and its component, or null.
    static engine::SceneObject* ManagerObject();
    static AssetBundleManager* Instance();

    // The manifest asset "AssetBundleManifest" of the bundle `assetBundleName` (the game's name).
    static std::shared_ptr<AssetBundleLoadManifestOperation> LoadManifest(const std::string& assetBundleName);
    static std::shared_ptr<AssetBundleLoadAssetOperation> LoadAssetAsync(const std::string& assetBundleName,
                                                                         const std::string& assetName,
                                                                         engine::AssetKind type);
    template <class T>
    static std::shared_ptr<AssetBundleLoadAssetOperation> LoadAssetAsync(const std::string& assetBundleName,
                                                                         const std::string& assetName) {
        return LoadAssetAsync(assetBundleName, assetName, AssetKindOf<T>());
    }
    static std::shared_ptr<AssetBundleLoadLevelOperation> LoadLevelAsync(const std::string& assetBundleName,
                                                                         const std::string& levelName,
                                                                         bool isAdditive);
    static std::shared_ptr<AssetBundleLoadBundleOperation> LoadAssetBundleAsync(
        const std::string& assetBundleName);

    // The record of a loaded bundle whose recorded dependencies are loaded too; else null, with
    // `error` set when the bundle (or one of its dependencies) failed.
    static std::shared_ptr<LoadedAssetBundle> GetLoadedAssetBundle(const std::string& name,
                                                                   std::string& error);
    static std::shared_ptr<LoadedAssetBundle> GetLoadedAssetBundle(const std::string& name);
    // The file read in progress for the bundle, or null.
    static std::shared_ptr<engine::BundleLoadOperation> GetAssetBundleWWW(const std::string& name);

    // Releases the bundle and each of its recorded dependencies once. A bundle whose count is
    // already 0 is not released again (error line).
    static void UnloadAssetBundle(const std::string& name);

    // The variant to load for a bundle: among the manifest's variant bundles of the same base
    // ("<bundle>.<variant>", split at the last dot), the one first in ActiveVariants, else the
    // first (warning line); the name itself when there is none.
    static std::string RemapVariantName(const std::string& name);

    // Unloads every bundle with every object loaded from it, forgets all records, reads, errors,
    // operations (those still waiting end with an error) and dependencies, and destroys the host
    // object. The manifest, the log mode and the read offset stay.
    static void Shutdown();

    // "[AssetBundleManager] " + text: errors always, other lines only while logMode is All.
    static void WriteLog(LogType type, std::string_view text);

    // For tools and tests.
    // Where the last bundle read started: 32 for an enciphered build, else 0.
    static std::uint64_t BundleReadOffset();
    // The recorded dependencies of a bundle (after variant remapping); empty when none.
    static std::vector<std::string> RecordedDependencies(const std::string& name);
    static int PendingUnloadCount();
    static int RunningOperationCount();

protected:
    void Update() override;

private:
    void TickPendingUnloads();

    std::vector<std::shared_ptr<LoadedAssetBundle>> unloadBatch;
};

}  // namespace GameFramework
