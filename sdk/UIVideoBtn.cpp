#include "sdk/UIVideoBtn.h"

#include <string>
#include <utility>

#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "framework/core/CLog.h"
#include "framework/presentation/UIAudioManager.h"
#include "sdk/AdsManager.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/SDKExtension.h"

namespace QRXSDK {
namespace {

float Now() {
    return engine::Time::RealtimeSinceStartup();
}

bool Alive(const engine::Ref<UIVideoBtn>& self) {
    const UIVideoBtn* button = self.Get();
    return button != nullptr && !button->IsDestroyed();
}

std::string Seconds(float seconds) {
    std::string text;
    GameFramework::AppendObjectText(text, seconds);
    return text;
}

}  // namespace

TOWER_REGISTER_TYPE(QRXSDK::UIVideoBtn, type) {
    type.Base<engine::Button>()
        .Field("videoID", &UIVideoBtn::videoID)
        .Field("AutoCallBtnShow", &UIVideoBtn::AutoCallBtnShow);
}

TOWER_REGISTER_RESET(UIVideoBtn, [] { UIVideoBtn::ResetPlayVideoCoolDown(); })

void UIVideoBtn::ResetPlayVideoCoolDown() {
    m_isPlayVideo = false;
    m_PlayVideoTimer = 0.0f;
}

void UIVideoBtn::GetVideoBtnData() {
    m_IsCanShowAdsVideo = SDKExtension::IsOpen(SDKOpenFunction::AdsVideo, false);
    m_videoBtnData = VideoBtnManager::GetVideoBtnData(videoID);
}

void UIVideoBtn::HideObject() {
    GetObject()->SetActive(false);
}

void UIVideoBtn::Awake() {
    engine::Button::Awake();
    GetVideoBtnData();
    if (m_videoBtnData && m_videoBtnData->showType == BtnShowType::Condition) {
        HideObject();
    }
}

void UIVideoBtn::OnEnable() {
    engine::Button::OnEnable();
    if (!m_IsCanShowAdsVideo || !m_videoBtnData) {
        HideObject();
        return;
    }
    if (AutoCallBtnShow) {
        VideoBtnShow(true);
    }
    if (m_videoBtnData->showType != BtnShowType::Condition) {
        StartRoutine(DelayReport(1.0f));
    }
}

void UIVideoBtn::Start() {
    engine::Button::Start();
    if (!m_IsCanShowAdsVideo || !m_videoBtnData) {
        HideObject();
        return;
    }
    if (m_videoBtnData->showType != BtnShowType::Condition) {
        SDKExtension::BindFunctionBtn(SDKOpenFunction::AdsVideo, this);
        QRXSDKManager::Instance()->CheckVideoIsReady();
    }
}

void UIVideoBtn::Update() {
    engine::Button::Update();
    const float now = Now();
    if (m_isClickVideo && now > m_ClickVideoTimer) {
        m_isClickVideo = false;
    }
    if (m_isPlayVideo && now > m_PlayVideoTimer) {
        m_isPlayVideo = false;
    }
}

void UIVideoBtn::OnDestroy() {
    engine::Button::OnDestroy();
    BtnOnClick.reset();
    VideoPlayCallBack.reset();
}

engine::Routine UIVideoBtn::DelayReport(float seconds) {
    co_await engine::Seconds(seconds);
    VideoBtnReport::CreateVideoReport(m_btnReportState);
    if (SDKExtension::IsOpen(SDKOpenFunction::VideoIsReady, false)) {
        VideoBtnReport::VideoIsReadyReport(m_btnReportState);
    }
}

void UIVideoBtn::VideoBtnShow(bool IsAvailable) {
    VideoBtnReport::ShowReport(IsAvailable, m_videoBtnData ? m_videoBtnData->ReportLable : std::string());
}

void UIVideoBtn::SetButtonState(BtnState state) {
    if (!m_videoBtnData) {
        return;
    }
    m_btnstate = state;
    switch (state) {
        case BtnState::Active:
            SetGay(false);
            if (m_btnReportState == BtnReportState::Create) {
                VideoBtnReport::VideoIsReadyReport(m_btnReportState);
            }
            break;
        case BtnState::ActiveNotClick:
            SetGay(true);
            break;
        case BtnState::Hide:
            HideObject();
            break;
    }
}

void UIVideoBtn::PlayAudio() {
    GameFramework::UIAudioManager::Instance().Play(GameFramework::AudioCompositeType::Parallel,
                                                   {m_videoBtnData->AudioId});
}

void UIVideoBtn::SetGay(bool /*gray*/) {}

void UIVideoBtn::CustomizeReport() {}

void UIVideoBtn::OnPointerClick(engine::PointerEventData& eventData) {
    if (!m_videoBtnData) {
        return;
    }
    if (m_videoBtnData->AudioId != -1) {
        PlayAudio();
    }
    const float now = Now();
    if (m_isPlayVideo) {
        GameFramework::CLog::Log("目前正处于视频播放CD中:" + Seconds(m_PlayVideoTimer - now));
        return;
    }
    if (m_isClickVideo) {
        GameFramework::CLog::Log("目前正处于视频点击CD中" + Seconds(m_ClickVideoTimer - now));
        return;
    }
    m_isClickVideo = true;
    m_ClickVideoTimer = now + CLICKBTNCD;
    const VideoBtnData row = *m_videoBtnData;
    VideoBtnReport::ClickReport(row.ReportLable);

    // Listeners run the game's code, which may destroy this button: check it after each.
    const engine::Ref<UIVideoBtn> self(this);
    if (BtnOnClick) {
        BtnOnClick->Invoke(m_btnstate == BtnState::Active);
        if (!Alive(self)) {
            return;
        }
    }
    engine::Button::OnPointerClick(eventData);
    if (!Alive(self) || m_btnstate != BtnState::Active) {
        return;
    }
    m_isPlayVideo = true;
    m_PlayVideoTimer = Now() + PLAYVIDEOCD;
    VideoBtnReport::PlayReport(row.ReportLable);
    AdsManager* ads = AdsManager::Instance();
    if (ads == nullptr) {
        return;
    }
    ads->ShowVide(row.videFlag, [self](const std::string& flag, bool success) {
        if (UIVideoBtn* button = self.Get()) {
            button->VideoCallBack(flag, success);
        }
    });
}

void UIVideoBtn::VideoCallBack(const std::string& /*flag*/, bool success) {
    if (!m_videoBtnData) {
        return;
    }
    const VideoBtnData row = *m_videoBtnData;
    if (row.showType == BtnShowType::MultipleShow) {
        m_btnReportState = BtnReportState::None;
        StartRoutine(DelayReport(1.0f));
    }
    if (success) {
        if (!VideoBtnReport::ReportVideoPlayOver(row.videFlag, row.ReportLable)) {
            const engine::Ref<UIVideoBtn> self(this);
            CustomizeReport();
            if (!Alive(self)) {
                return;
            }
        }
    } else {
        VideoBtnReport::FailReport(row.ReportLable);
    }
    if (VideoPlayCallBack) {
        VideoPlayCallBack->Invoke(success);
    }
}

bool UIVideoBtn::CheckCanShowVideo() {
    GetVideoBtnData();
    if (!m_IsCanShowAdsVideo || !m_videoBtnData) {
        return false;
    }
    if (m_videoBtnData->showType != BtnShowType::Condition) {
        return true;
    }
    VideoBtnReport::CreateVideoReport(m_btnReportState);
    const bool ready = SDKExtension::IsOpen(SDKOpenFunction::VideoIsReady, true);
    GetObject()->SetActive(ready);
    m_btnstate = ready ? BtnState::Active : BtnState::ActiveNotClick;
    if (!ready) {
        return false;
    }
    VideoBtnReport::VideoIsReadyReport(m_btnReportState);
    return true;
}

void UIVideoBtn::ResetVideoBtnData(std::int32_t id) {
    if (id == videoID) {
        GameFramework::CLog::Log("设置的ID与已有的ID是一样的=[" + std::to_string(id) + "]");
        return;
    }
    videoID = id;
    GetVideoBtnData();
    if (!m_IsCanShowAdsVideo || !m_videoBtnData) {
        HideObject();
    }
}

void UIVideoBtn::AddVideoBtnEvent(VideoBtnEvent::Listener listener) {
    if (!BtnOnClick) {
        BtnOnClick.emplace();
    }
    BtnOnClick->AddListener(std::move(listener));
}

void UIVideoBtn::AddVideoPlayCallBack(VideoBtnEvent::Listener listener) {
    if (!VideoPlayCallBack) {
        VideoPlayCallBack.emplace();
    }
    VideoPlayCallBack->AddListener(std::move(listener));
}

void UIVideoBtn::RemoveVideoBtnListeners() {
    if (BtnOnClick) {
        BtnOnClick->RemoveAllListeners();
    }
    if (VideoPlayCallBack) {
        VideoPlayCallBack->RemoveAllListeners();
    }
}

}  // namespace QRXSDK
