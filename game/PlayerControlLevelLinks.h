#pragma once

#include <memory>

#include "game/LevelControlLinks.h"

namespace GameName {

// The character's answers to the level controller. Everything that is not the character's (the
// displays, the result screen, the panels) goes on to the links that were installed before.
class PlayerLevelLinks final : public LevelControlLinks {
public:
    explicit PlayerLevelLinks(std::shared_ptr<LevelControlLinks> next);

    // Wraps the level controller's links once.
    static void Install();

    engine::SceneObject* Player() override;
    void DestroyPlayer() override;
    void ClearBlockBaseList() override;
    void SetCurrentHeight(float endPosY) override;
    void LevelStart() override;
    void SetPassedPanel(std::int32_t panelIdx, float worldY) override;
    void SetLevelProgress() override;
    bool IsSuper() override;
    bool IsLongSuper() override;
    bool StartSuperMove() override;
    std::int32_t CanBreakPanelCount() override;
    void SetCanBreakPanelCount(std::int32_t count) override;
    void SuperEnd() override;
    void SetPlayerState(std::int32_t state) override;
    void HideDropEffect() override;
    std::int32_t SuperCount() override;
    void Relive() override;

    void SetTipDisplay(bool active) override { next_->SetTipDisplay(active); }
    void SetBeginState() override { next_->SetBeginState(); }
    void SetEndState() override { next_->SetEndState(); }
    void OpenSettleUI(std::int32_t coins, bool success) override { next_->OpenSettleUI(coins, success); }
    void FlyPrices(BlockPanel& panel) override { next_->FlyPrices(panel); }
    void Blingbling(BlockPanel& panel) override { next_->Blingbling(panel); }

private:
    std::shared_ptr<LevelControlLinks> next_;
};

}  // namespace GameName
