#include "sdk/AdsManager.h"

#include <charconv>
#include <utility>

#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/AppSetting.h"
#include "framework/core/CLog.h"
#include "framework/core/GlobalData.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/resources/OutletObjects.h"
#include "sdk/AndroidClass.h"
#include "sdk/PlatformCalls.h"
#include "sdk/QRXSDKManager.h"
#include "sdk/ReportManager.h"
#include "sdk/SDKExtension.h"
#include "sdk/SDKToolManager.h"
#include "sdk/Util.h"

namespace QRXSDK {
namespace {

using GameFramework::CLog;

engine::Ref<AdsManager>& InstanceRef() {
    static engine::Ref<AdsManager> instance;
    return instance;
}

bool Ignored() {
    return QRXSDKManager::IsIgnoreSDK();
}

bool VersionPackage() {
    return GameFramework::AppSetting::IsVersionPackage;
}

float Now() {
    return engine::Time::RealtimeSinceStartup();
}

// The platform's run time, in the unit of the first-interstitial time.
float PlatformRunTime() {
    return static_cast<float>(SDKToolManager::GetDurationTimeStatic());
}

std::string FlagText(VideFlag flag) {
    return std::to_string(static_cast<std::int32_t>(flag));
}

std::string Text(float value) {
    std::string out;
    GameFramework::AppendObjectText(out, value);
    return out;
}

engine::SceneObject* Child(engine::RectTransform* parent, std::string_view name) {
    if (parent == nullptr) {
        return nullptr;
    }
    engine::Transform* child = parent->GetTransform()->Find(name);
    return child != nullptr ? child->GetObject() : nullptr;
}

void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

void SetImage(engine::SceneObject* object, bool on) {
    if (object == nullptr) {
        return;
    }
    if (engine::Image* image = object->GetComponent<engine::Image>()) {
        image->SetEnabled(on);
    }
}

void SetTextAlpha(engine::Text* text, float alpha) {
    if (text != nullptr) {
        engine::Color color = text->GetColor();
        color.a = alpha;
        text->SetColor(color);
    }
}

engine::RectTransform* RectOf(engine::SceneObject* object) {
    return object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
}

// The text under "PictureRect" that the first layout fades in and out.
engine::Text* PictureText(engine::SceneObject* picture) {
    return picture != nullptr ? picture->GetComponentInChildren<engine::Text>(true) : nullptr;
}

std::int32_t ParseInt(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

std::vector<std::int32_t> List(const std::array<std::int32_t, 3>& colour) {
    return {colour.begin(), colour.end()};
}

}  // namespace

TOWER_REGISTER_RESET(AdsManager, [] {
    InstanceRef() = nullptr;
    AdsManager::IsOpenAdsRepory = false;
})

AdsManager* AdsManager::Instance() {
    return InstanceRef().Get();
}

void AdsManager::Awake() {
    InstanceRef() = this;
}

bool AdsManager::ReceiveMessage(std::string_view method, const std::string& text) {
    if (method == "nativeInterstitialResultCallback") {
        nativeInterstitialResultCallback(text);
    } else if (method == "nativeInterstitialCloseCallback") {
        nativeInterstitialCloseCallback();
    } else if (method == "afterVideo") {
        afterVideo(text);
    } else if (method == "setVideoButtonStatus") {
        setVideoButtonStatus(text);
    } else if (method == "requestGameOverBigAdsCallback") {
        requestGameOverBigAdsCallback(text);
    } else {
        return false;
    }
    return true;
}

// --- Banner and remove-ads ---

void AdsManager::ShowBanner(std::int32_t Pos, bool filterHighMemorySDK) {
    if (IsOpenRemoveAds()) {
        return;
    }
    ShowBannerStatic(Pos, filterHighMemorySDK);
}

void AdsManager::HideBanner() {
    HideBannerStatic();
}

void AdsManager::SetRemoveAds_M() {
    if (GetRemoveAdsState() == 1) {
        CLog::LogCode("Ads:已经处于去广告状态了");
        return;
    }
    SetRemoveAdsStatic();
}

// --- Interstitials ---

void AdsManager::ShowInterst() {
    ShowInterst(nullptr, nullptr);
}

void AdsManager::ShowInterst(InterstCloseCallBack closeCallBack, InterstPlayCallBack playCallBack) {
    if (IsOpenRemoveAds()) {
        return;
    }
    m_InterstCloseCallBack = std::move(closeCallBack);
    m_InterstPlayCallBack = std::move(playCallBack);
    const float runTime = PlatformRunTime();
    const bool show = runTime >= FirstInterstTimes;
    CLog::LogCode("Ads:App运行时长为[" + Text(runTime) + "],设置的插屏第一次显示时间为[" +
                  Text(FirstInterstTimes) + "] 是否显示插屏[" + (show ? "True" : "False") + "]");
    if (show) {
        ShowInterstitialStatic(GameName);
    } else if (m_InterstPlayCallBack) {
        const InterstPlayCallBack play = m_InterstPlayCallBack;
        play(false);
    }
}

void AdsManager::nativeInterstitialResultCallback(const std::string& data) {
    CLog::Log("Ads:收到插屏打开结果回调：" + data);
    const std::optional<nlohmann::json> parsed = Util::DataParse(data);
    if (m_InterstPlayCallBack) {
        // A copy: the callback may request the next interstitial.
        const InterstPlayCallBack play = m_InterstPlayCallBack;
        play(Util::GetText(parsed, "result") == "1");
    }
}

void AdsManager::nativeInterstitialCloseCallback() {
    CLog::Log("Ads:收到插屏关闭回调");
    if (m_InterstCloseCallBack) {
        const InterstCloseCallBack close = m_InterstCloseCallBack;
        close();
    }
}

// --- Rewarded videos ---

bool AdsManager::IsCanShowVideo() {
    return VersionPackage() || IsShowVideoStatic();
}

bool AdsManager::isVideoReady() {
    if (VersionPackage()) {
        return true;
    }
    return SDKExtension::IsOpen(SDKOpenFunction::DesignMode, false) && IsVideoReadyStatic();
}

void AdsManager::ShowVide(VideFlag videFlag, VideoPlayAction CallBack) {
    const float now = Now();
    if (now < ShowVideoInterval) {
        return;
    }
    ShowVideoInterval = now + kVideoRequestInterval;
    StartRoutine(ShowVideRoutine(videFlag, std::move(CallBack)));
}

engine::Routine AdsManager::ShowVideRoutine(VideFlag videFlag, VideoPlayAction CallBack) {
    co_await engine::RealSeconds(0.2f);
    videoPlayAction = std::move(CallBack);
    const std::string flag = FlagText(videFlag);
    const bool watchOnPlatform = !VersionPackage() && (GameFramework::GlobalData::IsReleaseVersion() ||
                                                       !GameFramework::GlobalData::JumpVideo());
    if (!watchOnPlatform) {
        // Counted as watched without the platform; the pending callback is used up here.
        VideoPlayAction action = std::exchange(videoPlayAction, nullptr);
        if (action) {
            action(flag, true);
        }
        co_return;
    }
    GameFramework::GlobalData::IsLookVideo = true;
    const std::uint64_t request = ++videoRequest;
    ShowVideoStatic(static_cast<std::int32_t>(videFlag));
    StartRoutine(VideoAnswerTimeout(request));
}

engine::Routine AdsManager::VideoAnswerTimeout(std::uint64_t request) {
    co_await engine::RealSeconds(kVideoAnswerTimeout);
    if (request != videoRequest || !videoPlayAction) {
        co_return;
    }
    // The phone never answered: the video counts as not watched, and a late answer grants nothing.
    GameFramework::GlobalData::IsLookVideo = false;
    engine::Log::Warning("Ads:视频回调超时，按未看完处理");
    VideoPlayAction action = std::exchange(videoPlayAction, nullptr);
    action("", false);
}

void AdsManager::afterVideo(const std::string& data) {
    GameFramework::GlobalData::IsLookVideo = false;
    const std::optional<nlohmann::json> parsed = Util::DataParse(data);
    const std::string flag = Util::GetText(parsed, "videoFlag");
    const std::string result = Util::GetText(parsed, "result");
    engine::Log::Info("Ads:解析视频回调：videoFlag[" + flag + "] result[" + result + "] ");
    if (result == "0" && IsOpenAdsRepory) {
        if (ReportManager* report = ReportManager::Instance()) {
            report->ReportVideo(flag);
        }
    }
    // Used once: a second answer to the same request grants nothing.
    VideoPlayAction action = std::exchange(videoPlayAction, nullptr);
    if (action) {
        action(flag, result == "0");
    }
}

void AdsManager::setVideoButtonStatus(const std::string& data) {
    const std::string status = Util::GetText(Util::DataParse(data), "status");
    engine::Log::Info("Ads:收到插件视频按钮状态：status[" + status + "]");
    QRXSDKManager* manager = QRXSDKManager::Instance();
    if (!manager->IsInstance) {
        return;
    }
    const bool ready = status == "2" && SDKExtension::IsOpen(SDKOpenFunction::DesignMode, false);
    if (VersionPackage()) {
        return;
    }
    manager->ChangeVideoBtnState(ready);
    GameFramework::MsgDispatcher::SendMessage("VideoButtonStatus", GameFramework::MsgArgs{status});
}

// --- Feed ads ---

void AdsManager::SetInformationFlowUIColor(std::int32_t titleColorR, std::int32_t titleColorG,
                                           std::int32_t titleColorB, std::int32_t actionBackgroundColorR,
                                           std::int32_t actionBackgroundColorG,
                                           std::int32_t actionBackgroundColorB, std::int32_t actionColorR,
                                           std::int32_t actionColorG, std::int32_t actionColorB) {
    TitleColor = {titleColorR, titleColorG, titleColorB};
    ActionBackgroundColor = {actionBackgroundColorR, actionBackgroundColorG, actionBackgroundColorB};
    ActionColor = {actionColorR, actionColorG, actionColorB};
}

std::int32_t AdsManager::ShowInformationFlow(engine::RectTransform* root) {
    LstInformationFlowRoot = root;
    isUseNewInfoFlow = false;
    if (root == nullptr) {
        return -1;
    }
    engine::SceneObject* picture = Child(root, "PictureRect");
    engine::SceneObject* footer = Child(root, "FooterRect");
    engine::SceneObject* mask = Child(RectOf(picture), "PictureMask");
    if (mask == nullptr && picture != nullptr) {
        mask = engine::SceneObject::Create("PictureMask", picture->GetTransform());
        engine::RectTransform* rect = engine::RectTransform::Require(mask);
        mask->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
        mask->AddComponent<engine::Image>();
    }
    engine::Text* text = PictureText(picture);
    SetTextAlpha(text, 0.0f);
    SetActive(Child(root, "SnowflakeImg"), false);

    const std::int32_t status =
        IsOpenRemoveAds() ? 0 : GetAdsStatusStatic(InformationFlowscene, InformationFlowID);
    CLog::LogCode("Ads:信息流状态=====" + std::to_string(status));
    switch (status) {
        case 0:
            SetImage(picture, true);
            SetActive(mask, false);
            SetImage(footer, false);
            return -1;
        case 1:
            SetImage(picture, false);
            SetActive(mask, true);
            SetImage(footer, false);
            break;
        case 2:
            SetImage(picture, false);
            SetActive(mask, true);
            SetImage(footer, true);
            break;
        case 3:
            SetImage(picture, true);
            SetActive(mask, false);
            SetImage(footer, true);
            SetTextAlpha(text, 1.0f);
            break;
        default:
            break;
    }
    return ShowAds(root, RectOf(picture), RectOf(footer));
}

std::int32_t AdsManager::ShowInformationFlowNew(engine::RectTransform* root) {
    LstInformationFlowRoot = root;
    isUseNewInfoFlow = true;
    if (root == nullptr) {
        return -1;
    }
    const GameFramework::OutletObjects outlets(root->GetObject());
    engine::SceneObject* afterAd = outlets.GetGameObject("afterAd");
    engine::SceneObject* picture = outlets.GetGameObject("PictureRect");
    engine::SceneObject* footer = outlets.GetGameObject("FooterRect");
    engine::SceneObject* mask = outlets.GetGameObject("PictureMask");
    SetActive(afterAd, false);
    SetActive(outlets.GetGameObject("SnowflakeImg"), false);

    std::int32_t status = 0;
    if (IsOpenRemoveAds()) {
        CLog::LogCode("Ads:去除广告，信息流状态设置成0");
    } else {
        status = GetAdsStatusStatic(InformationFlowscene, InformationFlowID);
    }
    CLog::LogCode("Ads:信息流状态=====" + std::to_string(status));
    switch (status) {
        case 0:
            SetActive(picture, true);
            SetActive(mask, false);
            SetActive(footer, false);
            return -1;
        case 1:
            SetActive(picture, false);
            SetActive(mask, true);
            SetActive(footer, false);
            break;
        case 2:
            SetActive(picture, false);
            SetActive(mask, true);
            SetActive(footer, true);
            break;
        case 3:
            SetActive(picture, true);
            SetActive(mask, false);
            SetActive(footer, true);
            SetActive(afterAd, true);
            break;
        default:
            break;
    }
    return ShowAds(root, RectOf(picture), RectOf(footer));
}

std::int32_t AdsManager::ShowAds(engine::RectTransform* root, engine::RectTransform* picture,
                                 engine::RectTransform* footer) {
    engine::Canvas* canvas = root->GetComponentInParent<engine::Canvas>(true);
    const engine::Camera* camera = canvas != nullptr ? canvas->RootCanvas()->EventCamera() : nullptr;
    // Screen corners come bottom-left, top-left, top-right, bottom-right.
    const auto platformRect = [camera](const engine::RectTransform* rect) {
        if (rect == nullptr) {
            return std::array<std::int32_t, 4>{};
        }
        const std::array<engine::Vec2, 4> c = rect->ScreenCorners(camera);
        return CalculationPlatformRect({c[1], c[0], c[2], c[3]});
    };
    const std::array<std::int32_t, 4> rootRect = platformRect(root);
    std::array<std::int32_t, 4> pictureRect = platformRect(picture);
    std::array<std::int32_t, 4> footerRect = platformRect(footer);
    for (std::array<std::int32_t, 4>* rect : {&pictureRect, &footerRect}) {
        (*rect)[0] -= rootRect[0];
        (*rect)[1] -= rootRect[1];
    }
    currInformationFlowId =
        ShowAdsStatic(InformationFlowscene, InformationFlowID, {rootRect.begin(), rootRect.end()},
                      {pictureRect.begin(), pictureRect.end()}, {footerRect.begin(), footerRect.end()},
                      List(TitleColor), List(ActionBackgroundColor), List(ActionColor));
    return currInformationFlowId;
}

std::array<std::int32_t, 4> AdsManager::CalculationPlatformRect(const std::array<engine::Vec2, 4>& corners) {
    const engine::Vec2 topLeft = corners[0];
    const engine::Vec2 bottomLeft = corners[1];
    const engine::Vec2 topRight = corners[2];
    const float height = static_cast<float>(engine::Screen::Height());
    return {static_cast<std::int32_t>(topLeft.x), static_cast<std::int32_t>(height - topLeft.y),
            static_cast<std::int32_t>(topRight.x - topLeft.x),
            static_cast<std::int32_t>(topLeft.y - bottomLeft.y)};
}

void AdsManager::RemoveInformationFlow(std::int32_t id) {
    if (id < 0) {
        return;
    }
    CLog::LogCode("Ads:InformationFlow====移除信息流[" + std::to_string(currInformationFlowId) + "]");
    RemoveAdsWidgetStatic(currInformationFlowId);
    currInformationFlowId = -1;
}

void AdsManager::requestGameOverBigAdsCallback(const std::string& data) {
    CLog::LogCode("Ads:requestGameOverBigAdsCallback" + data);
    const std::int32_t result = ParseInt(Util::GetText(Util::DataParse(data), "result"));
    if (currInformationFlowId < 0) {
        CLog::Log("Ads:请求移除信息流失败，信息流ID为小于0");
        return;
    }
    if (result != 3) {
        HideSnowflake();
        return;
    }
    if (engine::RectTransform* root = LstInformationFlowRoot.Get()) {
        if (isUseNewInfoFlow) {
            const GameFramework::OutletObjects outlets(root->GetObject());
            SetActive(outlets.GetGameObject("PictureRect"), true);
            SetActive(outlets.GetGameObject("PictureMask"), false);
            SetActive(outlets.GetGameObject("FooterRect"), false);
            SetActive(outlets.GetGameObject("afterAd"), false);
        } else {
            engine::SceneObject* picture = Child(root, "PictureRect");
            SetImage(picture, true);
            SetActive(Child(RectOf(picture), "PictureMask"), false);
            SetImage(Child(root, "FooterRect"), false);
            SetTextAlpha(PictureText(picture), 0.0f);
        }
    }
    RemoveAdsWidgetStatic(currInformationFlowId);
    // The widget is gone: a later remove or screen-size change must not name it again.
    currInformationFlowId = -1;
}

void AdsManager::NotifyScreenSizeChanged() {
    AdsManager* ads = Instance();
    if (ads == nullptr || ads->currInformationFlowId < 0 || ads->LstInformationFlowRoot.Get() == nullptr) {
        CLog::LogCode("Ads:InformationFlow====信息流还没有显示，不用处理分辨率变化导致信息流错位问题");
        return;
    }
    ads->StartRoutine(ads->RelayoutInformationFlow());
}

engine::Routine AdsManager::RelayoutInformationFlow() {
    co_await engine::Seconds(0.2f);
    CLog::LogCode("Ads:InformationFlow====屏幕分辨率发生变化,关闭信息流。重新打开一次" +
                  std::to_string(engine::Screen::Height()) + "," + std::to_string(engine::Screen::Width()));
    const bool newLayout = isUseNewInfoFlow;
    RemoveInformationFlow(currInformationFlowId);
    // Shown again in the layout it was shown with.
    engine::RectTransform* root = LstInformationFlowRoot.Get();
    if (newLayout) {
        ShowInformationFlowNew(root);
    } else {
        ShowInformationFlow(root);
    }
}

void AdsManager::HideSnowflake() {
    engine::RectTransform* root = LstInformationFlowRoot.Get();
    if (root == nullptr) {
        return;
    }
    if (isUseNewInfoFlow) {
        SetActive(GameFramework::OutletObjects(root->GetObject()).GetGameObject("SnowflakeImg"), false);
    } else {
        SetActive(Child(root, "SnowflakeImg"), false);
    }
}

void AdsManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) {
        HideSnowflake();
    }
}

// --- Platform pass-throughs ---

void AdsManager::ShowBannerStatic(std::int32_t pos) {
    if (!Ignored()) {
        PlatformCalls::Command(AndroidClass::AdsManagerTemplate, "showBannerStatic", {{"pos", pos}});
    }
}

void AdsManager::ShowBannerStatic(std::int32_t pos, bool filterHighMemorySDK) {
    if (!Ignored()) {
        PlatformCalls::Command(AndroidClass::AdsManagerTemplate, "showBannerStatic",
                               {{"pos", pos}, {"filterHighMemorySDK", filterHighMemorySDK}});
    }
}

void AdsManager::HideBannerStatic() {
    if (!Ignored()) {
        PlatformCalls::Command(AndroidClass::AdsManagerTemplate, "hideBannerStatic");
    }
}

void AdsManager::ShowInterstitialStatic(const std::string& game) {
    if (!Ignored()) {
        PlatformCalls::Command(AndroidClass::AdsManagerTemplate, "showInterstitialStatic", {{"game", game}});
    }
}

bool AdsManager::IsShowVideoStatic() {
    return !Ignored() && PlatformCalls::QueryBool(AndroidClass::AdsManagerTemplate, "isShowVideoStatic");
}

bool AdsManager::IsVideoReadyStatic() {
    return !Ignored() && PlatformCalls::QueryBool(AndroidClass::AdsManagerTemplate, "isVideoReadyStatic");
}

void AdsManager::ShowVideoStatic(std::int32_t flag) {
    if (!Ignored()) {
        PlatformCalls::Command(AndroidClass::AdsManagerTemplate, "showVideoStatic", {{"flag", flag}}, ":  ");
    }
}

std::int32_t AdsManager::GetAdsStatusStatic(std::int32_t scene, std::int32_t id) {
    if (Ignored()) {
        return 0;
    }
    return PlatformCalls::QueryInt(AndroidClass::Cocos2dxAdsViewHelper, "getAdsStatusStatic",
                                   {{"scene", scene}, {"id", id}});
}

std::int32_t AdsManager::ShowAdsStatic(std::int32_t scene, std::int32_t id,
                                       const std::vector<std::int32_t>& rootRect,
                                       const std::vector<std::int32_t>& pictureRect,
                                       const std::vector<std::int32_t>& footerRect,
                                       const std::vector<std::int32_t>& titleColor,
                                       const std::vector<std::int32_t>& actionBackgroundColor,
                                       const std::vector<std::int32_t>& actionColor) {
    if (Ignored()) {
        return 0;
    }
    return PlatformCalls::QueryInt(AndroidClass::Cocos2dxAdsViewHelper, "showAdsStatic",
                                   {{"scene", scene},
                                    {"id", id},
                                    {"rootRect", rootRect},
                                    {"pictureRect", pictureRect},
                                    {"footerRect", footerRect},
                                    {"titleColor", titleColor},
                                    {"actionBackgroundColor", actionBackgroundColor},
                                    {"actionColor", actionColor}});
}

void AdsManager::RemoveAdsWidgetStatic(std::int32_t index) {
    if (!Ignored()) {
        PlatformCalls::Command(AndroidClass::Cocos2dxAdsViewHelper, "removeAdsWidgetStatic",
                               {{"index", index}});
    }
}

void AdsManager::SetAdsVisibleStatic(std::int32_t index, bool visible) {
    if (!Ignored()) {
        PlatformCalls::Command(AndroidClass::Cocos2dxAdsViewHelper, "setAdsVisibleStatic",
                               {{"index", index}, {"visible", visible}});
    }
}

void AdsManager::SetRemoveAdsStatic() {
    if (!Ignored()) {
        PlatformCalls::Command(AndroidClass::AdsManagerTemplate, "setRemoveAdsStatic");
    }
}

std::int32_t AdsManager::GetRemoveAdsState() {
    return Ignored() ? 0 : PlatformCalls::QueryInt(AndroidClass::AdsManagerTemplate, "getRemoveAdsState");
}

bool AdsManager::IsOpenRemoveAds() {
    return !Ignored() && PlatformCalls::QueryBool(AndroidClass::AdsManagerTemplate, "isOpenRemoveAds");
}

void AdsManager::SetRestoreAdsStatic() {
    if (!Ignored()) {
        PlatformCalls::Command(AndroidClass::AdsManagerTemplate, "setRestoreAdsStatic");
    }
}

std::int32_t AdsManager::GetVideoStatus() {
    return Ignored() ? 0 : PlatformCalls::QueryInt(AndroidClass::AdsManagerTemplate, "getVideoStatus");
}

float AdsManager::GetBannerSizeScale(std::int32_t pos) {
    return Ignored() ? 0.0f
                     : PlatformCalls::QueryFloat(AndroidClass::AdsManagerTemplate, "getBannerSizeScale",
                                                 {{"pos", pos}});
}

bool AdsManager::DelayShowBigAdsStatic() {
    return !Ignored() && PlatformCalls::QueryBool(AndroidClass::GameActHelper, "delayShowBigAdsStatic");
}

void AdsManager::RequestGameOverBigAdsStatic() {
    if (!Ignored()) {
        PlatformCalls::Command(AndroidClass::FeedAdsGameHelper, "requestGameOverBigAdsStatic");
    }
}

}  // namespace QRXSDK
