#pragma once

#include <any>
#include <array>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/Task.h"
#include "engine/Vec2.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "framework/presentation/EventListener.h"

namespace engine {
class Camera;
class Dropdown;
class Font;
class Graphic;
class Image;
class InputField;
class Material;
class RawImage;
class RectTransform;
class ScrollRect;
class Slider;
class SpriteRenderer;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace GameFramework {

class BaseItem;

// The framework's operations on UI objects: pointer bindings, asynchronous sprites and textures,
// the special UI materials, alpha and the default font.
//
//   UIExtension::AddClick(Get("btnOk"), [this] { CloseSelf(); });          // replaces the slot
//   UIExtension::AddClick(button, [] { ... });                             // adds to the button
//   UIExtension::SetSprite(icon, "coin", UIAtlas::PublickIcon, true);      // returns at once
class UIExtension {
public:
    // Pointer bindings: each replaces the listener's slot, so the last binding of a kind wins.
    // The extra arguments are taken by value when binding.
    template <class F, class... A>
    requires std::invocable<F&, A&...>
    static void AddClick(engine::SceneObject* object, F callback, A... args) {
        if (EventListener* listener = EventListener::Get(object)) {
            listener->onClick = [callback = std::move(callback), args...](engine::PointerEventData&) mutable {
                callback(args...);
            };
        }
    }
    // `arg`, then the pointer event data.
    static void AddClick(engine::SceneObject* object, PointerDataArgDelegate callback, std::any arg);
    template <class C, class F, class... A>
    requires std::derived_from<C, engine::Component> &&
        (!std::derived_from<C, engine::Button>)&&std::invocable<F&, A&...> static void AddClick(
            const C* component, F callback, A... args) {
        AddClick(ObjectOf(component), std::move(callback), std::move(args)...);
    }
    static void AddClick(const engine::Component* component, PointerDataArgDelegate callback, std::any arg);
    // The button's own click event: callbacks accumulate.
    static void AddClick(engine::Button* button, std::function<void()> callback);

    static void AddEnter(engine::SceneObject* object, std::function<void()> callback);
    static void AddEnter(const engine::Component* component, std::function<void()> callback);
    static void AddExit(engine::SceneObject* object, std::function<void()> callback);
    static void AddExit(const engine::Component* component, std::function<void()> callback);
    static void AddDown(engine::SceneObject* object, std::function<void()> callback);
    static void AddUp(engine::SceneObject* object, std::function<void()> callback);
    static void AddDragEnd(engine::SceneObject* object, std::function<void()> callback);

    // Control bindings: added to the control's own event.
    static void AddChange(engine::Dropdown* dropdown, std::function<void(int)> callback);
    static void AddChange(engine::Toggle* toggle, std::function<void(bool, engine::Toggle*)> callback);
    static void AddChange(engine::ScrollRect* scroll, std::function<void(engine::Vec2)> callback);
    static void AddChange(engine::Slider* slider, std::function<void(float)> callback);
    static void AddChange(engine::InputField* input, std::function<void(std::string)> callback);

    // The atlas's sprite once the atlas "UIAtlas/" + uiAtlas + ".spriteatlas" has loaded; a name
    // missing from "PublickIcon" shows its "Default". The three-argument form does not resize.
    static void SetSprite(engine::Image* img, const std::string& spriteName, const std::string& uiAtlas,
                          bool autoSetSize);
    static void SetSprite(engine::Image* img, const std::string& spriteName, const std::string& uiAtlas);
    // The same on a sprite renderer, never resized; a name missing from "PublickBK" shows its
    // "Default". The flag is not used.
    static void SetSpriteImage(engine::SpriteRenderer* img, const std::string& spriteName,
                               const std::string& uiAtlas, bool unused = false);
    // "Textures/" + name + ".png" as a sprite; an error line when there is none.
    static void SetTexturesSprite(engine::Image* img, const std::string& assetBundleName, bool autoSetSize);
    static void SetTexturesSpriteForAll(engine::Image* img, const std::string& assetBundleName,
                                        bool autoSetSize);
    static void SetTextures(engine::RawImage* img, const std::string& imgName);
    // Completes once the texture is set (failed when the load failed).
    static engine::Task<> SetTexturesAwait(engine::RawImage* img, const std::string& imgName);

    // The special materials; false gives the graphic back the default material.
    static void SetGray(engine::Image* img, bool gray);
    static void SetGray(engine::SceneObject* object, bool gray);
    static void SetGray(engine::Button* button, bool gray);
    static void SetGrayByUIMark(engine::Image* img, bool gray);
    static void SetGrayByUIMark(engine::SceneObject* object, bool gray);
    static void SetGrayButton(engine::Button* button, bool gray);
    static void SetLight(engine::Image* img, bool light);
    // The brightness lives on the one shared light material: the last value set applies to all.
    static void SetLight(engine::Image* img, bool light, float brightness);
    static void SetLight(engine::Button* button, bool light);
    static void Setflash(engine::Image* img, bool flash);
    static void Setflash(engine::Button* button, bool flash);
    static void CloseAllLight(engine::Image* img);

    static void SetAlpha(engine::Graphic* graphic, float alpha);
    // Pointer events on pixels with alpha below 0.3 pass through the button's image.
    static void AlphaUnClick(engine::Button* button);
    // The default font, only for a text without one.
    static void SetDefultFont(engine::Text* text);
    // The direct children, in sibling order.
    static std::vector<engine::Transform*> GetChildrenTransform(const engine::SceneObject* object);
    // Disposes each item in order, then empties the list.
    template <class Item>
    requires std::derived_from<Item, BaseItem>
    static void Dispose(std::vector<std::shared_ptr<Item>>& items) {
        for (const auto& item : items) {
            if (item) {
                DisposeItem(*item);
            }
        }
        items.clear();
    }
    // Top left, bottom left, top right, bottom right, as screen points through the camera.
    static std::array<engine::Vec2, 4> GetRect4ScreenPointPoint(const engine::RectTransform* rect,
                                                                const engine::Camera* camera);

    // The shared resources, loaded on first use and again when absent.
    static std::shared_ptr<engine::Material> GrayMaterial();
    static std::shared_ptr<engine::Material> MarkGrayMaterial();
    static std::shared_ptr<engine::Material> LightMaterial();
    static std::shared_ptr<engine::Material> FlashMaterial();
    static std::shared_ptr<engine::Font> DefaultFont();

    static void Reset();

private:
    static engine::SceneObject* ObjectOf(const engine::Component* component) {
        return component != nullptr ? component->GetObject() : nullptr;
    }
    static void DisposeItem(BaseItem& item);
    static void SetSlot(EventListener::PointerDataDelegate EventListener::*slot, engine::SceneObject* object,
                        std::function<void()> callback);
    static void SetMaterialOnImages(engine::Button* button,
                                    const std::shared_ptr<engine::Material>& material);
};

}  // namespace GameFramework
