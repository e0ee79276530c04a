/*
 * Gives access to what one loaded bundle contains: its main object, clones of it when it is a
 * prefab, and a sprite or texture derived from it. Results are made on first demand and cached.
 * Unload drops the main object, the sprite and the bundle and then tells the loader through
 * onUnloaded, so the bundle manager can release its side.
 */
#include "framework/resources/ResourcesInfo.h"

#include "engine/Asset.h"
#include "engine/Instantiate.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/Texture2D.h"
#include "framework/core/CLog.h"

namespace GameFramework {
namespace {

std::shared_ptr<engine::Prefab> AsPrefab(const std::shared_ptr<engine::Asset>& asset) {
    // The kind is checked first because the static cast itself checks nothing.
    if (!asset || asset->Kind() != engine::AssetKind::Prefab) {
        return nullptr;
    }
    return std::static_pointer_cast<engine::Prefab>(asset);
}

// The engine keeps a clone's name as it is; the rename still holds should that change.
engine::SceneObject* Named(engine::SceneObject* clone, const engine::Prefab& prefab) {
    if (clone == nullptr) {
        throw GameFrameworkException("Please set the user!");
    }
    clone->SetName(prefab.Name());
    return clone;
}

}  // namespace

std::shared_ptr<engine::Asset> ResourcesInfo::mainObject() {
    // The first asset name in the bundle counts as the main one. A failed load is not remembered,
    // so the next call tries again; after Unload there is no bundle and the answer stays null.
    if (!mainObject_ && isReady_ && bundle_ && !bundle_->IsUnloaded()) {
        const std::vector<std::string> names = bundle_->AssetNames();
        if (!names.empty()) {
            mainObject_ = bundle_->LoadAsset(names.front());
        }
    }
    return mainObject_;
}

engine::SceneObject* ResourcesInfo::Instantiate(engine::Vec3 position, engine::Quat rotation, bool active) {
    const std::shared_ptr<engine::Prefab> prefab = AsPrefab(mainObject());
    if (!prefab) {
        return nullptr;
    }
    // Set on the shared prefab before cloning, and it stays there: after a call with false the
    // prefab remains inactive. Each overload sets its own value, so an earlier call does not
    // affect the next clone.
    prefab->SetActive(active);
    return Named(engine::Instantiate(*prefab, position, rotation), *prefab);
}

engine::SceneObject* ResourcesInfo::Instantiate(bool active) {
    const std::shared_ptr<engine::Prefab> prefab = AsPrefab(mainObject());
    if (!prefab) {
        return nullptr;
    }
    prefab->SetActive(active);
    return Named(engine::Instantiate(*prefab), *prefab);
}

engine::SceneObject* ResourcesInfo::Instantiate() {
    return Instantiate(true);
}

std::shared_ptr<engine::Sprite> ResourcesInfo::LoadSprite(float pivotX, float pivotY) {
    // The first sprite made is kept, so pivots passed later have no effect until Unload clears it.
    if (sprite_) {
        return sprite_;
    }
    const std::shared_ptr<engine::Asset> main = mainObject();
    if (main && main->Kind() == engine::AssetKind::Texture2D) {
        auto texture = std::static_pointer_cast<engine::Texture2D>(main);
        // The sprite covers the full texture: 256 by 128 pixels give the rectangle (0, 0, 256,
        // 128).
        const engine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->Width()),
                                 static_cast<float>(texture->Height()));
        sprite_ = engine::Sprite::Create(texture, whole, engine::Vec2(pivotX, pivotY), texture->Name());
    }
    return sprite_;
}

std::shared_ptr<engine::Texture2D> ResourcesInfo::LoadTextureForAtlas(std::string_view spriteName) {
    if (texture_) {
        return texture_;
    }
    const std::shared_ptr<engine::Asset> main = mainObject();
    if (!main || main->Kind() != engine::AssetKind::SpriteAtlas) {
        return texture_;
    }
    const auto atlas = std::static_pointer_cast<engine::SpriteAtlas>(main);
    const std::shared_ptr<engine::Sprite> sprite = atlas->GetSprite(spriteName);
    if (!sprite || !sprite->Texture()) {
        CLog::Warning("LoadTextureForAtlas: the atlas " + atlas->Name() + " has no sprite " +
                      std::string(spriteName));
        return texture_;
    }
    const engine::Rect area = sprite->TextureRect();
    // Fractions are cut off, so 10.9 becomes 10. The same whole numbers size the new texture and
    // the read, which keeps the pixel count equal to width times height: 256 for an area of 16 by
    // 16.
    const int x = static_cast<int>(area.x);
    const int y = static_cast<int>(area.y);
    const int width = static_cast<int>(area.width);
    const int height = static_cast<int>(area.height);
    auto texture = std::make_shared<engine::Texture2D>(width, height, engine::Color::Clear(), sprite->Name());
    const std::vector<engine::Color> pixels = sprite->Texture()->GetPixels(x, y, width, height);
    texture->SetPixels(pixels);
    texture->Apply();
    // Stored only once the pixels are in place; the early returns above leave nothing cached, so a
    // missing sprite can be asked for again.
    texture_ = std::move(texture);
    return texture_;
}

void ResourcesInfo::Unload() {
    mainObject_.reset();
    sprite_.reset();
    args.clear();
    // Released before the handler runs, since that handler has the bundle manager unload the same
    // bundle.
    bundle_.reset();
    // Moved out first: the handler may drop the last hold on whoever owns this record.
    std::function<void(ResourcesInfo&)> handler = std::move(onUnloaded);
    // A moved-from std::function has unspecified content. Clearing it makes a second Unload skip
    // the handler, so the bundle is given back once.
    onUnloaded = nullptr;
    if (handler) {
        handler(*this);
    }
    // Written after the handler, so the caller must hold the record through Unload: the handler of
    // AssetResLoader drops that loader's own hold.
    released_ = true;
}

}  // namespace GameFramework
