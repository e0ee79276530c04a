/*
 * Builds and runs a scrolling health notice and sets up an age-rating button, both driven by the
 * age level AppUserManager reports. The notice goes through Create, Start, InitAntiAddiction,
 * ShowAntiAddiction and CloseAntiAddiction in that order: Start prepares a paused tween, Init
 * places the band, and Show fills in the text and starts a routine that sets the real scroll
 * distance. Two static flags record shown and closed for the whole run, so they outlive any one
 * component and only the registered reset clears them.
 */
#include "sdk/AntiAddiction.h"

#include "engine/BuiltInResources.h"
#include "engine/Font.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/AppSetting.h"
#include "framework/core/CLog.h"
#include "framework/presentation/LangModule.h"
#include "sdk/AppUserManager.h"

TOWER_REGISTER_TYPE(QRXSDK::AntiAddiction, type) {
    type.Base<engine::Component>().Field("AntiAddictionTxt", &QRXSDK::AntiAddiction::AntiAddictionTxt);
}

TOWER_REGISTER_TYPE(QRXSDK::UnderAgeLimitLevel, type) {
    // The pictures are handed over by the screen that holds the badge.
    type.Base<engine::Component>().Field("m_button", &QRXSDK::UnderAgeLimitLevel::m_button);
}

namespace QRXSDK {

using GameFramework::CLog;

TOWER_REGISTER_RESET(AntiAddiction, [] {
    AntiAddiction::IsCloseAntiAddiction = false;
    AntiAddiction::IsShowAntiAddiction = false;
})

engine::SceneObject* AntiAddiction::Create(engine::Transform* parent) {
    engine::SceneObject* notice = engine::SceneObject::Create("AntiAddiction", parent);
    auto* band = notice->AddComponent<engine::RectTransform>();
    band->SetAnchorMin({0, 1});
    band->SetAnchorMax({0, 1});
    band->SetPivot({0, 1});
    band->SetSizeDelta({720, 50});
    notice->AddComponent<engine::RectMask2D>();
    engine::SceneObject* moving = engine::SceneObject::Create("Text", notice->GetTransform());
    auto* text = moving->AddComponent<engine::RectTransform>();
    text->SetAnchorMin({1, 0.5f});
    text->SetAnchorMax({1, 0.5f});
    text->SetPivot({0, 0.5f});
    text->SetSizeDelta({2400, 40});
    auto* label = moving->AddComponent<engine::Text>();
    label->SetFontSize(26);
    label->SetRaycastTarget(false);
    notice->AddComponent<AntiAddiction>()->AntiAddictionTxt = text;
    return notice;
}

// Must have run before ShowAntiAddiction, because it overwrites txtContent and hides the object
// again.
void AntiAddiction::Start() {
    txtContent = std::string(AppUserManager::GetUnderAgeLimitLevelStatic() == 0 ? tipsBy8 : tips1);
    if (engine::RectTransform* text = AntiAddictionTxt.Get()) {
        // The end point is only a placeholder; ChangeAntiAddictionTxtDoT replaces it before the
        // tween is restarted.
        AntiAddictionTxtTweener = engine::Tween::AnchorPos(text, {100, 100}, 20.0f);
        AntiAddictionTxtTweener.SetEase(engine::Ease::Linear);
        // Without auto-kill off and endless loops the tween would not keep scrolling until
        // CloseAntiAddiction kills it.
        AntiAddictionTxtTweener.SetAutoKill(false).SetLoops(-1, engine::LoopType::Restart).Pause();
    }
    GetObject()->SetActive(false);
}

// Does nothing once the notice has been shown, so placement has to come first. The area given here
// also fixes how far the text scrolls.
void AntiAddiction::InitAntiAddiction(engine::Transform* parent, const engine::Rect& area, bool isTop,
                                      float OffsetY) {
    if (IsShowAntiAddiction) {
        return;
    }
    UIrect = area;
    engine::Transform* self = GetObject()->GetTransform();
    self->SetParent(parent, false);
    self->SetLocalScale({1, 1, 1});
    float width = area.width;
    if (GameFramework::AppSetting::IsBangs && !GameFramework::AppSetting::IsPortrait) {
        // In landscape a notch margin is added for both sides: an area 1920 wide with BangsPixel
        // 80 gives a band of 2080.
        width += 2.0f * static_cast<float>(GameFramework::AppSetting::BangsPixel);
    }
    if (auto* rect = GetObject()->GetComponent<engine::RectTransform>()) {
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
        // Y grows upwards from the parent's top edge, and 50 is the band height set in Create. For
        // an area 1920 high and OffsetY 0, the bottom case gives -1870, so the band ends exactly
        // at -1920. A positive OffsetY moves the band up in the top case but down in the bottom
        // case.
        rect->SetAnchoredPosition(isTop ? engine::Vec2{0, OffsetY}
                                        : engine::Vec2{0, -(area.height - 50.0f + OffsetY)});
    }
}

void AntiAddiction::ShowAntiAddiction(const engine::Color& ContentCorlor, const std::string& text) {
    IsCanActive = GameFramework::LangModule::CheckIsChinaPhone();
    if (!IsCanActive) {
        return;
    }
    if (IsShowAntiAddiction) {
        CLog::Log("已经显示过防沉迷提示了");
        return;
    }
    // Set only after the phone check, so a refused call does not use up the single showing.
    IsShowAntiAddiction = true;
    // An empty text keeps the advice that Start chose by age level.
    if (!text.empty()) {
        txtContent = text;
    }
    if (engine::RectTransform* moving = AntiAddictionTxt.Get()) {
        if (auto* label = moving->GetObject()->GetComponent<engine::Text>()) {
            if (!label->GetFont()) {
                // Only now: a run that never shows the notice never needs the font.
                label->SetFont(engine::BuiltInResources::Load<engine::Font>("Font/SIMHEI"));
            }
            label->SetText(txtContent);
            label->SetColor(ContentCorlor);
        }
    }
    GetObject()->SetActive(true);
    StartRoutine(ChangeAntiAddictionTxtDoT());
}

engine::Routine AntiAddiction::ChangeAntiAddictionTxtDoT() {
    co_await engine::NextFrame();
    if (engine::RectTransform* moving = AntiAddictionTxt.Get()) {
        // The text has to cross the band and then its own length to vanish on the left. With a
        // text 2400 wide and a UIrect 720 wide the end is -3120, which puts the text's right edge
        // at -720, the left edge of a 720 band.
        AntiAddictionTxtTweener.ChangeEndValue(engine::Vec2{-moving->GetRect().width - UIrect.width, 0});
        AntiAddictionTxtTweener.Restart();
    }
}

void AntiAddiction::CloseAntiAddiction() {
    if (!IsShowAntiAddiction || IsCloseAntiAddiction) {
        return;
    }
    // The flags are static and can still say "shown" after this component is gone, so its object
    // is checked before being touched.
    if (IsDestroyed()) {
        CLog::Warning("CloseAntiAddiction, this = null");
        return;
    }
    GetObject()->SetActive(false);
    AntiAddictionTxtTweener.Kill(false);
    // IsShowAntiAddiction stays true, which is why a closed notice cannot be shown again in the
    // same run.
    IsCloseAntiAddiction = true;
}

void UnderAgeLimitLevel::Start() {
    engine::Button* button = m_button.Get();
    if (button == nullptr) {
        CLog::Warning("SDK:适龄提醒按钮未找到");
        return;
    }
    // The picture index below goes up to 2, so at least three sprites are needed.
    if (imgs.size() <= 2) {
        CLog::Warning("SDK:适龄提醒所需的按钮图不全");
        return;
    }
    const std::int32_t level = AppUserManager::GetUnderAgeLimitLevelStatic();
    if (level == 0) {
        engine::Log::Info("SDK:适龄提醒返回值是0，隐藏适龄提醒按钮");
        button->GetObject()->SetActive(false);
        return;
    }
    // Level 12 takes picture 1, level 16 picture 2, and any other non-zero level, such as 8, falls
    // back to picture 0.
    const std::size_t picture = level == 12 ? 1 : level == 16 ? 2 : 0;
    if (auto* image = button->GetObject()->GetComponent<engine::Image>()) {
        image->SetSprite(imgs[picture]);
    }
    // The listener holds a Ref instead of a bare this, so a press does nothing once the Ref no
    // longer yields the badge.
    button->OnClick().AddListener([self = engine::Ref<UnderAgeLimitLevel>(this)] {
        if (UnderAgeLimitLevel* badge = self.Get()) {
            badge->OnClickBtn();
        }
    });
}

void UnderAgeLimitLevel::OnClickBtn() {
    AppUserManager::ShowEligibleAgeAlertStatic();
}

}  // namespace QRXSDK
