/*
 * Shows the sprite that the image table names for a key in the current language. Start, SetKey and
 * Refresh all end in ApplySprite, which asks LangModule for the names and passes them to
 * UIExtension.
 */
#include "framework/presentation/MLangImage.h"

#include <vector>

#include "engine/Color.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/presentation/LangModule.h"
#include "framework/presentation/UIExtension.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::MLangImage, type) {
    type.Base<engine::Component>()
        .Field("key", &MLangImage::key)
        .Field("target", &MLangImage::target)
        .Field("autoSetSize", &MLangImage::autoSetSize);
}

engine::Image* MLangImage::Target() {
    if (!target) {
        target = GetObject()->GetComponent<engine::Image>();
    }
    return target.Get();
}

void MLangImage::Start() {
    target = GetObject()->GetComponent<engine::Image>();
    ApplySprite();
}

void MLangImage::SetKey(const std::string& value) {
    if (value == key) {
        return;
    }
    key = value;
    // Before Start, with no target assigned, this changes no image; the key is kept and Start
    // applies it.
    ApplySprite();
}

void MLangImage::Refresh() {
    const std::vector<std::string> names = GameFrameEntry::GetModule<LangModule>()->GetImageData(key);
    CLog::LogByColor(engine::Color::Red(), "str0:" + (names.empty() ? std::string() : names[0]),
                     " str1:" + (names.size() < 2 ? std::string() : names[1]));
    ApplySprite();
}

void MLangImage::ApplySprite() {
    const std::vector<std::string> names = GameFrameEntry::GetModule<LangModule>()->GetImageData(key);
    // An unknown key yields two empty names and a missing column an empty list. Both leave the
    // present sprite in place, as does a row without an atlas name.
    if (engine::Image* image = target.Get(); image != nullptr && names.size() >= 2 && !names[1].empty()) {
        UIExtension::SetSprite(image, names[0], names[1], autoSetSize);
    }
}

}  // namespace GameFramework
