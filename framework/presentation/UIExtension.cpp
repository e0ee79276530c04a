/*
 * Binds UI callbacks, fills images from asynchronous loads and swaps special materials on
 * graphics. Pointer bindings go through an event listener fetched for the object, control bindings
 * through the control's own event. Loads hold their target in a Ref and look at it again on
 * completion, because the object can be destroyed while the asset is loading. The materials and
 * the default font sit in one shared set of slots, filled on first use and emptied by Reset, so
 * graphics with the same effect share one material. Null targets are ignored throughout, which
 * lets callers pass lookup results unchecked.
 */
#include "framework/presentation/UIExtension.h"

#include "engine/BuiltInResources.h"
#include "engine/Font.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/ResetRegistry.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/presentation/BaseItem.h"
#include "framework/presentation/DragEventListener.h"
#include "framework/presentation/UIAtlas.h"
#include "framework/resources/AssetbundleModule.h"
#include "framework/resources/LoadHelper.h"

namespace GameFramework {
namespace {

// One slot for each built-in asset. An empty slot means "not loaded yet", and Cached relies on
// that.
struct SharedResources {
    std::shared_ptr<engine::Material> gray;
    std::shared_ptr<engine::Material> markGray;
    std::shared_ptr<engine::Material> light;
    std::shared_ptr<engine::Material> flash;
    std::shared_ptr<engine::Font> font;
};

// A function-local static is built on the first call, so code that runs during static
// initialisation can use it too.
SharedResources& Shared() {
    static SharedResources shared;
    return shared;
}

// Fills the slot on first use and hands back a reference to it. A load that yields nothing leaves
// the slot empty, so the next call tries again. The public getters copy the pointer, so an asset
// handed out earlier outlives a Reset for as long as somebody holds it.
template <class T>
const std::shared_ptr<T>& Cached(std::shared_ptr<T>& slot, std::string_view path) {
    if (!slot) {
        slot = engine::BuiltInResources::Load<T>(path);
    }
    return slot;
}

// The graphics on the object and its active descendants.
std::vector<engine::Graphic*> GraphicsOf(engine::SceneObject* object) {
    // Null becomes an empty list, so the callers can loop without a check of their own.
    return object != nullptr ? object->GetComponentsInChildren<engine::Graphic>(false)
                             : std::vector<engine::Graphic*>{};
}

// Off means a null material, whatever was passed in. Callers therefore pass null when switching
// off, which avoids loading a material only to remove it.
void SetMaterialOn(engine::Graphic* graphic, bool on, const std::shared_ptr<engine::Material>& material) {
    if (graphic != nullptr) {
        graphic->SetMaterial(on ? material : nullptr);
    }
}

}  // namespace

// The slots are static and would otherwise keep their assets across a reset.
TOWER_REGISTER_RESET(UIExtensionResources, [] { UIExtension::Reset(); })

void UIExtension::Reset() {
    // Assigning an empty set drops this class's references only; the next getter call loads
    // afresh.
    Shared() = {};
}

std::shared_ptr<engine::Material> UIExtension::GrayMaterial() {
    return Cached(Shared().gray, "Materials/UIGray");
}
std::shared_ptr<engine::Material> UIExtension::MarkGrayMaterial() {
    return Cached(Shared().markGray, "Materials/UIMarkGray");
}
std::shared_ptr<engine::Material> UIExtension::LightMaterial() {
    return Cached(Shared().light, "Materials/UILight");
}
std::shared_ptr<engine::Material> UIExtension::FlashMaterial() {
    return Cached(Shared().flash, "Materials/UIFlash");
}
std::shared_ptr<engine::Font> UIExtension::DefaultFont() {
    return Cached(Shared().font, "Font/SIMHEI");
}

// Callback and argument move into the handler and live as long as the slot holds it. An empty
// callback still takes the slot, so it silences whatever was bound before.
void UIExtension::AddClick(engine::SceneObject* object, PointerDataArgDelegate callback, std::any arg) {
    if (EventListener* listener = EventListener::Get(object)) {
        listener->onClick = [callback = std::move(callback),
                             arg = std::move(arg)](engine::PointerEventData& data) {
            if (callback) {
                callback(arg, data);
            }
        };
    }
}

void UIExtension::AddClick(const engine::Component* component, PointerDataArgDelegate callback,
                           std::any arg) {
    // ObjectOf turns a null component into a null object, so the object overload handles both
    // cases.
    AddClick(ObjectOf(component), std::move(callback), std::move(arg));
}

void UIExtension::AddClick(engine::Button* button, std::function<void()> callback) {
    // An empty std::function throws when called, so it is turned away here instead of failing at
    // the first click. Unlike the slot bindings, an empty callback here leaves the earlier
    // listeners working.
    if (button != nullptr && callback) {
        button->OnClick().AddListener(std::move(callback));
    }
}

// Shared body of the enter, exit, down and up bindings. The pointer to member picks which handler
// of the listener is replaced, and the event data is dropped because these callbacks take no
// arguments. As with AddClick, an empty callback overwrites the slot with a handler that does
// nothing.
void UIExtension::SetSlot(EventListener::PointerDataDelegate EventListener::*slot,
                          engine::SceneObject* object, std::function<void()> callback) {
    if (EventListener* listener = EventListener::Get(object)) {
        listener->*slot = [callback = std::move(callback)](engine::PointerEventData&) {
            if (callback) {
                callback();
            }
        };
    }
}

void UIExtension::AddEnter(engine::SceneObject* object, std::function<void()> callback) {
    SetSlot(&EventListener::onEnter, object, std::move(callback));
}
void UIExtension::AddEnter(const engine::Component* component, std::function<void()> callback) {
    AddEnter(ObjectOf(component), std::move(callback));
}
void UIExtension::AddExit(engine::SceneObject* object, std::function<void()> callback) {
    SetSlot(&EventListener::onExit, object, std::move(callback));
}
void UIExtension::AddExit(const engine::Component* component, std::function<void()> callback) {
    AddExit(ObjectOf(component), std::move(callback));
}
void UIExtension::AddDown(engine::SceneObject* object, std::function<void()> callback) {
    SetSlot(&EventListener::onDown, object, std::move(callback));
}
void UIExtension::AddUp(engine::SceneObject* object, std::function<void()> callback) {
    SetSlot(&EventListener::onUp, object, std::move(callback));
}

// The end of a drag is reported by DragEventListener, a different component from EventListener, so
// SetSlot cannot be used and its pattern is repeated here.
void UIExtension::AddDragEnd(engine::SceneObject* object, std::function<void()> callback) {
    if (DragEventListener* listener = DragEventListener::Get(object)) {
        listener->onEndDrag = [callback = std::move(callback)](engine::PointerEventData&) {
            if (callback) {
                callback();
            }
        };
    }
}

// This and the other AddChange overloads apply the same guard as the button's AddClick: a null
// control or an empty callback adds no listener. Binding twice runs both callbacks.
void UIExtension::AddChange(engine::Dropdown* dropdown, std::function<void(int)> callback) {
    if (dropdown != nullptr && callback) {
        dropdown->OnValueChanged().AddListener(std::move(callback));
    }
}

void UIExtension::AddChange(engine::Toggle* toggle, std::function<void(bool, engine::Toggle*)> callback) {
    if (toggle == nullptr || !callback) {
        return;
    }
    // The listener keeps a Ref and not the raw pointer, so the callback would receive null, not a
    // dangling pointer, if the toggle were gone.
    const engine::Ref<engine::Toggle> toogle = toggle;
    toggle->OnValueChanged().AddListener(
        [callback = std::move(callback), toogle](bool isOn) { callback(isOn, toogle.Get()); });
}

void UIExtension::AddChange(engine::ScrollRect* scroll, std::function<void(engine::Vec2)> callback) {
    if (scroll != nullptr && callback) {
        scroll->OnValueChanged().AddListener(std::move(callback));
    }
}

void UIExtension::AddChange(engine::Slider* slider, std::function<void(float)> callback) {
    if (slider != nullptr && callback) {
        slider->OnValueChanged().AddListener(std::move(callback));
    }
}

void UIExtension::AddChange(engine::InputField* input, std::function<void(std::string)> callback) {
    if (input != nullptr && callback) {
        input->OnValueChanged().AddListener(std::move(callback));
    }
}

// Returns before the sprite is shown; the rest happens when the atlas load completes. The names
// are captured by value because the caller's strings may no longer exist by then.
void UIExtension::SetSprite(engine::Image* img, const std::string& spriteName, const std::string& uiAtlas,
                            bool autoSetSize) {
    if (img == nullptr) {
        return;
    }
    const engine::Ref<engine::Image> target = img;
    GameFrameEntry::GetModule<AssetbundleModule>()->LoadSpriteAtlas(uiAtlas).ContinueWith(
        [target, spriteName, uiAtlas,
         autoSetSize](const engine::Task<std::shared_ptr<engine::SpriteAtlas>>& done) {
            // Covers three outcomes alike: the image was destroyed meanwhile, the load gave no
            // result, or the result is an empty pointer. In each case the image is left untouched.
            engine::Image* image = target.Get();
            const std::shared_ptr<engine::SpriteAtlas>* atlas = done.Result();
            if (image == nullptr || atlas == nullptr || !*atlas) {
                return;
            }
            image->SetSprite((*atlas)->GetSprite(spriteName));
            // The fallback is tested on the image after the first assignment. With "coin" missing
            // from the PublickIcon atlas the image shows "Default"; with "coin" missing from
            // another atlas it ends up without a sprite.
            if (!image->GetSprite() && uiAtlas == UIAtlas::PublickIcon) {
                image->SetSprite((*atlas)->GetSprite("Default"));
            }
            // Resizing comes after the fallback, so the size is that of the sprite really shown.
            if (autoSetSize) {
                image->SetNativeSize();
            }
        });
}

void UIExtension::SetSprite(engine::Image* img, const std::string& spriteName, const std::string& uiAtlas) {
    SetSprite(img, spriteName, uiAtlas, false);
}

// Follows the same steps as SetSprite, but the "Default" fallback belongs to the PublickBg atlas
// here, not to PublickIcon.
void UIExtension::SetSpriteImage(engine::SpriteRenderer* img, const std::string& spriteName,
                                 const std::string& uiAtlas, bool /*unused*/) {
    if (img == nullptr) {
        return;
    }
    const engine::Ref<engine::SpriteRenderer> target = img;
    GameFrameEntry::GetModule<AssetbundleModule>()->LoadSpriteAtlas(uiAtlas).ContinueWith(
        [target, spriteName, uiAtlas](const engine::Task<std::shared_ptr<engine::SpriteAtlas>>& done) {
            engine::SpriteRenderer* renderer = target.Get();
            const std::shared_ptr<engine::SpriteAtlas>* atlas = done.Result();
            if (renderer == nullptr || atlas == nullptr || !*atlas) {
                return;
            }
            renderer->SetSprite((*atlas)->GetSprite(spriteName));
            if (!renderer->GetSprite() && uiAtlas == UIAtlas::PublickBg) {
                renderer->SetSprite((*atlas)->GetSprite("Default"));
            }
        });
}

namespace {

// Common second half of the two texture-sprite setters, which differ only in the loader that
// supplies the task. The image must not be null; both callers check it first.
void SetLoadedSprite(engine::Image* img, const std::string& assetBundleName, bool autoSetSize,
                     const engine::Task<std::shared_ptr<engine::Sprite>>& load) {
    const engine::Ref<engine::Image> target = img;
    load.ContinueWith(
        [target, assetBundleName, autoSetSize](const engine::Task<std::shared_ptr<engine::Sprite>>& done) {
            // The result is checked before the image, so a failed load is logged even when the
            // image has been destroyed in the meantime.
            const std::shared_ptr<engine::Sprite>* sprite = done.Result();
            if (sprite == nullptr || !*sprite) {
                CLog::Error("图片加载失败[" + assetBundleName + "]");
                return;
            }
            if (engine::Image* image = target.Get()) {
                image->SetSprite(*sprite);
                if (autoSetSize) {
                    image->SetNativeSize();
                }
            }
        });
}

}  // namespace

void UIExtension::SetTexturesSprite(engine::Image* img, const std::string& assetBundleName,
                                    bool autoSetSize) {
    if (img != nullptr) {
        SetLoadedSprite(img, assetBundleName, autoSetSize, LoadHelper::LoadSprite(assetBundleName));
    }
}

void UIExtension::SetTexturesSpriteForAll(engine::Image* img, const std::string& assetBundleName,
                                          bool autoSetSize) {
    if (img != nullptr) {
        SetLoadedSprite(img, assetBundleName, autoSetSize, LoadHelper::LoadSpriteForAll(assetBundleName));
    }
}

// Drops the task. A caller that must know when the texture is in place, or that the load failed,
// has to use SetTexturesAwait.
void UIExtension::SetTextures(engine::RawImage* img, const std::string& imgName) {
    SetTexturesAwait(img, imgName);
}

// Turns the texture load into a task of its own that completes only after the texture has been
// assigned. A null image gives a task that is already complete, so awaiting it never hangs.
engine::Task<> UIExtension::SetTexturesAwait(engine::RawImage* img, const std::string& imgName) {
    engine::TaskSource<> set;
    if (img == nullptr) {
        set.SetResult();
        return set.GetTask();
    }
    const engine::Ref<engine::RawImage> target = img;
    // The handler owns a copy of the task source, because the local one is gone once this function
    // has returned.
    LoadHelper::LoadTexture(imgName).ContinueWith(
        [target, set](const engine::Task<std::shared_ptr<engine::Texture2D>>& done) mutable {
            // Failure has to be ruled out first, since the result is dereferenced below without a
            // further check.
            if (done.IsFailed()) {
                set.SetFailure(done.Error());
                return;
            }
            // An image destroyed during the load is not a failure: the assignment is skipped and
            // the task still completes normally.
            if (engine::RawImage* image = target.Get()) {
                image->SetTexture(*done.Result());
            }
            set.SetResult();
        });
    return set.GetTask();
}

void UIExtension::SetGray(engine::Image* img, bool gray) {
    SetMaterialOn(img, gray, gray ? GrayMaterial() : nullptr);
}

// Treats the graphics on the object and its active descendants. The material is fetched once,
// before the loop. Shadow components on each graphic's object are disabled while gray and enabled
// when gray is taken off; the other gray overloads leave them alone.
void UIExtension::SetGray(engine::SceneObject* object, bool gray) {
    const std::shared_ptr<engine::Material> material = gray ? GrayMaterial() : nullptr;
    for (engine::Graphic* graphic : GraphicsOf(object)) {
        SetMaterialOn(graphic, gray, material);
        for (engine::Shadow* effect : graphic->GetObject()->GetComponents<engine::Shadow>()) {
            effect->SetEnabled(!gray);
        }
    }
}

// Reaches images only, so the button's texts and other graphics keep their materials. Inactive
// children are skipped, which means an image hidden at the time of the call keeps what it had.
void UIExtension::SetMaterialOnImages(engine::Button* button,
                                      const std::shared_ptr<engine::Material>& material) {
    if (button == nullptr) {
        return;
    }
    for (engine::Image* image : button->GetObject()->GetComponentsInChildren<engine::Image>(false)) {
        image->SetMaterial(material);
    }
}

void UIExtension::SetGray(engine::Button* button, bool gray) {
    SetMaterialOnImages(button, gray ? GrayMaterial() : nullptr);
}

void UIExtension::SetGrayByUIMark(engine::Image* img, bool gray) {
    SetMaterialOn(img, gray, gray ? MarkGrayMaterial() : nullptr);
}

// Differs from the plain gray on an object in its material and in leaving shadows as they are.
void UIExtension::SetGrayByUIMark(engine::SceneObject* object, bool gray) {
    const std::shared_ptr<engine::Material> material = gray ? MarkGrayMaterial() : nullptr;
    for (engine::Graphic* graphic : GraphicsOf(object)) {
        SetMaterialOn(graphic, gray, material);
    }
}

void UIExtension::SetGrayButton(engine::Button* /*button*/, bool /*gray*/) {}

void UIExtension::SetLight(engine::Image* img, bool light) {
    SetLight(img, light, 1.5f);
}

// Switching off returns early, so the light material is not loaded and its brightness stays as
// last set.
void UIExtension::SetLight(engine::Image* img, bool light, float brightness) {
    if (img == nullptr) {
        return;
    }
    if (!light) {
        img->SetMaterial(nullptr);
        return;
    }
    const std::shared_ptr<engine::Material> material = LightMaterial();
    img->SetMaterial(material);
    // Without the material there is nothing to set the brightness on; the image has then simply
    // received null, the default look.
    if (material) {
        material->SetFloat("_Bright", brightness);
    }
}

void UIExtension::SetLight(engine::Button* button, bool light) {
    if (button == nullptr) {
        return;
    }
    // Each image goes through the overload above, so the shared brightness is set to 1.5 again for
    // each one.
    for (engine::Image* image : button->GetObject()->GetComponentsInChildren<engine::Image>(false)) {
        SetLight(image, light, 1.5f);
    }
}

void UIExtension::Setflash(engine::Image* img, bool flash) {
    SetMaterialOn(img, flash, flash ? FlashMaterial() : nullptr);
}

void UIExtension::Setflash(engine::Button* button, bool flash) {
    SetMaterialOnImages(button, flash ? FlashMaterial() : nullptr);
}

// Clears whatever material the image carries, so gray and flash go as well as light.
void UIExtension::CloseAllLight(engine::Image* img) {
    if (img != nullptr) {
        img->SetMaterial(nullptr);
    }
}

void UIExtension::SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic != nullptr) {
        // The colour is read, changed and written back whole, so red, green and blue keep their
        // values.
        engine::Color color = graphic->GetColor();
        color.a = alpha;
        graphic->SetColor(color);
    }
}

void UIExtension::AlphaUnClick(engine::Button* button) {
    if (button == nullptr) {
        return;
    }
    // Only an image on the button's own object is changed; images on child objects keep their
    // threshold.
    if (auto* image = button->GetObject()->GetComponent<engine::Image>()) {
        image->SetAlphaHitTestMinimumThreshold(0.3f);
    }
}

void UIExtension::SetDefultFont(engine::Text* text) {
    // Fetched before the checks, so the font is loaded and cached even when the text turns out to
    // need none.
    const std::shared_ptr<engine::Font> font = DefaultFont();
    if (text != nullptr && !text->GetFont()) {
        text->SetFont(font);
    }
}

// Goes one level deep, without grandchildren. Null gives an empty list.
std::vector<engine::Transform*> UIExtension::GetChildrenTransform(const engine::SceneObject* object) {
    std::vector<engine::Transform*> children;
    if (object == nullptr) {
        return children;
    }
    const engine::Transform* transform = object->GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) {
        children.push_back(transform->GetChild(i));
    }
    return children;
}

// Defined here because the header only forward-declares BaseItem; its Dispose template calls
// through this function.
void UIExtension::DisposeItem(BaseItem& item) {
    item.Dispose();
}

// Takes half the size each way from the rect's local origin, then converts each corner from local
// to world to screen. A size of 200 by 100 gives w = 100 and h = 50, so the local corners are
// (-100, 50), (-100, -50), (100, 50) and (100, -50). A null rect returns the four default points.
std::array<engine::Vec2, 4> UIExtension::GetRect4ScreenPointPoint(const engine::RectTransform* rect,
                                                                  const engine::Camera* camera) {
    std::array<engine::Vec2, 4> points{};
    if (rect == nullptr) {
        return points;
    }
    const engine::Vec2 size = rect->Size();
    const float w = size.x * 0.5f;
    const float h = size.y * 0.5f;
    const engine::Vec3 local[4] = {{-w, h, 0}, {-w, -h, 0}, {w, h, 0}, {w, -h, 0}};
    for (int i = 0; i < 4; ++i) {
        const engine::Vec3 world = rect->GetTransform()->TransformPoint(local[i]);
        points[i] = engine::RectTransform::WorldToScreenPoint(camera, world);
    }
    return points;
}

}  // namespace GameFramework
