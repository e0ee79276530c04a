#pragma once

#include <functional>
#include <memory>

#include "engine/Ref.h"
#include "framework/presentation/BaseItem.h"

namespace engine {
class Image;
}

namespace Proj_vhmqa::UI::MainMenu {

// The sample window's list item; a click on its object calls onClick with the item.
class GCTestItem final : public GameFramework::BaseItem {
public:
    std::function<void(GCTestItem&)> onClick;
    engine::Ref<engine::Image> Image;

    void InitializeComponent() override;
    void InitializeSkin() override {}
    void Awake() override;
    void Refresh() override {}
    void Dispose() override;
    ~GCTestItem() override;

private:
    // What the click handler reaches the item through; null once the item is disposed or gone.
    std::shared_ptr<GCTestItem*> self_ = std::make_shared<GCTestItem*>(this);
};

}  // namespace Proj_vhmqa::UI::MainMenu
