#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace GameFramework {

struct ModelOutletInfo {
    std::string NodeName;
    engine::Ref<engine::Transform> transform;
};

// The outlet of a 3D model: its nodes by name, as its author listed them.
class ModelOutlet final : public engine::Component {
public:
    std::vector<ModelOutletInfo> OutletInfos;

    // The node of that name, or null; the map is built from the list on first use and kept. Of two
    // entries with one name the first counts.
    engine::Transform* GetNode(std::string_view name);
    template <class T>
    T* GetComponent(std::string_view name) {
        engine::Transform* node = GetNode(name);
        return node != nullptr ? node->GetObject()->GetComponent<T>() : nullptr;
    }

private:
    std::unordered_map<std::string, engine::Ref<engine::Transform>> dicOutletInfo;
    bool built_ = false;
};

}  // namespace GameFramework
