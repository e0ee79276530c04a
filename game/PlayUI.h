#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Vec2.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/presentation/BaseUI.h"
#include "game/PlayerControlDisplay.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

namespace GameName::UI::MainMenu {

// The sprite atlas of the game's screens.
struct UIAtlasNameHelper {
    static constexpr const char* KestoUI = "KestoUI";
};

// The sprites and colours of the in-game display, all in the atlas KestoUI.
struct UIElementNameHelper {
    static constexpr const char* PlayUI_levelLightUp = "pan11";
    static constexpr const char* PlayUI_levelDark = "pan10";
    static constexpr const char* PlayUI_levelTextLightUp = "#FFFFFF";
    static constexpr const char* PlayUI_levelTextDark = "#AAAAAA";
    static constexpr const char* PlayUI_powerDark = "pan09";
    static constexpr const char* PlayUI_powerLightUp = "pan010";
    static constexpr const char* PlayUI_powerDarkBottom = "pan07";
    static constexpr const char* PlayUI_powerLightBottom = "pan07_hongse";
    static constexpr const char* PlayUI_powerDarkFill = "pan08";
    static constexpr const char* PlayUI_powerLightFill = "pan08_hongse";
    static constexpr const char* PlayUI_powerDarkText = "#AF610D";
    static constexpr const char* PlayUI_powerLightText = "#FFFFFF";
};

// The head-up display of a level: the progress bar between the badges of this level and the next,
// the power gauge with its super-threshold marker and glows, the start tip, combo pop-ups, the
// flight of eaten food to the gauge, the revive countdown and a settings panel with the sound
// switch. Opened once by the loading screen, it stays open across levels, results and revives;
// the level and the character drive it while it is open (instace, and the character's display).
// Registered as "Proj_vhmqa.UI.MainMenu.PlayUI"; its template is "UI/MainMenu/PlayUI".
class PlayUI : public GameFramework::BaseUI, public IPlayerDisplay {
public:
    // The gauge's height in UI units over the whole power range, and where its zero lies.
    static constexpr float kPowerLightSpan = 650.0f;
    static constexpr float kPowerLightBase = 100.0f;
    static constexpr float kGlowSpan = 670.0f;
    static constexpr float kGlowBase = -40.0f;
    // The progress bar's length: where the marker stands at the end of the level.
    static constexpr float kProgressLength = 556.0f;
    static constexpr float kGaugeTweenTime = 0.2f;
    static constexpr float kFoodFlightTime = 0.5f;
    static constexpr float kComboRise = 300.0f;
    static constexpr float kComboTime = 0.5f;
    static constexpr float kSettingSlideTime = 0.5f;

    PlayUI();

    // The open display, or null: set when the window wakes, cleared when it closes.
    static std::shared_ptr<PlayUI> instace();

    bool show_setting = false;
    engine::Vec2 show_settingPos{0.0f, 433.0f};
    engine::Color levelTextLightUp;
    engine::Color levelTextDark;
    engine::Color powerTextLightUp;
    engine::Color powerTextDark;
    bool hasInit = false;
    engine::Vec2 comboStartPos{0.0f, 344.0f};
    bool isAwaked = false;
    // Idle combo pop-ups, the template first.
    std::vector<engine::Ref<engine::SceneObject>> pool;

    engine::Ref<engine::Image> LevelProgressFillImage;
    engine::Ref<engine::Image> PowerProgressFillImage;
    engine::Ref<engine::Image> PowerBottom;
    engine::Ref<engine::Text> PowerText;
    engine::Ref<engine::Image> PowerLight;
    engine::Ref<engine::SceneObject> PowerProgressPart;
    engine::Ref<engine::Image> StartLevelPart;
    engine::Ref<engine::Text> StartLevelText;
    engine::Ref<engine::Image> EndLevelPart;
    engine::Ref<engine::Text> EndLevelText;
    engine::Ref<engine::Image> Player;
    engine::Ref<engine::Image> TipPart;
    engine::Ref<engine::CanvasGroup> Combo;
    engine::Ref<engine::Text> CountdownText;
    engine::Ref<engine::SceneObject> kesto_eff_nengliang01;
    engine::Ref<engine::SceneObject> kesto_eff_nengliang02;
    engine::Ref<engine::SceneObject> kesto_eff_nengliang03;
    engine::Ref<engine::SceneObject> kesto_eff_nengliang04;
    engine::Ref<engine::SceneObject> kesto_eff_shouji;
    engine::Ref<engine::SceneObject> vhmqa_eff_PJ_good;
    engine::Ref<engine::SceneObject> vhmqa_eff_PJ_great;
    engine::Ref<engine::SceneObject> vhmqa_eff_PJ_perfect;
    engine::Ref<engine::RectTransform> settingContent;
    engine::Ref<engine::Button> btn_setting;
    engine::Ref<engine::Button> btn_audio;
    engine::Ref<engine::Image> audio_open;
    engine::Ref<engine::Image> audio_close;
    // Bound and not used.
    engine::Ref<engine::Text> TouchToBeginText;
    engine::Ref<engine::Image> Finger;
    engine::Ref<engine::InputField> slightTime;
    engine::Ref<engine::InputField> slight;
    engine::Ref<engine::InputField> strongTime;
    engine::Ref<engine::InputField> strong;

    // A level's start: the tip, this level's and the next level's badges, the normal gauge and
    // the threshold marker. Nothing before the window has woken.
    void SetBeginState();
    // A finished level: the next badge lit, the marker at the end of the bar.
    void SetEndState();
    void SetProgress(float progress) override;
    // The gauge after a power change; animated for a rise. Nothing before the first open.
    void RefreshPowerState(std::int32_t increasePower) override;
    // An eaten food item flies from its world point to the gauge, which then rises.
    void FlyEatting(std::int32_t increasePowerByFood, engine::Vec2 pos) override;
    void PowerSetSuperState();
    void PowerSetNormalState();
    void SetTipDisplay(bool active);
    void SetCountdown(const std::string& countdown_str) override;

    void InitializeComponent() override;
    // The wake step.
    void Awake() override;
    void OpenLater() override;
    void Dispose() override;

    static void Reset();

private:
    void OnCombo(const GameFramework::MsgArgs* parms);
    void OnClickSetting();
    void OnClickAudio();
    void InitAudioState();

    std::weak_ptr<PlayUI> Self();
    // The gauge's final state for the current power, at once.
    void SetPowerAtOnce();
    engine::SceneObject* TakeComboPopup();
    bool listening_ = false;
};

// The loading screen opens the display by the name "GameName.UI.MainMenu.PlayUI": the same
// window, with the same class name, template and registry key.
class PlayUIByLoadingName final : public PlayUI {};

}  // namespace GameName::UI::MainMenu
