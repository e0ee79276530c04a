#pragma once

#include <vector>

#include "engine/Component.h"
#include "framework/resources/OutletObjects.h"

namespace GameFramework {

// The outlet at the root of every UI template: its authors list the children that code reaches
// by name.
class UIOutlet final : public engine::Component, public IUIoutlet {
public:
    engine::SceneObject* MgameObject() const override { return GetObject(); }
    const std::vector<OutletInfo>& OutletInfos() const override { return m_outletInfos; }
    std::vector<OutletInfo>& OutletInfos() { return m_outletInfos; }

    std::vector<OutletInfo> m_outletInfos;
};

}  // namespace GameFramework
