/*
 * Presents the state of a running level and turns game events into short animations.
 * InitializeComponent binds the template's parts, Awake publishes the window, attaches its
 * listeners and becomes the character's display, and OpenLater puts the first level's values on
 * screen; progress and power updates are ignored until then. Power changes pass through
 * RefreshPowerState, either at once or by tweens whose completion settles the gauge on the current
 * power. Callbacks that outlive a call hold the window weakly, and Dispose undoes what Awake
 * published and registered.
 */
#include "game/PlayUI.h"

#include <algorithm>
#include <any>
#include <nlohmann/json.hpp>

#include "engine/AssetJson.h"
#include "engine/Camera.h"
#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/Instantiate.h"
#include "engine/ResetRegistry.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/GlobalData.h"
#include "framework/presentation/AudioManager.h"
#include "framework/presentation/UIExtension.h"
#include "game/AppHelp.h"
#include "game/AudioHelp.h"
#include "game/ConfigMgr.h"
#include "game/GlobalEventType.h"
#include "game/LevelControl.h"
#include "game/PlayerControl.h"
#include "sdk/AdsManager.h"

namespace GameName::UI::MainMenu {
namespace {

using GameFramework::GlobalData;
using GameFramework::UIExtension;

// Held weakly, so publishing the window does not keep it alive; once its last owner lets go,
// instace returns null.
std::weak_ptr<PlayUI>& Open() {
    static std::weak_ptr<PlayUI> open;
    return open;
}

void SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

template <class T>
void SetShown(const engine::Ref<T>& component, bool shown) {
    if (component) {
        component->GetObject()->SetActive(shown);
    }
}

// Shown again from the start, as a particle effect plays anew.
void Replay(const engine::Ref<engine::SceneObject>& effect) {
    // Switching the effect off first is what restarts it when it is still active from the previous
    // combo.
    if (effect) {
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

void SetColor(const engine::Ref<engine::Text>& text, engine::Color color) {
    if (text) {
        text->SetColor(color);
    }
}

// Moves in the plane only; the depth the template gave the object is kept.
void SetLocalXY(engine::Transform* transform, float x, float y) {
    if (transform != nullptr) {
        const engine::Vec3 at = transform->LocalPosition();
        transform->SetLocalPosition({x, y, at.z});
    }
}

engine::Transform* TransformOf(const engine::Ref<engine::SceneObject>& object) {
    return object ? object->GetTransform() : nullptr;
}

template <class T>
engine::Transform* TransformOf(const engine::Ref<T>& component) {
    return component ? component->GetTransform() : nullptr;
}

// An HTML colour text; one that does not parse keeps the colour's default.
void ParseColor(const char* text, engine::Color& out) {
    if (const auto parsed = engine::asset_json::ToColor(nlohmann::json(text))) {
        out = *parsed;
    }
}

// The share of the gauge that `power` fills; an empty range shows an empty gauge.
float Share(float power, float max) {
    // Example: 30 of 120 gives 0.25. The result is not limited to 1, so 150 of 120 gives 1.25; a
    // caller that needs a full gauge at most must cap it.
    return max > 0.0f ? power / max : 0.0f;
}

}  // namespace

TOWER_REGISTER_TYPE(GameName::UI::MainMenu::PlayUI, type) {
    type.Base<GameFramework::BaseUI>().FullName("Proj_vhmqa.UI.MainMenu.PlayUI");
}

// Based on PlayUI rather than directly on BaseUI, so a window opened under this second name runs
// the same Awake and is found through instace as well.
TOWER_REGISTER_TYPE(GameName::UI::MainMenu::PlayUIByLoadingName, type) {
    type.Base<GameName::UI::MainMenu::PlayUI>().FullName("GameName.UI.MainMenu.PlayUI");
}

TOWER_REGISTER_RESET(PlayUI, [] { PlayUI::Reset(); })

PlayUI::PlayUI() {
    UINode = GameFramework::EUINode::UIWindow;
    OpenAnim = GameFramework::EUIAnim::None;
    CloseAnim = GameFramework::EUIAnim::None;
}

std::shared_ptr<PlayUI> PlayUI::instace() {
    return Open().lock();
}

// Forgets the window without closing it; listeners and the display registration are left to
// Dispose.
void PlayUI::Reset() {
    Open().reset();
}

// Needs the window to be owned by a shared pointer already, so it cannot be used in the
// constructor.
std::weak_ptr<PlayUI> PlayUI::Self() {
    return std::static_pointer_cast<PlayUI>(shared_from_this());
}

// Only looks the parts up. The strings have to match the object names in the template; a renamed
// object there needs the same change here. Many uses below test the reference first, so a part
// that is absent simply drops out of the display.
void PlayUI::InitializeComponent() {
    LevelProgressFillImage = Get<engine::Image>("LevelProgressFillImage");
    PowerProgressFillImage = Get<engine::Image>("PowerProgressFillImage");
    PowerBottom = Get<engine::Image>("PowerBottom");
    PowerText = Get<engine::Text>("PowerText");
    PowerLight = Get<engine::Image>("PowerLight");
    PowerProgressPart = Get("PowerProgressPart");
    StartLevelPart = Get<engine::Image>("StartLevelPart");
    StartLevelText = Get<engine::Text>("StartLevelText");
    EndLevelPart = Get<engine::Image>("EndLevelPart");
    EndLevelText = Get<engine::Text>("EndLevelText");
    Player = Get<engine::Image>("Player");
    TipPart = Get<engine::Image>("TipPart");
    Combo = Get<engine::CanvasGroup>("Combo");
    CountdownText = Get<engine::Text>("CountdownText");
    kesto_eff_nengliang01 = Get("kesto_eff_nengliang01");
    kesto_eff_nengliang02 = Get("kesto_eff_nengliang02");
    kesto_eff_nengliang03 = Get("kesto_eff_nengliang03");
    kesto_eff_nengliang04 = Get("kesto_eff_nengliang04");
    kesto_eff_shouji = Get("kesto_eff_shouji");
    vhmqa_eff_PJ_good = Get("vhmqa_eff_PJ_good");
    vhmqa_eff_PJ_great = Get("vhmqa_eff_PJ_great");
    vhmqa_eff_PJ_perfect = Get("vhmqa_eff_PJ_perfect");
    settingContent = Get<engine::RectTransform>("settingContent");
    btn_setting = Get<engine::Button>("btn_setting");
    btn_audio = Get<engine::Button>("btn_audio");
    audio_open = Get<engine::Image>("audio_open");
    audio_close = Get<engine::Image>("audio_close");
    TouchToBeginText = Get<engine::Text>("TouchToBeginText");
    Finger = Get<engine::Image>("Finger");
    slightTime = Get<engine::InputField>("slightTime");
    slight = Get<engine::InputField>("slight");
    strongTime = Get<engine::InputField>("strongTime");
    strong = Get<engine::InputField>("strong");
}

void PlayUI::Awake() {
    // Published under a weak reference from here on; a window that wakes later replaces this one,
    // which Dispose takes into account.
    Open() = Self();
    isAwaked = true;
    // The template itself is the first idle pop-up, so the first combo uses it and copies are made
    // only when combos overlap.
    if (Combo) {
        pool.emplace_back(Combo->GetObject());
    }
    // The click handlers hold the window weakly: a strong pointer stored in the window's own
    // buttons would form a cycle and keep it alive.
    const std::weak_ptr<PlayUI> self = Self();
    if (btn_setting) {
        UIExtension::AddClick(btn_setting.Get(), [self] {
            if (const auto window = self.lock()) {
                window->OnClickSetting();
            }
        });
    }
    if (btn_audio) {
        UIExtension::AddClick(btn_audio.Get(), [self] {
            if (const auto window = self.lock()) {
                window->OnClickAudio();
            }
        });
    }
    InitAudioState();
    SetShown(PowerProgressPart.Get(), !AppHelp::IsBMec());
    // The colours are parsed here because SetBeginState and the two power states, which run from
    // OpenLater on, already apply them.
    ParseColor(UIElementNameHelper::PlayUI_levelTextLightUp, levelTextLightUp);
    ParseColor(UIElementNameHelper::PlayUI_levelTextDark, levelTextDark);
    ParseColor(UIElementNameHelper::PlayUI_powerLightText, powerTextLightUp);
    ParseColor(UIElementNameHelper::PlayUI_powerDarkText, powerTextDark);
    GameFramework::MsgDispatcher::AddEventListener(GlobalEventType::OnCombo, {this, &PlayUI::OnCombo});
    // Remembers the registration, so that Dispose removes the listener once even if it is called
    // again.
    listening_ = true;
    PlayerControl::I()->SetDisplay(
        std::weak_ptr<IPlayerDisplay>(std::static_pointer_cast<PlayUI>(shared_from_this())));
}

void PlayUI::OpenLater() {
    const auto& setting = ConfigMgr::Instance().gameGlobalSettingConfig;
    // The level index counts from 0. With BannerLevel 3 the banner first appears at index 3, the
    // level whose badge reads "4". Without settings or without an ads manager the banner is
    // skipped and opening goes on.
    if (setting && LevelControl::I()->CurrentLevelIndex() >= setting->BannerLevel) {
        if (QRXSDK::AdsManager* ads = QRXSDK::AdsManager::Instance()) {
            ads->ShowBanner(1, true);
        }
    }
    SetBeginState();
    // Has to be set before the two calls below, since RefreshPowerState and SetProgress return at
    // once while it is false. SetBeginState depends on isAwaked instead.
    hasInit = true;
    RefreshPowerState(0);
    SetProgress(0.0f);
}

void PlayUI::SetBeginState() {
    if (!isAwaked) {
        return;
    }
    SetTipDisplay(true);
    const std::int32_t index = LevelControl::I()->CurrentLevelIndex();
    UIExtension::SetSprite(StartLevelPart.Get(), UIElementNameHelper::PlayUI_levelLightUp,
                           UIAtlasNameHelper::KestoUI);
    // The index counts from 0 and the badges from 1: index 0 shows "1" here and "2" on the next
    // level's badge.
    SetText(StartLevelText, std::to_string(index + 1));
    SetColor(StartLevelText, levelTextLightUp);
    UIExtension::SetSprite(EndLevelPart.Get(), UIElementNameHelper::PlayUI_levelDark,
                           UIAtlasNameHelper::KestoUI);
    SetText(EndLevelText, std::to_string(index + 2));
    SetColor(EndLevelText, levelTextDark);
    if (engine::Transform* marker = TransformOf(Player)) {
        SetLocalXY(marker, 0.0f, marker->LocalPosition().y);
    }
    PowerSetNormalState();
    SetLocalXY(TransformOf(kesto_eff_nengliang02), 0.0f, 0.0f);
    if (engine::Transform* light = TransformOf(PowerLight)) {
        // Places the marker at the height of the super threshold. Example: a threshold of 60 in a
        // range of 120 gives 0.5 * 650 + 100 = 425. Only the height changes; x stays as the
        // template has it.
        const PlayerControl& player = *PlayerControl::I();
        const float y =
            Share(static_cast<float>(player.PowerToBeSuper), static_cast<float>(player.MaxPowerForDisplay)) *
                kPowerLightSpan +
            kPowerLightBase;
        SetLocalXY(light, light->LocalPosition().x, y);
    }
}

// Progress is a share of the level, 0 at its start and 1 at its end. At 0.5 the bar is half filled
// and the marker stands at 0.5 * 556 = 278. The marker's position is not limited here, so the
// caller has to stay within that range.
void PlayUI::SetProgress(float progress) {
    if (!hasInit) {
        return;
    }
    if (LevelProgressFillImage) {
        LevelProgressFillImage->SetFillAmount(progress);
    }
    if (Player) {
        if (engine::RectTransform* marker = Player->GetRectTransform()) {
            marker->SetAnchoredPosition({progress * kProgressLength, marker->AnchoredPosition().y});
        }
    }
}

void PlayUI::SetEndState() {
    UIExtension::SetSprite(EndLevelPart.Get(), UIElementNameHelper::PlayUI_levelLightUp,
                           UIAtlasNameHelper::KestoUI);
    SetColor(EndLevelText, levelTextLightUp);
    if (engine::Transform* marker = TransformOf(Player)) {
        SetLocalXY(marker, kProgressLength, marker->LocalPosition().y);
    }
}

// Sets fill, number and glow height without a tween. RefreshPowerState uses it directly when power
// did not rise, and again as the last step of an animated rise.
void PlayUI::SetPowerAtOnce() {
    const PlayerControl& player = *PlayerControl::I();
    const std::int32_t power = player.CurrentPower();
    float fill = Share(static_cast<float>(power), static_cast<float>(player.MaxPowerForDisplay));
    if (PowerProgressFillImage) {
        PowerProgressFillImage->SetFillAmount(fill);
        // The glow follows the value the image reports back rather than the one computed, so both
        // agree if the image adjusts it. The number below still shows the raw power. Example: a
        // fill of 0.25 puts the glow at 0.25 * 670 - 40 = 127.5.
        fill = PowerProgressFillImage->FillAmount();
    }
    SetText(PowerText, std::to_string(power));
    SetLocalXY(TransformOf(kesto_eff_nengliang02), 0.0f, fill * kGlowSpan + kGlowBase);
}

void PlayUI::RefreshPowerState(std::int32_t increasePower) {
    if (!hasInit) {
        return;
    }
    const PlayerControl& player = *PlayerControl::I();
    const std::int32_t power = player.CurrentPower();
    // The look has a middle case: while the character is still super but its power is below the
    // threshold, neither branch runs and the current look stays. Once AlreadyLongSupered is set,
    // reaching the threshold no longer lights the gauge.
    if (power >= player.PowerToBeSuper && !player.AlreadyLongSupered) {
        PowerSetSuperState();
    } else if (!player.isSuper) {
        PowerSetNormalState();
    }
    // Zero or a negative change, such as OpenLater's 0, is shown at once and the glow is hidden;
    // only a rise is animated.
    if (increasePower < 1) {
        SetPowerAtOnce();
        SetShown(kesto_eff_nengliang02.Get(), false);
        return;
    }
    SetShown(kesto_eff_nengliang01.Get(), true);
    SetShown(kesto_eff_nengliang02.Get(), true);
    const float max = static_cast<float>(player.MaxPowerForDisplay);
    // Power is capped to the range for the tween's target: 150 of 120 aims at a full gauge, share
    // 1.0, with the glow at 670 - 40 = 630.
    const float shown = Share(static_cast<float>(std::min(power, player.MaxPowerForDisplay)), max);
    if (PowerProgressFillImage) {
        engine::Tween::Fill(PowerProgressFillImage.Get(), shown, kGaugeTweenTime);
    }
    // Runs when the glow arrives. The window may have closed by then, hence the weak pointer and
    // the dispose check. SetPowerAtOnce reads the power again, so a change made during the tween
    // is included in the final state.
    const std::weak_ptr<PlayUI> self = Self();
    const auto done = [self] {
        const auto window = self.lock();
        if (!window || window->m_isDispose) {
            return;
        }
        SetShown(window->kesto_eff_nengliang01.Get(), false);
        SetShown(window->kesto_eff_nengliang02.Get(), false);
        window->SetPowerAtOnce();
    };
    if (engine::Transform* glow = TransformOf(kesto_eff_nengliang02)) {
        engine::Tween::MoveY(glow, shown * kGlowSpan + kGlowBase, kGaugeTweenTime).OnComplete(done);
    } else {
        // Without a glow there is no tween to wait for, so the closing step runs directly and the
        // number is still updated.
        done();
    }
}

// Changes sprites, the text colour and two effects only; whether the character is super is decided
// in PlayerControl. A part switched here needs its counterpart in PowerSetNormalState, or it would
// keep the lit look afterwards.
void PlayUI::PowerSetSuperState() {
    UIExtension::SetSprite(PowerBottom.Get(), UIElementNameHelper::PlayUI_powerLightBottom,
                           UIAtlasNameHelper::KestoUI);
    UIExtension::SetSprite(PowerProgressFillImage.Get(), UIElementNameHelper::PlayUI_powerLightFill,
                           UIAtlasNameHelper::KestoUI);
    SetColor(PowerText, powerTextLightUp);
    UIExtension::SetSprite(PowerLight.Get(), UIElementNameHelper::PlayUI_powerLightUp,
                           UIAtlasNameHelper::KestoUI);
    SetShown(kesto_eff_nengliang03.Get(), true);
    SetShown(kesto_eff_nengliang04.Get(), true);
}

void PlayUI::PowerSetNormalState() {
    UIExtension::SetSprite(PowerBottom.Get(), UIElementNameHelper::PlayUI_powerDarkBottom,
                           UIAtlasNameHelper::KestoUI);
    UIExtension::SetSprite(PowerProgressFillImage.Get(), UIElementNameHelper::PlayUI_powerDarkFill,
                           UIAtlasNameHelper::KestoUI);
    SetColor(PowerText, powerTextDark);
    UIExtension::SetSprite(PowerLight.Get(), UIElementNameHelper::PlayUI_powerDark,
                           UIAtlasNameHelper::KestoUI);
    SetShown(kesto_eff_nengliang03.Get(), false);
    SetShown(kesto_eff_nengliang04.Get(), false);
}

void PlayUI::FlyEatting(std::int32_t increasePowerByFood, engine::Vec2 pos) {
    const engine::Camera* camera = LevelControl::I()->SceneCamera.Get();
    // If the effect, the gauge, the window's transform or the camera is missing, the flight is
    // skipped but the gain is still shown, so the gauge does not fall behind the power.
    if (!kesto_eff_shouji || !PowerBottom || !transform || camera == nullptr) {
        RefreshPowerState(increasePowerByFood);
        return;
    }
    const engine::Vec3 screen = camera->WorldToScreenPoint({pos.x, pos.y, 0.0f});
    // Screen points count from a corner, while local positions here count from the middle, so half
    // the screen is taken off. On a 1080 x 1920 screen the point (540, 960) becomes (0, 0) and
    // (1080, 1920) becomes (540, 960).
    const float x = screen.x - static_cast<float>(engine::Screen::Width()) / 2.0f;
    const float y = screen.y - static_cast<float>(engine::Screen::Height()) / 2.0f;
    // Each item flies as its own copy under the window, so several can be in the air together and
    // the template stays in place.
    engine::SceneObject* copy = engine::Instantiate(kesto_eff_shouji.Get(), transform.Get());
    copy->GetTransform()->SetLocalPosition({x, y, 0.0f});
    copy->SetActive(true);
    const engine::Ref<engine::SceneObject> flying = copy;
    const std::weak_ptr<PlayUI> self = Self();
    engine::Tween::Move(copy->GetTransform(), PowerBottom->GetTransform()->Position(), kFoodFlightTime)
        .OnComplete([self, flying, increasePowerByFood] {
            // The copy is removed before the window is looked at, so it goes even when the window
            // has closed during the flight. The reference is tested because the copy may have been
            // destroyed already.
            if (flying) {
                engine::Destroy(flying.Get());
            }
            if (const auto window = self.lock(); window && !window->m_isDispose) {
                window->RefreshPowerState(increasePowerByFood);
            }
        });
}

engine::SceneObject* PlayUI::TakeComboPopup() {
    // Entries are taken out as they are examined, so references to destroyed objects leave the
    // pool here. A pop-up that is handed out is absent from the pool until its fade ends, which
    // keeps two combos from sharing one.
    while (!pool.empty()) {
        const engine::Ref<engine::SceneObject> first = pool.front();
        pool.erase(pool.begin());
        if (first) {
            return first.Get();
        }
    }
    if (!Combo || !transform) {
        return nullptr;
    }
    // Reached when no idle pop-up is left; the new copy joins the pool after its own fade, so the
    // pool grows to the largest number shown at the same time.
    return engine::Instantiate(Combo->GetObject(), transform.Get());
}

void PlayUI::OnCombo(const GameFramework::MsgArgs* parms) {
    std::int32_t count = 0;
    if (parms != nullptr && !parms->empty()) {
        // The pointer form of any_cast yields null for another type instead of throwing. A missing
        // or foreign argument leaves the count at 0, which shows "x0" and plays no rating effect.
        if (const auto* n = std::any_cast<std::int32_t>(&(*parms)[0])) {
            count = *n;
        }
    }
    engine::SceneObject* popup = TakeComboPopup();
    if (popup == nullptr) {
        return;
    }
    engine::Transform* moving = popup->GetTransform();
    // The last sibling is drawn on top, so the newest combo covers older ones.
    moving->SetAsLastSibling();
    engine::TweenManager::Kill(moving);
    if (auto* group = popup->GetComponent<engine::CanvasGroup>()) {
        // A pop-up from the pool has faded to 0 the last time, so it has to be made opaque again.
        group->SetAlpha(1.0f);
        const std::weak_ptr<PlayUI> self = Self();
        const engine::Ref<engine::SceneObject> idle = popup;
        // The fade waits 0.5 s and then takes 0.5 s, so the pop-up is idle again after one second.
        // It goes back into the pool only from here.
        engine::Tween::Fade(group, 0.0f, kComboTime).SetDelay(kComboTime).OnComplete([self, idle] {
            if (const auto window = self.lock(); window && idle) {
                window->pool.push_back(idle);
            }
        });
    }
    if (auto* rect = popup->GetComponent<engine::RectTransform>()) {
        // A reused pop-up still stands where its last rise ended. From 344 it climbs 300 units to
        // 644 in 0.5 s, and the fade begins as the climb ends.
        rect->SetAnchoredPosition(comboStartPos);
        engine::Tween::AnchorPosY(rect, comboStartPos.y + kComboRise, kComboTime);
    }
    if (moving->ChildCount() > 0) {
        if (auto* label = moving->GetChild(0)->GetObject()->GetComponentInChildren<engine::Text>(true)) {
            label->SetText("x" + std::to_string(count));
        }
    }
    // 1 plays "good", 2 "great", 3 and more "perfect"; 0 or less plays none.
    if (count == 1) {
        Replay(vhmqa_eff_PJ_good);
    } else if (count == 2) {
        Replay(vhmqa_eff_PJ_great);
    } else if (count >= 3) {
        Replay(vhmqa_eff_PJ_perfect);
    }
}

void PlayUI::SetTipDisplay(bool active) {
    SetShown(TipPart, active);
}

void PlayUI::SetCountdown(const std::string& countdown_str) {
    SetText(CountdownText, countdown_str);
}

void PlayUI::OnClickSetting() {
    AudioHelp::PlayClickAudio();
    if (!settingContent) {
        return;
    }
    // Stops a slide still under way, so that a quick second click does not leave two tweens
    // pulling the panel to different places.
    engine::TweenManager::Kill(settingContent.Get());
    show_setting = !show_setting;
    // Shown, the panel rests at (0, 0); hidden, it goes to show_settingPos, (0, 433) by default.
    engine::Tween::AnchorPos(settingContent.Get(), show_setting ? engine::Vec2{0.0f, 0.0f} : show_settingPos,
                             kSettingSlideTime);
}

void PlayUI::OnClickAudio() {
    AudioHelp::PlayClickAudio();
    // A switch rather than a slider: a volume other than 0 becomes 0, and 0 becomes 1. A stored
    // 0.3 is therefore not restored by a second click.
    const float volume = GlobalData::SoundGameVolume() != 0.0f ? 0.0f : 1.0f;
    GlobalData::SetSoundGameVolume(volume);
    SetShown(audio_open, volume != 0.0f);
    SetShown(audio_close, volume == 0.0f);
    // The stored value alone feeds this window's icons; the audio manager has to be told
    // separately for the sound to change.
    GameFramework::AudioManager::Instance().SetGameVolume(volume);
}

// Sets the two icons from the stored volume and leaves the volume itself untouched.
void PlayUI::InitAudioState() {
    const bool on = GlobalData::SoundGameVolume() == 1.0f;
    SetShown(audio_open, on);
    SetShown(audio_close, !on);
}

void PlayUI::Dispose() {
    // Cleared only while it still names this window; a newer window that has woken in the meantime
    // stays published.
    if (Open().lock().get() == this) {
        Open().reset();
    }
    if (listening_) {
        GameFramework::MsgDispatcher::RemoveEventListener(GlobalEventType::OnCombo, {this, &PlayUI::OnCombo});
        listening_ = false;
    }
    const auto& player = PlayerControl::I();
    // The same care as for the open window: the character's display is taken away only if it is
    // still this one.
    if (const auto display = player->Display(); display.get() == static_cast<IPlayerDisplay*>(this)) {
        player->SetDisplay({});
    }
    // The base class is disposed last, after the outside references to this window have been
    // withdrawn.
    BaseUI::Dispose();
}

}  // namespace GameName::UI::MainMenu
