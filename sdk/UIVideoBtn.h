#pragma once

#include <cstdint>
#include <optional>

#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"
#include "sdk/IQRXVideoBtn.h"
#include "sdk/VideoBtnManager.h"

namespace QRXSDK {

// A button's event with one bool: for a click, whether the button was Active; for a video's end,
// whether it was watched to the end.
using VideoBtnEvent = engine::UiEvent<bool>;

// A rewarded-video button of the UI: it names a row of the video-button table, follows the
// platform's video readiness (Hide, ActiveNotClick, Active), guards against double clicks (1 s,
// this button) and repeated videos (5 s, every UI video button), requests the video and reports
// each step. Listeners hear the clicks and the videos' ends. Main thread only.
class UIVideoBtn : public engine::Button, public IQRXVideoBtn {
public:
    static constexpr int PLAYVIDEOCD = 5;
    static constexpr int CLICKBTNCD = 1;

    // The row of the video-button table; set on the object in the scene or template.
    std::int32_t videoID = 0;
    // Report the showing each time the object becomes active.
    bool AutoCallBtnShow = true;

    BtnState btnstate() const { return m_btnstate; }
    void btnstate(BtnState state) { m_btnstate = state; }
    BtnReportState btnReportState() const { return m_btnReportState; }
    bool IsCanShowAdsVideo() const { return m_IsCanShowAdsVideo; }
    const std::optional<VideoBtnData>& videoBtnData() const { return m_videoBtnData; }

    // The readiness pushed by the SDK manager; nothing without a row.
    void SetButtonState(BtnState state) override;
    void VideoBtnShow(bool IsAvailable) override;

    // For a Condition row: shows the button exactly when a video is ready (asked afresh).
    // Whether the button can be used.
    bool CheckCanShowVideo();
    // Points the button at another row; hidden when it has none or videos are off.
    void ResetVideoBtnData(std::int32_t id);

    void AddVideoBtnEvent(VideoBtnEvent::Listener listener);
    void AddVideoPlayCallBack(VideoBtnEvent::Listener listener);
    void RemoveVideoBtnListeners();

    // The click flow: the sound, the cool-downs, the click report, the listeners, the button's own
    // click listeners and, while Active, the video request.
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // The class's play cool-down, shared by every UI video button.
    static bool IsPlayVideoCoolingDown() { return m_isPlayVideo; }
    static void ResetPlayVideoCoolDown();

protected:
    virtual void PlayAudio();
    // Greys the button, or not.
    virtual void SetGay(bool gray);
    // The report of a derived button for rows without a label.
    virtual void CustomizeReport();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void GetVideoBtnData();
    void HideObject();

private:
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
    static inline bool m_isPlayVideo = false;
    static inline float m_PlayVideoTimer = 0.0f;
};

}  // namespace QRXSDK
