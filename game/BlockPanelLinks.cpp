/*
 * Puts the panels' own handling of a passed bonus layer and a flash in front of the level
 * controller's links.
 */
#include "game/BlockPanelLinks.h"

#include <utility>

#include "game/BlockPanel.h"
#include "game/LevelControl.h"

namespace GameName {

// A null `next` becomes a default links object, so forwarding needs no null test.
BlockPanelLinks::BlockPanelLinks(std::shared_ptr<LevelControlLinks> next)
    : next_(next ? std::move(next) : std::make_shared<LevelControlLinks>()) {}

void BlockPanelLinks::Install() {
    std::shared_ptr<LevelControlLinks>& links = LevelControl::I()->links;
    // Only the outermost link is tested.
    if (dynamic_cast<BlockPanelLinks*>(links.get()) == nullptr) {
        links = std::make_shared<BlockPanelLinks>(links);
    }
}

void BlockPanelLinks::FlyPrices(BlockPanel& panel) {
    panel.FlyPrices();
}

void BlockPanelLinks::Blingbling(BlockPanel& panel) {
    panel.blingbling();
}

}  // namespace GameName
