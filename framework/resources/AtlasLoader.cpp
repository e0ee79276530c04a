#include "framework/resources/AtlasLoader.h"

#include "engine/TypeRegistry.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/resources/AssetbundleModule.h"

namespace GameFramework {
namespace {

engine::Routine LoadAtlas(std::string tag, engine::SpriteAtlasManager::Delivery callback) {
    const engine::Task<std::shared_ptr<engine::SpriteAtlas>> load =
        GameFrameEntry::GetModule<AssetbundleModule>()->LoadSpriteAtlas(tag);
    co_await load;
    if (callback) {
        callback(load.IsSucceeded() ? *load.Result() : nullptr);
    }
}

}  // namespace

TOWER_REGISTER_TYPE(GameFramework::AtlasLoader, type) {
    type.Base<engine::Component>();
}

void AtlasLoader::OnEnable() {
    engine::SpriteAtlasManager::AddAtlasRequested(Handler());
}

void AtlasLoader::OnDisable() {
    engine::SpriteAtlasManager::RemoveAtlasRequested(Handler());
}

void AtlasLoader::OnAtlasRequested(const std::string& tag, engine::SpriteAtlasManager::Delivery callback) {
    StartRoutine(LoadAtlas(tag, std::move(callback)));
}

}  // namespace GameFramework
