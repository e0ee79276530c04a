#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/SpriteAtlasManager.h"

namespace GameFramework {

// Answers the engine's sprite-atlas requests while enabled: the atlas of a tag is loaded through
// the asset-bundle module (LoadSpriteAtlas(tag), "UIAtlas/" + tag + ".spriteatlas") and handed
// over, or null when it did not load. It releases nothing.
class AtlasLoader final : public engine::Component {
public:
    // Loads on a routine of this component, then calls `callback`.
    void OnAtlasRequested(const std::string& tag, engine::SpriteAtlasManager::Delivery callback);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SpriteAtlasManager::RequestHandler Handler() { return {this, &AtlasLoader::OnAtlasRequested}; }
};

}  // namespace GameFramework
