#include "framework/presentation/MLangImage.h"

#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/SceneObject.h"
#include "engine/SpriteAtlas.h"
#include "engine/TypeRegistry.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/presentation/LangModule.h"
#include "framework/resources/AssetbundleModule.h"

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
    if (!target || names.size() < 2 || names[1].empty()) {
        return;
    }
    // The atlas arrives later; the image may be gone by then.
    const engine::Ref<engine::Image> image = target;
    const std::string sprite = names[0];
    const bool nativeSize = autoSetSize;
    GameFrameEntry::GetModule<AssetbundleModule>()->LoadSpriteAtlas(names[1]).ContinueWith(
        [image, sprite, nativeSize](const engine::Task<std::shared_ptr<engine::SpriteAtlas>>& loaded) {
            engine::Image* shown = image.Get();
            const std::shared_ptr<engine::SpriteAtlas>* atlas = loaded.Result();
            if (shown == nullptr || atlas == nullptr || !*atlas) {
                return;
            }
            if (std::shared_ptr<engine::Sprite> found = (*atlas)->GetSprite(sprite)) {
                shown->SetSprite(std::move(found));
                if (nativeSize) {
                    shown->SetNativeSize();
                }
            }
        });
}

}  // namespace GameFramework
