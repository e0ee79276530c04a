/*
 * Binds a plain UI object to one scene object and keeps its named children and its visibility.
 * Attach fills objectList from the outlet before running the hooks, so InitializeComponent and the
 * later hooks can already look children up with Get or FindChild. Visibility is held in
 * m_isVisible and applied as scale, which is why attaching normalises the scale first and applies
 * visibility afterwards. Lookups that find nothing log an error and return null, so callers must
 * check the result.
 */
#include "framework/presentation/UIObject.h"

#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/CLog.h"
#include "framework/core/ExtensionMethods.h"
#include "framework/resources/OutletObjects.h"

namespace GameFramework {

void UIObject::Dispose() {
    m_isDispose = true;
    objectList.clear();
    gameObject = nullptr;
    transform = nullptr;
}

void UIObject::VisibleImp(bool visible) {
    if (engine::SceneObject* object = gameObject.Get()) {
        ExtensionMethods::SetVisible(*object, visible);
    }
}

void UIObject::Normalize() {
    if (engine::Transform* own = transform.Get()) {
        own->SetLocalScale(engine::Vec3::One());
    }
}

engine::SceneObject* UIObject::Get(std::string_view name) const {
    const auto found = objectList.find(std::string(name));
    if (found == objectList.end()) {
        // Only a missing name is logged; an entry whose object is no longer alive returns null
        // without a line.
        CLog::Error("未找到" + TypeName(typeid(engine::SceneObject)) +
                    "对象,请在UIOutlet中设置:" + std::string(name));
        return nullptr;
    }
    return found->second.Get();
}

void UIObject::SetVisible(bool visible) {
    VisibleBefore(visible);
    VisibleImp(visible);
    // Stored last, so both hooks still see the previous value through IsVisible(). Before
    // attaching, VisibleImp finds no object and only this value is kept; Attach applies it later.
    m_isVisible = visible;
}

void UIObject::HideAllObject() {
    for (const auto& [name, object] : objectList) {
        if (engine::SceneObject* target = object.Get()) {
            ExtensionMethods::SetVisible(*target, false);
        }
    }
}

void UIObject::ShowOne(engine::SceneObject* object) {
    if (object != nullptr) {
        ExtensionMethods::SetVisible(*object, true);
    }
}

void UIObject::Attach(engine::SceneObject* obj) {
    gameObject = obj;
    transform = obj->GetTransform();
    Normalize();
    rectTransform = obj->GetComponent<engine::RectTransform>();
    // A template without an outlet simply has no named children.
    if (const auto* outlet = obj->GetComponent<IUIoutlet>()) {
        for (const OutletInfo& info : outlet->OutletInfos()) {
            // When two outlet entries share a name, the later one wins.
            objectList[info.Name] = info.Object;
        }
    }
    obj->SetActive(true);
    isInstance = true;
    InitializeComponent();
    Initialize();
    VisibleBefore(m_isVisible);
    VisibleImp(m_isVisible);
    InitializeSkin();
    Awake();
}

std::string UIObject::TypeName(std::type_index type) {
    std::string name = engine::TypeRegistry::FullNameOf(type);
    // "GameFramework.PlayUI" gives "PlayUI"; a name without a dot is returned whole.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

engine::Transform* UIObject::FindChild(std::string_view path, const engine::Transform* parent,
                                       std::type_index wanted) const {
    const engine::Transform* from = parent != nullptr ? parent : transform.Get();
    engine::Transform* child = from != nullptr ? from->Find(path) : nullptr;
    if (child == nullptr) {
        const std::string parentName = from != nullptr ? from->GetObject()->Name() : std::string("null");
        CLog::Error("父对象[" + parentName + "],子路径[" + std::string(path) + "]下未找到[" +
                    TypeName(wanted) + "]类型的对象");
    }
    return child;
}

}  // namespace GameFramework
