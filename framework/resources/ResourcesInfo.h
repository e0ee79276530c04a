#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Bundle.h"
#include "engine/Quat.h"
#include "engine/Vec3.h"
#include "framework/core/GameFrameworkException.h"

namespace engine {
class Asset;
class SceneObject;
class Sprite;
class Texture2D;
}  // namespace engine

namespace GameFramework {

// Caller values that travel with a load and end up on its record.
using ResArgs = std::vector<std::any>;

// The record of one loaded bundle, handed to every caller of a load. A template's bundle is
// cloned through Instantiate; a data bundle's assets are loaded by name with LoadAsset.
//
//   module.LoadAsset("data/config", [](const std::shared_ptr<ResourcesInfo>& info) {
//       if (info) { auto table = info->LoadAsset<engine::TextAsset>(nullptr, "LevelConfig"); }
//   });
class ResourcesInfo {
public:
    virtual ~ResourcesInfo() = default;

    // Called by Unload with the record; the loader that made it resets itself here.
    std::function<void(ResourcesInfo&)> onUnloaded;
    // Lower-cased bundle name.
    std::string bundleName;
    ResArgs args;

    // A clone of the main object when it is a template, or null. The template's own active flag is
    // set to `active` first, so the clone (and every later one) takes it. Throws
    // GameFrameworkException "Please set the user!" when the clone does not appear.
    virtual engine::SceneObject* Instantiate(engine::Vec3 position, engine::Quat rotation, bool active);
    // Drops the caches, the args and the bundle, then reports to onUnloaded once.
    virtual void Unload();
    // A sprite over the whole main texture with the pivot (fractions), named after the texture;
    // made once. Null when the main object is no texture.
    virtual std::shared_ptr<engine::Sprite> LoadSprite(float pivotX, float pivotY);
    virtual engine::SceneObject* Instantiate(bool active);
    virtual engine::SceneObject* Instantiate();
    // The bundle's first asset, loaded on first use once the record is ready; null without one.
    virtual std::shared_ptr<engine::Asset> mainObject();
    // A new texture holding the pixels of the main atlas's sprite `spriteName`; made once, so
    // later calls answer the first texture whatever they ask. Null when the main object is no
    // atlas, or the atlas has no such sprite.
    virtual std::shared_ptr<engine::Texture2D> LoadTextureForAtlas(std::string_view spriteName);

    bool isReady() const { return isReady_; }
    void SetReady(bool ready) { isReady_ = ready; }
    bool IsReleased() const { return released_; }
    const std::shared_ptr<engine::Bundle>& MyAssetBundle() const { return bundle_; }
    void SetAssetBundle(std::shared_ptr<engine::Bundle> bundle) { bundle_ = std::move(bundle); }

    // The first arg that holds a T, or nothing.
    template <class T>
    std::optional<T> GetArg() const {
        for (const std::any& arg : args) {
            if (const T* value = std::any_cast<T>(&arg)) {
                return *value;
            }
        }
        return std::nullopt;
    }
    // The arg at `index`; nothing when there is none there or it is empty. An arg of another type
    // is the caller's mistake and throws GameFrameworkException.
    template <class T>
    std::optional<T> GetArg(std::size_t index) const {
        if (index >= args.size() || !args[index].has_value()) {
            return std::nullopt;
        }
        const T* value = std::any_cast<T>(&args[index]);
        if (value == nullptr) {
            throw GameFrameworkException("The arg at " + std::to_string(index) + " of " + bundleName +
                                         " is of another type.");
        }
        return *value;
    }

    // The bundle's asset of that name and kind; null without a bundle. The first argument is not
    // used.
    template <class T>
    std::shared_ptr<T> LoadAsset(const void* /*ignored*/, std::string_view assetName) const {
        if (!bundle_) {
            return nullptr;
        }
        return bundle_->LoadAsset<T>(assetName);
    }

private:
    bool released_ = false;
    bool isReady_ = false;
    std::shared_ptr<engine::Bundle> bundle_;
    std::shared_ptr<engine::Asset> mainObject_;
    std::shared_ptr<engine::Sprite> sprite_;
    std::shared_ptr<engine::Texture2D> texture_;
};

}  // namespace GameFramework
