/*
 * Loads prefabs, textures, sprites, sounds and scenes by short name, turning each name into the
 * path and asset name that AssetbundleModule expects. Most loads come in two forms: one returns a
 * task, the other takes a load number from TakeId and passes it to a callback with the result.
 * Sprites, and textures cut from an atlas, are looked up in the module's caches first and added to
 * them once made. The only state kept here is the last load number.
 */
#include "framework/resources/LoadHelper.h"

#include "engine/AudioClip.h"
#include "engine/Rect.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/Texture2D.h"

namespace GameFramework {
namespace {

using SpriteTask = engine::Task<std::shared_ptr<engine::Sprite>>;

// A sprite over the whole texture, kept in the module's sprite cache.
SpriteTask SpriteOfTexture(const engine::Task<std::shared_ptr<engine::Texture2D>>& texture,
                           std::string cacheKey) {
    // The continuation holds its own copy of source and completes the returned task through it,
    // possibly after this function has returned.
    engine::TaskSource<std::shared_ptr<engine::Sprite>> source;
    texture.ContinueWith([source, cacheKey = std::move(cacheKey)](const auto& done) mutable {
        // Result is read only after success. A load that succeeds with a null texture is treated
        // like a failed one.
        const std::shared_ptr<engine::Texture2D> loaded = done.IsSucceeded() ? *done.Result() : nullptr;
        if (!loaded) {
            source.SetFailure("No sprite for " + cacheKey + ": its texture did not load.");
            return;
        }
        std::shared_ptr<engine::Sprite> sprite =
            engine::Sprite::Create(loaded,
                                   engine::Rect(0.0f, 0.0f, static_cast<float>(loaded->Width()),
                                                static_cast<float>(loaded->Height())),
                                   engine::Vec2(0.0f, 0.0f), loaded->Name());
        if (!sprite) {
            source.SetFailure("No sprite for " + cacheKey + ": it cannot be made from its texture.");
            return;
        }
        // The module is looked up again when the texture arrives instead of being captured at the
        // start. If there is none by then, the sprite is still delivered, just not cached.
        if (AssetbundleModule* module = GameFrameEntry::HaveModule<AssetbundleModule>()) {
            module->AddSprite(cacheKey, sprite);
        }
        source.SetResult(std::move(sprite));
    });
    return source.GetTask();
}

// The atlas sprite's pixels in a texture of their own; null when they cannot be had.
std::shared_ptr<engine::Texture2D> CutOut(const engine::Sprite& sprite) {
    const engine::Rect rect = sprite.TextureRect();
    const int width = static_cast<int>(rect.width);
    const int height = static_cast<int>(rect.height);
    // The casts drop fractions, so a width of 0.5 becomes 0 and is refused here, while 63.9 is cut
    // to 63 pixels.
    if (!sprite.Texture() || width < 1 || height < 1) {
        return nullptr;
    }
    const std::vector<engine::Color> pixels =
        sprite.Texture()->GetPixels(static_cast<int>(rect.x), static_cast<int>(rect.y), width, height);
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    if (pixels.empty() || !texture->SetPixels(pixels)) {
        return nullptr;
    }
    texture->Apply();
    return texture;
}

}  // namespace

TOWER_REGISTER_RESET(LoadHelper, [] { LoadHelper::lastLoadID = 0; })

int LoadHelper::GetLoadID() {
    ++lastLoadID;
    // The largest int is never handed out, so the increment cannot overflow: after 2147483646
    // comes 0, then 1. Numbers therefore repeat after a full round.
    if (lastLoadID == 2147483647) {
        lastLoadID = 0;
    }
    return lastLoadID;
}

// The number is reported before the load is started, so the caller already knows it if the
// callback runs during the starting call. An empty handler is skipped, but the number is still
// used up.
int LoadHelper::TakeId(const LoadIdHandler& LoadTakId) {
    const int id = GetLoadID();
    if (LoadTakId) {
        LoadTakId(id);
    }
    return id;
}

// Cuts at the first dot, so "hit.v2.ogg" becomes "hit"; a name without a dot is returned
// unchanged.
std::string LoadHelper::ShortName(std::string_view name) {
    std::string last = AssetbundleModule::LastPart(name);
    const std::size_t dot = last.find('.');
    return dot == std::string::npos ? last : last.substr(0, dot);
}

void LoadHelper::LoadPrefab(const std::string& name, PrefabCallBack CallBack, LoadIdHandler LoadTakId) {
    const int id = TakeId(LoadTakId);
    // The callback and number are captured by value because they must outlive this call. The
    // instance is passed on as received, without a null test.
    Module().SynLoadPrefab("Prefabs/" + name,
                           [CallBack = std::move(CallBack), id](engine::SceneObject* instance) {
                               if (CallBack) {
                                   CallBack(id, instance);
                               }
                           });
}

void LoadHelper::LoadModelPrefab(const std::string& name, PrefabCallBack CallBack, LoadIdHandler LoadTakId) {
    const int id = TakeId(LoadTakId);
    Module().SynLoadPrefab("Model/" + name,
                           [CallBack = std::move(CallBack), id](engine::SceneObject* instance) {
                               if (CallBack) {
                                   CallBack(id, instance);
                               }
                           });
}

void LoadHelper::LoadTexture(const std::string& name, LoadCallBack<engine::Texture2D> CallBack,
                             LoadIdHandler LoadTakId) {
    const int id = TakeId(LoadTakId);
    // The path carries folder and extension, the asset name neither: "ui/icon" asks for
    // "Textures/ui/icon.png" with the asset "icon".
    Module().SynLoadAsset<engine::Texture2D>(
        "Textures/" + name + ".png", AssetbundleModule::LastPart(name),
        [CallBack = std::move(CallBack), id](std::shared_ptr<engine::Texture2D> texture) {
            if (CallBack) {
                CallBack(id, std::move(texture));
            }
        });
}

void LoadHelper::LoadScene(const std::string& sceneName, LoadIdHandler CallBack, LoadIdHandler LoadTakId,
                           bool isAdditive, AssetbundleModule::ProgressHandler cbProgress) {
    const int id = TakeId(LoadTakId);
    LoadScene(sceneName, isAdditive, std::move(cbProgress))
        .ContinueWith([CallBack = std::move(CallBack), id](const engine::Task<>& done) {
            // CallBack hears only of success. A caller that must notice a failed scene load needs
            // the overload that returns the task.
            if (done.IsSucceeded() && CallBack) {
                CallBack(id);
            }
        });
}

engine::Task<engine::Ref<engine::SceneObject>> LoadHelper::LoadPrefab(const std::string& PrefabsName) {
    return Module().LoadPrefab("Prefabs/" + PrefabsName);
}

engine::Task<engine::Ref<engine::SceneObject>> LoadHelper::LoadModelPrefab(const std::string& PrefabsName) {
    return Module().LoadPrefab("Model/" + PrefabsName);
}

engine::Task<std::shared_ptr<engine::Texture2D>> LoadHelper::LoadTexture(const std::string& assetBundleName) {
    return Module().LoadAsset<engine::Texture2D>("Textures/" + assetBundleName + ".png",
                                                 AssetbundleModule::LastPart(assetBundleName));
}

engine::Task<std::shared_ptr<engine::Sprite>> LoadHelper::LoadSprite(const std::string& assetBundleName) {
    // The last part alone is the cache key, so it has to be distinct across folders: "shop/icon"
    // and "bag/icon" both map to "icon".
    std::string spriteName = AssetbundleModule::LastPart(assetBundleName);
    AssetbundleModule& module = Module();
    if (std::shared_ptr<engine::Sprite> cached = module.GetSprite(spriteName)) {
        return SpriteTask::FromResult(std::move(cached));
    }
    // The load is a statement of its own because spriteName is moved away in the next one. In a
    // single call the move could happen before the name is read.
    const auto texture =
        module.LoadAsset<engine::Texture2D>("Textures/" + assetBundleName + ".png", spriteName);
    return SpriteOfTexture(texture, std::move(spriteName));
}

engine::Task<std::shared_ptr<engine::Sprite>> LoadHelper::LoadSpriteForAll(
    const std::string& assetBundleName) {
    AssetbundleModule& module = Module();
    // The key here is the full name with folder and extension, unlike the last part used by
    // LoadSprite, so the same picture loaded through both methods usually has two cache entries.
    if (std::shared_ptr<engine::Sprite> cached = module.GetSprite(assetBundleName)) {
        return SpriteTask::FromResult(std::move(cached));
    }
    const std::string last = AssetbundleModule::LastPart(assetBundleName);
    // Cuts at the last dot, unlike ShortName: "hero.idle.png" gives the asset "hero.idle". A name
    // without a dot fails at once and no load is started, unless a cached sprite was found first.
    const std::size_t dot = last.rfind('.');
    if (dot == std::string::npos) {
        return SpriteTask::FromFailure("No sprite for " + assetBundleName + ": the name has no extension.");
    }
    return SpriteOfTexture(module.LoadAsset<engine::Texture2D>(assetBundleName, last.substr(0, dot)),
                           assetBundleName);
}

engine::Task<std::shared_ptr<engine::AudioClip>> LoadHelper::LoadSound(const std::string& assetBundleName) {
    // The name is used as the path unchanged, so the caller supplies folder and extension; only
    // the asset name is derived.
    return Module().LoadAsset<engine::AudioClip>(assetBundleName, ShortName(assetBundleName));
}

engine::Task<std::shared_ptr<engine::Texture2D>> LoadHelper::LoadTexture2DForAtlas(
    const std::string& uiAtlas, const std::string& spriteName) {
    using TextureTask = engine::Task<std::shared_ptr<engine::Texture2D>>;
    AssetbundleModule& module = Module();
    // Textures are cached by sprite name alone, whatever the atlas, so a hit returns without
    // loading uiAtlas.
    if (std::shared_ptr<engine::Texture2D> cached = module.GetTexture2D(spriteName)) {
        return TextureTask::FromResult(std::move(cached));
    }
    engine::TaskSource<std::shared_ptr<engine::Texture2D>> source;
    module.LoadSpriteAtlas(uiAtlas).ContinueWith([source, uiAtlas, spriteName](const auto& done) mutable {
        const std::shared_ptr<engine::SpriteAtlas> atlas = done.IsSucceeded() ? *done.Result() : nullptr;
        if (!atlas) {
            // A missing atlas completes the task successfully with null, whereas a missing sprite
            // or a failed cut-out below fails it. Callers have to check both the success and the
            // pointer.
            source.SetResult(nullptr);
            return;
        }
        const std::shared_ptr<engine::Sprite> sprite = atlas->GetSprite(spriteName);
        // The pixels are copied, so the result is a texture of just the sprite's size and not a
        // view of the atlas.
        std::shared_ptr<engine::Texture2D> texture = sprite ? CutOut(*sprite) : nullptr;
        if (!texture) {
            source.SetFailure("The atlas " + uiAtlas + " has no sprite " + spriteName + " to cut out.");
            return;
        }
        if (AssetbundleModule* owner = GameFrameEntry::HaveModule<AssetbundleModule>()) {
            // Stored before the result is set, so code that runs on completion and asks for the
            // same sprite again can already find it in the cache.
            owner->AddGetTexture2D(spriteName, texture);
        }
        source.SetResult(std::move(texture));
    });
    return source.GetTask();
}

engine::Task<> LoadHelper::LoadScene(const std::string& sceneName, bool isAdditive,
                                     AssetbundleModule::ProgressHandler cbProgress) {
    return Module().LoadScene(sceneName, isAdditive, std::move(cbProgress));
}

}  // namespace GameFramework
