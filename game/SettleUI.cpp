#include "game/SettleUI.h"

#include <string>

#include "engine/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/SDKOpenFunction.h"
#include "framework/core/TimeModule.h"
#include "framework/presentation/LangModule.h"
#include "framework/presentation/UIExtension.h"
#include "game/AudioHelp.h"
#include "game/ConfigMgr.h"
#include "game/CurrencyControl.h"
#include "game/LevelControl.h"
#include "sdk/AdsManager.h"
#include "sdk/SDKExtension.h"
#include "sdk/UIVideoBtn.h"

namespace GameName::UI::MainMenu {
namespace {

using GameFramework::CLog;

constexpr const char* kTitleKey = "KESTO.SettleUI.TitleLevel";

void SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

std::string Title(std::int32_t level) {
    return GameFramework::GameFrameEntry::GetModule<GameFramework::LangModule>()->GetFormat(kTitleKey, level);
}

// The interstitial from its level threshold on.
void ShowInterstByLevel() {
    const auto& setting = ConfigMgr::Instance().gameGlobalSettingConfig;
    if (!setting || LevelControl::I()->CurrentLevelIndex() < setting->InterstLevel) {
        return;
    }
    if (QRXSDK::AdsManager* ads = QRXSDK::AdsManager::Instance()) {
        ads->ShowInterst();
    }
    CLog::Log("显示插屏");
}

}  // namespace

TOWER_REGISTER_TYPE(GameName::UI::MainMenu::SettleUI, type) {
    type.Base<GameFramework::BaseUI>().FullName("Proj_vhmqa.UI.MainMenu.SettleUI");
}

SettleUI::SettleUI() {
    UINode = GameFramework::EUINode::UIWindow;
    OpenAnim = GameFramework::EUIAnim::None;
    CloseAnim = GameFramework::EUIAnim::None;
}

std::weak_ptr<SettleUI> SettleUI::Self() {
    return std::static_pointer_cast<SettleUI>(shared_from_this());
}

void SettleUI::InitializeComponent() {
    LevelText = Get<engine::Text>("LevelText");
    CoinsText = Get<engine::Text>("CoinsText");
    RewardText = Get<engine::Text>("RewardText");
    SuccessGo = Get("SuccessGo");
    RewardIcon = Get<engine::Image>("RewardIcon");
    NextButton = Get<engine::Button>("NextButton");
    Kesto_Effect_caidai = Get("Kesto_Effect_caidai");
    FailGo = Get("FailGo");
    ad_relive = Get("ad_relive");
    btn_ad_relive = Get<QRXSDK::UIVideoBtn>("btn_ad_relive");
    RetryButton = Get<engine::Button>("RetryButton");
}

void SettleUI::Awake() {
    getCoins = GetArg<std::int32_t>(0);
    success = GetArg<bool>(1);
    const std::weak_ptr<SettleUI> self = Self();
    if (NextButton) {
        GameFramework::UIExtension::AddClick(NextButton.Get(), [self] {
            if (const auto window = self.lock()) {
                window->NextButton_Click();
            }
        });
    }
    if (RetryButton) {
        GameFramework::UIExtension::AddClick(RetryButton.Get(), [self] {
            if (const auto window = self.lock()) {
                window->RetryButton_Click();
            }
        });
    }
    if (btn_ad_relive) {
        btn_ad_relive->AddVideoPlayCallBack([self](bool watched) {
            if (const auto window = self.lock()) {
                window->OnClickRelive(watched);
            }
        });
    }
    SetText(CoinsText, std::to_string(CurrencyControl::I()->GetCoins()));
    SetText(RewardText, std::to_string(getCoins));
    SetShown(SuccessGo.Get(), success);
    SetShown(RewardIcon ? RewardIcon->GetObject() : nullptr, success);
    SetShown(NextButton ? NextButton->GetObject() : nullptr, success);
    SetShown(Kesto_Effect_caidai.Get(), success);
    SetShown(FailGo.Get(), !success);
    SetShown(ad_relive.Get(), !success);
    SetShown(RetryButton ? RetryButton->GetObject() : nullptr, false);
    const std::int32_t index = LevelControl::I()->CurrentLevelIndex();
    if (success) {
        // The index has moved on already: it is the number of the level just finished.
        SetText(LevelText, Title(index));
    } else {
        delayTimer = GameFramework::GameFrameEntry::GetModule<GameFramework::TimeModule>()->AddGameTimer(
            kRetryDelay, true, [self] {
                if (const auto window = self.lock(); window && !window->m_isDispose) {
                    window->OnDelayShow();
                }
            });
        SetText(LevelText, Title(index + 1));
    }
    CLog::Log(
        std::string("ad open status ") +
        (QRXSDK::SDKExtension::IsOpen(GameFramework::SDKOpenFunction::AdsVideo, false) ? "True" : "False"));
}

void SettleUI::OnDelayShow() {
    SetShown(RetryButton ? RetryButton->GetObject() : nullptr, true);
}

void SettleUI::NextButton_Click() {
    const std::shared_ptr<BaseUI> keep = shared_from_this();
    AudioHelp::PlayClickAudio();
    LevelControl::I()->ClearLastLevel();
    const auto& setting = ConfigMgr::Instance().gameGlobalSettingConfig;
    if (setting && LevelControl::I()->CurrentLevelIndex() >= setting->BannerLevel) {
        if (QRXSDK::AdsManager* ads = QRXSDK::AdsManager::Instance()) {
            ads->ShowBanner(1, true);
        }
    }
    ShowInterstByLevel();
    CloseSelf();
}

void SettleUI::RetryButton_Click() {
    const std::shared_ptr<BaseUI> keep = shared_from_this();
    AudioHelp::PlayClickAudio();
    LevelControl::I()->ClearLastLevel();
    CloseSelf();
    ShowInterstByLevel();
}

void SettleUI::OnClickRelive(bool watched) {
    if (!watched) {
        return;
    }
    const std::shared_ptr<BaseUI> keep = shared_from_this();
    LevelControl::I()->Relive();
    CloseSelf();
}

void SettleUI::Dispose() {
    if (delayTimer != 0) {
        if (auto* time = GameFramework::GameFrameEntry::HaveModule<GameFramework::TimeModule>()) {
            time->RemoveGameTimer(delayTimer);
        }
        delayTimer = 0;
    }
    BaseUI::Dispose();
}

}  // namespace GameName::UI::MainMenu
