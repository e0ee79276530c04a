/*
 * Answers lookups of model nodes by name from a map filled out of the serialized list.
 */
#include "framework/presentation/ModelOutlet.h"

#include "engine/TypeRegistry.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::ModelOutletInfo, type) {
    type.Field("NodeName", &ModelOutletInfo::NodeName).Field("transform", &ModelOutletInfo::transform);
}

TOWER_REGISTER_TYPE(GameFramework::ModelOutlet, type) {
    type.Base<engine::Component>().StructList("OutletInfos", &ModelOutlet::OutletInfos);
}

engine::Transform* ModelOutlet::GetNode(std::string_view name) {
    if (!built_) {
        built_ = true;
        for (const ModelOutletInfo& info : OutletInfos) {
            // emplace leaves an existing key alone, so for the entries ("hand", A) and ("hand", B)
            // GetNode("hand") gives A.
            dicOutletInfo.emplace(info.NodeName, info.transform);
        }
    }
    const auto found = dicOutletInfo.find(std::string(name));
    return found != dicOutletInfo.end() ? found->second.Get() : nullptr;
}

}  // namespace GameFramework
