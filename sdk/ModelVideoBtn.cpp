/*
 * Runs a clickable scene object that offers a video ad. Awake loads the table row for videoID,
 * OnEnable and Start hide the object or set its first state, and Update turns a press and release
 * on it into ClickVideoBtn. That call reports, tells the click listeners and, in state Active,
 * starts the ad, whose end reaches VideoCallBack and the play listeners. A Condition button is
 * hidden in Awake and shown by CheckCanShowVideo. The play cooldown is static and so shared by all
 * buttons.
 */
#include "sdk/ModelVideoBtn.h"

#include <any>
#include <string>
#include <utility>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Ray.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "framework/core/CLog.h"
#include "framework/presentation/UIAudioManager.h"
#include "sdk/AdsManager.h"
#include "sdk/SDKExtension.h"

namespace QRXSDK {
namespace {

constexpr std::string_view kVideoButtonStatus = "VideoButtonStatus";

float Now() {
    return engine::Time::RealtimeSinceStartup();
}

// A reference may still resolve while the button is already marked destroyed, so both are asked.
bool Alive(const engine::Ref<ModelVideoBtn>& self) {
    const ModelVideoBtn* button = self.Get();
    return button != nullptr && !button->IsDestroyed();
}

std::string Seconds(float seconds) {
    std::string text;
    GameFramework::AppendObjectText(text, seconds);
    return text;
}

}  // namespace

TOWER_REGISTER_TYPE(QRXSDK::ModelVideoBtn, type) {
    type.Base<engine::Component>()
        .Field("videoID", &ModelVideoBtn::videoID)
        .Field("AutoCallBtnShow", &ModelVideoBtn::AutoCallBtnShow)
        .Field("UseThisMousDwon", &ModelVideoBtn::UseThisMousDwon);
}

// The play cooldown lives in statics that outlast any single button, so it needs a reset of its
// own.
TOWER_REGISTER_RESET(ModelVideoBtn, [] { ModelVideoBtn::ResetPlayVideoCoolDown(); })

void ModelVideoBtn::ResetPlayVideoCoolDown() {
    m_isPlayVideo = false;
    m_PlayVideoTimer = 0.0f;
}

void ModelVideoBtn::GetVideoBtnData() {
    m_IsCanShowAdsVideo = SDKExtension::IsOpen(SDKOpenFunction::AdsVideo, false);
    m_videoBtnData = VideoBtnManager::GetVideoBtnData(videoID);
}

void ModelVideoBtn::HideObject() {
    GetObject()->SetActive(false);
}

void ModelVideoBtn::Awake() {
    GetVideoBtnData();
    if (m_videoBtnData && m_videoBtnData->showType == BtnShowType::Condition) {
        HideObject();
    }
}

void ModelVideoBtn::OnEnable() {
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

void ModelVideoBtn::Start() {
    if (!m_IsCanShowAdsVideo || !m_videoBtnData) {
        HideObject();
        return;
    }
    if (m_videoBtnData->showType == BtnShowType::Condition) {
        return;
    }
    // m_listening keeps the registration single, so one removal in OnDestroy or
    // OnVideoButtonStatus is enough.
    if (!m_listening) {
        GameFramework::MsgDispatcher::AddEventListener(kVideoButtonStatus,
                                                       {this, &ModelVideoBtn::OnVideoButtonStatus});
        m_listening = true;
    }
    SetButtonState(SDKExtension::IsOpen(SDKOpenFunction::VideoIsReady, true) ? BtnState::Active
                                                                             : BtnState::ActiveNotClick);
}

// A message that arrives after destruction makes the button drop its registration, which holds a
// plain this. "0" hides, "1" marks the button as not ready and "2" as ready; other texts, an empty
// list or a first argument that is not a std::string change nothing.
void ModelVideoBtn::OnVideoButtonStatus(const GameFramework::MsgArgs* args) {
    if (IsDestroyed()) {
        GameFramework::MsgDispatcher::RemoveEventListener(kVideoButtonStatus,
                                                          {this, &ModelVideoBtn::OnVideoButtonStatus});
        m_listening = false;
        return;
    }
    if (args == nullptr || args->empty()) {
        return;
    }
    const std::string* status = std::any_cast<std::string>(&args->front());
    if (status == nullptr) {
        return;
    }
    if (*status == "0") {
        SetButtonState(BtnState::Hide);
    } else if (*status == "1") {
        m_btnstate = BtnState::ActiveNotClick;
        SetGay(true);
    } else if (*status == "2") {
        SetButtonState(BtnState::Active);
    }
}

void ModelVideoBtn::Update() {
    const float now = Now();
    // With an end at 12.0, a frame at 12.0 still blocks and one at 12.1 frees. The flags fall
    // before the pointer is read, so a click in that same frame goes through; TrackPointer stays
    // last because the click may destroy this button.
    if (m_isClickVideo && now > m_ClickVideoTimer) {
        m_isClickVideo = false;
    }
    if (m_isPlayVideo && now > m_PlayVideoTimer) {
        m_isPlayVideo = false;
    }
    TrackPointer();
}

void ModelVideoBtn::OnDestroy() {
    if (m_listening) {
        GameFramework::MsgDispatcher::RemoveEventListener(kVideoButtonStatus,
                                                          {this, &ModelVideoBtn::OnVideoButtonStatus});
        m_listening = false;
    }
    BtnOnClick.reset();
    VideoPlayCallBack.reset();
}

// The collider that is hit must sit on this very object; one on a child does not count. Without a
// main camera the answer is false.
bool ModelVideoBtn::PointerOnThis(engine::Vec2 screen) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return false;
    }
    engine::RaycastHit hit;
    return engine::Physics::Raycast(camera->ScreenPointToRay(screen), &hit) && hit.collider != nullptr &&
           hit.collider->GetObject() == GetObject();
}

// The primary pointer is the first touch while there is one, else the mouse's left button, as
// for the UI.
void ModelVideoBtn::TrackPointer() {
    engine::Vec2 at;
    bool down = false;
    bool up = false;
    bool cancelled = false;
    if (const engine::Touch* touch = engine::Input::GetTouch(0)) {
        at = touch->position;
        down = touch->phase == engine::TouchPhase::Began;
        up = touch->phase == engine::TouchPhase::Ended;
        cancelled = touch->phase == engine::TouchPhase::Canceled;
    } else {
        at = engine::Input::MousePosition();
        down = engine::Input::GetMouseButtonDown(0);
        up = engine::Input::GetMouseButtonUp(0);
    }
    // Down is handled before up, so a press and release seen in one frame still make a click. Both
    // ends are tested: a press here released elsewhere gives none, nor does a press that began
    // elsewhere.
    if (down) {
        m_pressed = PointerOnThis(at);
    }
    if (cancelled) {
        m_pressed = false;
    }
    if (up) {
        const bool click = m_pressed && PointerOnThis(at);
        m_pressed = false;
        if (click) {
            OnMouseUpAsButton();
        }
    }
}

void ModelVideoBtn::OnMouseUpAsButton() {
    if (UseThisMousDwon) {
        engine::Log::Info("点击OnMouseDown");
        ClickVideoBtn();
    }
}

engine::Routine ModelVideoBtn::DelayReport(float seconds) {
    co_await engine::Seconds(seconds);
    VideoBtnReport::CreateVideoReport(m_btnReportState);
    if (SDKExtension::IsOpen(SDKOpenFunction::VideoIsReady, false)) {
        VideoBtnReport::VideoIsReadyReport(m_btnReportState);
    }
}

void ModelVideoBtn::VideoBtnShow(bool IsAvailable) {
    VideoBtnReport::ShowReport(IsAvailable, m_videoBtnData ? m_videoBtnData->ReportLable : std::string());
}

void ModelVideoBtn::SetButtonState(BtnState state) {
    m_btnstate = state;
    switch (state) {
        case BtnState::Active:
            SetGay(false);
            // Only a button already reported as created reports readiness here; before that,
            // DelayReport does it after its wait.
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

void ModelVideoBtn::PlayAudio() {
    GameFramework::UIAudioManager::Instance().Play(GameFramework::AudioCompositeType::Parallel,
                                                   {m_videoBtnData->AudioId});
}

void ModelVideoBtn::SetGay(bool /*gray*/) {}

void ModelVideoBtn::CustomizeReport() {}

void ModelVideoBtn::ClickVideoBtn() {
    if (!m_IsCanShowAdsVideo || !m_videoBtnData) {
        return;
    }
    // The sound comes before the cooldown checks, so a blocked click is heard too, but it extends
    // neither cooldown.
    PlayAudio();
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
    // A copy, because a click listener may call ResetVideoBtnData and replace the row while it is
    // still needed below.
    const VideoBtnData row = *m_videoBtnData;
    VideoBtnReport::ClickReport(row.ReportLable);

    // Listeners run the game's code, which may destroy this button.
    const engine::Ref<ModelVideoBtn> self(this);
    if (BtnOnClick) {
        // Listeners hear of clicks in any state, with true only for Active. The state is tested
        // again afterwards, since a listener may have changed it.
        BtnOnClick->Invoke(m_btnstate == BtnState::Active);
        if (!Alive(self)) {
            return;
        }
    }
    if (m_btnstate != BtnState::Active) {
        return;
    }
    m_isPlayVideo = true;
    // Read afresh, because the listeners may have used up time since now was taken.
    m_PlayVideoTimer = Now() + PLAYVIDEOCD;
    VideoBtnReport::PlayReport(row.ReportLable);
    AdsManager* ads = AdsManager::Instance();
    if (ads == nullptr) {
        return;
    }
    // The answer may come after the button is gone, so the lambda holds a reference instead of
    // this and then does nothing.
    ads->ShowVide(row.videFlag, [self](const std::string& flag, bool success) {
        if (ModelVideoBtn* button = self.Get()) {
            button->VideoCallBack(flag, success);
        }
    });
}

void ModelVideoBtn::VideoCallBack(const std::string& /*flag*/, bool success) {
    if (!m_videoBtnData) {
        return;
    }
    const VideoBtnData row = *m_videoBtnData;
    if (row.showType == BtnShowType::MultipleShow) {
        // Set back before DelayReport starts, so the next showing begins its reports over.
        m_btnReportState = BtnReportState::None;
        StartRoutine(DelayReport(1.0f));
    }
    if (success) {
        // CustomizeReport is the fallback when ReportVideoPlayOver answers false, and the button
        // may be gone after it. The listeners come last and hear of failures too.
        if (!VideoBtnReport::ReportVideoPlayOver(row.videFlag, row.ReportLable)) {
            const engine::Ref<ModelVideoBtn> self(this);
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

// For a Condition button this is both question and action: it shows or hides the object and sets
// m_btnstate, which Start leaves alone for that type. Other types answer true without asking
// whether a video is ready.
bool ModelVideoBtn::CheckCanShowVideo() {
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

void ModelVideoBtn::ResetVideoBtnData(std::int32_t id) {
    if (id == videoID) {
        GameFramework::CLog::Log("设置的ID与已有的ID是一样的=[" + std::to_string(id) + "]");
        return;
    }
    videoID = id;
    GetVideoBtnData();
    // This step can only hide: a valid new row does not show a hidden object, and button and
    // report state carry over.
    if (!m_IsCanShowAdsVideo || !m_videoBtnData) {
        HideObject();
    }
}

// The event is created with its first listener; until then ClickVideoBtn skips the call.
void ModelVideoBtn::AddVideoBtnEvent(VideoBtnEvent::Listener listener) {
    if (!BtnOnClick) {
        BtnOnClick.emplace();
    }
    BtnOnClick->AddListener(std::move(listener));
}

void ModelVideoBtn::AddVideoPlayCallBack(VideoBtnEvent::Listener listener) {
    if (!VideoPlayCallBack) {
        VideoPlayCallBack.emplace();
    }
    VideoPlayCallBack->AddListener(std::move(listener));
}

// Empties the events but keeps the event objects; OnDestroy drops the objects themselves.
void ModelVideoBtn::RemoveVideoBtnListeners() {
    if (BtnOnClick) {
        BtnOnClick->RemoveAllListeners();
    }
    if (VideoPlayCallBack) {
        VideoPlayCallBack->RemoveAllListeners();
    }
}

}  // namespace QRXSDK
