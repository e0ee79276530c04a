#pragma once

#include <cstdint>
#include <memory>

#include "game/LevelControlLinks.h"

namespace GameName {

// The panels' answers to the level controller: a passed bonus layer shatters, a panel on which a
// super state ends flashes. Everything else goes on to the links installed before.
class BlockPanelLinks final : public LevelControlLinks {
public:
    explicit BlockPanelLinks(std::shared_ptr<LevelControlLinks> next);

    // Wraps the level controller's links unless they already start with the panels' answers.
    static void Install();

    void FlyPrices(BlockPanel& panel) override;
    void Blingbling(BlockPanel& panel) override;

    engine::SceneObject* Player() override { return next_->Player(); }
    void DestroyPlayer() override { next_->DestroyPlayer(); }
    void ClearBlockBaseList() override { next_->ClearBlockBaseList(); }
    void SetCurrentHeight(float endPosY) override { next_->SetCurrentHeight(endPosY); }
    void LevelStart() override { next_->LevelStart(); }
    void SetPassedPanel(std::int32_t panelIdx, float worldY) override {
        next_->SetPassedPanel(panelIdx, worldY);
    }
    void SetLevelProgress() override { next_->SetLevelProgress(); }
    bool IsSuper() override { return next_->IsSuper(); }
    bool IsLongSuper() override { return next_->IsLongSuper(); }
    bool StartSuperMove() override { return next_->StartSuperMove(); }
    std::int32_t CanBreakPanelCount() override { return next_->CanBreakPanelCount(); }
    void SetCanBreakPanelCount(std::int32_t count) override { next_->SetCanBreakPanelCount(count); }
    void SuperEnd() override { next_->SuperEnd(); }
    void SetPlayerState(std::int32_t state) override { next_->SetPlayerState(state); }
    void HideDropEffect() override { next_->HideDropEffect(); }
    std::int32_t SuperCount() override { return next_->SuperCount(); }
    void Relive() override { next_->Relive(); }
    void SetTipDisplay(bool active) override { next_->SetTipDisplay(active); }
    void SetBeginState() override { next_->SetBeginState(); }
    void SetEndState() override { next_->SetEndState(); }
    void OpenSettleUI(std::int32_t coins, bool success) override { next_->OpenSettleUI(coins, success); }

private:
    std::shared_ptr<LevelControlLinks> next_;
};

}  // namespace GameName
