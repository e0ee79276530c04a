/*
 * Gives a list item its scene object, either a fresh copy of a template or an existing object;
 * both routes end in Attach, and a null template or object leaves the item as it was.
 */
#include "framework/presentation/BaseItem.h"

#include "engine/TypeRegistry.h"
#include "framework/core/GlobalEngineAPI.h"
#include "framework/presentation/BaseUI.h"
#include "framework/resources/OutletObjects.h"

namespace GameFramework {

std::string BaseItem::UIPath() const {
    // typeid on the object yields the derived class, so each item type gets its own path without
    // an override.
    return BaseUI::PathOfTypeName(engine::TypeRegistry::FullNameOf(typeid(*this)));
}

void BaseItem::Dispose() {
    GlobalEngineAPI::Destroy(gameObject.Get());
    UIObject::Dispose();
}

void BaseItem::Instantiate(const engine::SceneObject* prefab, engine::Transform* parent) {
    if (prefab == nullptr) {
        return;
    }
    engine::SceneObject* copy = GlobalEngineAPI::Instantiate(prefab);
    if (copy == nullptr) {
        return;
    }
    copy->GetTransform()->SetParent(parent, false);
    Attach(copy);
}

void BaseItem::Instantiate(const IUIoutlet* outlet, engine::Transform* parent) {
    Instantiate(outlet != nullptr ? outlet->MgameObject() : nullptr, parent);
}

void BaseItem::InstantiateNoNewItem(engine::SceneObject* existing) {
    if (existing != nullptr) {
        Attach(existing);
    }
}

}  // namespace GameFramework
