/*
 * Registers a sample window type with BaseUI as its base, sets its UI node and turns both
 * animations off at construction, and binds its three references by name in InitializeComponent.
 */
#include "debug/GameCollectionTestUI.h"

#include "engine/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/presentation/UIOutlet.h"

TOWER_REGISTER_TYPE(Proj_vhmqa::UI::MainMenu::GameCollectionTestUI, type) {
    type.Base<GameFramework::BaseUI>();
}

namespace Proj_vhmqa::UI::MainMenu {

GameCollectionTestUI::GameCollectionTestUI() {
    UINode = GameFramework::EUINode::UIWindow;
    OpenAnim = GameFramework::EUIAnim::None;
    CloseAnim = GameFramework::EUIAnim::None;
}

void GameCollectionTestUI::InitializeComponent() {
    // The lookups go by these strings, so they must match the names that Get resolves.
    Image = engine::Ref<engine::Image>(Get<engine::Image>("Image"));
    Text = engine::Ref<engine::Text>(Get<engine::Text>("Text"));
    GCTestItem = engine::Ref<GameFramework::UIOutlet>(Get<GameFramework::UIOutlet>("GCTestItem"));
}

}  // namespace Proj_vhmqa::UI::MainMenu
