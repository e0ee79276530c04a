/*
 * Loads asset bundles by name, shares them by counting users, and unloads a bundle when a
 * countdown after its last release runs out. A load call starts the file reads for the bundle and
 * its dependencies and queues an operation. Update then files finished reads as loaded or failed,
 * polls the operations and ticks the unloads, in that order. The bookkeeping sits in one static
 * ManagerState, so the component on the host object mainly supplies the frame tick. Apart from the
 * manifest's own load, loads are refused until a manifest is there.
 */
#include "framework/resources/AssetBundleManager.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/AssetBundleManifest.h"
#include "engine/Bundle.h"
#include "engine/BundleFormat.h"
#include "engine/Destroy.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "framework/core/AssetBundlesUtility.h"
#include "framework/core/CLog.h"
#include "framework/resources/IBundleServices.h"

namespace GameFramework {
namespace {

constexpr std::string_view kInitializeFirst =
    "Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()";
// The rank of a variant that ActiveVariants does not name (2 to the 31st minus 2).
constexpr int kUnrankedVariant = 2147483646;

// Between updates a bundle name is in at most one of loadedBundles, loadingRequests and
// loadErrors. A bundle waiting in pendingUnloads is still in loadedBundles, so a new load can take
// it back without reading the file again.
struct ManagerState {
    std::map<std::string, std::shared_ptr<LoadedAssetBundle>, std::less<>> loadedBundles;
    std::map<std::string, std::shared_ptr<engine::BundleLoadOperation>, std::less<>> loadingRequests;
    std::map<std::string, std::string, std::less<>> loadErrors;
    std::vector<std::shared_ptr<AssetBundleLoadOperation>> runningOperations;
    std::map<std::string, std::vector<std::string>, std::less<>> dependencyTable;
    engine::Ref<engine::SceneObject> managerObject;
    // Belongs to the latest GetBundleInfo call that reached the services, so a read must take it
    // before another bundle is looked up.
    std::uint64_t bundleReadOffset = 0;
    std::vector<std::shared_ptr<LoadedAssetBundle>> pendingUnloads;
    // The bundles whose count each running operation's load raised (or will raise, once a read it
    // began lands), given back when the operation fails.
    std::map<const AssetBundleLoadOperation*, std::vector<std::string>> claims;
};

ManagerState& State() {
    static ManagerState state;
    return state;
}

struct ServicesSources {
    AssetBundleManager::BundleServicesSource startUp;
    AssetBundleManager::BundleServicesSource current;
};

// Made on first use, so that an install from another file's start-up code finds it ready.
ServicesSources& Sources() {
    static ServicesSources sources;
    return sources;
}

// The manifest in use; one that the shut-down destroyed with its bundle counts as none.
const engine::AssetBundleManifest* Manifest() {
    const std::shared_ptr<engine::AssetBundleManifest>& manifest =
        AssetBundleManager::AssetBundleManifestObject;
    return manifest && !manifest->IsDestroyed() ? manifest.get() : nullptr;
}

template <class Map>
const typename Map::mapped_type* Find(const Map& map, std::string_view name) {
    const auto it = map.find(name);
    // The pointer leads into the map: inserting other names leaves it valid, erasing this entry
    // does not.
    return it != map.end() ? &it->second : nullptr;
}

void ErasePending(const std::shared_ptr<LoadedAssetBundle>& record) {
    std::erase(State().pendingUnloads, record);
}

// With `withDependencies` the record's recorded dependencies gain a user too. A dependency that
// a load takes as such gains only its own: the recorded list of the bundle that needs it already
// holds every bundle below (the manifest gives all dependencies), and its release gives back one.
void RetainBundle(const std::shared_ptr<LoadedAssetBundle>& record, bool withDependencies,
                  std::vector<std::string>& claims) {
    ++record->m_ReferencedCount;
    record->m_UnloadCountdown = LoadedAssetBundle::kNoCountdown;
    ErasePending(record);
    // One entry stands for one user taken, so a name may occur more than once and is then given
    // back as often.
    claims.push_back(record->m_BundleName);
    if (!withDependencies) {
        return;
    }
    if (const auto* dependencies = Find(State().dependencyTable, record->m_BundleName)) {
        for (const std::string& dependency : *dependencies) {
            // Only a dependency that the manager hands out now gains a user and a claim. If A is
            // recorded as needing B and C and all are loaded, another load of A raises the three
            // counts by one and adds three claims.
            if (const auto loaded = AssetBundleManager::GetLoadedAssetBundle(dependency)) {
                loaded->m_UnloadCountdown = LoadedAssetBundle::kNoCountdown;
                ++loaded->m_ReferencedCount;
                ErasePending(loaded);
                claims.push_back(dependency);
            }
        }
    }
}

// The bundle's description from the bundle services; notes where the read starts.
BundleAssetInfo GetBundleInfo(const std::string& name) {
    const AssetBundleManager::BundleServicesSource& source = Sources().current;
    IBundleServices* services = source ? source() : nullptr;
    if (services == nullptr) {
        return BundleAssetInfo(name, {});
    }
    BundleAssetInfo info = services->GetAssetBundleInfo(name);
    State().bundleReadOffset = info.IsEncrypAB() ? engine::kEncipheredBundleHeaderSize : 0;
    return info;
}

// True when the bundle needs nothing more: it is loaded (and retained), its read is running, or it
// cannot be had (its error is recorded).
bool LoadAssetBundleInternal(const std::string& name, std::vector<std::string>& claims,
                             bool asDependency = false) {
    ManagerState& state = State();
    if (const auto* record = Find(state.loadedBundles, name)) {
        RetainBundle(*record, !asDependency, claims);
        return true;
    }
    if (state.loadingRequests.contains(name)) {
        return true;
    }
    // A known failure is not read again; it fails every load until the shut-down.
    if (state.loadErrors.contains(name)) {
        return true;
    }
    const BundleAssetInfo info = GetBundleInfo(name);
    if (info.LocalPath().empty()) {
        // The error is recorded instead of returned. The operation is still queued and finds it
        // through GetLoadedAssetBundle at its first update, as does a later load of the same name.
        state.loadErrors.emplace(name, name + " has no file in the bundle list.");
        return true;
    }
    std::error_code failed;
    // The error_code form does not throw. When the size cannot be read, or the list gives none,
    // the comparison is skipped and the read itself decides. With 100 bytes listed and 80 on disk,
    // the bundle fails here and no read starts.
    const std::uintmax_t size = std::filesystem::file_size(info.LocalPath(), failed);
    if (!failed && info.Size() && size != *info.Size()) {
        std::string error = name + " is not a valid asset bundle: its file has " + std::to_string(size) +
                            " bytes where the bundle list says " + std::to_string(*info.Size()) + ".";
        AssetBundleManager::WriteLog(AssetBundleManager::LogType::Error, error);
        state.loadErrors.emplace(name, std::move(error));
        return true;
    }
    state.loadingRequests.emplace(
        name, engine::Bundle::LoadFromFileAsync(info.LocalPath(), state.bundleReadOffset));
    // The record made when the read lands starts with this load's user.
    claims.push_back(name);
    // False tells the caller that a new read has begun, the one case in which it still has to see
    // to the dependencies.
    return false;
}

void LoadDependencies(const std::string& name, std::vector<std::string>& claims) {
    const engine::AssetBundleManifest* manifest = Manifest();
    if (manifest == nullptr) {
        engine::Log::Error(kInitializeFirst);
        return;
    }
    ManagerState& state = State();
    // An entry stays after its bundle is unloaded, so a reload uses the dependency names chosen
    // the first time, even if ActiveVariants has changed since.
    if (const auto* recorded = Find(state.dependencyTable, name)) {
        // A copy: the loads below may add entries.
        const std::vector<std::string> dependencies = *recorded;
        for (const std::string& dependency : dependencies) {
            LoadAssetBundleInternal(dependency, claims, true);
        }
        return;
    }
    std::vector<std::string> dependencies = manifest->GetAllDependencies(name);
    if (dependencies.empty()) {
        // Nothing is recorded for a bundle without dependencies; the lookups in the table take a
        // missing entry to mean none.
        return;
    }
    for (std::string& dependency : dependencies) {
        // The table must hold the names that are really loaded, because the readiness check and
        // the release look the dependencies up under them.
        dependency = AssetBundleManager::RemapVariantName(dependency);
    }
    state.dependencyTable.emplace(name, dependencies);
    for (const std::string& dependency : dependencies) {
        LoadAssetBundleInternal(dependency, claims, true);
    }
}

// Starts what the bundle needs, noting in `claims` the bundles it takes a user on; the reason when
// the load is refused, else empty.
std::string LoadAssetBundle(const std::string& name, std::vector<std::string>& claims,
                            bool isLoadingAssetBundleManifest = false) {
    AssetBundleManager::WriteLog(
        AssetBundleManager::LogType::Info,
        "Loading Asset Bundle " + std::string(isLoadingAssetBundleManifest ? "Manifest: " : ": ") + name);
    // Dependencies and variants come from the manifest, so an ordinary load cannot go on without
    // one. The returned text becomes the operation's error in Run.
    if (!isLoadingAssetBundleManifest && Manifest() == nullptr) {
        engine::Log::Error(kInitializeFirst);
        return name + " cannot load before the bundle manifest is loaded.";
    }
    const bool handled = LoadAssetBundleInternal(name, claims);
    // For a bundle already loaded, RetainBundle has given the recorded dependencies their user;
    // going through them here as well would count them twice. The manifest's bundle is left out
    // because there is no manifest yet to ask.
    if (!handled && !isLoadingAssetBundleManifest) {
        LoadDependencies(name, claims);
    }
    return {};
}

void ReleaseRecord(const std::string& name, const std::shared_ptr<LoadedAssetBundle>& record) {
    // Refusing to go below 0 keeps a surplus release from cancelling out a user that a later load
    // adds.
    if (record->m_ReferencedCount <= 0) {
        AssetBundleManager::WriteLog(AssetBundleManager::LogType::Error,
                                     name + " is released more often than it was loaded; its count stays 0");
        return;
    }
    if (--record->m_ReferencedCount == 0) {
        // Reaching 0 only starts the countdown. The record stays in loadedBundles meanwhile, and
        // RetainBundle stops the countdown if a new user comes. As only the step from 1 to 0 gets
        // here, and a retain removes the entry, a record is not queued twice.
        record->m_UnloadCountdown = AssetBundles::Utility::AssetUnloadinterval;
        State().pendingUnloads.push_back(record);
        std::string line = name + " has ready unloaded:";
        AppendObjectText(line, engine::Time::RealtimeSinceStartup());
        CLog::Log(line);
    }
}

void UnloadAssetBundleInternal(const std::string& name) {
    if (const std::shared_ptr<LoadedAssetBundle> record = AssetBundleManager::GetLoadedAssetBundle(name)) {
        ReleaseRecord(name, record);
    }
}

// Why the operation ended without its bundle; empty when it did not fail.
const std::string& FailureOf(const AssetBundleLoadOperation& operation) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    // This also matches the manifest load, which derives from the asset load.
    if (const auto* asset = dynamic_cast<const AssetBundleLoadAssetOperationFull*>(&operation)) {
        return asset->DownloadingError();
    }
    if (const auto* level = dynamic_cast<const AssetBundleLoadLevelOperation*>(&operation)) {
        return level->DownloadingError();
    }
    if (const auto* bundle = dynamic_cast<const AssetBundleLoadOperationFull*>(&operation)) {
        return bundle->DownloadingError();
    }
    return kNone;
}

// An operation that ended: a failed one gives back the users its load took, which nobody would
// release otherwise (a bundle whose dependency failed, and the dependencies that did load).
void Settle(const AssetBundleLoadOperation& operation) {
    ManagerState& state = State();
    const auto it = state.claims.find(&operation);
    if (it == state.claims.end()) {
        return;
    }
    const std::vector<std::string> claims = std::move(it->second);
    // The entry goes whether or not the load failed. Its key is the operation's address, which a
    // later operation may get once this one is freed. After a success the users stay until
    // UnloadAssetBundle gives them back.
    state.claims.erase(it);
    if (FailureOf(operation).empty()) {
        return;
    }
    for (const std::string& name : claims) {
        // Looks in loadedBundles directly, since GetLoadedAssetBundle gives null for a bundle
        // whose dependency failed, and that bundle's user must be returned too. If A began reads
        // of itself, B and C, and C proved invalid, the claims are A, B and C: A and B are
        // released, and C has no record to release.
        if (const auto* record = Find(state.loadedBundles, name)) {
            ReleaseRecord(name, *record);
        }
    }
}

template <class Op>
std::shared_ptr<Op> Run(std::shared_ptr<Op> operation, const std::string& refusal,
                        std::vector<std::string> claims) {
    if (!refusal.empty()) {
        // A refused operation is queued like the others. It ends at its first update, and the
        // waiter learns of the refusal through IsDone and the error log.
        operation->Abort(refusal);
    }
    ManagerState& state = State();
    if (!claims.empty()) {
        // The raw pointer stays valid as a key because runningOperations owns the operation until
        // Update takes it out and settles it.
        state.claims.emplace(operation.get(), std::move(claims));
    }
    state.runningOperations.push_back(operation);
    return operation;
}

void ResetManager() {
    State() = ManagerState{};
    // A source set with SetBundleServicesSource lasts until here; the one installed at start-up
    // then takes over again.
    Sources().current = Sources().startUp;
    AssetBundleManager::logMode = AssetBundleManager::LogMode::All;
    AssetBundleManager::ActiveVariants.clear();
    AssetBundleManager::AssetBundleManifestObject.reset();
}

}  // namespace

TOWER_REGISTER_TYPE(GameFramework::AssetBundleManager, type) {
    type.Base<engine::Component>();
}

TOWER_REGISTER_RESET(AssetBundleManager, [] { ResetManager(); })

void AssetBundleManager::InstallBundleServicesSourceAtStartUp(BundleServicesSource source) {
    // Fills both slots: current serves from now on, and startUp is what a reset goes back to. The
    // copy has to come before the move.
    Sources().startUp = source;
    Sources().current = std::move(source);
}

void AssetBundleManager::SetBundleServicesSource(BundleServicesSource source) {
    Sources().current = std::move(source);
}

void AssetBundleManager::Initialize() {
    ManagerState& state = State();
    engine::SceneObject* host = state.managerObject.Get();
    // A host that was destroyed or has lost its component is replaced. Bundles and running loads
    // live in the static state, so the new host carries on with them.
    if (host != nullptr && !host->IsDestroyed() && host->GetComponent<AssetBundleManager>() != nullptr) {
        return;
    }
    host = engine::SceneObject::Create("AssetBundleManager");
    host->AddComponent<AssetBundleManager>();
    engine::MarkPersistent(host);
    state.managerObject = host;
}

engine::SceneObject* AssetBundleManager::ManagerObject() {
    return State().managerObject.Get();
}

AssetBundleManager* AssetBundleManager::Instance() {
    engine::SceneObject* host = ManagerObject();
    return host != nullptr ? host->GetComponent<AssetBundleManager>() : nullptr;
}

void AssetBundleManager::WriteLog(LogType type, std::string_view text) {
    std::string line = "[AssetBundleManager] ";
    line += text;
    // Errors are written whatever logMode says; the mode only holds back infos and warnings.
    if (type == LogType::Error) {
        engine::Log::Error(line);
    } else if (logMode == LogMode::All) {
        engine::Log::Write(type == LogType::Warning ? engine::LogLevel::Warning : engine::LogLevel::Info,
                           line);
    }
}

std::shared_ptr<AssetBundleLoadManifestOperation> AssetBundleManager::LoadManifest(
    const std::string& assetBundleName) {
    std::vector<std::string> claims;
    // The flag lets this load run before there is a manifest. The name is used as given, without
    // variant remapping, and no dependencies are looked up.
    const std::string refusal = LoadAssetBundle(assetBundleName, claims, true);
    return Run(std::make_shared<AssetBundleLoadManifestOperation>(
                   assetBundleName, std::string(engine::AssetBundleManifest::kAssetName),
                   engine::AssetKind::BundleManifest),
               refusal, std::move(claims));
}

std::shared_ptr<AssetBundleLoadAssetOperation> AssetBundleManager::LoadAssetAsync(
    const std::string& assetBundleName, const std::string& assetName, engine::AssetKind type) {
    WriteLog(LogType::Info, "Loading " + assetName + " from " + assetBundleName + " bundle");
    // The load and the operation must use the same remapped name, because the operation later asks
    // for its bundle under it.
    const std::string name = RemapVariantName(assetBundleName);
    std::vector<std::string> claims;
    const std::string refusal = LoadAssetBundle(name, claims);
    return Run(std::make_shared<AssetBundleLoadAssetOperationFull>(name, assetName, type), refusal,
               std::move(claims));
}

std::shared_ptr<AssetBundleLoadLevelOperation> AssetBundleManager::LoadLevelAsync(
    const std::string& assetBundleName, const std::string& levelName, bool isAdditive) {
    WriteLog(LogType::Info, "Loading " + levelName + " from " + assetBundleName + " bundle");
    const std::string name = RemapVariantName(assetBundleName);
    std::vector<std::string> claims;
    const std::string refusal = LoadAssetBundle(name, claims);
    return Run(std::make_shared<AssetBundleLoadLevelOperation>(name, levelName, isAdditive), refusal,
               std::move(claims));
}

std::shared_ptr<AssetBundleLoadBundleOperation> AssetBundleManager::LoadAssetBundleAsync(
    const std::string& assetBundleName) {
    WriteLog(LogType::Info, "Loading " + assetBundleName + " bundle");
    const std::string name = RemapVariantName(assetBundleName);
    std::vector<std::string> claims;
    // The read has to start before the operation is made, because the operation's constructor
    // picks up the running read to report its progress.
    const std::string refusal = LoadAssetBundle(name, claims);
    return Run(std::make_shared<AssetBundleLoadOperationFull>(name), refusal, std::move(claims));
}

std::shared_ptr<LoadedAssetBundle> AssetBundleManager::GetLoadedAssetBundle(const std::string& name,
                                                                            std::string& error) {
    // A null result has two meanings: with an empty error the bundle is not ready yet and the
    // caller may ask again, with a text it has failed.
    error.clear();
    const ManagerState& state = State();
    if (const std::string* failed = Find(state.loadErrors, name)) {
        error = *failed;
        return nullptr;
    }
    const auto* record = Find(state.loadedBundles, name);
    if (record == nullptr) {
        return nullptr;
    }
    const auto* dependencies = Find(state.dependencyTable, name);
    if (dependencies == nullptr) {
        return *record;
    }
    std::string failure;
    bool missing = false;
    bool reading = false;
    // Goes through the whole list even after a failure, because a later dependency may still be
    // reading and that delays the answer.
    for (const std::string& dependency : *dependencies) {
        // A dependency that failed never comes, so the bundle fails with it.
        if (const std::string* failed = Find(state.loadErrors, dependency)) {
            if (failure.empty()) {
                failure = name + " cannot load: its dependency failed: " + *failed;
            }
        } else if (!state.loadedBundles.contains(dependency)) {
            missing = true;
            reading = reading || state.loadingRequests.contains(dependency);
        }
    }
    // The failure is told once the other reads have landed, so that a failed load can give back
    // every user it took.
    if (!failure.empty() && !reading) {
        error = std::move(failure);
        return nullptr;
    }
    // A failure held back because of a running read comes out here as null with no error, the same
    // as not ready yet.
    return missing || !failure.empty() ? nullptr : *record;
}

std::shared_ptr<LoadedAssetBundle> AssetBundleManager::GetLoadedAssetBundle(const std::string& name) {
    std::string error;
    return GetLoadedAssetBundle(name, error);
}

std::shared_ptr<engine::BundleLoadOperation> AssetBundleManager::GetAssetBundleWWW(const std::string& name) {
    const auto* read = Find(State().loadingRequests, name);
    // Null once the read has landed, since Update takes it out of loadingRequests then.
    return read != nullptr ? *read : nullptr;
}

void AssetBundleManager::UnloadAssetBundle(const std::string& name) {
    // The name is looked up as given, without RemapVariantName, so a bundle that was loaded as a
    // variant must be released under its full variant name.
    UnloadAssetBundleInternal(name);
    if (const auto* recorded = Find(State().dependencyTable, name)) {
        const std::vector<std::string> dependencies = *recorded;
        // Takes one user from the recorded dependencies as well, the counterpart of what a load of
        // the bundle gives them. They stay loaded while other users remain.
        for (const std::string& dependency : dependencies) {
            UnloadAssetBundleInternal(dependency);
        }
    }
}

std::string AssetBundleManager::RemapVariantName(const std::string& name) {
    const engine::AssetBundleManifest* manifest = Manifest();
    if (manifest == nullptr) {
        // Without a manifest there are no variants to choose from, so the name passes through and
        // the load itself reports the missing manifest.
        return name;
    }
    const std::vector<std::string> variants = manifest->GetAllAssetBundlesWithVariant();
    // Bundle names hold dots of their own ("textures/icon.png.bundle.hd"): the variant is what
    // follows the last one. A name that is itself a variant stands for its base.
    std::string_view base = name;
    if (std::find(variants.begin(), variants.end(), name) != variants.end()) {
        base = base.substr(0, base.rfind('.'));
    }
    // Starts one above the unranked value, still within int, so that even a variant missing from
    // ActiveVariants beats having none.
    int bestFit = kUnrankedVariant + 1;
    const std::string* chosen = nullptr;
    for (const std::string& candidate : variants) {
        const std::size_t cut = candidate.rfind('.');
        if (cut == std::string::npos || std::string_view(candidate).substr(0, cut) != base) {
            continue;
        }
        const std::string_view variant = std::string_view(candidate).substr(cut + 1);
        const auto at = std::find(ActiveVariants.begin(), ActiveVariants.end(), variant);
        // A lower place in ActiveVariants wins. For "icon.bundle.sd" with the variants
        // "icon.bundle.hd" and "icon.bundle.sd" and only "hd" active, the base is "icon.bundle",
        // hd ranks 0, sd is unranked, and "icon.bundle.hd" is returned.
        const int rank =
            at != ActiveVariants.end() ? static_cast<int>(at - ActiveVariants.begin()) : kUnrankedVariant;
        // The strict comparison keeps the first candidate in the manifest's order when ranks are
        // equal, as they are among variants that are not active.
        if (rank < bestFit) {
            bestFit = rank;
            chosen = &candidate;
        }
    }
    if (chosen == nullptr) {
        return name;
    }
    if (bestFit == kUnrankedVariant) {
        engine::Log::Warning(
            "Ambigious asset bundle variant chosen because there was no matching active variant: " + *chosen);
    }
    return *chosen;
}

void AssetBundleManager::Shutdown() {
    ManagerState& state = State();
    for (const auto& [name, record] : state.loadedBundles) {
        record->m_AssetBundle->Unload(true);
    }
    // Whoever still waits gets an end rather than a wait for ever.
    const std::vector<std::shared_ptr<AssetBundleLoadOperation>> running = std::move(state.runningOperations);
    for (const auto& operation : running) {
        operation->Abort("The bundle manager was shut down before the load ended.");
    }
    state.pendingUnloads.clear();
    state.loadedBundles.clear();
    state.loadingRequests.clear();
    state.loadErrors.clear();
    state.runningOperations.clear();
    // Claims are dropped without being settled, as the records whose counts they would lower are
    // gone already.
    state.claims.clear();
    state.dependencyTable.clear();
    engine::Bundle::UnloadAllAssetBundles(true);
    engine::Destroy(state.managerObject.Get());
    // Later loads need Initialize again, because without a host no component gets past the first
    // check in Update. ActiveVariants, logMode and the bundle services source keep their values.
    state.managerObject = nullptr;
}

std::uint64_t AssetBundleManager::BundleReadOffset() {
    return State().bundleReadOffset;
}

std::vector<std::string> AssetBundleManager::RecordedDependencies(const std::string& name) {
    const auto* recorded = Find(State().dependencyTable, name);
    return recorded != nullptr ? *recorded : std::vector<std::string>{};
}

int AssetBundleManager::PendingUnloadCount() {
    return static_cast<int>(State().pendingUnloads.size());
}

int AssetBundleManager::RunningOperationCount() {
    return static_cast<int>(State().runningOperations.size());
}

void AssetBundleManager::Update() {
    ManagerState& state = State();
    // Only the host's component runs the shared state, once a frame.
    if (GetObject() != state.managerObject.Get()) {
        return;
    }
    // Names are gathered first because erasing from the map inside the loop would invalidate its
    // iterator. Reads are filed before the operations run, so a bundle that lands in this frame
    // can serve its waiters in the same frame.
    std::vector<std::string> finished;
    for (const auto& [name, read] : state.loadingRequests) {
        if (!read->IsDone()) {
            continue;
        }
        if (!read->GetBundle()) {
            state.loadErrors.emplace(name, name + " is not a valid asset bundle.");
        } else {
            state.loadedBundles.emplace(name, std::make_shared<LoadedAssetBundle>(read->GetBundle(), name));
        }
        finished.push_back(name);
    }
    for (const std::string& name : finished) {
        state.loadingRequests.erase(name);
    }

    // An index is used because the list can grow during an update, which would invalidate
    // iterators. After an erase the next operation moves into place i, so i stays.
    for (std::size_t i = 0; i < state.runningOperations.size();) {
        // Held while it runs: an update may reach the list.
        const std::shared_ptr<AssetBundleLoadOperation> operation = state.runningOperations[i];
        if (!operation->Update()) {
            state.runningOperations.erase(state.runningOperations.begin() + static_cast<std::ptrdiff_t>(i));
            // Runs after the erase; the local shared_ptr keeps the operation alive for it.
            Settle(*operation);
        } else {
            ++i;
        }
    }

    // Comes last, so a bundle that gained a user earlier in this update is already off the list,
    // and one released by a failed operation starts counting down at once.
    TickPendingUnloads();
}

void AssetBundleManager::TickPendingUnloads() {
    ManagerState& state = State();
    unloadBatch.clear();
    const float elapsed = engine::Time::DeltaTime();
    // Two passes are needed since ErasePending changes the list being walked. Going backwards puts
    // the most recently released of the expired bundles first in the batch.
    for (std::size_t i = state.pendingUnloads.size(); i-- > 0;) {
        const std::shared_ptr<LoadedAssetBundle>& record = state.pendingUnloads[i];
        record->m_UnloadCountdown -= elapsed;
        // With a countdown of 1.0 and frames of 0.4 seconds the values run 0.6, 0.2, -0.2, and the
        // bundle goes in the third frame.
        if (record->m_UnloadCountdown <= 0.0f) {
            unloadBatch.push_back(record);
        }
    }
    // The batch owns its records, so this reference stays valid while the map and the pending list
    // let go of theirs.
    for (const std::shared_ptr<LoadedAssetBundle>& record : unloadBatch) {
        record->m_AssetBundle->Unload(false);
        const auto it = state.loadedBundles.find(record->m_BundleName);
        // Compares the record as well as the name, so that a different record stored under the
        // same name would stay.
        if (it != state.loadedBundles.end() && it->second == record) {
            state.loadedBundles.erase(it);
        }
        CLog::Log(record->m_BundleName + " has been unloaded successfully");
        ErasePending(record);
    }
    // The batch is a member and would otherwise keep the unloaded records alive until the next
    // tick.
    unloadBatch.clear();
}

}  // namespace GameFramework
