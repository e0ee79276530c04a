#pragma once

#include "engine/Ref.h"
#include "framework/presentation/BaseUI.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace GameFramework {
class UIOutlet;
}

namespace Proj_vhmqa::UI::MainMenu {

// A sample window with an item outlet ("UI/MainMenu/GameCollectionTestUI"); nothing opens it.
class GameCollectionTestUI final : public GameFramework::BaseUI {
public:
    GameCollectionTestUI();

    engine::Ref<engine::Image> Image;
    engine::Ref<engine::Text> Text;
    // The list items' template.
    engine::Ref<GameFramework::UIOutlet> GCTestItem;

    void InitializeComponent() override;
    void Awake() override {}
    void Refresh() override {}
    void Dispose() override { BaseUI::Dispose(); }
};

}  // namespace Proj_vhmqa::UI::MainMenu
