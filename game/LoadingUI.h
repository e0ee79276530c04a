#pragma once

#include <memory>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vec2.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/presentation/BaseUI.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Slider;
}  // namespace engine

namespace GameFramework {
class ResourcesInfo;
}

namespace GameName::UI::MainMenu {

// The first screen ("UI/MainMenu/LoadingUI"): the start button, shown once the shader warm-up
// asset has loaded, loads the play scene with the bar at 0 to 0.2, opens the in-game display and
// starts the first level with the bar at 0.2 to 1. A settings panel slides in with the sound switch
// and four buttons bound to platform features; the play-time notice shows while it is open. It
// closes itself on "StartGame".
class LoadingUI final : public GameFramework::BaseUI {
public:
    // The game's sprite atlas, which the screen's template draws from.
    static constexpr const char* kAtlasName = "KestoUI";
    static constexpr const char* kTemplateAsset = "UI/MainMenu/LoadingUI.prefab";
    static constexpr const char* kWarmUpAsset = "ShaderVariantCollection/ShaderVariants.shadervariants";
    static constexpr const char* kPlayScene = "MainPlayScene";
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr engine::Vec2 kPanelSizeWithGdpr{142.0f, 498.0f};
    static constexpr engine::Vec2 kPanelSize{142.0f, 276.0f};

    LoadingUI();

    // Starts loading the screen's bundles (its atlas, template and warm-up asset), so that the
    // screen finds them loaded when the game opens it.
    static void Preload();

    bool show_setting = false;
    engine::Vec2 show_settingPos{0.0f, 433.0f};

    // The bar while the play scene loads (0 to 0.2), and while the first level builds (0.2 to 1).
    static float SceneBarValue(float progress);
    static float LevelBarValue(float progress);
    // Whether the sound icon shows "on" for a game volume: any volume above 0, so that the icon
    // always agrees with what a press of the sound button does (it silences any volume but 0).
    static bool IsSoundOn(float volume);

    // The start button is shown: the warm-up asset has loaded and nobody has pressed it yet.
    bool IsStartShown() const;

    void InitializeComponent() override;
    void Awake() override;
    void Dispose() override;

private:
    void OnClickStartGame();
    void OnClickSetting();
    void OnClickAudio();
    void OnClickUserDeal();
    static void PlayClickAudio();
    void SceneLoadProgress(float progress);
    void OnProgress(float progress);
    static engine::Routine LoadOver(std::weak_ptr<LoadingUI> self);
    void OnStartGame(const GameFramework::MsgArgs* parms);
    void InitAudioState();
    void UpdateUserDealRedPoint();
    void WarmUpLoaded(const std::shared_ptr<GameFramework::ResourcesInfo>& info);
    std::weak_ptr<LoadingUI> Self();
    void SetBar(float value);

    engine::Ref<engine::Button> btn_start;
    engine::Ref<engine::Slider> Prog;
    engine::Ref<engine::Button> btn_setting;
    engine::Ref<engine::Button> btn_audio;
    engine::Ref<engine::Image> audio_open;
    engine::Ref<engine::Image> audio_close;
    engine::Ref<engine::Button> btn_GDPRUser;
    engine::Ref<engine::RectTransform> settingContent;
    engine::Ref<engine::Image> bg_settingContent;
    engine::Ref<engine::Button> btnPivacy;
    engine::Ref<engine::Button> btnUserDeal;
    engine::Ref<engine::Button> btnArticle;
    engine::Ref<engine::Image> imgOnceTip;
    GameFramework::EventHandler startGameListener_;
};

}  // namespace GameName::UI::MainMenu
