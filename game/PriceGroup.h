#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace GameName {

class BlockPanel;

// The bonus tower below a level's last panel: its layers from the top, set in its template.
class PriceGroup final : public engine::Component {
public:
    std::vector<engine::Ref<BlockPanel>> blockPanelArray;
};

}  // namespace GameName
