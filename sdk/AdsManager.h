#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/PlatformMessages.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vec2.h"
#include "engine/ui/RectTransform.h"
#include "sdk/VideFlag.h"

namespace QRXSDK {

// The advertising manager of the SDK bridge, a component on the SDK object: banner,
// interstitials, rewarded videos, feed ads over a placeholder panel and the remove-ads state. The
// static pass-throughs call the platform only while the SDK is not ignored; otherwise a command
// does nothing and a query answers false, 0 or 0.0. Main thread only.
class AdsManager final : public engine::Component, public engine::MessageReceiver {
public:
    using VideoPlayAction = std::function<void(const std::string& videFlag, bool success)>;
    using InterstPlayCallBack = std::function<void(bool played)>;
    using InterstCloseCallBack = std::function<void()>;

    // How long a requested video may stay unanswered (real seconds) before it counts as failed:
    // the unscaled timers stop while a video is watched and must not stop for ever.
    static constexpr float kVideoAnswerTimeout = 120.0f;
    // Seconds between two accepted video requests.
    static constexpr float kVideoRequestInterval = 10.0f;

    // The component once it has woken; null before (the scene switches check).
    static AdsManager* Instance();

    // The game's name and mode as the ads report them ("game,mode"); the analytics manager sets it
    // on each mode change. Sent with every interstitial request.
    std::string GameName = "SDKTest";
    // Whether a watched video is counted; each later start of the bridge switches it off.
    static inline bool IsOpenAdsRepory = false;
    // The platform run time before which no interstitial is shown.
    float FirstInterstTimes = 0.0f;
    // The earliest real time at which the next video request is taken.
    float ShowVideoInterval = 0.0f;
    // The feed ad's colours (red, green, blue) of its title, action background and action text.
    std::array<std::int32_t, 3> TitleColor{};
    std::array<std::int32_t, 3> ActionBackgroundColor{};
    std::array<std::int32_t, 3> ActionColor{};
    std::int32_t InformationFlowscene = 2;
    std::int32_t InformationFlowID = 99;
    // The last feed ad was laid out with the second layout.
    bool isUseNewInfoFlow = false;
    // The platform's id of the feed ad on screen; -1 when none.
    std::int32_t currInformationFlowId = -1;
    engine::Ref<engine::RectTransform> LstInformationFlowRoot;

    // Banner and remove-ads.
    void ShowBanner(std::int32_t Pos, bool filterHighMemorySDK);
    void HideBanner();
    void SetRemoveAds_M();

    // Interstitials; nothing (and no callback) while ads are removed.
    void ShowInterst();
    void ShowInterst(InterstCloseCallBack closeCallBack, InterstPlayCallBack playCallBack);
    void SetFirstInterstTimes(float seconds) { FirstInterstTimes = seconds; }

    // Rewarded videos.
    static bool IsCanShowVideo();
    static bool isVideoReady();
    // Requests a video; the callback gets the flag's number as text and whether it was watched to
    // the end, once. A request within 10 s of the last accepted one is dropped silently.
    void ShowVide(VideFlag videFlag, VideoPlayAction CallBack);

    // Feed ads over a placeholder panel; each answers the platform's id of the ad, or -1.
    void SetInformationFlowUIColor(std::int32_t titleColorR, std::int32_t titleColorG,
                                   std::int32_t titleColorB, std::int32_t actionBackgroundColorR,
                                   std::int32_t actionBackgroundColorG, std::int32_t actionBackgroundColorB,
                                   std::int32_t actionColorR, std::int32_t actionColorG,
                                   std::int32_t actionColorB);
    std::int32_t ShowInformationFlow(engine::RectTransform* root);
    std::int32_t ShowInformationFlowNew(engine::RectTransform* root);
    void RemoveInformationFlow(std::int32_t id);
    // The platform rectangle (x, y from the top edge, width, height) of a UI rectangle's screen
    // corners given top-left, bottom-left, top-right, bottom-right.
    static std::array<std::int32_t, 4> CalculationPlatformRect(const std::array<engine::Vec2, 4>& corners);

    // The screen changed size: a feed ad on screen is laid out again.
    static void NotifyScreenSizeChanged();

    // Platform pass-throughs.
    static void ShowBannerStatic(std::int32_t pos);
    static void ShowBannerStatic(std::int32_t pos, bool filterHighMemorySDK);
    static void HideBannerStatic();
    static void ShowInterstitialStatic(const std::string& game);
    static bool IsShowVideoStatic();
    static bool IsVideoReadyStatic();
    static void ShowVideoStatic(std::int32_t flag);
    static std::int32_t GetAdsStatusStatic(std::int32_t scene, std::int32_t id);
    static std::int32_t ShowAdsStatic(std::int32_t scene, std::int32_t id,
                                      const std::vector<std::int32_t>& rootRect,
                                      const std::vector<std::int32_t>& pictureRect,
                                      const std::vector<std::int32_t>& footerRect,
                                      const std::vector<std::int32_t>& titleColor,
                                      const std::vector<std::int32_t>& actionBackgroundColor,
                                      const std::vector<std::int32_t>& actionColor);
    static void RemoveAdsWidgetStatic(std::int32_t index);
    static void SetAdsVisibleStatic(std::int32_t index, bool visible);
    static void SetRemoveAdsStatic();
    static std::int32_t GetRemoveAdsState();
    static bool IsOpenRemoveAds();
    static void SetRestoreAdsStatic();
    static std::int32_t GetVideoStatus();
    static float GetBannerSizeScale(std::int32_t pos);
    static bool DelayShowBigAdsStatic();
    static void RequestGameOverBigAdsStatic();

    // Platform callbacks, each with the platform's JSON text.
    void nativeInterstitialResultCallback(const std::string& data);
    void nativeInterstitialCloseCallback();
    void afterVideo(const std::string& data);
    void setVideoButtonStatus(const std::string& data);
    void requestGameOverBigAdsCallback(const std::string& data);

    bool ReceiveMessage(std::string_view method, const std::string& text) override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine ShowVideRoutine(VideFlag videFlag, VideoPlayAction CallBack);
    engine::Routine VideoAnswerTimeout(std::uint64_t request);
    engine::Routine RelayoutInformationFlow();
    std::int32_t ShowAds(engine::RectTransform* root, engine::RectTransform* picture,
                         engine::RectTransform* footer);
    void HideSnowflake();

    VideoPlayAction videoPlayAction;
    InterstPlayCallBack m_InterstPlayCallBack;
    InterstCloseCallBack m_InterstCloseCallBack;
    // Counts accepted video requests, so a time-out knows whether its request is still open.
    std::uint64_t videoRequest = 0;
};

}  // namespace QRXSDK
