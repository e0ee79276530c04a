/*
 * Forwards clicks on a list item's object to its onClick callback, through a shared pointer cell
 * that the destructor sets to null.
 */
#include "debug/GCTestItem.h"

#include "engine/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "framework/presentation/UIExtension.h"

TOWER_REGISTER_TYPE(Proj_vhmqa::UI::MainMenu::GCTestItem, type) {
    type.Base<GameFramework::BaseItem>();
}

namespace Proj_vhmqa::UI::MainMenu {

void GCTestItem::InitializeComponent() {
    Image = engine::Ref<engine::Image>(Get<engine::Image>("Image"));
}

void GCTestItem::Awake() {
    // The lambda co-owns the cell, so it can still read it after the item dies.
    GameFramework::UIExtension::AddClick(gameObject.Get(), [self = self_] {
        GCTestItem* item = *self;
        if (item != nullptr && item->onClick) {
            // A copy: the handler may dispose the item.
            const std::function<void(GCTestItem&)> handler = item->onClick;
            handler(*item);
        }
    });
}

void GCTestItem::Dispose() {
    // Clicks after this find no handler, even while the item still exists.
    onClick = nullptr;
    BaseItem::Dispose();
}

GCTestItem::~GCTestItem() {
    *self_ = nullptr;
}

}  // namespace Proj_vhmqa::UI::MainMenu
