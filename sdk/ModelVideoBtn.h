#pragma once

#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "framework/core/MsgDispatcher.h"
#include "sdk/IQRXVideoBtn.h"
#include "sdk/UIVideoBtn.h"
#include "sdk/VideoBtnManager.h"

namespace QRXSDK {

// A rewarded-video button on a 3D object, clicked through its collider: pressed and released on
// the object (the primary pointer, cast from the main camera). It works as the UI video button,
// except that it follows readiness through the message "VideoButtonStatus" instead of the SDK
// manager's binding, always plays its sound, and has a play cool-down of its own class, so that a
// UI video does not block it. Main thread only.
class ModelVideoBtn : public engine::Component, public IQRXVideoBtn {
public:
    static constexpr int PLAYVIDEOCD = 5;
    static constexpr int CLICKBTNCD = 1;

    // The row of the video-button table; set on the object in the scene or template.
    std::int32_t videoID = 0;
    // Report the showing each time the object becomes active.
    bool AutoCallBtnShow = true;
    // A click on the object starts the video flow.
    bool UseThisMousDwon = true;

    BtnState btnstate() const { return m_btnstate; }
    void btnstate(BtnState state) { m_btnstate = state; }
    BtnReportState btnReportState() const { return m_btnReportState; }
    bool IsCanShowAdsVideo() const { return m_IsCanShowAdsVideo; }
    const std::optional<VideoBtnData>& videoBtnData() const { return m_videoBtnData; }

    void SetButtonState(BtnState state) override;
    void VideoBtnShow(bool IsAvailable) override;
    virtual void CustomizeReport();

    // For a Condition row: shows the button exactly when a video is ready (asked afresh).
    // Whether the button can be used. The row is the one it has.
    bool CheckCanShowVideo();
    void ResetVideoBtnData(std::int32_t id);

    void AddVideoBtnEvent(VideoBtnEvent::Listener listener);
    void AddVideoPlayCallBack(VideoBtnEvent::Listener listener);
    void RemoveVideoBtnListeners();

    // The click flow: the sound, the cool-downs, the click report, the listeners and, while
    // Active, the video request.
    void ClickVideoBtn();

    static bool IsPlayVideoCoolingDown() { return m_isPlayVideo; }
    static void ResetPlayVideoCoolDown();

protected:
    void Start() override;
    virtual void PlayAudio();
    // A press and release on this object's collider.
    virtual void OnMouseUpAsButton();
    virtual void SetGay(bool gray);
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void GetVideoBtnData();
    void HideObject();
    // The object under the primary pointer is this one.
    bool PointerOnThis(engine::Vec2 screen) const;
    void TrackPointer();
    void OnVideoButtonStatus(const GameFramework::MsgArgs* args);
    engine::Routine DelayReport(float seconds);
    void VideoCallBack(const std::string& flag, bool success);

    std::optional<VideoBtnData> m_videoBtnData;
    BtnState m_btnstate = BtnState::Hide;
    BtnReportState m_btnReportState = BtnReportState::None;
    bool m_IsCanShowAdsVideo = true;
    std::optional<VideoBtnEvent> BtnOnClick;
    std::optional<VideoBtnEvent> VideoPlayCallBack;
    bool m_isClickVideo = false;
    float m_ClickVideoTimer = 0.0f;
    bool m_listening = false;
    bool m_pressed = false;
    static inline bool m_isPlayVideo = false;
    static inline float m_PlayVideoTimer = 0.0f;
};

}  // namespace QRXSDK
