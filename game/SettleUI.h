#pragma once

#include <cstdint>
#include <memory>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "framework/presentation/BaseUI.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace QRXSDK {
class UIVideoBtn;
}

namespace GameName::UI::MainMenu {

// The end of a level, in a success layout (the level's coins, Next) or a failure layout (revive
// at once through a rewarded video, Retry after a delay of game time). Next and Retry build the
// next or the same level and show the adverts the level thresholds ask for. Opened by the level
// controller by the name "Proj_vhmqa.UI.MainMenu.SettleUI" with (coins of the level, success);
// its template is "UI/MainMenu/SettleUI".
class SettleUI final : public GameFramework::BaseUI {
public:
    // Game seconds before a failed level can be retried.
    static constexpr float kRetryDelay = 2.0f;

    SettleUI();

    std::int32_t getCoins = 0;
    bool success = false;
    // The retry delay's timer; 0 when none was started.
    int delayTimer = 0;

    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> CoinsText;
    engine::Ref<engine::Text> RewardText;
    engine::Ref<engine::SceneObject> SuccessGo;
    engine::Ref<engine::Image> RewardIcon;
    engine::Ref<engine::Button> NextButton;
    engine::Ref<engine::SceneObject> Kesto_Effect_caidai;
    engine::Ref<engine::SceneObject> FailGo;
    engine::Ref<engine::SceneObject> ad_relive;
    engine::Ref<QRXSDK::UIVideoBtn> btn_ad_relive;
    engine::Ref<engine::Button> RetryButton;

    void InitializeComponent() override;
    // The wake step: the layout, the texts and the retry delay.
    void Awake() override;
    void Refresh() override {}
    void Dispose() override;

    void NextButton_Click();
    void RetryButton_Click();
    // The revive video's end.
    void OnClickRelive(bool watched);
    void OnDelayShow();

private:
    std::weak_ptr<SettleUI> Self();
};

}  // namespace GameName::UI::MainMenu
