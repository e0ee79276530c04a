/*
 * Runs the first screen from its creation to the start of a level. Awake wires the buttons and
 * waits for the warm-up asset, whose arrival shows the start button; a press loads the play scene,
 * and LoadOver then opens the in-game display and starts the level, with both stages feeding the
 * same bar. Callbacks that can arrive late hold a weak handle and check m_isDispose, so a closed
 * window is left alone. The StartGame message finally closes the screen, and Dispose undoes what
 * Awake registered.
 */
#include "game/LoadingUI.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ShaderVariantCollection.h"
#include "engine/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GlobalData.h"
#include "framework/core/SDKOpenFunction.h"
#include "framework/core/UpdateManager.h"
#include "framework/presentation/AudioManager.h"
#include "framework/presentation/UIExtension.h"
#include "framework/presentation/UIModule.h"
#include "framework/resources/AssetbundleModule.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesInfo.h"
#include "game/AudioHelp.h"
#include "game/ColorHelp.h"
#include "game/GlobalEventType.h"
#include "game/LevelControl.h"
#include "game/MathHelp.h"
#include "game/ModuleHelp.h"
#include "game/PlayUI.h"
#include "sdk/AppUserManager.h"
#include "sdk/SDKExtension.h"

TOWER_REGISTER_TYPE(GameName::UI::MainMenu::LoadingUI, type) {
    type.Base<GameFramework::BaseUI>();
}

namespace GameName::UI::MainMenu {
namespace {

using GameFramework::SDKOpenFunction;
using QRXSDK::SDKExtension;

// The in-game display, opened by its name: the screen is another window of this namespace.

template <class T>
void SetShown(const engine::Ref<T>& component, bool shown) {
    // A reference that resolves to nothing is skipped, so callers need no check of their own for a
    // missing component.
    if (T* target = component.Get()) {
        target->GetObject()->SetActive(shown);
    }
}

}  // namespace

LoadingUI::LoadingUI() {
    UINode = GameFramework::EUINode::UITip;
    OpenAnim = GameFramework::EUIAnim::None;
    CloseAnim = GameFramework::EUIAnim::None;
}

void LoadingUI::Preload() {
    // No callback is passed: these calls only start the loads, and Awake asks for the warm-up
    // asset again with a callback.
    GameFramework::GameFrameEntry::GetModule<GameFramework::AssetbundleModule>()->LoadSpriteAtlas(kAtlasName);
    GameFramework::ResLoadHelper::LoadAsset(kTemplateAsset);
    GameFramework::ResLoadHelper::LoadAsset(kWarmUpAsset);
}

float LoadingUI::SceneBarValue(float progress) {
    // The scene takes the first fifth of the bar: progress 0.5 gives 0.5 * 0.2 = 0.1, and 1 gives
    // 0.2, where LevelBarValue begins. Change the 0.2 in both functions together, or the bar jumps
    // between the stages.
    return MathHelp::ReMap(progress, 0.0f, 1.0f, 0.0f, 0.2f);
}

float LoadingUI::LevelBarValue(float progress) {
    // Progress 0 gives 0.2 and 0.5 gives 0.5 * 0.8 + 0.2 = 0.6. ReMap does not clamp, so a
    // progress above 1 would give a value above 1.
    return MathHelp::ReMap(progress, 0.0f, 1.0f, 0.2f, 1.0f);
}

bool LoadingUI::IsSoundOn(float volume) {
    return volume > 0.0f;
}

bool LoadingUI::IsStartShown() const {
    const engine::Button* start = btn_start.Get();
    // Tests the whole hierarchy, so a start button that is active itself but sits under a hidden
    // parent counts as not shown.
    return start != nullptr && start->GetObject()->ActiveInHierarchy();
}

std::weak_ptr<LoadingUI> LoadingUI::Self() {
    // Needs a shared_ptr that already owns the window: in the constructor shared_from_this would
    // throw.
    return std::static_pointer_cast<LoadingUI>(shared_from_this());
}

void LoadingUI::InitializeComponent() {
    // The strings are the names under which the components are looked up, so a rename has to be
    // made on both sides. The code below checks each reference before using it.
    btn_start = Get<engine::Button>("btn_start");
    Prog = Get<engine::Slider>("Prog");
    btn_setting = Get<engine::Button>("btn_setting");
    btn_audio = Get<engine::Button>("btn_audio");
    audio_open = Get<engine::Image>("audio_open");
    audio_close = Get<engine::Image>("audio_close");
    btn_GDPRUser = Get<engine::Button>("btn_GDPRUser");
    settingContent = Get<engine::RectTransform>("settingContent");
    bg_settingContent = Get<engine::Image>("bg_settingContent");
    btnPivacy = Get<engine::Button>("btnPivacy");
    btnUserDeal = Get<engine::Button>("btnUserDeal");
    btnArticle = Get<engine::Button>("btnArticle");
    imgOnceTip = Get<engine::Image>("imgOnceTip");
}

void LoadingUI::Awake() {
    // Every callback made here captures this weak handle and not the window itself, so none of
    // them keeps a closed window alive.
    const std::weak_ptr<LoadingUI> self = Self();
    // Each click looks the window up, so a button that outlives it does nothing.
    const auto bind = [self](const engine::Ref<engine::Button>& button, void (LoadingUI::*handler)()) {
        if (engine::Button* target = button.Get()) {
            GameFramework::UIExtension::AddClick(target, [self, handler] {
                // The lock can still succeed after Dispose while someone else holds the window,
                // hence the second test. The locked pointer also keeps the window alive until the
                // handler returns.
                if (const auto window = self.lock(); window && !window->m_isDispose) {
                    (window.get()->*handler)();
                }
            });
        }
    };
    bind(btn_start, &LoadingUI::OnClickStartGame);
    bind(btn_setting, &LoadingUI::OnClickSetting);
    bind(btn_audio, &LoadingUI::OnClickAudio);

    SDKExtension::BindFunctionBtn(SDKOpenFunction::GDPRUser, btn_GDPRUser.Get());
    if (engine::Button* gdpr = btn_GDPRUser.Get()) {
        // PlayClickAudio is static and touches no window state, so it is added directly, without
        // the weak handle that bind uses.
        GameFramework::UIExtension::AddClick(gdpr, &LoadingUI::PlayClickAudio);
    }
    if (engine::Image* background = bg_settingContent.Get()) {
        // The panel is 498 high when the GDPR entry is open and 276 otherwise; the width stays
        // 142.
        background->GetRectTransform()->SetSizeDelta(
            SDKExtension::IsOpen(SDKOpenFunction::GDPRUser, false) ? kPanelSizeWithGdpr : kPanelSize);
    }
    SDKExtension::BindFunctionBtn(SDKOpenFunction::ShowUserProtocol, btnUserDeal.Get());
    // This button gets its own handler, not just the click sound, because a press must also clear
    // the red dot.
    bind(btnUserDeal, &LoadingUI::OnClickUserDeal);
    SDKExtension::BindFunctionBtn(SDKOpenFunction::ShowPolicy, btnPivacy.Get());
    SDKExtension::BindFunctionBtn(SDKOpenFunction::ShowGameBanHao, btnArticle.Get());
    for (const engine::Ref<engine::Button>* button : {&btnPivacy, &btnArticle}) {
        if (engine::Button* target = button->Get()) {
            GameFramework::UIExtension::AddClick(target, &LoadingUI::PlayClickAudio);
        }
    }
    UpdateUserDealRedPoint();

    if (QRXSDK::AppUserManager* users = QRXSDK::AppUserManager::Instance()) {
        users->ShowAntiAddiction(false, -50.0f, ColorHelp::ToColor("#FFFFFF"), "");
    }
    InitAudioState();

    SetShown(Prog, false);
    // The flag and the panel position are set together: show_settingPos is the closed position,
    // and OnClickSetting relies on the flag to choose the next target.
    show_setting = false;
    if (engine::RectTransform* panel = settingContent.Get()) {
        panel->SetAnchoredPosition(show_settingPos);
    }
    // Through the window's weak handle: another listener of the same message may have closed it.
    startGameListener_ = [self](const GameFramework::MsgArgs* parms) {
        if (const auto window = self.lock(); window && !window->m_isDispose) {
            window->OnStartGame(parms);
        }
    };
    // The handler is kept in a member so that Dispose can pass the same one to
    // RemoveEventListener.
    GameFramework::MsgDispatcher::AddEventListener(GlobalEventType::StartGame, startGameListener_);

    // Hidden before the load is requested, so that a callback arriving during the call itself
    // would not have its shown button hidden again.
    SetShown(btn_start, false);
    GameFramework::ResLoadHelper::LoadAsset(
        kWarmUpAsset, [self](const std::shared_ptr<GameFramework::ResourcesInfo>& info) {
            if (const auto window = self.lock(); window && !window->m_isDispose) {
                window->WarmUpLoaded(info);
            }
        });
}

// The start button shows as soon as the asset is there, before the variants are warmed up.
void LoadingUI::WarmUpLoaded(const std::shared_ptr<GameFramework::ResourcesInfo>& info) {
    if (!info) {
        return;
    }
    SetShown(btn_start, true);
    const std::shared_ptr<engine::Asset> asset = info->mainObject();
    // The cast gives null for a missing main object or one of another type; the warm-up is then
    // skipped, but the button is already shown.
    if (auto* variants = dynamic_cast<engine::ShaderVariantCollection*>(asset.get())) {
        variants->WarmUp();
    }
}

void LoadingUI::Dispose() {
    if (QRXSDK::AppUserManager* users = QRXSDK::AppUserManager::Instance()) {
        users->CloseAntiAddiction();
    }
    // Empty when Awake never ran or Dispose has run before; clearing it below makes a second
    // removal impossible.
    if (startGameListener_) {
        GameFramework::MsgDispatcher::RemoveEventListener(GlobalEventType::StartGame, startGameListener_);
        startGameListener_ = {};
    }
    BaseUI::Dispose();
}

void LoadingUI::PlayClickAudio() {
    AudioHelp::PlayClickAudio();
}

// --- Starting ---

void LoadingUI::OnClickStartGame() {
    PlayClickAudio();
    // Hiding the button at once keeps a second press from starting another scene load.
    SetShown(btn_start, false);
    const std::weak_ptr<LoadingUI> self = Self();
    GameFramework::ResLoadHelper::LoadScene(
        kPlayScene,
        [self](const std::shared_ptr<GameFramework::ResourcesInfo>&) {
            // The routine runs on the update manager and not on this window, so closing the window
            // does not stop it. LoadOver is static for the same reason and gets only the weak
            // handle.
            GameFramework::UpdateManager::Instance()->StartRoutine(LoadOver(self));
        },
        false,
        [self](float progress) {
            if (const auto window = self.lock(); window && !window->m_isDispose) {
                window->SceneLoadProgress(progress);
            }
        });
    SetShown(Prog, true);
    SetBar(0.0f);
}

void LoadingUI::SetBar(float value) {
    if (engine::Slider* bar = Prog.Get()) {
        bar->SetValue(value);
    }
}

void LoadingUI::SceneLoadProgress(float progress) {
    SetBar(SceneBarValue(progress));
}

void LoadingUI::OnProgress(float progress) {
    SetBar(LevelBarValue(progress));
}

engine::Routine LoadingUI::LoadOver(std::weak_ptr<LoadingUI> self) {
    // A scene's load hands over no bundle record: the scene being there is what tells.
    if (engine::SceneManager::ActiveSceneName() != kPlayScene) {
        GameFramework::CLog::Error(std::string("LoadingUI: the scene ") + kPlayScene + " did not load");
        co_return;
    }
    if (const std::shared_ptr<PlayUI> play = ModuleHelp::UIModule()->Show<PlayUI>()) {
        // Waits for the in-game display before the level is built. If Show returns nothing, the
        // level starts without this wait.
        co_await play->AwaitIEnumerator();
    }
    LevelControl::I()->StartLevel(true, [self](float progress) {
        // Only the bar depends on the window: the level goes on building when the handle no longer
        // locks.
        if (const auto window = self.lock(); window && !window->m_isDispose) {
            window->OnProgress(progress);
        }
    });
}

void LoadingUI::OnStartGame(const GameFramework::MsgArgs*) {
    CloseSelf();
}

// --- Settings ---

void LoadingUI::OnClickSetting() {
    PlayClickAudio();
    engine::RectTransform* panel = settingContent.Get();
    // The flag flips even when the panel is missing, so it counts presses and does not prove that
    // a panel is visible.
    show_setting = !show_setting;
    if (panel == nullptr) {
        return;
    }
    // Stops a slide still under way, so that two quick presses do not leave two tweens pulling the
    // panel to different places.
    engine::TweenManager::Kill(panel);
    engine::Tween::AnchorPos(panel, show_setting ? engine::Vec2{0.0f, 0.0f} : show_settingPos, kSlideSeconds);
}

void LoadingUI::OnClickAudio() {
    PlayClickAudio();
    // Any volume but 0 turns to 0, and 0 turns to 1: a volume of 0.4 becomes 0 and comes back as
    // 1, since the earlier level is not kept.
    const float volume = GameFramework::GlobalData::SoundGameVolume() != 0.0f ? 0.0f : 1.0f;
    GameFramework::GlobalData::SetSoundGameVolume(volume);
    // The icons are read back from GlobalData, so the new volume has to be stored first.
    InitAudioState();
    GameFramework::AudioManager::Instance().SetGameVolume(volume);
}

void LoadingUI::InitAudioState() {
    const bool on = IsSoundOn(GameFramework::GlobalData::SoundGameVolume());
    SetShown(audio_open, on);
    SetShown(audio_close, !on);
}

void LoadingUI::OnClickUserDeal() {
    PlayClickAudio();
    // The stored 1 is what hides the red dot, both in the refresh below and the next time Awake
    // reads it.
    GameFramework::GlobalData::SetClickUserProtocol(1);
    UpdateUserDealRedPoint();
}

void LoadingUI::UpdateUserDealRedPoint() {
    SetShown(imgOnceTip, GameFramework::GlobalData::ClickUserProtocol() == 0);
}

}  // namespace GameName::UI::MainMenu
