#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/Task.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/resources/AssetbundleModule.h"

namespace engine {
class AudioClip;
class SceneObject;
class Sprite;
class Texture2D;
}  // namespace engine

namespace GameFramework {

// The static facade of the older loading path: it forms the folder and asset names and loads
// through the asset-bundle module (GameFrameEntry::GetModule<AssetbundleModule>), which keeps
// everything it loads. It also turns textures into sprites and cuts textures out of atlas
// sprites, kept in the module's sprite and texture caches.
//
//   LoadHelper::LoadSprite("ui/icon");                     // textures/ui/icon.png.bundle, asset icon
//   LoadHelper::LoadPrefab("Ball", [](int id, engine::SceneObject* ball) { ... },
//                          [](int id) { /* the id of this load, at once */ });
//
// The forms with a callback take a new load id, hand it to `LoadTakId` at once and later call
// `CallBack` with it and the result. Main thread only.
class LoadHelper {
public:
    using LoadIdHandler = std::function<void(int)>;
    template <class T>
    using LoadCallBack = std::function<void(int, std::shared_ptr<T>)>;
    using PrefabCallBack = std::function<void(int, engine::SceneObject*)>;

    // The last load id handed out.
    static inline int lastLoadID = 0;
    // The next id: 1, 2, ... 2147483646, then 0, 1, ...
    static int GetLoadID();

    // With a load id: "Prefabs/" + name and "Model/" + name (a new instance), "Textures/" + name +
    // ".png" (asset: the name after its last "/"), any typed asset (an empty asset name is the part
    // of the bundle name after its last "/" up to its first "."), and a scene.
    static void LoadPrefab(const std::string& name, PrefabCallBack CallBack, LoadIdHandler LoadTakId = {});
    static void LoadModelPrefab(const std::string& name, PrefabCallBack CallBack,
                                LoadIdHandler LoadTakId = {});
    static void LoadTexture(const std::string& name, LoadCallBack<engine::Texture2D> CallBack,
                            LoadIdHandler LoadTakId = {});
    template <class T>
    static void LoadAsset(const std::string& assetBundleName, LoadCallBack<T> CallBack,
                          LoadIdHandler LoadTakId = {}, const std::string& assetName = {}) {
        const int id = TakeId(LoadTakId);
        Module().SynLoadAsset<T>(assetBundleName, assetName.empty() ? ShortName(assetBundleName) : assetName,
                                 [CallBack = std::move(CallBack), id](std::shared_ptr<T> asset) {
                                     if (CallBack) {
                                         CallBack(id, std::move(asset));
                                     }
                                 });
    }
    static void LoadScene(const std::string& sceneName, LoadIdHandler CallBack, LoadIdHandler LoadTakId,
                          bool isAdditive = false, AssetbundleModule::ProgressHandler cbProgress = {});

    // As tasks.
    static engine::Task<engine::Ref<engine::SceneObject>> LoadPrefab(const std::string& PrefabsName);
    static engine::Task<engine::Ref<engine::SceneObject>> LoadModelPrefab(const std::string& PrefabsName);
    static engine::Task<std::shared_ptr<engine::Texture2D>> LoadTexture(const std::string& assetBundleName);
    // A sprite over the whole texture "Textures/" + name + ".png", pivot at the bottom-left corner,
    // cached under the name after its last "/". A texture that does not load fails the task.
    static engine::Task<std::shared_ptr<engine::Sprite>> LoadSprite(const std::string& assetBundleName);
    // The same for a name used as it is ("UI/icon.png": asset icon), cached under the whole name.
    // The part after the last "/" must hold a "."; without one the task fails.
    static engine::Task<std::shared_ptr<engine::Sprite>> LoadSpriteForAll(const std::string& assetBundleName);
    // The audio clip of the bundle named as given (no folder added).
    static engine::Task<std::shared_ptr<engine::AudioClip>> LoadSound(const std::string& assetBundleName);
    // A texture with the pixels of the atlas's sprite, cached under the sprite's name (whatever
    // atlas is named later). Nothing when the atlas does not load; a sprite the atlas lacks fails
    // the task.
    static engine::Task<std::shared_ptr<engine::Texture2D>> LoadTexture2DForAtlas(
        const std::string& uiAtlas, const std::string& spriteName);
    template <class T>
    static engine::Task<std::shared_ptr<T>> LoadAsset(const std::string& assetBundleName,
                                                      const std::string& assetName = {}) {
        return Module().LoadAsset<T>(assetBundleName,
                                     assetName.empty() ? ShortName(assetBundleName) : assetName);
    }
    static engine::Task<> LoadScene(const std::string& sceneName, bool isAdditive = false,
                                    AssetbundleModule::ProgressHandler cbProgress = {});

    // The part of a name after its last "/" up to its first ".".
    static std::string ShortName(std::string_view name);

private:
    static AssetbundleModule& Module() { return *GameFrameEntry::GetModule<AssetbundleModule>(); }
    static int TakeId(const LoadIdHandler& LoadTakId);
};

}  // namespace GameFramework
