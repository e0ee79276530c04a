/*
 * Turns folder-style names into bundle and asset names, loads through AssetBundleManager and keeps
 * the results for later calls. An asset request goes through the object cache, then the table of
 * running loads, and then starts a routine on UpdateManager that waits for the manager's operation
 * and settles a task. Prefab loads take the same path and add an instantiation, while scene loads
 * run their own routine and are not cached. State lives in a shared block that routines and
 * continuations check again after waiting, since the module may be shut down or destroyed
 * meanwhile. OnInit must have its manifest load ended before bundles can be loaded.
 */
#include "framework/resources/AssetbundleModule.h"

#include <cstdint>
#include <unordered_map>

#include "engine/AsciiText.h"
#include "engine/BundleFormat.h"
#include "engine/Instantiate.h"
#include "engine/Material.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "framework/core/AppSetting.h"
#include "framework/core/CLog.h"
#include "framework/core/UpdateManager.h"
#include "framework/core/Utils.h"
#include "framework/resources/AssetBundleManager.h"

namespace GameFramework {

// What the module's routines reach after their waits: the caches outlive the module for as long
// as a routine holds them, and `owner` reads null once the module is gone.
struct AssetbundleModule::Shared {
    // Set by the constructor and nulled by the destructor; code that resumes after a wait must
    // test it before use.
    AssetbundleModule* owner = nullptr;
    // Raised by every shut-down, so that a routine begun before it does not finish a later start.
    int shutdowns = 0;
    // Keyed by bundle name plus asset name. An entry can be null or point to a destroyed asset, so
    // the loads test it with Present before using it.
    std::unordered_map<std::string, std::shared_ptr<engine::Asset>> objectCache;
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> spriteCache;
    std::unordered_map<std::string, std::shared_ptr<engine::Texture2D>> textureCache;
    // Cache keys whose load is under way, so that asks made meanwhile wait for it rather than
    // each loading the asset again; the number tells a load from a later one of the same key.
    struct Loading {
        // Taken from `loads` when the load starts, and compared when it ends.
        std::uint64_t number = 0;
        engine::Task<std::shared_ptr<engine::Asset>> task;
    };
    std::unordered_map<std::string, Loading> loading;
    // Grows with each load begun and is not reset at shut-down, so numbers given before and after
    // a shut-down differ.
    std::uint64_t loads = 0;
};

namespace {

// A missing key and a stored null look the same to the caller: both come back as null.
template <class Map>
typename Map::mapped_type FindIn(const Map& map, const std::string& key) {
    const auto it = map.find(key);
    return it != map.end() ? it->second : nullptr;
}

// An asset can be destroyed while a cache still holds its pointer, so a non-null pointer alone
// does not make a cache hit.
bool Present(const std::shared_ptr<engine::Asset>& asset) {
    return asset != nullptr && !asset->IsDestroyed();
}

// The names are taken by value because the routine outlives the call that started it, and
// references to the caller's strings would dangle after the first wait. A missing asset still
// settles the task, with null, so that whoever waits is not left hanging.
engine::Routine LoadFromBundleRoutine(engine::AssetKind kind, std::string bundleName, std::string assetName,
                                      engine::TaskSource<std::shared_ptr<engine::Asset>> source) {
    const auto operation = AssetBundleManager::LoadAssetAsync(bundleName, assetName, kind);
    co_await operation->UntilDone();
    std::shared_ptr<engine::Asset> asset = operation->GetAsset();
    if (!asset) {
        CLog::Error("加载资源失败:" + bundleName + "  AssName:" + assetName);
    }
    source.SetResult(std::move(asset));
}

// Runs behind both scene load forms: LoadLevel passes an empty `complete` and waits on `source`,
// SynLoadLevel passes a callback and a source nobody waits on.
engine::Routine LoadLevelRoutine(std::string sceneAssetBundle, std::string levelName, bool isAdditive,
                                 AssetbundleModule::ProgressHandler cbProgress,
                                 std::function<void(const std::string&)> complete,
                                 engine::TaskSource<> source) {
    const double started = engine::Time::RealtimeSinceStartupAsDouble();
    const auto operation = AssetBundleManager::LoadLevelAsync(sceneAssetBundle, levelName, isAdditive);
    // Progress is polled once per frame end. The IsDone test inside ends the loop for an operation
    // that finishes with its progress still below 1, which would otherwise be polled forever.
    while (operation->Progress() < 1.0f) {
        co_await engine::EndOfFrame();
        if (cbProgress) {
            cbProgress(operation->Progress());
        }
        if (operation->IsDone()) {
            break;
        }
    }
    // Sent however the loop ended, so a progress display always reaches its end. If the last poll
    // already gave 1, the handler gets 1 twice.
    if (cbProgress) {
        cbProgress(1.0f);
    }
    const float seconds = static_cast<float>(engine::Time::RealtimeSinceStartupAsDouble() - started);
    Utils::ResetShader(nullptr);
    std::string finished = "Finished loading scene " + levelName + " in ";
    AppendObjectText(finished, seconds);
    finished += " seconds";
    engine::Log::Info(finished);
    // Read from the scene manager after the load instead of reusing `levelName`, so `complete`
    // learns which scene is really active, also when the load failed.
    const std::string active = engine::SceneManager::ActiveSceneName();
    engine::Log::Info("当前场景 " + active);
    if (complete) {
        complete(active);
    }
    source.SetResult();
}

}  // namespace

TOWER_REGISTER_TYPE(GameFramework::AssetbundleModule, type) {
    type.Base<GameFrameModule>();
}

// The block keeps a raw pointer back to this object, which stays right because copying the module
// is deleted.
AssetbundleModule::AssetbundleModule() : shared_(std::make_shared<Shared>()) {
    shared_->owner = this;
}

// Routines and callbacks may still hold the block at this point; clearing the pointer is what
// tells them the module is gone.
AssetbundleModule::~AssetbundleModule() {
    shared_->owner = nullptr;
}

// "Prefabs/Ball.prefab" gives "prefabs/ball.prefab" plus the suffix. Names that differ only in
// ASCII case therefore lead to the same bundle.
std::string AssetbundleModule::BundleNameOf(std::string_view assetBundleName) {
    return engine::AsciiLower(assetBundleName) + std::string(engine::kBundleSuffix);
}

// "City/Night" gives "scene/city/night" plus the extension and the suffix. Only the bundle name is
// lower-cased: the scene itself is asked for as "Night", from LastPart.
std::string AssetbundleModule::SceneBundleNameOf(std::string_view sceneName) {
    return "scene/" + engine::AsciiLower(sceneName) + std::string(engine::kSceneExtension) +
           std::string(engine::kBundleSuffix);
}

// "Prefabs/Ball" has its last slash at index 7, so the part from index 8, "Ball", is returned. A
// name that ends in a slash gives an empty string.
std::string AssetbundleModule::LastPart(std::string_view name) {
    const std::size_t cut = name.rfind('/');
    return std::string(cut == std::string_view::npos ? name : name.substr(cut + 1));
}

std::shared_ptr<engine::Sprite> AssetbundleModule::GetSprite(const std::string& name) const {
    return FindIn(shared_->spriteCache, name);
}

std::shared_ptr<engine::Texture2D> AssetbundleModule::GetTexture2D(const std::string& name) const {
    return FindIn(shared_->textureCache, name);
}

// An entry of the same name is replaced. The name is used exactly as given, so its case matters.
void AssetbundleModule::AddSprite(const std::string& name, std::shared_ptr<engine::Sprite> sprite) {
    shared_->spriteCache[name] = std::move(sprite);
}

void AssetbundleModule::AddGetTexture2D(const std::string& name, std::shared_ptr<engine::Texture2D> texture) {
    shared_->textureCache[name] = std::move(texture);
}

std::shared_ptr<engine::Asset> AssetbundleModule::GetCacheObject(const std::string& key) const {
    return FindIn(shared_->objectCache, key);
}

void AssetbundleModule::AddCacheObject(const std::string& key, std::shared_ptr<engine::Asset> object) {
    shared_->objectCache[key] = std::move(object);
}

// Goes to the bundle manager on every call, without looking at or filling the cache. The routine
// gets a copy of the source, and settling that copy completes the task returned here.
engine::Task<std::shared_ptr<engine::Asset>> AssetbundleModule::LoadFromBundle(engine::AssetKind kind,
                                                                               const std::string& bundleName,
                                                                               const std::string& assetName) {
    engine::TaskSource<std::shared_ptr<engine::Asset>> source;
    UpdateManager::Instance()->StartRoutine(LoadFromBundleRoutine(kind, bundleName, assetName, source));
    return source.GetTask();
}

// The bundle half of the key is lower-cased and the asset half is not: "Data/Config" and
// "data/config" share an entry, but "LevelConfig" and "levelconfig" do not. A cached asset comes
// back as an already finished task, and a destroyed one is loaded again.
engine::Task<std::shared_ptr<engine::Asset>> AssetbundleModule::LoadCachedAsset(
    engine::AssetKind kind, const std::string& assetBundleName, const std::string& assetName) {
    const std::string bundleName = BundleNameOf(assetBundleName);
    std::string key = bundleName + assetName;
    std::shared_ptr<engine::Asset> cached = GetCacheObject(key);
    if (Present(cached)) {
        return engine::Task<std::shared_ptr<engine::Asset>>::FromResult(std::move(cached));
    }
    return LoadIntoCache(kind, bundleName, assetName, std::move(key));
}

// The result goes into the cache; when nothing was loaded nothing is stored either, so that a
// later call tries again.
engine::Task<std::shared_ptr<engine::Asset>> AssetbundleModule::LoadIntoCache(engine::AssetKind kind,
                                                                              const std::string& bundleName,
                                                                              const std::string& assetName,
                                                                              std::string key) {
    // A second request for a key still loading gets the same task, so both callers receive the
    // same asset from one bundle operation.
    if (const auto it = shared_->loading.find(key); it != shared_->loading.end()) {
        return it->second.task;
    }
    auto task = LoadFromBundle(kind, bundleName, assetName);
    const std::uint64_t number = ++shared_->loads;
    // Only an unfinished load needs an entry for others to join. The key is copied here because
    // the continuation below takes the string over.
    if (!task.IsDone()) {
        shared_->loading.insert_or_assign(key, Shared::Loading{number, task});
    }
    // Weak: the module's state holds the task while it runs.
    task.ContinueWith(
        [weak = std::weak_ptr<Shared>(shared_), key = std::move(key), number](const auto& done) {
            const std::shared_ptr<Shared> shared = weak.lock();
            if (!shared) {
                return;
            }
            // The number guards a newer load of the same key. If load 1 is running when a
            // shut-down empties the table and load 2 then starts, the end of load 1 finds number 2
            // in the entry and leaves it for load 2 to remove.
            if (const auto it = shared->loading.find(key);
                it != shared->loading.end() && it->second.number == number) {
                shared->loading.erase(it);
            }
            shared->objectCache[key] = *done.Result();
        });
    return task;
}

// The template is cached, not the instance: each call has its own source and makes its own copy,
// even when several calls share one running load. LoadPrefab("Prefabs/Ball") asks for asset
// "Ball", with the case kept.
engine::Task<engine::Ref<engine::SceneObject>> AssetbundleModule::LoadPrefab(
    const std::string& assetBundleName, const std::string& assetName) {
    const std::string asset = assetName.empty() ? LastPart(assetBundleName) : assetName;
    const std::string bundleName = BundleNameOf(assetBundleName + ".prefab");
    std::string key = bundleName + asset;

    engine::TaskSource<engine::Ref<engine::SceneObject>> source;
    // Shared by the cached and the loaded path so that both end alike. It settles the source
    // exactly once per run, with a failure where there is no usable template or no instance.
    auto instantiate = [source](const std::shared_ptr<engine::Prefab>& prefab) mutable {
        if (!prefab || prefab->IsDestroyed()) {
            source.SetFailure("The Object you want to instantiate is null.");
            return;
        }
        engine::SceneObject* instance = engine::Instantiate(prefab);
        if (instance == nullptr) {
            source.SetFailure("The template " + prefab->Name() + " could not be instantiated.");
            return;
        }
        // Done before the result is set, because continuations may use the instance as soon as the
        // task settles.
        Utils::ResetShader(instance);
        source.SetResult(engine::Ref<engine::SceneObject>(instance));
    };

    // On a cache hit the instance is made inside this call and the task returned is already
    // settled. A cached object that is not a Prefab casts to null and takes the loading path
    // below.
    if (auto cached = std::dynamic_pointer_cast<engine::Prefab>(GetCacheObject(key)); Present(cached)) {
        instantiate(cached);
        return source.GetTask();
    }
    LoadIntoCache(engine::Prefab::kKind, bundleName, asset, std::move(key))
        .ContinueWith([instantiate](const auto& done) mutable {
            instantiate(std::dynamic_pointer_cast<engine::Prefab>(*done.Result()));
        });
    return source.GetTask();
}

void AssetbundleModule::SynLoadPrefab(const std::string& assetBundleName,
                                      std::function<void(engine::SceneObject*)> result,
                                      const std::string& assetName) {
    // The wrapper turns the Ref into the raw pointer the callback expects, and tolerates an empty
    // callback.
    Deliver<engine::Ref<engine::SceneObject>>(
        LoadPrefab(assetBundleName, assetName),
        [result = std::move(result)](const engine::Ref<engine::SceneObject>& instance) {
            if (result) {
                result(instance.Get());
            }
        });
}

// The name "UI/Glow" leads to bundle "materials/ui/glow.mat" plus the suffix and to asset "Glow".
// Caching and joining of running loads come with LoadAsset.
engine::Task<std::shared_ptr<engine::Material>> AssetbundleModule::LoadMaterial(
    const std::string& assetBundleName) {
    return LoadAsset<engine::Material>("Materials/" + assetBundleName + ".mat", LastPart(assetBundleName));
}

void AssetbundleModule::SynLoadMaterial(const std::string& assetBundleName, Result<engine::Material> result) {
    SynLoadAsset<engine::Material>("Materials/" + assetBundleName + ".mat", LastPart(assetBundleName),
                                   std::move(result));
}

// Follows the material scheme with its own folder and extension: "Main/Icons" leads to
// "uiatlas/main/icons.spriteatlas" plus the suffix and to asset "Icons".
engine::Task<std::shared_ptr<engine::SpriteAtlas>> AssetbundleModule::LoadSpriteAtlas(
    const std::string& assetBundleName) {
    return LoadAsset<engine::SpriteAtlas>("UIAtlas/" + assetBundleName + ".spriteatlas",
                                          LastPart(assetBundleName));
}

void AssetbundleModule::SynLoadSpriteAtlas(const std::string& assetBundleName,
                                           Result<engine::SpriteAtlas> result) {
    SynLoadAsset<engine::SpriteAtlas>("UIAtlas/" + assetBundleName + ".spriteatlas",
                                      LastPart(assetBundleName), std::move(result));
}

// Only forms the names; LoadLevel takes them literally, so a caller that goes there directly must
// pass the full, lower-cased bundle name.
engine::Task<> AssetbundleModule::LoadScene(const std::string& sceneName, bool isAdditive,
                                            ProgressHandler cbProgress) {
    return LoadLevel(SceneBundleNameOf(sceneName), LastPart(sceneName), isAdditive, std::move(cbProgress));
}

void AssetbundleModule::SynLoadScene(const std::string& sceneName, bool isAdditive,
                                     std::function<void(const std::string&)> complete,
                                     ProgressHandler cbProgress) {
    SynLoadLevel(SceneBundleNameOf(sceneName), LastPart(sceneName), isAdditive, std::move(cbProgress),
                 std::move(complete));
}

engine::Task<> AssetbundleModule::LoadLevel(const std::string& sceneAssetBundle, const std::string& levelName,
                                            bool isAdditive, ProgressHandler cbProgress) {
    engine::TaskSource<> source;
    UpdateManager::Instance()->StartRoutine(
        LoadLevelRoutine(sceneAssetBundle, levelName, isAdditive, std::move(cbProgress), {}, source));
    return source.GetTask();
}

void AssetbundleModule::SynLoadLevel(const std::string& sceneAssetBundle, const std::string& levelName,
                                     bool isAdditive, ProgressHandler cbProgress,
                                     std::function<void(const std::string&)> complete) {
    // The empty braces make a source of its own for the routine to settle; completion is reported
    // through `complete` alone.
    UpdateManager::Instance()->StartRoutine(LoadLevelRoutine(sceneAssetBundle, levelName, isAdditive,
                                                             std::move(cbProgress), std::move(complete), {}));
}

// Static, with the state passed as a shared pointer, so that it can resume after the module is
// destroyed. `shutdowns` is the count at the start: a routine begun at 0 finds 1 after a shut-down
// and ends quietly, while one begun by the next OnInit carries 1 and goes on.
engine::Routine AssetbundleModule::InitRoutine(std::shared_ptr<Shared> shared, int shutdowns) {
    const auto manifest = AssetBundleManager::LoadManifest(AppSetting::MineGameName());
    co_await manifest->UntilDone();
    if (shared->owner == nullptr || shared->shutdowns != shutdowns) {
        co_return;
    }
    // Set once the manifest load has ended, whatever its result, and two frames before
    // InitializeOver is called.
    shared->owner->IsInitialized = true;
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // Checked again because a shut-down or the destructor may have run during the two frames just
    // waited.
    if (shared->owner == nullptr || shared->shutdowns != shutdowns) {
        co_return;
    }
    CLog::LogCode("AssetbundleModule初始化完成");
    // A copy: the callback may hand the module a new one.
    if (const std::function<void()> done = shared->owner->InitializeOver) {
        done();
    }
}

void AssetbundleModule::OnInit() {
    // A repeated call does not load the manifest again; it just reports completion at once.
    if (IsInitialized) {
        if (const std::function<void()> done = InitializeOver) {
            done();
        }
        return;
    }
    // Set before Initialize so that the manager's information and warning lines are already off
    // while it starts.
    AssetBundleManager::logMode = AssetBundleManager::LogMode::JustErrors;
    AssetBundleManager::Initialize();
    UpdateManager::Instance()->StartRoutine(InitRoutine(shared_, shared_->shutdowns));
}

void AssetbundleModule::OnShutdown() {
    shared_->spriteCache.clear();
    shared_->textureCache.clear();
    shared_->objectCache.clear();
    shared_->loading.clear();
    // Raised before the manager shuts down, since that ends waiting operations with an error: an
    // initialising routine resumed by it must already see the new count, or it would mark the
    // module initialised again.
    ++shared_->shutdowns;
    AssetBundleManager::Shutdown();
    IsInitialized = false;
}

}  // namespace GameFramework
