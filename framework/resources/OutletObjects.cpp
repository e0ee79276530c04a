/*
 * Copies an outlet component's entries into a map once, at construction, and answers lookups from
 * it. Entries changed in the component later are not seen. The map holds references, so an object
 * may vanish while its name stays listed.
 */
#include "framework/resources/OutletObjects.h"

#include "engine/TypeRegistry.h"
#include "framework/core/CLog.h"

namespace GameFramework {

// Outlet components list their entries in templates: [{"Name", "ComponentType", "Object": {"$ref"}}].
TOWER_REGISTER_TYPE(GameFramework::OutletInfo, type) {
    type.Field("Name", &OutletInfo::Name)
        .Field("ComponentType", &OutletInfo::ComponentType)
        .Field("Object", &OutletInfo::Object);
}

OutletObjects::OutletObjects(const engine::SceneObject* owner) {
    if (owner == nullptr) {
        return;
    }
    // Set before the outlet is looked for, since the warnings name the owner.
    ownerName_ = owner->Name();
    const IUIoutlet* outlet = owner->GetComponent<IUIoutlet>();
    if (outlet == nullptr) {
        CLog::Warning("[" + ownerName_ + "]对象未挂载Outlet组件");
        return;
    }
    for (const OutletInfo& info : outlet->OutletInfos()) {
        // When a name is repeated, the last entry wins.
        objects_[info.Name] = info.Object;
    }
}

engine::SceneObject* OutletObjects::GetGameObject(std::string_view name) const {
    const auto it = objects_.find(std::string(name));
    if (it == objects_.end()) {
        CLog::Warning("在[" + ownerName_ + "]未找到GameObject对象,请在UIOutlet中设置:" + std::string(name));
        return nullptr;
    }
    return it->second.Get();
}

void OutletObjects::Dispose() {
    ownerName_.clear();
    // From here on every lookup warns and gives null.
    objects_.clear();
}

}  // namespace GameFramework
