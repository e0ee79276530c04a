#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "framework/core/GameFrameModule.h"
#include "framework/resources/AssetBundleLoadOperation.h"

namespace engine {
class Material;
class SceneObject;
class Sprite;
class SpriteAtlas;
class Texture2D;
}  // namespace engine

namespace GameFramework {

// The older loading path (priority 120): assets, templates, materials, sprite atlases and scenes
// by folder and name, read through the bundle manager. Every loaded asset is kept by bundle and
// asset name for the life of the module; no bundle is ever released here.
//
// Each load has two forms that run the same steps: LoadX returns a task, SynLoadX hands the
// result to a callback (later, or at once for a cached asset). A missing asset is a result of
// null with an error line; a template that did not load fails the task (the SynLoad form then
// writes the failure to the engine's error log and does not call back).
//
//   auto ball = module->LoadPrefab("Prefabs/Ball");            // bundle prefabs/ball.prefab.bundle
//   module->SynLoadAsset<engine::TextAsset>("Data/Config", "LevelConfig", [](auto text) { ... });
//
// Initialising creates the bundle manager's host object and loads the bundle manifest of the
// game (AppSetting::MineGameName); it completes two frames after the manifest load has ended.
// Main thread only.
class AssetbundleModule : public GameFrameModule {
public:
    template <class T>
    using Result = std::function<void(std::shared_ptr<T>)>;
    using ProgressHandler = std::function<void(float)>;

    AssetbundleModule();
    ~AssetbundleModule() override;
    AssetbundleModule(const AssetbundleModule&) = delete;
    AssetbundleModule& operator=(const AssetbundleModule&) = delete;

    int Priority() const override { return 120; }

    // Sprites made from textures and textures cut out of atlas sprites (by the load helper).
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& name) const;
    std::shared_ptr<engine::Texture2D> GetTexture2D(const std::string& name) const;
    void AddSprite(const std::string& name, std::shared_ptr<engine::Sprite> sprite);
    void AddGetTexture2D(const std::string& name, std::shared_ptr<engine::Texture2D> texture);
    // Loaded assets by bundle name followed directly by asset name.
    std::shared_ptr<engine::Asset> GetCacheObject(const std::string& key) const;
    void AddCacheObject(const std::string& key, std::shared_ptr<engine::Asset> object);

    // Bundle: `assetBundleName` in lower case + the bundle suffix.
    template <class T>
    engine::Task<std::shared_ptr<T>> LoadAsset(const std::string& assetBundleName,
                                               const std::string& assetName) {
        return Cast<T>(LoadCachedAsset(AssetKindOf<T>(), assetBundleName, assetName));
    }
    template <class T>
    void SynLoadAsset(const std::string& assetBundleName, const std::string& assetName, Result<T> result) {
        Deliver<std::shared_ptr<T>>(LoadAsset<T>(assetBundleName, assetName), std::move(result));
    }

    // A new instance of a template. Bundle: (`assetBundleName` + ".prefab") in lower case + the
    // suffix; asset: `assetName`, or when empty the part of `assetBundleName` after its last "/".
    engine::Task<engine::Ref<engine::SceneObject>> LoadPrefab(const std::string& assetBundleName,
                                                              const std::string& assetName = {});
    void SynLoadPrefab(const std::string& assetBundleName, std::function<void(engine::SceneObject*)> result,
                       const std::string& assetName = {});

    // "Materials/" + name + ".mat", and "UIAtlas/" + name + ".spriteatlas"; the asset is the part
    // of the name after its last "/".
    engine::Task<std::shared_ptr<engine::Material>> LoadMaterial(const std::string& assetBundleName);
    void SynLoadMaterial(const std::string& assetBundleName, Result<engine::Material> result);
    engine::Task<std::shared_ptr<engine::SpriteAtlas>> LoadSpriteAtlas(const std::string& assetBundleName);
    void SynLoadSpriteAtlas(const std::string& assetBundleName, Result<engine::SpriteAtlas> result);

    // Bundle "scene/" + `sceneName` in lower case + the scene extension + the suffix; the scene is
    // the part of `sceneName` after its last "/". `cbProgress` gets the load's progress once a
    // frame and a final 1, also when the load failed; the task then completes (`complete` gets the
    // active scene's name).
    engine::Task<> LoadScene(const std::string& sceneName, bool isAdditive = false,
                             ProgressHandler cbProgress = {});
    void SynLoadScene(const std::string& sceneName, bool isAdditive,
                      std::function<void(const std::string&)> complete, ProgressHandler cbProgress = {});

    // The load from the bundle manager by bundle and asset name, without the cache (error line
    // when there is no asset). The flag is not used.
    template <class T>
    engine::Task<std::shared_ptr<T>> LoadAssetFromBundle(const std::string& bundleName,
                                                         const std::string& assetName, bool flag = false) {
        (void)flag;
        return Cast<T>(LoadFromBundle(AssetKindOf<T>(), bundleName, assetName));
    }
    // The scene load by bundle and scene name.
    engine::Task<> LoadLevel(const std::string& sceneAssetBundle, const std::string& levelName,
                             bool isAdditive, ProgressHandler cbProgress);
    void SynLoadLevel(const std::string& sceneAssetBundle, const std::string& levelName, bool isAdditive,
                      ProgressHandler cbProgress, std::function<void(const std::string&)> complete);

    // The names the loads form.
    static std::string BundleNameOf(std::string_view assetBundleName);
    static std::string SceneBundleNameOf(std::string_view sceneName);
    // The part after the last "/", or the whole name without one.
    static std::string LastPart(std::string_view name);

protected:
    void OnInit() override;
    void OnStart() override {}
    void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) override {}
    // Empties the caches, shuts the bundle manager down and clears IsInitialized.
    void OnShutdown() override;

private:
    struct Shared;

    static engine::Routine InitRoutine(std::shared_ptr<Shared> shared, int shutdowns);
    engine::Task<std::shared_ptr<engine::Asset>> LoadCachedAsset(engine::AssetKind kind,
                                                                 const std::string& assetBundleName,
                                                                 const std::string& assetName);
    engine::Task<std::shared_ptr<engine::Asset>> LoadIntoCache(engine::AssetKind kind,
                                                               const std::string& bundleName,
                                                               const std::string& assetName, std::string key);
    static engine::Task<std::shared_ptr<engine::Asset>> LoadFromBundle(engine::AssetKind kind,
                                                                       const std::string& bundleName,
                                                                       const std::string& assetName);

    template <class T>
    static engine::Task<std::shared_ptr<T>> Cast(const engine::Task<std::shared_ptr<engine::Asset>>& task) {
        engine::TaskSource<std::shared_ptr<T>> typed;
        task.ContinueWith([typed](const engine::Task<std::shared_ptr<engine::Asset>>& done) mutable {
            if (done.IsFailed()) {
                typed.SetFailure(done.Error());
            } else {
                typed.SetResult(std::dynamic_pointer_cast<T>(*done.Result()));
            }
        });
        return typed.GetTask();
    }

    // Hands a settled result to the callback; a failure goes to the engine's error log instead.
    template <class T>
    static void Deliver(const engine::Task<T>& task, std::function<void(const T&)> callback) {
        task.ContinueWith([callback = std::move(callback)](const engine::Task<T>& done) {
            if (done.IsFailed()) {
                engine::Log::Error(done.Error());
            } else if (callback) {
                callback(*done.Result());
            }
        });
    }

    std::shared_ptr<Shared> shared_;
};

}  // namespace GameFramework
